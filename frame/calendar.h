// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Small pieces of day arithmetic that books, backups and the command line share.
#include <chrono>
#include <cstdint>

namespace telvaro {

// Division rounded toward minus infinity, as day and period counts before 1970 need
// (the built-in division rounds toward zero).
constexpr std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

// True for a day of the Gregorian calendar with a four-digit year, 1 to 9999: the days
// a book, a backup's name and the command line can name (2026-02-30 is none).
constexpr bool IsCalendarDay(int year, unsigned month, unsigned day) {
    return year >= 1 && year <= 9999 &&
           std::chrono::year_month_day{std::chrono::year{year}, std::chrono::month{month},
                                       std::chrono::day{day}}
               .ok();
}

}  // namespace telvaro
