// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How far the make-up prayers have come: per prayer the debt, what is made up, what
// remains, the pace of the last 30 and 365 days with the finish date at each, and the
// marks per month of the last two years. It follows the book on the form.
#include <QDate>
#include <QLocale>
#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>

#include "book/vakit.h"

class CTelvaroDoc;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QProgressBar;
class QPushButton;
class QScrollArea;

namespace telvaro::shell {

class FigureLabel;
class LedgerProgress;
class MonthChart;

class ProgressWindow : public QWidget {
    Q_OBJECT
public:
    ProgressWindow(CTelvaroDoc& doc, QWidget* parent);

    // "Today" for the pace and the months; the system's date unless a test fixes it.
    void SetToday(std::function<QDate()> today) { m_today = std::move(today); }

    // Reads the book again, now when on the screen, otherwise when next shown.
    void BookChanged();
    // Reads the book and shows its figures.
    void Refresh();

    // The chart, made with the rows when the window is first shown or refreshed.
    MonthChart* Chart();

    // The texts the window shows, in the run's language and number forms.
    // "24 (günde 0,8)": the marks of `days` days and their rate, per week or per month when
    // the daily one would read 0.
    static QString Pace(const QLocale& locale, std::int64_t marks, int days);
    // "%99,9": made up against owed, never 100 % while something remains.
    static QString Share(const QLocale& locale, std::int64_t done, std::int64_t debt);
    // The same share in thousandths, for the bar: 1000 only when nothing remains.
    static int Permille(std::int64_t done, std::int64_t debt);

signals:
    // The user asked to enter or change the debt.
    void DebtRequested();

protected:
    void showEvent(QShowEvent* e) override;

private:
    struct Row {
        FigureLabel* debt;
        FigureLabel* done;
        FigureLabel* remaining;
        QProgressBar* bar;
        FigureLabel* last30;
        FigureLabel* last365;
        FigureLabel* finish30;
        FigureLabel* finish365;
    };

    // The rows, the chart and the buttons; made once, on first need.
    void Build();
    // Its steps, in order.
    QGridLayout* BuildFigures(QWidget* content);
    QHBoxLayout* BuildButtons();
    QLabel* BuildChart(QWidget* content);
    void PlaceParts(QWidget* content, QGridLayout* grid, QLabel* chartTitle, QHBoxLayout* buttons);
    void ShowPartsBuiltWhileShown();
    // Grows the window to show everything its figures now need, as far as the screen
    // has room; it never shrinks under the user.
    void FitToScreen();
    // Moves the paces and the finish dates under the other figures, each row named again.
    void Stack();

    CTelvaroDoc& m_doc;
    std::function<QDate()> m_today;
    QLocale m_locale;
    std::array<Row, kSlotCount> m_rows{};
    std::array<QLabel*, 5> m_debtHeaders{};  // Borç, Kalan, the bar's and the finish headers
    QLabel* m_invitation = nullptr;
    QPushButton* m_debtButton = nullptr;
    LedgerProgress* m_ledger = nullptr;
    MonthChart* m_chart = nullptr;
    QScrollArea* m_scroll = nullptr;
    QGridLayout* m_grid = nullptr;
    bool m_stale = true;
    bool m_stacked = false;
};

}  // namespace telvaro::shell
