// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The kaza debt: six owed counts typed in directly, or computed from the day prayer
// became obligatory (or a birth date and an age) to the day regular prayer began, less
// the days that do not count.
#include <QDialog>
#include <array>
#include <initializer_list>
#include <optional>

#include "book/hijri.h"
#include "book/ledger_sections.h"
#include "book/program_values.h"
#include "book/vakit.h"

class QComboBox;
class QDialogButtonBox;
class QGroupBox;
class QLabel;
class QDateEdit;
class QLineEdit;
class QSpinBox;

namespace telvaro::shell {

class LedgerPanel;

class DebtDialog : public QDialog {
    Q_OBJECT
public:
    // What the dialog ended with: OK (QDialog::Accepted), Cancel (Rejected) or Temizle.
    static constexpr int kCleared = 2;

    // `ledger`: the book's fasts, days not owed and calculator inputs, shown and edited
    // here; none for a dialog of the prayers alone.
    DebtDialog(const std::optional<SixCounts>& current, QWidget* parent = nullptr,
               const Ledger* ledger = nullptr, const HijriCorrections& corrections = {});

    // The ledger as OK left it.
    const Ledger& GetLedger() const { return m_ledger; }
    LedgerPanel* Panel() const { return m_panel; }

    // The six counts taken by OK, in Vakit order.
    const SixCounts& Debt() const { return m_debt; }

    // Puts the start found from the birth date, the age and its reckoning in the start
    // box; false (after telling the user) when it cannot be shown.
    bool ApplyBirth();
    // Fills the six boxes from the dates and the days left out; false (after telling the
    // user) when the dates or the days do not make a count.
    bool Compute();

    void accept() override;
    // "Temizle": asks first; removes the counts only when the user confirms.
    void AskClear();

private:
    // The steps of the constructor, in their order: the dates and the days left out
    // (with the birth date's group inside), the fasts and the days not owed of the book
    // when it has them, the six counts, the buttons, and all of it laid out to scroll
    // above the buttons.
    QGroupBox* MakeComputeGroup(const QDate& today);
    QGroupBox* MakeBirthGroup(const QDate& today);
    void MakeLedgerPanel();
    QGroupBox* MakeCountsGroup();
    QDialogButtonBox* MakeButtons(bool canClear);
    void LayOut(std::initializer_list<QWidget*> parts, QDialogButtonBox* buttons);

    // Reads the six boxes under the initial-values dialog's rules; nullopt after the
    // user was told which one is wrong (it has the focus).
    std::optional<SixCounts> ReadCounts();
    // Sets the boxes from the calculator's inputs the book kept.
    void RestoreInputs(const CalculatorInputs& c);
    void WhoChanged();
    // The start that the birth date, the age and its reckoning give; invalid when none.
    QDate StartFromBirth() const;
    void ShowMajority(const QDate& start);
    // The days owed for each prayer from the dates, the days left out and those not owed,
    // with the working shown; nullopt when they make no count (`tell`: after telling the
    // user why, the box at fault focused).
    std::optional<std::int32_t> WorkOut(bool tell);
    // Whose majority the box names.
    MajorityBasis Who() const;

    Ledger m_ledger;
    HijriCorrections m_corrections;
    LedgerPanel* m_panel = nullptr;
    QComboBox* m_who = nullptr;
    QLabel* m_majorityShown = nullptr;
    QLabel* m_working = nullptr;
    bool m_calcUsed = false;
    SixCounts m_debt{};
    QDateEdit* m_start;
    QDateEdit* m_birth;
    QSpinBox* m_age;
    QComboBox* m_reckoning;
    QDateEdit* m_end;
    QLineEdit* m_leftOut;
    std::array<QLineEdit*, kSlotCount> m_counts{};
};

}  // namespace telvaro::shell
