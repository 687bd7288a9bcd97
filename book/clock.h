// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Now" for the month count, injectable so the count can be tested for any month.
#include <functional>

namespace telvaro {

struct YearMonth {
    int year;   // four-digit year
    int month;  // 1..12
};

using Clock = std::function<YearMonth()>;

// The system clock in local time.
YearMonth SystemClock();

}  // namespace telvaro
