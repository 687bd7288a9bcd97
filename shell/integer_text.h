// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading a whole number typed into a dialog box.
#include <QString>
#include <cstdint>
#include <optional>

namespace telvaro::shell {

// Blanks (spaces, tabs) first, then an optional sign and decimal digits, then only
// blanks. Only the first 31 characters count. A number beyond the 32-bit range becomes
// the nearest limit. A value of 0 is taken only when it is written with the digit 0
// first, so an empty field or a signed zero is refused. nullopt: not an integer.
std::optional<std::int32_t> ParseDialogInteger(const QString& text);

}  // namespace telvaro::shell
