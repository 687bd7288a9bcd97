// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One input read as a record file through the document flow, with every property a
// reading must keep; used by the libFuzzer target and by the seed-corpus test.
#include <cstddef>
#include <cstdint>
#include <string>

// Returns an empty string when the reading behaved, else what went wrong. The last
// byte of the input decides how the password question is answered: 0 mod 4 a wrong
// password, 1 mod 4 not answered, otherwise the right one.
std::string CheckReaderInput(const std::uint8_t* data, std::size_t size);
