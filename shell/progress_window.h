// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How far the make-up prayers have come: per prayer the debt, what is made up, what
// remains, the pace of the last 30 and 365 days with the finish date at each, and the
// marks per month of the last two years. It follows the book on the form.
#include <QDate>
#include <QWidget>
#include <array>
#include <functional>

#include "book/vakit.h"

class CTelvaroDoc;
class QLabel;
class QProgressBar;
class QPushButton;
class QScrollArea;

namespace telvaro::shell {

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

    MonthChart* Chart() const { return m_chart; }

signals:
    // The user asked to enter or change the debt.
    void DebtRequested();

protected:
    void showEvent(QShowEvent* e) override;

private:
    struct Row {
        QLabel* owed;
        QLabel* done;
        QLabel* remaining;
        QProgressBar* bar;
        QLabel* last30;
        QLabel* last365;
        QLabel* finish30;
        QLabel* finish365;
    };

    // The size that shows everything, or as much as the screen has room for.
    void FitToScreen();

    CTelvaroDoc& m_doc;
    std::function<QDate()> m_today;
    std::array<Row, VAKIT_SAYISI> m_rows{};
    std::array<QLabel*, 4> m_debtHeaders{};  // Borç, Kalan, the bar's and the finish headers
    std::array<QLabel*, 2> m_finishHeaders{};
    QLabel* m_invitation;
    QPushButton* m_debtButton;
    LedgerProgress* m_ledger;
    MonthChart* m_chart;
    QScrollArea* m_scroll;
    bool m_stale = true;
    bool m_sized = false;
};

}  // namespace telvaro::shell
