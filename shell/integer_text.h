// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading a whole number typed into a dialog box.
#include <QLocale>
#include <QString>
#include <cstdint>
#include <optional>

namespace telvaro::shell {

// Blanks (spaces, tabs) first, then an optional sign and decimal digits, then only
// blanks. Only the first 31 characters count. A number beyond the 32-bit range becomes
// the nearest limit. A value of 0 is taken only when it is written with the digit 0
// first, so an empty field or a signed zero is refused. nullopt: not an integer.
std::optional<std::int32_t> ParseDialogInteger(const QString& text);

// A count typed as people write it: digits, grouped or not by `locale`'s separator
// ("1.000" in Turkish, "1,000" in English; a space and a no-break space too), with blanks
// around it and an optional sign. Nothing is clamped: a number past `limit` is refused
// as TooLarge, a negative one as Negative.
struct CountInput {
    enum class Error { None, NotANumber, Negative, TooLarge };
    std::int64_t value = 0;
    Error error = Error::NotANumber;
};
CountInput ParseCount(const QString& text, const QLocale& locale, std::int64_t limit);

}  // namespace telvaro::shell
