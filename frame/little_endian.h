// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Four-byte numbers as books, their trailing block and the journal store them: least
// significant byte first, whatever the machine's own order.
#include <cstdint>
#include <vector>

namespace telvaro {

inline std::uint32_t GetU32(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

inline void PutU32(std::vector<unsigned char>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(v >> (8 * i)));
}

}  // namespace telvaro
