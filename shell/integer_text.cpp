// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/integer_text.h"

#include <algorithm>
#include <limits>

namespace telvaro::shell {

// Reads the number by walking one index over blanks, sign, digits and blanks again, so text left
// over at the end means it is not an integer.
std::optional<std::int32_t> ParseDialogInteger(const QString& full) {
    const QString text = full.left(31);
    auto blank = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); };
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && blank(text[i])) ++i;
    const QChar first = i < n ? text[i] : QChar();
    bool negative = false;
    if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) {
        negative = text[i] == QLatin1Char('-');
        ++i;
    }
    const qsizetype digitsStart = i;
    std::int64_t value = 0;
    // 2147483648, one past the largest result, so that -2147483648 is still reached exactly.
    constexpr std::int64_t kCap = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
    while (i < n && text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9')) {
        // Once past the cap the value stops growing, which keeps it far inside 64 bits, but
        // further digits are still stepped over so the end check works.
        if (value <= kCap) value = value * 10 + (text[i].unicode() - '0');
        ++i;
    }
    // No digits at all: nothing was read, which counts as a 0 not written as one.
    if (i == digitsStart) return std::nullopt;
    while (i < n && blank(text[i])) ++i;
    if (i != n) return std::nullopt;
    if (negative) value = -value;
    value = std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                     std::numeric_limits<std::int32_t>::max());
    // "007" gives 7 and "0" gives 0, while "-0" and "+0" start with a sign and are refused.
    if (value == 0 && first != QLatin1Char('0')) return std::nullopt;
    return static_cast<std::int32_t>(value);
}

}  // namespace telvaro::shell
