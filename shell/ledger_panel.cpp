// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/ledger_panel.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "desktop/language.h"
#include "res/ledger_strings.h"
#include "res/strings.h"
#include "shell/chrono_dates.h"
#include "shell/integer_text.h"
#include "shell/shell_resources.h"

namespace telvaro::shell {
namespace {

// Builds the form for days not owed and fasts owed, and turns its contents back into a Ledger. The
// constructor copies the ledger's ranges and Ramadan entries into m_ranges and m_entries, which
// the handlers then edit. ComputeFasts has to run with a start date before the table has rows; a
// later change in a row goes into m_entries and is recounted from that same start. ExemptBetween
// sums the exempt days of a span. Read checks the fields and returns a new Ledger, while the
// Ramadan entries and the fasts' end date have getters of their own.
QString Tr(const char* text) { return desktop::Text(text); }

// Dates and numbers in the run's language, as the texts around them.
QLocale RunLocale() { return desktop::LocaleOf(desktop::CurrentLanguage()); }

// The box is made without a parent; the layout it is added to gives it one, and with it an owner.
// The range bounds typed dates as well as those picked in the calendar.
QDateEdit* DateBox(const char* name, const QDate& date, const QString& accessible) {
    auto* d = new QDateEdit(date);
    d->setObjectName(QString::fromLatin1(name));
    d->setLocale(RunLocale());
    d->setDisplayFormat(FullYearShortFormat(RunLocale()));
    d->setCalendarPopup(true);
    d->setDateRange(QDate(1900, 1, 1), QDate(2199, 12, 31));
    d->setAccessibleName(accessible);
    return d;
}

QString DayText(const Date& d) { return FullYearDate(ToQDate(d), RunLocale()); }

QString RangeText(const DateRange& r) {
    return DayText(r.first) + QStringLiteral(" – ") + DayText(r.last);
}

// Takes tenths of a day and always shows one decimal: 45 becomes "4,5" in Turkish, 40 becomes
// "4,0".
QString Tenths(std::int64_t tenths) {
    return RunLocale().toString(static_cast<double>(tenths) / 10.0, 'f', 1);
}

// The order must match the header labels set in the constructor. kLength and kFasted hold spin
// boxes, the other columns plain text items; kColumns is the number of columns and has to stay
// last.
enum Column { kYear, kFirst, kLength, kInSpan, kFasted, kDebt, kColumns };

}  // namespace

LedgerPanel::LedgerPanel(const Ledger& ledger, const HijriCorrections& corrections, QWidget* parent)
    : QWidget(parent), m_corrections(corrections) {
    setObjectName(QStringLiteral("LedgerPanel"));
    const QDate today = QDate::currentDate();
    // Working copies: nothing done in the panel touches the ledger passed in.
    if (ledger.exempt) m_ranges = ledger.exempt->ranges;
    if (ledger.calc) m_entries = ledger.calc->ramadans;

    // Days not owed.
    auto* exemptGroup = new QGroupBox(Tr(res::kExemptGroup));
    auto* exemptLayout = new QVBoxLayout(exemptGroup);
    auto* rangesLabel = new QLabel(Tr(res::kExemptRangesLabel));
    m_rangeList = new QListWidget;
    m_rangeList->setObjectName(QStringLiteral("donemler"));
    m_rangeList->setAccessibleName(Tr(res::kExemptRangesLabel));
    m_rangeList->setMaximumHeight(80);
    rangesLabel->setBuddy(m_rangeList);
    // Row n of the list shows m_ranges[n]. AddRange and RemoveRange change both together, because
    // the row number is the only link between them.
    for (const DateRange& r : m_ranges) m_rangeList->addItem(RangeText(r));
    m_rangeFrom = DateBox("donemIlk", today, Tr(res::kExemptFrom));
    m_rangeTo = DateBox("donemSon", today, Tr(res::kExemptTo));
    auto* add = new QPushButton(Tr(res::kExemptAdd));
    add->setObjectName(QStringLiteral("donemEkle"));
    // In a QDialog a push button is otherwise an auto-default one, and Enter pressed in a date
    // field could trigger it.
    add->setAutoDefault(false);
    auto* remove = new QPushButton(Tr(res::kExemptRemove));
    remove->setObjectName(QStringLiteral("donemSil"));
    remove->setAutoDefault(false);
    connect(add, &QPushButton::clicked, this, &LedgerPanel::AddRange);
    connect(remove, &QPushButton::clicked, this, &LedgerPanel::RemoveRange);
    auto* rangeRow = new QHBoxLayout;
    rangeRow->addWidget(new QLabel(Tr(res::kExemptFrom)));
    rangeRow->addWidget(m_rangeFrom);
    rangeRow->addWidget(new QLabel(Tr(res::kExemptTo)));
    rangeRow->addWidget(m_rangeTo);
    rangeRow->addWidget(add);
    rangeRow->addWidget(remove);
    m_useAverage = new QCheckBox(Tr(res::kExemptAverageBox));
    m_useAverage->setObjectName(QStringLiteral("ortalamaVar"));
    m_average = new QDoubleSpinBox;
    m_average->setObjectName(QStringLiteral("ortalama"));
    m_average->setDecimals(1);
    m_average->setSingleStep(0.5);
    // The box counts in days and the ledger in tenths of a day, hence the division. The range is
    // set before the saved value goes in, since a spin box clamps its value to the range it has at
    // that moment.
    m_average->setRange(0.0, kMaxAverageTenths / 10.0);
    m_average->setAccessibleName(Tr(res::kExemptAverageBox));
    // The accessible name joins the span's label with "from" or "to", as the two boxes share one
    // visible label and would sound the same to a screen reader.
    m_averageFrom = DateBox("ortalamaIlk", today.addYears(-10),
                            Tr(res::kExemptAverageSpan) + QLatin1Char(' ') + Tr(res::kExemptFrom));
    m_averageTo = DateBox("ortalamaSon", today,
                          Tr(res::kExemptAverageSpan) + QLatin1Char(' ') + Tr(res::kExemptTo));
    // Without a saved average the check box stays clear, and CurrentExemptions then ignores the
    // number and the two dates, whatever they show.
    if (ledger.exempt && ledger.exempt->average) {
        const ExemptAverage& a = *ledger.exempt->average;
        m_useAverage->setChecked(true);
        m_average->setValue(a.tenths / 10.0);
        m_averageFrom->setDate(ToQDate(a.span.first));
        m_averageTo->setDate(ToQDate(a.span.last));
    }
    auto* averageRow = new QHBoxLayout;
    averageRow->addWidget(m_useAverage);
    averageRow->addWidget(m_average);
    auto* spanRow = new QHBoxLayout;
    spanRow->addWidget(new QLabel(Tr(res::kExemptAverageSpan)));
    spanRow->addWidget(m_averageFrom);
    spanRow->addWidget(m_averageTo);
    // Empty until ExemptBetween succeeds for the first time.
    m_exemptWorking = new QLabel;
    m_exemptWorking->setObjectName(QStringLiteral("muafHesap"));
    m_exemptWorking->setWordWrap(true);
    m_exemptWorking->setTextInteractionFlags(Qt::TextSelectableByMouse |
                                             Qt::TextSelectableByKeyboard);
    exemptLayout->addWidget(rangesLabel);
    exemptLayout->addWidget(m_rangeList);
    exemptLayout->addLayout(rangeRow);
    exemptLayout->addLayout(averageRow);
    exemptLayout->addLayout(spanRow);
    exemptLayout->addWidget(m_exemptWorking);

    // Fasts owed.
    auto* fastGroup = new QGroupBox(Tr(res::kFastGroup));
    auto* fastForm = new QFormLayout(fastGroup);
    m_fastsDebt = new QLineEdit;
    m_fastsDebt->setObjectName(QStringLiteral("orucBorcu"));
    // Written without group separators, because Read passes the field to ParseDialogInteger, which
    // refuses "1.250". No saved debt leaves the field empty, which is not the same as 0.
    if (ledger.fasts && ledger.fasts->debt)
        m_fastsDebt->setText(QString::number(*ledger.fasts->debt));
    m_fastsDebt->setAccessibleName(Tr(res::kFastDebtLabel));
    m_fastsEnd = DateBox("orucBitis", ledger.calc ? ToQDate(ledger.calc->fastsEnd) : today,
                         Tr(res::kFastEndLabel));
    auto* computeFasts = new QPushButton(Tr(res::kFastComputeButton));
    computeFasts->setObjectName(QStringLiteral("ramazanlardanHesapla"));
    computeFasts->setAutoDefault(false);
    // The start is the prayers' start, which the dialog holds; it hands it over.
    connect(computeFasts, &QPushButton::clicked, this, &LedgerPanel::FastsComputeRequested);
    // Starts without rows, even when the ledger brought entries; ComputeFasts makes the rows and
    // works those entries in.
    m_ramadans = new QTableWidget(0, kColumns);
    m_ramadans->setObjectName(QStringLiteral("ramazanlar"));
    m_ramadans->setHorizontalHeaderLabels({Tr(res::kFastColumnYear), Tr(res::kFastColumnFirst),
                                           Tr(res::kFastColumnLength), Tr(res::kFastColumnInSpan),
                                           Tr(res::kFastColumnFasted), Tr(res::kFastColumnDebt)});
    m_ramadans->setAccessibleName(Tr(res::kFastGroup));
    m_ramadans->verticalHeader()->hide();
    m_ramadans->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Covers the text items only; the spin boxes in the length and fasted columns still take
    // input.
    m_ramadans->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_ramadans->setMinimumHeight(120);
    m_fastWorking = new QLabel;
    m_fastWorking->setObjectName(QStringLiteral("orucHesap"));
    m_fastWorking->setWordWrap(true);
    fastForm->addRow(Tr(res::kFastDebtLabel), m_fastsDebt);
    fastForm->addRow(Tr(res::kFastEndLabel), m_fastsEnd);
    fastForm->addRow(computeFasts);
    fastForm->addRow(m_ramadans);
    fastForm->addRow(m_fastWorking);

    auto* assumptions = new QLabel(Tr(res::kDebtAssumptions));
    assumptions->setObjectName(QStringLiteral("varsayimlar"));
    assumptions->setWordWrap(true);
    assumptions->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);

    // Installing the layout on the panel makes it the parent of the group boxes, which were
    // created without one.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(exemptGroup);
    layout->addWidget(fastGroup);
    layout->addWidget(assumptions);
}

// Adds the two picked dates as a range, both days included in its text. Equal dates pass and make
// a range of one day; an earlier end is refused with a message and the focus goes to the end date.
// Overlap with a range already listed is not looked at here.
void LedgerPanel::AddRange() {
    const DateRange r{ToYmd(m_rangeFrom->date()), ToYmd(m_rangeTo->date())};
    if (m_rangeTo->date() < m_rangeFrom->date()) {
        FrameworkMessage(this, Tr(res::kExemptReversed));
        m_rangeTo->setFocus(Qt::OtherFocusReason);
        return;
    }
    // A full list stays as it is, and the click has no effect.
    if (m_ranges.size() >= kMaxExemptRanges) return;
    m_ranges.push_back(r);
    m_rangeList->addItem(RangeText(r));
    m_rangeList->setCurrentRow(m_rangeList->count() - 1);
}

void LedgerPanel::RemoveRange() {
    const int row = m_rangeList->currentRow();
    // currentRow() is -1 when no row is current.
    if (row < 0 || row >= static_cast<int>(m_ranges.size())) return;
    m_ranges.erase(m_ranges.begin() + row);
    // takeItem() hands the item over to the caller, so it has to be deleted here.
    delete m_rangeList->takeItem(row);
}

// Reads the form as it stands, without checking it: a reversed average span comes through
// unchanged, and ExemptBetween and Read deal with it.
Exemptions LedgerPanel::CurrentExemptions() const {
    Exemptions e;
    e.ranges = m_ranges;
    if (m_useAverage->isChecked()) {
        // Rounded, not cut off, since the decimal value times ten may fall a hair below the whole
        // number: 4.5 gives 45 tenths.
        e.average = ExemptAverage{{ToYmd(m_averageFrom->date()), ToYmd(m_averageTo->date())},
                                  static_cast<std::int32_t>(qRound(m_average->value() * 10))};
    }
    return e;
}

// Sums the exempt days from `start` to `end` using the form's present values, saved or not, and
// shows the working. On a failure it returns nullopt and leaves the earlier working on display;
// `tell` decides whether the user also gets a message and the focus moves.
std::optional<ExemptSum> LedgerPanel::ExemptBetween(const QDate& start, const QDate& end,
                                                    bool tell) {
    const Outcome<ExemptSum, ExemptError> s =
        ExemptDaysIn(CurrentExemptions(), ToYmd(start), ToYmd(end));
    const char* message = nullptr;
    // A new ExemptError needs a case here. Without one `message` stays null, and the code below
    // reads the result as if the sum had succeeded.
    switch (s.Failure()) {
        case ExemptError::None:
            break;
        case ExemptError::RangeReversed:
            message = res::kExemptReversed;
            break;
        case ExemptError::AverageTooLarge:
            message = res::kExemptTooLarge;
            break;
        case ExemptError::AverageOverlapsRange:
            message = res::kExemptOverlaps;
            break;
    }
    if (message) {
        if (tell) {
            FrameworkMessage(this, Tr(message));
            m_averageFrom->setFocus(Qt::OtherFocusReason);
        }
        return std::nullopt;
    }
    const QLocale l = RunLocale();
    const std::int64_t tenths = m_useAverage->isChecked() ? qRound(m_average->value() * 10) : 0;
    const auto days = [](std::int64_t n) {
        return desktop::CountText(res::kDayCount, static_cast<qlonglong>(n));
    };
    // The arguments fill the text's placeholders by position, so their order is tied to the
    // numbering in kExemptWorking and its translations.
    m_exemptWorking->setText(
        Tr(res::kExemptWorking)
            .arg(days(s->rangeDays), days(s->outsideDays),
                 desktop::CountText(res::kMonthCount, static_cast<qlonglong>(s->wholeMonths)),
                 Tenths(tenths), days(s->restDays), days(s->averageDays), days(s->total)));
    return *s;
}

// Builds the table for the Ramadans between `start` and the end date in the box, then lets
// RecountFasts fill in the counted columns. Returns false, with the old rows still there, when the
// end lies before the start; the same day for both is accepted. `fillDebt` says whether the sum
// also replaces what stands in the debt field.
bool LedgerPanel::ComputeFasts(const QDate& start, bool fillDebt) {
    // Kept because the spin boxes recount later, when no caller is there to pass the start again.
    m_fastsStart = start;
    if (m_fastsEnd->date() < start) {
        FrameworkMessage(this, Tr(res::kDebtEndBeforeStart));
        m_fastsEnd->setFocus(Qt::OtherFocusReason);
        return false;
    }
    const RamadanSum sum =
        RamadansBetween(ToYmd(start), ToYmd(m_fastsEnd->date()), m_entries, m_corrections);
    // While this is set, a spin box's change is neither stored nor recounted, so a half-built
    // table cannot alter m_entries.
    m_filling = true;
    m_ramadans->setRowCount(static_cast<int>(sum.ramadans.size()));
    for (int row = 0; row < static_cast<int>(sum.ramadans.size()); ++row) {
        const RamadanInSpan& r = sum.ramadans[static_cast<std::size_t>(row)];
        auto* year = new QTableWidgetItem(QString::number(r.hijriYear));
        // The table owns its items and cell widgets and disposes of those a new one replaces, so
        // rows left from an earlier run can be filled again.
        m_ramadans->setItem(row, kYear, year);
        m_ramadans->setItem(row, kFirst, new QTableWidgetItem(DayText(r.first)));
        auto* length = new QSpinBox;
        length->setRange(29, 30);
        length->setValue(r.length);
        length->setAccessibleName(Tr(res::kFastColumnLength) + QLatin1Char(' ') + year->text());
        auto* fasted = new QSpinBox;
        fasted->setRange(0, 30);
        fasted->setValue(r.fasted);
        fasted->setAccessibleName(Tr(res::kFastColumnFasted) + QLatin1Char(' ') + year->text());
        // Copied out because `r` points into `sum`, which is gone by the time the user changes a
        // box.
        const std::int32_t hijriYear = r.hijriYear;
        const std::int32_t calendarLength = r.calendarLength;
        auto changed = [this, hijriYear, calendarLength, length, fasted] {
            if (m_filling) return;
            auto it = std::find_if(m_entries.begin(), m_entries.end(),
                                   [&](const RamadanEntry& e) { return e.hijriYear == hijriYear; });
            // First change for this year: the new entry goes in at its place by year, so 1444
            // lands between 1443 and 1445. The binary search relies on m_entries being in year
            // order already.
            if (it == m_entries.end()) {
                it = m_entries.insert(
                    std::upper_bound(
                        m_entries.begin(), m_entries.end(), hijriYear,
                        [](std::int32_t y, const RamadanEntry& e) { return y < e.hijriYear; }),
                    RamadanEntry{hijriYear, 0, 0});
            }
            // A length of 0 stands for "as the calendar has it". With a calendar length of 29,
            // choosing 30 stores 30, and going back to 29 stores 0 again.
            it->length = length->value() == calendarLength ? 0 : length->value();
            it->fasted = fasted->value();
            RecountFasts();
        };
        connect(length, &QSpinBox::valueChanged, this, changed);
        connect(fasted, &QSpinBox::valueChanged, this, changed);
        m_ramadans->setCellWidget(row, kLength, length);
        m_ramadans->setCellWidget(row, kFasted, fasted);
    }
    m_filling = false;
    RecountFasts(fillDebt);
    return true;
}

// Counts again from the stored start to the end date now in the box, and replaces only the text
// items of the two counted columns. The spin boxes are left alone, so the one being changed keeps
// its focus.
void LedgerPanel::RecountFasts(bool fillDebt) {
    const RamadanSum sum =
        RamadansBetween(ToYmd(m_fastsStart), ToYmd(m_fastsEnd->date()), m_entries, m_corrections);
    const QLocale l = RunLocale();
    // The end date may have been moved since the rows were made, so the sum can hold more or fewer
    // Ramadans than the table; the loop stops at the shorter of the two.
    for (int row = 0; row < m_ramadans->rowCount() && row < static_cast<int>(sum.ramadans.size());
         ++row) {
        const RamadanInSpan& r = sum.ramadans[static_cast<std::size_t>(row)];
        m_ramadans->setItem(row, kInSpan, new QTableWidgetItem(l.toString(r.inSpan)));
        m_ramadans->setItem(row, kDebt, new QTableWidgetItem(l.toString(r.debt)));
    }
    m_fastWorking->setText(desktop::CountText(res::kFastWorking, static_cast<qlonglong>(sum.debt)));
    // Plain digits again, so that Read can parse the field. Without `fillDebt` a figure typed by
    // the user stays.
    if (fillDebt) m_fastsDebt->setText(QString::number(sum.debt));
}

std::vector<RamadanEntry> LedgerPanel::RamadanEntries() const {
    std::vector<RamadanEntry> kept;
    for (const RamadanEntry& e : m_entries) {
        // An entry with the calendar's length and no fasts says nothing, for instance after a box
        // was changed and set back, so it is left out. One with length 30 and 0 fasted is kept.
        if (e.length != 0 || e.fasted != 0) kept.push_back(e);
    }
    return kept;
}

QDate LedgerPanel::FastsEnd() const { return m_fastsEnd->date(); }
// Moves the date only; the table and the sum stay as they are until the next ComputeFasts or a
// change in a row.
void LedgerPanel::SetFastsEnd(const QDate& d) { m_fastsEnd->setDate(d); }

// Starts from a copy of `before`, so whatever this panel does not edit is carried over. At the
// first field that fails it tells the user, moves the focus there and returns nullopt, and the
// caller gets no partly filled ledger.
std::optional<Ledger> LedgerPanel::Read(const Ledger& before) {
    Ledger out = before;
    const QString text = m_fastsDebt->text().trimmed();
    std::optional<std::int32_t> debt;
    if (!text.isEmpty()) {
        debt = ParseDialogInteger(text);
        // "12a" does not parse and gets the parse message; "-3" does parse and gets the one for
        // negatives.
        if (!debt || *debt < 0) {
            FrameworkMessage(this, Tr(debt ? res::kFastNegative : res::kParseIntMessage));
            m_fastsDebt->setFocus(Qt::OtherFocusReason);
            m_fastsDebt->selectAll();
            return std::nullopt;
        }
    }
    // An empty field clears the debt of a record that exists but does not create a record for its
    // own sake.
    if (debt || out.fasts) {
        if (!out.fasts) out.fasts.emplace();
        out.fasts->debt = debt;
    }
    const Exemptions e = CurrentExemptions();
    // These checks need no start or end of the prayers, unlike those in ExemptBetween. Ranges
    // added in the panel had their order checked by AddRange.
    if (e.average &&
        (e.average->tenths > kMaxAverageTenths || e.average->span.last < e.average->span.first)) {
        FrameworkMessage(this, Tr(e.average->tenths > kMaxAverageTenths ? res::kExemptTooLarge
                                                                        : res::kExemptReversed));
        m_averageTo->setFocus(Qt::OtherFocusReason);
        return std::nullopt;
    }
    // With no range and no average the ledger holds no exemptions at all, not an empty set, and
    // this also drops those that `before` had.
    out.exempt = e.ranges.empty() && !e.average ? std::nullopt : std::optional<Exemptions>(e);
    return out;
}

}  // namespace telvaro::shell
