// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/restore_summary.h"

#include <QLocale>
#include <QStringList>

#include "book/backup_reading.h"
#include "book/telvaro_doc.h"
#include "desktop/language.h"
#include "res/strings.h"

namespace telvaro::shell {
namespace {

// Compares two books field by field and turns each difference into a translated line. The helpers
// format totals and counted days or marks for the current language; DescribeRestore gathers the
// lines in a fixed order: days, marks, password, debt, initial values. Neither book is assigned to
// here.
QString Tr(const char* text) { return desktop::Text(text); }

QString N(std::int64_t n) {
    return desktop::LocaleOf(desktop::CurrentLanguage()).toString(static_cast<qlonglong>(n));
}
QString Days(std::int64_t n) { return desktop::CountText(res::kDayCount, n); }
QString Marks(std::int64_t n) { return desktop::CountText(res::kMarkCount, n); }

}  // namespace

QString DescribeRestore(CTelvaroDoc& backup, CTelvaroDoc& current) {
    QStringList lines;
    const BookSize then = SizeOf(backup.Records());
    const BookSize now = SizeOf(current.Records());
    // What the book loses and gains when the copy takes its place.
    const BookDifference diff = Compare(current.Records(), backup.Records());
    // Tested on the differences, not the totals: swapping one day for another leaves both totals
    // at 10 yet still yields a line, with one removed and one added. The arguments go in as
    // current total, copy's total, lost, gained.
    if (diff.daysAdded != 0 || diff.daysRemoved != 0) {
        lines << Tr(res::kRestoreDays)
                     .arg(N(now.days), N(then.days), Days(diff.daysRemoved), Days(diff.daysAdded));
    }
    if (diff.marksAdded != 0 || diff.marksRemoved != 0) {
        lines << Tr(res::kRestoreMarks)
                     .arg(N(now.marks), N(then.marks), Marks(diff.marksRemoved),
                          Marks(diff.marksAdded));
    }
    // The password the book is saved with from then on: the copy's.
    if (backup.Password() != current.App().m_strGecerliSifre) {
        lines << Tr(backup.Password().empty() ? res::kRestoreNoPassword
                                              : res::kRestoreOtherPassword);
    }
    const auto& debtThen = backup.Debt();
    const auto& debtNow = current.Debt();
    if (debtThen != debtNow) {
        // Both sides empty compare equal and never get here, so an empty copy means the current
        // debt goes, and an empty current side means one arrives.
        lines << Tr(!debtThen ? res::kRestoreDebtGone
                              : (!debtNow ? res::kRestoreDebtComes : res::kRestoreDebtDiffers));
    }
    if (backup.App().m_aIlkDegerler != current.App().m_aIlkDegerler)
        lines << Tr(res::kRestoreInitialValues);
    // Returned before the bullets are added, so this sentence stands without one.
    if (lines.isEmpty()) return Tr(res::kRestoreSame);
    for (QString& line : lines) line.prepend(QStringLiteral("• "));
    return lines.join(QLatin1Char('\n'));
}

}  // namespace telvaro::shell
