// SPDX-License-Identifier: GPL-3.0-or-later
#include "book/clock.h"

#include <ctime>

#include "frame/os_file.h"

namespace telvaro {

// tm counts years from 1900 and months from 0: 124 and 2 become 2024 and 3.
YearMonth SystemClock() {
    std::tm local{};
    telvaro::os::LocalTime(std::time(nullptr), local);
    return {local.tm_year + 1900, local.tm_mon + 1};
}

}  // namespace telvaro
