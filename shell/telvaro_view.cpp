// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/telvaro_view.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionSpinBox>
#include <QTextCharFormat>
#include <algorithm>
#include <tuple>

#include "book/prayer_debt.h"
#include "book/telvaro_doc.h"
#include "desktop/language.h"
#include "res/dialog_templates.h"
#include "res/ledger_strings.h"
#include "res/resource.h"
#include "res/strings.h"
#include "shell/chrono_dates.h"
#include "shell/day_extras.h"
#include "shell/debt_dialog.h"
#include "shell/dialog_builder.h"
#include "shell/hijri_text.h"
#include "shell/other_dialogs.h"
#include "shell/shell_resources.h"

using namespace telvaro;

namespace {
constexpr std::array<int, kSlotCount> kMarkBoxIds{IDC_SABAH, IDC_OGLE,  IDC_IKINDI,
                                                  IDC_AKSAM, IDC_YATSI, IDC_VITIR};
constexpr int kEdgeWidth = 2;  // the sunken edge around the form
// Puts a figure in its box whole: a number wider than the box (only a damaged or
// hostile file gets there) is drawn smaller rather than cut, since a cut figure would
// show another number, without its sign or its first digits.
void ShowFigure(QLineEdit* box, std::int32_t value) {
    const QString text = QString::number(value);
    QFont font = box->parentWidget()->font();
    const int frame = box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, box);
    // The line edit keeps two pixels on each side of its text, and one more for the caret.
    const int room = box->width() - 2 * frame - 5;
    while (QFontMetrics(font).horizontalAdvance(text) > room && font.pointSizeF() > 3.0) {
        font.setPointSizeF(font.pointSizeF() - 0.5);
    }
    if (font != box->font()) box->setFont(font);
    box->setText(text);
    box->setCursorPosition(0);
}

}  // namespace

CTelvaroView::CTelvaroView(CTelvaroDoc& doc, QWidget* parent)
    : QFrame(parent), m_tarih(QDate::currentDate()), m_doc(doc) {
    setObjectName(QStringLiteral("CTelvaroView"));
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(kEdgeWidth);
    const res::DialogTemplate* t = res::FindDialogTemplate(IDD_TELVARO_FORM);
    shell::BuiltControls built = shell::BuildControls(*t, this, QPoint(kEdgeWidth, kEdgeWidth));
    // The day's fast and its Hijri date go below the figures: the form grows downwards and
    // nothing of it moves.
    constexpr int kExtrasTop = 163;
    m_extras = new shell::DayExtras(doc, this, QPoint(kEdgeWidth, kEdgeWidth), kExtrasTop);
    const int below = shell::DialogUnitsToPixels(shell::DialogBaseUnits(font()), 0, 0, 0,
                                                 kExtrasTop + shell::DayExtras::kHeight - t->cy)
                          .height();
    setFixedSize(shell::DialogClientSize(*t) + QSize(2 * kEdgeWidth, 2 * kEdgeWidth + below));
    connect(m_extras, &shell::DayExtras::FastClicked, this, &CTelvaroView::OnFastClicked);
    connect(m_extras, &shell::DayExtras::CorrectionsChanged, this, [this] {
        if (m_calendar) MarkCalendarMonth(m_calendar->yearShown(), m_calendar->monthShown());
        m_datePicker->setToolTip(shell::HijriText(m_datePicker->date(), m_extras->Corrections()));
        emit BookChanged();
    });

    m_datePicker = qobject_cast<QDateEdit*>(built.byId.at(IDC_TARIH));
    for (int v = 0; v < kSlotCount; ++v) {
        m_markBoxes[v] = qobject_cast<QCheckBox*>(built.byId.at(kMarkBoxIds[v]));
        m_monthFigureBoxes[v] = qobject_cast<QLineEdit*>(built.byId.at(IDC_BUAY_SABAH + v));
        m_totalFigureBoxes[v] = qobject_cast<QLineEdit*>(built.byId.at(IDC_TOPLAM_SABAH + v));
        connect(m_markBoxes[v], &QCheckBox::clicked, this, &CTelvaroView::OnKutucukTiklandi);
    }
    m_fileNameLabel = qobject_cast<QLabel*>(built.byId.at(IDC_DOSYA_ADI));
    // The six boxes of the column are widened alike for a long text; the fast box under
    // them takes their width, so that its square stays in line with theirs.
    QCheckBox* fast = m_extras->FastBox();
    fast->resize(std::max(fast->width(), m_markBoxes[Vitir]->width()), fast->height());

    // The drop-down calendar is made when it first drops down (PrepareCalendar), which
    // keeps its building out of the start-up.
    m_datePicker->installEventFilter(this);
    setFocusProxy(m_datePicker);
    // The date shown and the boxes shown always belong together: stepping through days
    // with the keys or the wheel shows each day's marks as the book holds them, and
    // selects (adds) a day only once the user leaves the picker, presses Enter or ticks.
    connect(m_datePicker, &QDateEdit::dateChanged, this, &CTelvaroView::ShowMarksOf);
    // Tab and Shift+Tab walk the form's tab stops in template order: picker, the six
    // boxes, the six month figures, the six totals, and round again. The form moves focus
    // itself: in Qt's own focus chain the form, whose focus goes to the picker, stands
    // between the boxes and the figures, so Tab from the last box went back to the picker.
    for (std::size_t i = 0; i < t->controls.size(); ++i) {
        if (!(t->controls[i].style & res::kTabStop)) continue;
        m_tabStops.push_back(built.all[i]);
        if (built.all[i] != m_datePicker) built.all[i]->installEventFilter(this);
    }
    // After the totals: the fast of the day, then the Hijri correction.
    for (QWidget* w : m_extras->TabStops()) {
        m_tabStops.push_back(w);
        w->installEventFilter(this);
    }
}

bool CTelvaroView::MoveFocus(QObject* from, bool forward) {
    const auto it = std::find(m_tabStops.begin(), m_tabStops.end(), from);
    if (it == m_tabStops.end()) return false;
    const std::size_t n = m_tabStops.size();
    std::size_t i = static_cast<std::size_t>(it - m_tabStops.begin());
    for (std::size_t step = 1; step < n; ++step) {
        QWidget* next = m_tabStops[forward ? (i + step) % n : (i + n - step) % n];
        if (next->isVisible() && next->isEnabled()) {
            next->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
    return true;
}

void CTelvaroView::PrepareCalendar() {
    if (m_calendarWindow) return;
    // Only closing the drop-down calendar selects a day; a date typed into the picker
    // does not. The calendar's window tells when it goes away.
    QCalendarWidget* calendar = shell::DropDownCalendar(m_datePicker);
    if (!calendar) return;
    m_calendar = calendar;
    m_calendarWindow = calendar->window();
    m_calendarWindow->installEventFilter(this);
    // The days with marks are worked out for the month on show only, each time it changes,
    // so a book of any length costs one pass over its records per page.
    connect(calendar, &QCalendarWidget::currentPageChanged, this, &CTelvaroView::MarkCalendarMonth);
}

void CTelvaroView::MarkCalendarMonth(int year, int month) {
    if (!m_calendar) return;
    // Clears the days of the month shown before.
    m_calendar->setDateTextFormat(QDate(), QTextCharFormat());
    const std::array<std::uint8_t, 31> marks = MonthMarks(m_doc.Records(), year, month);
    const QColor tint = m_calendar->palette().color(QPalette::Highlight);
    const std::optional<FastRecord>& fasts = m_doc.GetLedger().fasts;
    for (int day = 1; day <= 31; ++day) {
        const std::uint8_t bits = marks[static_cast<std::size_t>(day - 1)];
        const QDate date(year, month, day);
        if (!date.isValid()) continue;
        QTextCharFormat format;
        // Every day's tip gives its Hijri date; the days of Ramadan are underlined too.
        QStringList tip;
        const HijriDate h = shell::HijriOf(date, m_extras->Corrections());
        if (h.year != 0) {
            tip << desktop::Text(res::kCalendarHijriTip)
                       .arg(shell::HijriText(date, m_extras->Corrections()));
        }
        if (h.month == kRamadan) format.setFontUnderline(true);
        if (fasts && IsFastMade(*fasts, shell::ToYmd(date))) {
            tip << desktop::Text(res::kCalendarFastTip);
            format.setFontItalic(true);
        }
        if (bits != 0) {
            QStringList names;
            for (int v = 0; v < kSlotCount; ++v) {
                if (bits & (1u << v)) names << desktop::Text(res::kSlotNames[v]);
            }
            format.setFontWeight(QFont::Bold);
            // One mark is a light wash, all six a strong one; the day's number stays readable.
            QColor wash = tint;
            wash.setAlpha(40 + 30 * static_cast<int>(names.size()));
            format.setBackground(wash);
            tip << desktop::Text(res::kCalendarDayTip).arg(names.join(QStringLiteral(", ")));
        }
        format.setToolTip(tip.join(QLatin1Char('\n')));
        m_calendar->setDateTextFormat(date, format);
    }
}

bool CTelvaroView::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        // Tab leaves the picker for the next box of the form (the arrow keys move between
        // the day, month and year), and every stop of the form for the next one.
        auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) &&
            !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) &&
            MoveFocus(watched,
                      key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier))) {
            return true;
        }
    }
    if (watched == m_datePicker && (event->type() == QEvent::MouseButtonPress ||
                                    event->type() == QEvent::MouseButtonDblClick)) {
        // The picker drops its calendar down on a press of its arrow (F4 and Alt+Down
        // press it too): have the calendar ready, and watched, before the picker shows it.
        PrepareCalendar();
    }
    if (m_calendarWindow && watched == m_calendarWindow && event->type() == QEvent::Show) {
        // Ticks since the last drop-down change the marks; the page shown is read afresh.
        MarkCalendarMonth(m_calendar->yearShown(), m_calendar->monthShown());
    }
    if (m_calendarWindow && watched == m_calendarWindow && event->type() == QEvent::Hide) {
        // The picker takes its final date (or goes back to the old one on Escape) while
        // the calendar hides; read it once that is done.
        QMetaObject::invokeMethod(this, &CTelvaroView::OnTarihKapandi, Qt::QueuedConnection);
    }
    if (watched == m_datePicker && event->type() == QEvent::FocusOut) {
        // Leaving the picker (Tab, a click elsewhere on the form) takes its date; a
        // window going to the back or the calendar dropping down does not.
        // A click on a box is left to the tick it makes, which selects the day before
        // it marks anything, and on a full book refuses both together.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        const bool ontoBox = reason == Qt::MouseFocusReason &&
                             std::find(m_markBoxes.begin(), m_markBoxes.end(),
                                       QApplication::focusWidget()) != m_markBoxes.end();
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason && !ontoBox) {
            CommitShownDate();
        }
    }
    if (watched == m_datePicker && event->type() == QEvent::KeyPress) {
        // F4 and Alt+Down drop the calendar down, as the date pickers of other desktops do.
        auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            CommitShownDate();
            return true;
        }
        // Tab leaves the picker for the next box of the form; the arrow keys move
        // between the day, month and year.

        if (key->key() == Qt::Key_F4 ||
            (key->key() == Qt::Key_Down && (key->modifiers() & Qt::AltModifier))) {
            OpenCalendar();
            return true;
        }
    }
    return QFrame::eventFilter(watched, event);
}

void CTelvaroView::OpenCalendar() {
    if (m_calendarWindow && m_calendarWindow->isVisible()) return;
    // The picker drops its calendar down on a press of its arrow; press it.
    QStyleOptionComboBox combo;
    combo.initFrom(m_datePicker);
    combo.editable = true;
    combo.subControls = QStyle::SC_ComboBoxArrow;
    const QRect arrow = m_datePicker->style()->subControlRect(
        QStyle::CC_ComboBox, &combo, QStyle::SC_ComboBoxArrow, m_datePicker);
    const QPointF at = arrow.center();
    QMouseEvent press(QEvent::MouseButtonPress, at, m_datePicker->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(m_datePicker, &press);
}

bool CTelvaroView::UpdateData(bool fromScreen) {
    if (fromScreen) {
        const QDate d = m_datePicker->date();
        if (d.isValid()) m_tarih = d;
        m_strDosyaAdi = m_fileNameLabel->text();
        return true;
    }
    m_datePicker->setDate(m_tarih);
    for (int v = 0; v < kSlotCount; ++v) {
        ShowFigure(m_monthFigureBoxes[v], m_monthFigures[v]);
        ShowFigure(m_totalFigureBoxes[v], m_totalFigures[v]);
    }
    ShowRemaining();
    m_fileNameLabel->setText(m_strDosyaAdi);
    return true;
}

void CTelvaroView::ShowRemaining() {
    const std::optional<SixCounts>& debt = m_doc.Debt();
    for (int v = 0; v < kSlotCount; ++v) {
        QString tip;
        if (!debt) {
            tip = desktop::Text(res::kRemainingNoDebtTip);
        } else {
            // Made up beyond the debt is done, never a negative remainder.
            const std::int64_t remaining =
                std::int64_t{(*debt)[v]} - std::int64_t{m_totalFigures[v]};
            tip = remaining <= 0 ? desktop::Text(res::kRemainingDoneTip)
                                 : desktop::Text(res::kRemainingTip)
                                       .arg(QLocale().toString(static_cast<qlonglong>(remaining)));
        }
        m_totalFigureBoxes[v]->setToolTip(tip);
        m_totalFigureBoxes[v]->setAccessibleDescription(tip);
    }
}

bool CTelvaroView::SelectRecordOfDate() {
    try {
        m_doc.KaydiSec(m_tarih.day(), m_tarih.month(), m_tarih.year());
        return true;
    } catch (const BookFull&) {
        QMessageBox box(QMessageBox::Warning, QString::fromUtf8(res::kAppTitle),
                        desktop::Text(res::kBookFullText), QMessageBox::Ok, shell::DialogOwner());
        box.exec();
        return false;
    }
}

void CTelvaroView::SelectMostRecentRecord() {
    const GunlukKayit* latest = nullptr;
    auto key = [](const GunlukKayit& k) { return std::tuple(k.m_nYil, k.m_nAy, k.m_nGun); };
    for (const GunlukKayit& k : m_doc.Records()) {
        const QDate d(k.m_nYil, k.m_nAy, k.m_nGun);
        // Only a day the picker can show.
        if (!d.isValid() || d < m_datePicker->minimumDate() || d > m_datePicker->maximumDate())
            continue;
        if (!latest || key(k) > key(*latest)) latest = &k;
    }
    // The record is in the book: selecting it appends nothing and cannot fail.
    if (latest) m_doc.KaydiSec(latest->m_nGun, latest->m_nAy, latest->m_nYil);
}

void CTelvaroView::ShowSelectedRecordDate() {
    const GunlukKayit* k = m_doc.SelectedRecord();
    if (!k) return;
    const QDate d(k->m_nYil, k->m_nAy, k->m_nGun);
    // A day the picker cannot show (only in a damaged file) leaves the date as it is;
    // KutucuklariGoster then shows no marks for it.
    if (d.isValid() && d >= m_datePicker->minimumDate() && d <= m_datePicker->maximumDate())
        m_tarih = d;
}

void CTelvaroView::OnInitialUpdate() {
    UpdateData(false);
    UpdateData(true);
    if (!SelectRecordOfDate()) {
        // A full book without today: its most recent day, where the next tick is most
        // likely meant, never a position left over from the book before.
        SelectMostRecentRecord();
        ShowSelectedRecordDate();
    }
    KutucuklariGoster();
    SayilariYenile();
    m_strDosyaAdi =
        QString::fromStdString(m_doc.GetTitle()) + QString::fromUtf8(res::kDocumentExtension);
    UpdateData(false);
    emit BookChanged();
}

void CTelvaroView::KutucuklariGoster() {
    if (m_doc.RecordCount() == 0) {
        SetBoxes(nullptr);
        return;
    }
    // The selected record's marks are shown only under its own date.
    if (SelectedIsShown()) {
        SetBoxes(m_doc.SelectedRecord());
    } else {
        ShowMarksOf(m_datePicker->date());
    }
}

bool CTelvaroView::SelectedIsShown() const {
    const GunlukKayit* k = m_doc.SelectedRecord();
    if (!k) return false;
    const QDate shown = m_datePicker->date();
    return k->m_nGun == shown.day() && k->m_nAy == shown.month() && k->m_nYil == shown.year();
}

void CTelvaroView::SetBoxes(const GunlukKayit* record) {
    for (int v = 0; v < kSlotCount; ++v) {
        m_markBoxes[v]->setChecked(record && record->IsMarked(static_cast<Vakit>(v)));
    }
    // The fast and the Hijri date always go with the date shown.
    const QDate shown = m_datePicker->date();
    m_extras->ShowDay(shown);
    const QString hijri = shell::HijriText(shown, m_extras->Corrections());
    m_datePicker->setToolTip(hijri);
    m_datePicker->setAccessibleDescription(hijri);
}

void CTelvaroView::ShowMarksOf(const QDate& date) {
    const std::int32_t i =
        date.isValid() ? m_doc.FindRecord(date.day(), date.month(), date.year()) : -1;
    SetBoxes(i >= 0 ? &m_doc.Records()[static_cast<std::size_t>(i)] : nullptr);
}

bool CTelvaroView::CommitShownDate() {
    const QDate shown = m_datePicker->date();
    if (m_committing || !shown.isValid()) return true;
    // Nothing to do when the selected record is the day shown; an empty book (after a
    // failed read) gets its day from the first tick, as before.
    if (shown == m_tarih && (m_doc.RecordCount() == 0 || SelectedIsShown())) return true;
    m_committing = true;
    const QDate previous = m_tarih;
    m_tarih = shown;
    const bool ok = SelectRecordOfDate();
    if (!ok) {
        // The book is full: the selection stays, and so does the date that goes with it.
        m_tarih = previous;
        m_datePicker->setDate(m_tarih);
    }
    KutucuklariGoster();
    m_committing = false;
    return ok;
}

void CTelvaroView::SayilariYenile() {
    const Columns s = m_doc.SutunlariHesapla();
    m_monthFigures = s.month;
    m_totalFigures = s.total;
}

void CTelvaroView::OnKutucukTiklandi() {
    // A tick belongs to the day shown: one the user reached from the keyboard or the
    // wheel is selected first. A full book refuses it, and then the tick too.
    std::array<bool, kSlotCount> checked{};
    for (int v = 0; v < kSlotCount; ++v) checked[v] = m_markBoxes[v]->isChecked();
    if (!CommitShownDate()) return;
    // Selecting the day put its marks in the boxes; the tick's own states go back on top.
    for (int v = 0; v < kSlotCount; ++v) m_markBoxes[v]->setChecked(checked[v]);
    m_doc.SetModifiedFlag(true);
    // An empty book (after a failed read) gets the day the form holds.
    if (m_doc.RecordCount() == 0 && !SelectRecordOfDate()) return;
    m_doc.IsaretleriYaz(checked);
    SayilariYenile();
    UpdateData(false);
    emit BookChanged();
}

void CTelvaroView::OnFastClicked(bool made) {
    // Like a tick: the fast belongs to the day shown, selected first; a full book
    // refuses both.
    if (!CommitShownDate()) {
        m_extras->ShowDay(m_datePicker->date());
        return;
    }
    const FastMarkResult r = m_doc.SetFastMade(shell::ToYmd(m_datePicker->date()), made);
    if (r == FastMarkResult::Full) {
        QMessageBox box(QMessageBox::Warning, QString::fromUtf8(res::kAppTitle),
                        desktop::Text(res::kFastsFull), QMessageBox::Ok, shell::DialogOwner());
        box.exec();
    }
    m_extras->ShowDay(m_datePicker->date());
    if (r != FastMarkResult::Changed) return;
    m_doc.SetModifiedFlag(true);
    emit BookChanged();
}

void CTelvaroView::OnTarihKapandi() {
    const QDate previous = m_tarih;
    UpdateData(true);
    if (!SelectRecordOfDate()) {
        // The book is full: the selection stays, and so does the date that goes with it.
        m_tarih = previous;
        m_datePicker->setDate(m_tarih);
    }
    KutucuklariGoster();
}

void CTelvaroView::OnIlkDegerler() {
    ProgramValues& app = m_doc.App();
    CIlkDegerlerDlg dlg(app.m_aIlkDegerler, shell::DialogOwner());
    if (dlg.exec() != QDialog::Accepted) return;
    app.m_aIlkDegerler = dlg.InitialValues();
    QMessageBox box(QMessageBox::Information, desktop::Text(res::kInitialValuesStoredCaption),
                    desktop::Text(res::kInitialValuesStoredText), QMessageBox::Ok,
                    shell::DialogOwner());
    box.exec();
    m_doc.SetModifiedFlag(true);
    SayilariYenile();
    UpdateData(false);
    emit BookChanged();
}

void CTelvaroView::OnDebt() {
    shell::DebtDialog dlg(m_doc.Debt(), shell::DialogOwner(), &m_doc.GetLedger(),
                          m_extras->Corrections());
    const int result = dlg.exec();
    if (result == QDialog::Accepted) {
        m_doc.SetDebt(dlg.Debt());
        m_doc.SetLedger(dlg.GetLedger());
    } else if (result == shell::DebtDialog::kCleared) {
        m_doc.SetDebt(std::nullopt);
        // The debt goes, with what it was worked out from; the fasts made up stay.
        Ledger kept;
        if (const auto& fasts = m_doc.GetLedger().fasts; fasts && !fasts->made.empty()) {
            kept.fasts = FastRecord{std::nullopt, fasts->made};
        }
        m_doc.SetLedger(kept);
    } else {
        return;
    }
    m_doc.SetModifiedFlag(true);
    ShowRemaining();
    emit BookChanged();
}
