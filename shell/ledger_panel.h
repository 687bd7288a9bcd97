// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The debt dialog's part beyond the six counts: the days on which prayer is not owed,
// the make-up fasts owed (typed, or worked out from the Ramadans), and the rules the
// calculator goes by. Every figure it works out is shown with the parts it was made of.
#include <QDate>
#include <QWidget>
#include <optional>

#include "book/fast_debt.h"
#include "book/ledger_sections.h"

class QCheckBox;
class QDateEdit;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QTableWidget;

namespace telvaro::shell {

class LedgerPanel : public QWidget {
    Q_OBJECT
public:
    LedgerPanel(const Ledger& ledger, const HijriCorrections& corrections,
                QWidget* parent = nullptr);

    // The days not owed between start and end, with the working shown beside them; nullopt
    // after the user was told what is wrong.
    // (`tell`: false for no message).
    std::optional<ExemptSum> ExemptBetween(const QDate& start, const QDate& end, bool tell = true);
    // Fills the Ramadans' table and, with `fillDebt`, the fasts owed for [start, the
    // fasts' end). Without it the owed box keeps what it holds: a dialog reopened on the
    // book's inputs shows the table beside the count the book keeps, which the user may
    // have changed by hand.
    bool ComputeFasts(const QDate& start, bool fillDebt = true);

    // What OK takes: the fasts owed (kept as the book had them when the box is empty),
    // the days not owed; nullopt after telling the user which box is wrong.
    std::optional<Ledger> Read(const Ledger& before);

    // The Ramadans whose length or fasted days the user set, for the calculator's inputs.
    std::vector<RamadanEntry> RamadanEntries() const;
    QDate FastsEnd() const;
    void SetFastsEnd(const QDate& d);

signals:
    // "Ramazanlardan Hesapla": the dialog answers with ComputeFasts from its start.
    void FastsComputeRequested();

private:
    Exemptions CurrentExemptions() const;
    void AddRange();
    void RemoveRange();
    void RecountFasts(bool fillDebt = true);

    HijriCorrections m_corrections;
    std::vector<DateRange> m_ranges;
    std::vector<RamadanEntry> m_entries;  // from the book, then as edited
    QListWidget* m_rangeList;
    QDateEdit* m_rangeFrom;
    QDateEdit* m_rangeTo;
    QCheckBox* m_useAverage;
    QDoubleSpinBox* m_average;
    QDateEdit* m_averageFrom;
    QDateEdit* m_averageTo;
    QLabel* m_exemptWorking;
    QLineEdit* m_fastsDebt;
    QDateEdit* m_fastsEnd;
    QTableWidget* m_ramadans;
    QLabel* m_fastWorking;
    QDate m_fastsStart;
    bool m_filling = false;
};

}  // namespace telvaro::shell
