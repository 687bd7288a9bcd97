// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Windows-1254 (Turkish) <-> Unicode. Record files keep their text in this code page;
// everything the user sees is UTF-8.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace telvaro {

// Every byte maps to one character; the unassigned bytes map to the C1 control of the
// same value, as Windows does.
std::string Cp1254ToUtf8(std::string_view bytes);

// Characters the code page lacks (and malformed UTF-8) become '?', as the Windows
// "ANSI" conversion does by default.
std::string Utf8ToCp1254(std::string_view utf8);

// The exact Windows-1254 form of `utf8`; nullopt when a character has none (or the
// text is not UTF-8). What a person types is converted so: a letter the code page
// lacks must never turn into a '?' that could pass for a real one.
std::optional<std::string> Utf8ToCp1254Exact(std::string_view utf8);

// Appends the UTF-8 form of the code point `cp` (any, up to U+10FFFF) to `out`.
void AppendUtf8(std::string& out, char32_t cp);

// UTF-16 little-endian units, up to the first zero unit, to Windows-1254.
std::string Utf16ToCp1254(const char16_t* units, std::size_t count);

}  // namespace telvaro
