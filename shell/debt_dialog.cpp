// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/debt_dialog.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>
#include <initializer_list>
#include <limits>
#include <utility>

#include "book/fast_debt.h"
#include "book/prayer_debt.h"
#include "desktop/language.h"
#include "res/ledger_strings.h"
#include "res/strings.h"
#include "shell/chrono_dates.h"
#include "shell/hijri_text.h"
#include "shell/integer_text.h"
#include "shell/ledger_panel.h"
#include "shell/shell_resources.h"

namespace telvaro::shell {
namespace {

// Lets the user type six owed counts or compute them, and edits the book's ledger beside them when
// one is given. The constructor builds the groups, lays them out and then restores the stored
// calculator inputs. ApplyBirth fills the start date; Compute puts the result of WorkOut in the
// six boxes, and what those boxes hold at OK is what counts. accept changes m_debt and m_ledger
// only after all boxes and the panel were read, so Cancel leaves both as they were given.
// m_calcUsed decides whether accept stores the calculator's inputs.
QString Tr(const char* text) { return desktop::Text(text); }

// Dates and numbers in the run's language, as the texts around them.
QLocale RunLocale() { return desktop::LocaleOf(desktop::CurrentLanguage()); }

// The box is returned without a parent; the layout it is added to gives it one. It ignores an
// invalid date set later and clamps one outside its range, which is why StartFromBirth checks the
// range itself.
QDateEdit* MakeDateEdit(const char* name, const QDate& date) {
    auto* d = new QDateEdit(date);
    d->setObjectName(QString::fromLatin1(name));
    const QLocale locale = desktop::LocaleOf(desktop::CurrentLanguage());
    d->setLocale(locale);
    // The year in full: a birth date's century is no guess.
    QString format = locale.dateFormat(QLocale::ShortFormat);
    // "dd.MM.yy" becomes "dd.MM.yyyy". The test is needed because replace would find "yy" twice in
    // "yyyy" and leave eight letters.
    if (!format.contains(QStringLiteral("yyyy")))
        format.replace(QStringLiteral("yy"), QStringLiteral("yyyy"));
    d->setDisplayFormat(format);
    d->setCalendarPopup(true);
    // Old enough for any living person's birth, far enough for any end.
    d->setDateRange(QDate(1900, 1, 1), QDate(2199, 12, 31));
    return d;
}

// Most users count the age of majority in lunar years and take 12 for a boy who shows
// no earlier sign; the hint beside the box says so and gives the other common ages.
constexpr int kDefaultAge = 12;

// The largest owed count the book can hold, and the most days a count can leave out.
constexpr std::int64_t kCountLimit = std::numeric_limits<std::int32_t>::max();

// Uses the same locale that ReadBox hands to ParseCount, so boxes are filled and read in one
// number format. The cast picks one toString overload whatever type std::int64_t is on the
// platform.
QString Number(std::int64_t n) {
    return desktop::LocaleOf(desktop::CurrentLanguage()).toString(static_cast<qlonglong>(n));
}

// Reads one box; nullopt after telling the user what is wrong with it (it then has the
// focus, its text selected). `negative` and `tooLarge` say it for this box.
std::optional<std::int64_t> ReadBox(QWidget* dialog, QLineEdit* edit, const char* negative,
                                    const char* tooLarge) {
    const CountInput in =
        ParseCount(edit->text(), desktop::LocaleOf(desktop::CurrentLanguage()), kCountLimit);
    const char* message = nullptr;
    switch (in.error) {
        case CountInput::Error::None:
            return in.value;
        case CountInput::Error::NotANumber:
            message = res::kDebtNotANumber;
            break;
        case CountInput::Error::Negative:
            message = negative;
            break;
        case CountInput::Error::TooLarge:
            message = tooLarge;
            break;
    }
    QString text = Tr(message);
    // Some of the messages name the limit and some do not; arg on a text without a placeholder
    // would log a warning.
    if (text.contains(QLatin1String("%1"))) text = text.arg(Number(kCountLimit));
    FrameworkMessage(dialog, text);
    edit->setFocus(Qt::OtherFocusReason);
    edit->selectAll();
    return std::nullopt;
}

}  // namespace

// The ledger and the corrections are copied, so the caller's own stay untouched until it takes the
// results. Without `ledger` there is no panel and m_panel stays null, which the other methods test
// for; without `current` the six counts start at zero.
DebtDialog::DebtDialog(const std::optional<SixCounts>& current, QWidget* parent,
                       const Ledger* ledger, const HijriCorrections& corrections)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_ledger(ledger ? *ledger : Ledger{}),
      m_corrections(corrections) {
    setObjectName(QStringLiteral("DebtDialog"));
    setWindowTitle(Tr(res::kDebtCaption));
    if (current) m_debt = *current;

    auto* intro = new QLabel(Tr(res::kDebtIntro));
    intro->setWordWrap(true);
    QGroupBox* computeGroup = MakeComputeGroup(QDate::currentDate());
    if (ledger) MakeLedgerPanel();
    QGroupBox* countsGroup = MakeCountsGroup();
    // A book without owed counts has nothing to remove.
    QDialogButtonBox* buttons = MakeButtons(current.has_value());
    LayOut({intro, computeGroup, countsGroup, m_panel}, buttons);

    // Needs all the groups built, since it writes to the date boxes, the birth group and the
    // panel.
    if (m_ledger.calc) RestoreInputs(*m_ledger.calc);
    m_counts[0]->setFocus(Qt::OtherFocusReason);
}

// The default dates, from ten years back to today, already make a span in the right order. The
// birth group sits under the start box because it does no more than find a date for it.
QGroupBox* DebtDialog::MakeComputeGroup(const QDate& today) {
    m_start = MakeDateEdit("baslangic", today.addYears(-10));
    QGroupBox* birthGroup = MakeBirthGroup(today);

    m_end = MakeDateEdit("bitis", today);
    m_leftOut = new QLineEdit(QStringLiteral("0"));
    m_leftOut->setObjectName(QStringLiteral("sayilmayan"));
    auto* compute = new QPushButton(Tr(res::kDebtComputeButton));
    compute->setObjectName(QStringLiteral("hesapla"));
    // Keeps OK the dialog's default button: an auto-default button would take over that role while
    // it has the focus.
    compute->setAutoDefault(false);
    connect(compute, &QPushButton::clicked, this, &DebtDialog::Compute);

    auto* computeGroup = new QGroupBox(Tr(res::kDebtComputeGroup));
    auto* computeForm = new QFormLayout(computeGroup);
    computeForm->addRow(Tr(res::kDebtStartLabel), m_start);
    computeForm->addRow(birthGroup);
    computeForm->addRow(Tr(res::kDebtEndLabel), m_end);
    computeForm->addRow(Tr(res::kDebtLeftOutLabel), m_leftOut);
    computeForm->addRow(compute);
    m_working = new QLabel;
    m_working->setObjectName(QStringLiteral("hesapDokumu"));
    m_working->setWordWrap(true);
    m_working->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    computeForm->addRow(m_working);
    return computeGroup;
}

QGroupBox* DebtDialog::MakeBirthGroup(const QDate& today) {
    m_birth = MakeDateEdit("dogum", today.addYears(-30));
    m_age = new QSpinBox;
    m_age->setObjectName(QStringLiteral("yas"));
    m_age->setRange(1, 99);
    m_age->setValue(kDefaultAge);
    // The position of the items carries meaning: StartFromBirth, ShowMajority and accept take
    // index 1 as solar, and RestoreInputs and WhoChanged set the index by number. A new or moved
    // item has to be followed in all of them.
    m_reckoning = new QComboBox;
    m_reckoning->setObjectName(QStringLiteral("yilTuru"));
    m_reckoning->addItem(Tr(res::kDebtLunar));  // index 0: AgeReckoning::Lunar
    m_reckoning->addItem(Tr(res::kDebtSolar));  // index 1: AgeReckoning::Solar
    auto* applyBirth = new QPushButton(Tr(res::kDebtApplyBirth));
    applyBirth->setObjectName(QStringLiteral("baslangiciBul"));
    applyBirth->setAutoDefault(false);
    connect(applyBirth, &QPushButton::clicked, this, &DebtDialog::ApplyBirth);
    auto* ageHint = new QLabel(Tr(res::kDebtAgeHint));
    ageHint->setWordWrap(true);

    // Girl or boy gives the age of the common practice; the user's own date of majority
    // goes straight into the start box.
    m_who = new QComboBox;
    m_who->setObjectName(QStringLiteral("ergenlik"));
    // The first is the dialog's default age, 12.
    for (const auto& [text, basis] : {std::pair{res::kMajorityBoy, MajorityBasis::Boy},
                                      std::pair{res::kMajorityGirl, MajorityBasis::Girl},
                                      std::pair{res::kMajorityNoSigns, MajorityBasis::NoSigns},
                                      std::pair{res::kMajorityOwn, MajorityBasis::OwnDate}}) {
        // The basis travels as the item's data, read by Who and searched by RestoreInputs, so
        // unlike the reckoning box this one does not depend on positions, apart from the first
        // item being the initial choice.
        m_who->addItem(Tr(text), static_cast<unsigned>(basis));
    }
    m_who->setAccessibleName(Tr(res::kMajorityWhoLabel));
    m_majorityShown = new QLabel;
    m_majorityShown->setObjectName(QStringLiteral("ergenlikHesap"));
    m_majorityShown->setWordWrap(true);
    m_majorityShown->setTextInteractionFlags(Qt::TextSelectableByMouse |
                                             Qt::TextSelectableByKeyboard);

    auto* birthGroup = new QGroupBox(Tr(res::kDebtBirthGroup));
    auto* birthForm = new QFormLayout(birthGroup);
    birthForm->addRow(Tr(res::kMajorityWhoLabel), m_who);
    birthForm->addRow(Tr(res::kDebtBirthLabel), m_birth);
    auto* ageRow = new QHBoxLayout;
    ageRow->addWidget(m_age);
    ageRow->addWidget(m_reckoning, 1);
    birthForm->addRow(Tr(res::kDebtAgeLabel), ageRow);
    birthForm->addRow(ageHint);
    birthForm->addRow(applyBirth);
    birthForm->addRow(m_majorityShown);
    // Connected after the items are in: adding the first one moves the index from -1 to 0 and
    // would already have called WhoChanged.
    connect(m_who, &QComboBox::currentIndexChanged, this, &DebtDialog::WhoChanged);
    return birthGroup;
}

void DebtDialog::MakeLedgerPanel() {
    m_panel = new LedgerPanel(m_ledger, m_corrections);
    // The start date belongs to the dialog, not to the panel, so the panel's request comes here
    // and gets the date as it stands at that moment. A computation that fails does not mark the
    // calculator as used.
    connect(m_panel, &LedgerPanel::FastsComputeRequested, this, [this] {
        if (m_panel->ComputeFasts(m_start->date())) m_calcUsed = true;
    });
}

QGroupBox* DebtDialog::MakeCountsGroup() {
    auto* countsGroup = new QGroupBox(Tr(res::kDebtCountsGroup));
    auto* grid = new QGridLayout(countsGroup);
    for (int v = 0; v < kSlotCount; ++v) {
        auto* edit = new QLineEdit(Number(m_debt[v]));
        edit->setObjectName(QStringLiteral("borc%1").arg(v));
        auto* label = new QLabel(desktop::Text(res::kSlotNames[v]));
        label->setBuddy(edit);
        edit->setAccessibleName(label->text());
        // Three pairs of label and box to a row: slot 4 gives row 1, with its label in column 2
        // and its box in column 3.
        grid->addWidget(label, v / 3, (v % 3) * 2);
        grid->addWidget(edit, v / 3, (v % 3) * 2 + 1);
        m_counts[v] = edit;
    }
    return countsGroup;
}

// Each button is connected by its own click. The button box's accepted and rejected signals are
// left unconnected; joining them to the dialog as well would run accept twice for one click.
QDialogButtonBox* DebtDialog::MakeButtons(bool canClear) {
    auto* buttons = new QDialogButtonBox;
    auto* ok = buttons->addButton(Tr(res::kDebtOkButton), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("tamam"));
    ok->setDefault(true);
    auto* clear = buttons->addButton(Tr(res::kDebtClearButton), QDialogButtonBox::DestructiveRole);
    clear->setObjectName(QStringLiteral("temizle"));
    clear->setAutoDefault(false);
    clear->setEnabled(canClear);
    auto* cancel = buttons->addButton(Tr(res::kDebtCancelButton), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("iptal"));
    connect(ok, &QPushButton::clicked, this, &DebtDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &DebtDialog::reject);
    connect(clear, &QPushButton::clicked, this, &DebtDialog::AskClear);
    return buttons;
}

// Stacks the parts in the order given and skips null ones, which is how a dialog without a ledger
// passes its missing panel. The buttons stay outside the scroll area.
void DebtDialog::LayOut(std::initializer_list<QWidget*> parts, QDialogButtonBox* buttons) {
    // With large fonts on a small screen the fields scroll; Tamam and İptal stay in sight.
    auto* content = new QWidget;
    auto* contentLayout = new QVBoxLayout(content);
    contentLayout->setContentsMargins(0, 0, 0, 0);
    for (QWidget* part : parts) {
        if (part) contentLayout->addWidget(part);
    }
    auto* scroll = new QScrollArea;
    // Only its fields take the focus: a screen reader would otherwise stop at a nameless
    // pane. Tabbing to a field still scrolls it into view.
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setWidget(content);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(scroll, 1);
    layout->addWidget(buttons);
    // The dialog is not shown yet, so the layout is activated by hand before its size hint is
    // taken.
    contentLayout->activate();
    QSize wanted = content->sizeHint();
    const QWidget* owner = parentWidget();
    if (const QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen()) {
        // With 800 by 600 pixels available, the room is 752 by 440. Content of 500 by 700 is then
        // too tall: the width grows by that of a vertical scroll bar and the height is cut to 440.
        const QSize room = screen->availableGeometry().size() - QSize(48, 160);
        // A scroll bar takes its space from the other direction: content that is too wide needs
        // extra height for the horizontal bar, and content that is too tall needs extra width.
        if (wanted.width() > room.width())
            wanted.rheight() += scroll->horizontalScrollBar()->sizeHint().height();
        if (wanted.height() > room.height())
            wanted.rwidth() += scroll->verticalScrollBar()->sizeHint().width();
        wanted = wanted.boundedTo(room);
    }
    // Set as a minimum, so that the dialog opens with the fields in full view where the screen has
    // room, and cannot be shrunk below that.
    scroll->setMinimumSize(wanted);
    // Scrolling to the box that takes the focus (a count refused, the days left out).
    connect(qApp, &QApplication::focusChanged, this, [scroll, content](QWidget*, QWidget* now) {
        // The signal covers the whole application: `now` is null when the focus leaves it, and may
        // be a widget of another window or one of the buttons below the scroll area.
        if (now && content->isAncestorOf(now)) scroll->ensureWidgetVisible(now);
    });
}

// The order matters. WhoChanged resets the age and the reckoning to the common practice, so the
// stored values go in after it: a kept age of 15 would otherwise turn back into the default one.
// The panel computes from the start box, which must be set by then.
void DebtDialog::RestoreInputs(const CalculatorInputs& c) {
    m_start->setDate(ToQDate(c.start));
    m_end->setDate(ToQDate(c.end));
    if (c.birth) m_birth->setDate(ToQDate(*c.birth));
    // findData gives -1 for a basis the box does not offer; the first item is taken then, as -1
    // would leave nothing selected.
    m_who->setCurrentIndex(std::max(0, m_who->findData(static_cast<unsigned>(c.who))));
    // Called by hand because setting the index the box already has sends no signal, and the fields
    // must be enabled or disabled in that case too.
    WhoChanged();
    m_age->setValue(c.age);
    m_reckoning->setCurrentIndex(c.solar ? 1 : 0);
    m_leftOut->setText(QString::number(c.leftOut));
    if (m_panel) {
        m_panel->SetFastsEnd(ToQDate(c.fastsEnd));
        if (!c.ramadans.empty()) m_panel->ComputeFasts(m_start->date(), false);
    }
    // The workings beside the inputs, so that the counts the book keeps can be checked
    // against them; the counts themselves stay as the book has them.
    if (c.who != MajorityBasis::OwnDate && c.birth) {
        // The birth date's working is shown only if it still leads to the kept start. A start
        // edited by hand, or Hijri corrections changed since, can make the two differ, and the
        // text would then explain another date.
        if (const QDate start = StartFromBirth(); start == m_start->date()) ShowMajority(start);
    }
    // Quiet, so that opening the dialog on inputs that make no count brings up no message.
    WorkOut(false);
    // Inputs the book already has count as used, so OK stores them again even if no calculator
    // button was pressed this time.
    m_calcUsed = true;
}

MajorityBasis DebtDialog::Who() const {
    return static_cast<MajorityBasis>(m_who->currentData().toUInt());
}

// Runs when the user picks another basis and from RestoreInputs. With an own date the birth fields
// are disabled but keep their values; any other choice overwrites the age and the reckoning,
// including what the user had set there.
void DebtDialog::WhoChanged() {
    const bool own = Who() == MajorityBasis::OwnDate;
    m_birth->setEnabled(!own);
    m_age->setEnabled(!own);
    m_reckoning->setEnabled(!own);
    if (own) return;
    // The common practice, in lunar years; both stay changeable.
    m_age->setValue(DefaultMajorityAge(Who()));
    m_reckoning->setCurrentIndex(0);
}

QDate DebtDialog::StartFromBirth() const {
    const std::optional<Date> found = MajorityStart(
        ToYmd(m_birth->date()), m_age->value(), m_reckoning->currentIndex() == 1, m_corrections);
    const QDate start = found ? ToQDate(*found) : QDate();
    // Dates the start box cannot hold are refused here, since the box would clamp them without a
    // word: a start in 2205 would show as the last day of 2199.
    if (!start.isValid() || start < m_start->minimumDate() || start > m_start->maximumDate())
        return {};
    return start;
}

// Changes the start box and its explanation, not the six counts; those wait for Compute. On
// failure the start stays as it was.
bool DebtDialog::ApplyBirth() {
    const QDate start = StartFromBirth();
    if (!start.isValid()) {
        FrameworkMessage(this, Tr(res::kDebtBadBirth));
        return false;
    }
    m_start->setDate(start);
    ShowMajority(start);
    m_calcUsed = true;
    return true;
}

void DebtDialog::ShowMajority(const QDate& start) {
    const bool solar = m_reckoning->currentIndex() == 1;
    // Birth and start, each with its Hijri date, so the step can be redone by hand.
    const QLocale l = RunLocale();
    // The texts go in through one arg call, which fills all the placeholders in a single pass, so
    // a percent sign inside a date text cannot be taken for a later placeholder.
    m_majorityShown->setText(
        Tr(res::kMajorityShown)
            .arg(FullYearDate(m_birth->date(), l), HijriText(m_birth->date(), m_corrections),
                 QString::number(m_age->value()),
                 Tr(solar ? res::kMajoritySolarYears : res::kMajorityLunarYears),
                 FullYearDate(start, l), HijriText(start, m_corrections)));
}

// Overwrites all six boxes with the same number, typed counts included. When WorkOut gives
// nothing, the boxes keep what they had.
bool DebtDialog::Compute() {
    const std::optional<std::int32_t> days = WorkOut(true);
    if (!days) return false;
    // Every prayer is owed once a day, Vitir included; each box stays editable.
    for (QLineEdit* edit : m_counts) edit->setText(Number(*days));
    m_calcUsed = true;
    return true;
}

// Both modes go through the same steps and write m_working on success. With `tell` a bad entry is
// reported and its box focused; without it the result is simply nullopt, as RestoreInputs needs
// while the dialog is still being built.
std::optional<std::int32_t> DebtDialog::WorkOut(bool tell) {
    std::optional<std::int64_t> leftOut;
    if (tell) {
        leftOut = ReadBox(this, m_leftOut, res::kDebtLeftOutNegative, res::kDebtLeftOutTooLarge);
    } else if (const CountInput in = ParseCount(
                   m_leftOut->text(), desktop::LocaleOf(desktop::CurrentLanguage()), kCountLimit);
               in.error == CountInput::Error::None) {
        leftOut = in.value;
    }
    if (!leftOut) return std::nullopt;
    // The days not owed (hayız, nifas) inside the span, with their working shown.
    std::int64_t exempt = 0;
    // The panel is asked only about a span in the right order. With reversed dates the exempt days
    // stay 0 and DebtDaysBetween reports the order, so the user hears about the dates first.
    if (m_panel && m_end->date() >= m_start->date()) {
        const std::optional<ExemptSum> s =
            m_panel->ExemptBetween(m_start->date(), m_end->date(), tell);
        if (!s) return std::nullopt;
        exempt = s->total;
    }
    // The sum is kept in 64 bits: the days left out alone may reach the 32-bit maximum, and adding
    // the exempt days to that would overflow a 32-bit number.
    const Outcome<std::int32_t, DebtError> debt =
        DebtDaysBetween(ToYmd(m_start->date()), ToYmd(m_end->date()), *leftOut + exempt);
    const char* message = nullptr;
    // The end box takes the focus for errors of the dates or of the size; only too many days left
    // out points to another box.
    QWidget* culprit = m_end;
    switch (debt.Failure()) {
        case DebtError::None:
            break;
        case DebtError::EndBeforeStart:
            message = res::kDebtEndBeforeStart;
            break;
        case DebtError::TooManyLeftOut:
            message = res::kDebtTooManyLeftOut;
            culprit = m_leftOut;
            break;
        case DebtError::TooLarge:
            message = res::kDebtTooLarge;
            break;
    }
    if (message) {
        if (tell) {
            FrameworkMessage(this, Tr(message));
            culprit->setFocus(Qt::OtherFocusReason);
        }
        return std::nullopt;
    }
    const QLocale l = RunLocale();
    const auto days = [](qlonglong n) { return desktop::CountText(res::kDayCount, n); };
    // The span is shown as daysTo gives it, without the end day: 1 January to 31 January reads as
    // 30 days. The days left out and the exempt days appear separately, although they went into
    // the calculation as one sum.
    m_working->setText(Tr(res::kDebtWorking)
                           .arg(FullYearDate(m_start->date(), l), FullYearDate(m_end->date(), l),
                                days(m_start->date().daysTo(m_end->date())), days(*leftOut),
                                days(exempt), days(*debt),
                                desktop::CountText(res::kPrayerCount, *debt)));
    return *debt;
}

// Stops at the first box that fails, so the user gets one message at a time and the focus stays on
// that box.
std::optional<SixCounts> DebtDialog::ReadCounts() {
    SixCounts read{};
    for (int v = 0; v < kSlotCount; ++v) {
        const std::optional<std::int64_t> n =
            ReadBox(this, m_counts[v], res::kDebtNegative, res::kDebtCountTooLarge);
        if (!n) return std::nullopt;
        // The narrowing loses nothing, as ReadBox accepts no number above the 32-bit maximum.
        read[v] = static_cast<std::int32_t>(*n);
    }
    return read;
}

void DebtDialog::AskClear() {
    // Removing the debt is not undone by İptal later: asked first, İptal the default.
    QMessageBox box(QMessageBox::Question, Tr(res::kDebtCaption), Tr(res::kDebtClearQuestion),
                    QMessageBox::NoButton, this);
    box.setObjectName(QStringLiteral("TemizleSorusu"));
    QPushButton* clear = box.addButton(Tr(res::kDebtClearButton), QMessageBox::DestructiveRole);
    clear->setObjectName(QStringLiteral("temizle"));
    QPushButton* cancel = box.addButton(Tr(res::kDebtCancelButton), QMessageBox::RejectRole);
    cancel->setObjectName(QStringLiteral("iptal"));
    box.setDefaultButton(cancel);
    box.setEscapeButton(cancel);
    box.exec();
    // Ends with kCleared, a code apart from Accepted and Rejected, and leaves m_debt and m_ledger
    // alone; the caller has to act on the code. Any other answer returns to the open dialog.
    if (box.clickedButton() == clear) done(kCleared);
}

// A count or a panel entry that cannot be read returns before any member is changed, and the
// dialog stays open. QDialog::accept comes last because it closes the dialog, and the caller then
// takes Debt and GetLedger.
void DebtDialog::accept() {
    const std::optional<SixCounts> read = ReadCounts();
    if (!read) return;
    if (m_panel) {
        const std::optional<Ledger> ledger = m_panel->Read(m_ledger);
        if (!ledger) return;
        m_ledger = *ledger;
        // The calculator's inputs are kept once it was used, so the dialog opens on them.
        if (m_calcUsed) {
            CalculatorInputs c;
            c.start = ToYmd(m_start->date());
            c.end = ToYmd(m_end->date());
            c.fastsEnd = ToYmd(m_panel->FastsEnd());
            c.who = Who();
            // With an own date the birth stays empty, and RestoreInputs then leaves the birth box
            // on its default.
            if (c.who != MajorityBasis::OwnDate) c.birth = ToYmd(m_birth->date());
            c.age = m_age->value();
            c.solar = m_reckoning->currentIndex() == 1;
            c.leftOut = ParseDialogInteger(m_leftOut->text()).value_or(0);
            if (c.leftOut < 0) c.leftOut = 0;
            c.ramadans = m_panel->RamadanEntries();
            // Entries past the limit are cut from the end, so the first ones are kept.
            if (c.ramadans.size() > kMaxRamadanEntries) c.ramadans.resize(kMaxRamadanEntries);
            m_ledger.calc = c;
        }
    }
    m_debt = *read;
    QDialog::accept();
}

}  // namespace telvaro::shell
