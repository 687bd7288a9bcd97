// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/integer_text.h"

#include <algorithm>
#include <limits>

namespace telvaro::shell {

// Turns typed text into whole numbers in two ways that share no state. ParseDialogInteger walks
// the text once, blanks, sign, digits, blanks, and pulls a number out of range to the nearest
// 32-bit limit. ParseCount also steps over group separators, and refuses a number past its limit
// instead of changing it. Both stop adding digits once the value has passed the bound, so a long
// row of digits does not keep growing the sum.
std::optional<std::int32_t> ParseDialogInteger(const QString& full) {
    const QString text = full.left(31);
    auto blank = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); };
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && blank(text[i])) ++i;
    // Kept for the zero test at the end: in "-0" this is the sign, in "  0" the digit.
    const QChar first = i < n ? text[i] : QChar();
    bool negative = false;
    if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) {
        negative = text[i] == QLatin1Char('-');
        ++i;
    }
    const qsizetype digitsStart = i;
    std::int64_t value = 0;
    constexpr std::int64_t kCap = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
    while (i < n && text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9')) {
        // "3000000000" is read whole and clamped later to 2147483647; further digits are only
        // stepped over.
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
    if (value == 0 && first != QLatin1Char('0')) return std::nullopt;
    return static_cast<std::int32_t>(value);
}

CountInput ParseCount(const QString& full, const QLocale& locale, std::int64_t limit) {
    const QString text = full.trimmed();
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() &&
        (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-') || text[i] == QChar(0x2212))) {
        // Either minus sign counts, the keyboard's and the typographic one.
        negative = text[i] != QLatin1Char('+');
        ++i;
    }
    const QString group = locale.groupSeparator();
    auto isGroup = [&](qsizetype at) {
        const QChar c = text[at];
        return text.mid(at, group.size()) == group || c == QLatin1Char(' ') || c == QChar(0x00A0) ||
               c == QChar(0x202F);
    };
    std::int64_t value = 0;
    bool big = false;
    qsizetype digits = 0;
    while (i < text.size()) {
        const QChar c = text[i];
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            // `limit` must leave room for one more digit: up to limit * 10 + 9 has to fit in 64
            // bits.
            if (value <= limit) value = value * 10 + (c.unicode() - '0');
            big = big || value > limit;
            ++digits;
            ++i;
        } else if (digits > 0 && isGroup(i)) {
            // A separator stands between digits only: "1..000" and "1." are no numbers.
            const qsizetype next = i + (text.mid(i, group.size()) == group ? group.size() : 1);
            // In "1.250" the dot is followed by 2, so reading goes on there and gives 1250.
            if (next >= text.size() || !text[next].isDigit()) return {};
            i = next;
        } else {
            return {};
        }
    }
    if (digits == 0) return {};
    // Tested before the size, so a huge negative number is reported as Negative; "-0" passes as 0.
    if (negative && value != 0) return {0, CountInput::Error::Negative};
    if (big) return {0, CountInput::Error::TooLarge};
    return {value, CountInput::Error::None};
}

}  // namespace telvaro::shell
