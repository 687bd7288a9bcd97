// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/hijri_text.h"

#include "desktop/language.h"
#include "res/ledger_strings.h"
#include "shell/chrono_dates.h"

namespace telvaro::shell {

// Turns a Qt date into a Hijri date and then into words in the user's language. An invalid date
// gives an empty HijriDate without calling ToHijri.
HijriDate HijriOf(const QDate& date, const HijriCorrections& corrections) {
    if (!date.isValid()) return {};
    return ToHijri(std::chrono::sys_days{ToYmd(date)}, corrections);
}

QString HijriMonthText(int year, int month) {
    // The month becomes an array index below: month 9 reads entry 8.
    if (month < 1 || month > 12) return {};
    return desktop::Text(res::kHijriMonths[static_cast<std::size_t>(month - 1)]) +
           QLatin1Char(' ') + QString::number(year);
}

QString HijriText(const QDate& date, const HijriCorrections& corrections) {
    const HijriDate h = HijriOf(date, corrections);
    // Year 0 marks no date, so leave before h.month - 1 is used as an index.
    if (h.year == 0) return {};
    return desktop::Text(res::kHijriDate)
        .arg(QString::number(h.day),
             desktop::Text(res::kHijriMonths[static_cast<std::size_t>(h.month - 1)]),
             QString::number(h.year));
}

}  // namespace telvaro::shell
