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
    // Adds the fasts' row to `grid` at `row` (columns as the prayers' rows) and makes the
    // order sentence, which the caller places.
    LedgerProgress(QGridLayout* grid, int row, QWidget* parent);

    QLabel* InOrderLine() const { return m_inOrder; }

    void Refresh(const CTelvaroDoc& doc, const Progress& prayers, const QDate& today);

private:
    QLabel* m_name;
    std::array<FigureLabel*, 7> m_cells{};  // owed, made, remaining, 30, 365, finish 30, finish 365
    QProgressBar* m_bar;
    QLabel* m_inOrder;
};

}  // namespace telvaro::shell
