// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The form of the main window: the date picker, the six boxes of the selected day and
// the month and total figures of every slot.
#include <QDate>
#include <QFrame>
#include <QString>
#include <array>
#include <vector>

#include "book/program_values.h"
#include "book/vakit.h"

class CTelvaroDoc;
struct GunlukKayit;
class QCalendarWidget;
class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;

namespace telvaro::shell {
class DayExtras;
}

class CTelvaroView : public QFrame {
    Q_OBJECT
public:
    explicit CTelvaroView(CTelvaroDoc& doc, QWidget* parent = nullptr);

    CTelvaroDoc* GetDocument() const { return &m_doc; }

    // After every New and every Open: select the day shown, show its boxes, recount.
    void OnInitialUpdate();
    // Sets the six boxes from the selected record.
    void KutucuklariGoster();
    // Recounts the columns into the figure members, without touching the screen.
    void SayilariYenile();
    // Members to the screen (false) or the picker's date back into m_tarih (true).
    bool UpdateData(bool fromScreen = true);

    // Handlers.
    void OnKutucukTiklandi();
    void OnTarihKapandi();
    void OnIlkDegerler();
    // The kaza debt dialog: OK sets the owed counts, Temizle removes them.
    void OnDebt();
    // Drops the picker's calendar down.
    void OpenCalendar();

    // Selects the day the picker shows, as a close-up does, when it is not the selected
    // day yet. False when the book is full: the user has been told, and the picker is
    // back on the selected day.
    bool CommitShownDate();

    // The selected date, the view's copies of the month and total figures (one per slot)
    // and the file-name line, as UpdateData moves them to and from the screen.
    QDate m_tarih;
    telvaro::SixCounts m_monthFigures{};
    telvaro::SixCounts m_totalFigures{};
    QString m_strDosyaAdi;

    // Shows in the drop-down calendar which days of that month hold marks: bold, tinted by
    // how many, with the day's prayers as the tooltip. Only that month is looked at.
    void MarkCalendarMonth(int year, int month);

    // A click on the day's fast box: the day shown is selected first, as for a tick.
    void OnFastClicked(bool made);
    telvaro::shell::DayExtras* Extras() const { return m_extras; }

    QDateEdit* DatePicker() const { return m_datePicker; }
    QCheckBox* MarkBox(Vakit v) const { return m_markBoxes[v]; }

signals:
    // The book on the form changed: another book, a tick, the initial values or the debt.
    // Windows that show figures of the book follow it.
    void BookChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Makes the drop-down calendar, once, and watches it close.
    void PrepareCalendar();
    // KaydiSec for m_tarih; false (after telling the user) when the book is full.
    bool SelectRecordOfDate();
    // After a selection failed: the picker goes to the day whose marks are selected, so
    // the boxes never show one day's marks under another day's date.
    void ShowSelectedRecordDate();
    // Selects the record of the latest date the book holds (and the picker can show).
    void SelectMostRecentRecord();
    // The boxes show the marks of `date` as the book holds them (all clear for a day it
    // does not hold), without selecting or adding anything.
    void ShowMarksOf(const QDate& date);
    // Focus to the tab stop after (or before) `from`; false when `from` is none of them.
    bool MoveFocus(QObject* from, bool forward);
    // The selected record is the day the picker shows.
    bool SelectedIsShown() const;
    // The remaining count of each slot as the tooltip and accessible description of its
    // total figure.
    void ShowRemaining();
    // Sets the six boxes; with no day to show they are cleared and take no ticks.
    void SetBoxes(const GunlukKayit* record);

    CTelvaroDoc& m_doc;
    QDateEdit* m_datePicker;
    QWidget* m_calendarWindow = nullptr;  // the drop-down calendar's window, once made
    QCalendarWidget* m_calendar = nullptr;
    std::array<QCheckBox*, telvaro::kSlotCount> m_markBoxes{};
    std::array<QLineEdit*, telvaro::kSlotCount> m_monthFigureBoxes{};
    std::array<QLineEdit*, telvaro::kSlotCount> m_totalFigureBoxes{};
    QLabel* m_fileNameLabel;
    std::vector<QWidget*> m_tabStops;
    telvaro::shell::DayExtras* m_extras;
    // Set while a selection's message box is up, so its focus change commits nothing.
    bool m_committing = false;
};
