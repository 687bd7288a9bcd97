// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The progress window's part of the ledger beside the prayers: a row for the make-up
// fasts under the six prayers' rows, and the sentence on making up in order.
#include <QDate>
#include <QObject>
#include <array>

#include "book/prayer_debt.h"

class CTelvaroDoc;
class QGridLayout;
class QLabel;
class QProgressBar;
class QWidget;

namespace telvaro::shell {

class FigureLabel;

class LedgerProgress : public QObject {
    Q_OBJECT
public:
    // Makes the order sentence, which the caller places; the fasts' row goes into `grid`
    // at `row` (columns as the prayers' rows) once a book has fasts to show.
    LedgerProgress(QGridLayout* grid, int row, QWidget* parent);

    QLabel* InOrderLine() const { return m_inOrder; }

    // Shows the book's figures; true when the fasts' row was made just now.
    bool Refresh(const CTelvaroDoc& doc, const Progress& prayers, const QDate& today);

private:
    void BuildRow();

    QGridLayout* m_grid;
    int m_row;
    QWidget* m_parent;
    QLabel* m_name = nullptr;
    std::array<FigureLabel*, 7> m_cells{};  // owed, made, remaining, 30, 365, finish 30, finish 365
    QProgressBar* m_bar = nullptr;
    QLabel* m_inOrder;
};

}  // namespace telvaro::shell
