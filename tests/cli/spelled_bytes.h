// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the command-line tests need to spell a book's bytes out by hand (little-endian
// numbers, the trailing block's checksum) and to write and read files whole.
#include <array>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

inline std::string Le(std::uint32_t u) {
    std::string s(4, '\0');
    for (int i = 0; i < 4; ++i) s[i] = static_cast<char>((u >> (8 * i)) & 0xFF);
    return s;
}
inline std::string Le(std::int32_t v) { return Le(static_cast<std::uint32_t>(v)); }

// The six prayers' marks or counts, in the file's order.
using Six = std::array<std::int32_t, 6>;

// One record body: the day, month and year, then the six marks.
inline std::string Body(std::int32_t day, std::int32_t month, std::int32_t year, Six marks) {
    std::string s = Le(day) + Le(month) + Le(year);
    for (auto m : marks) s += Le(m);
    return s;
}

// CRC-32 as zlib computes it, bit by bit.
inline std::uint32_t Crc32(const std::string& s) {
    std::uint32_t c = 0xFFFFFFFFu;
    for (unsigned char b : s) {
        c ^= b;
        for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
    }
    return ~c;
}

inline void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// nullopt when the file cannot be opened (it is gone).
inline std::optional<std::string> ReadFile(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    if (!f) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(f), {});
}
