// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Numbers as books, their trailing block, the journal and the backups' summaries store
// them: least significant byte first, whatever the machine's own order. On a
// little-endian machine each is one plain load or store, so the readers of a whole book
// can use them in their loops.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace telvaro {
namespace little_endian {

template <class U>
inline U Load(const unsigned char* p) {
    U v;
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(&v, p, sizeof v);
    } else {
        v = 0;
        for (std::size_t i = sizeof(U); i-- > 0;) v = static_cast<U>(v << 8 | p[i]);
    }
    return v;
}

template <class U>
inline void Store(unsigned char* p, U v) {
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(p, &v, sizeof v);
    } else {
        for (std::size_t i = 0; i < sizeof(U); ++i) p[i] = static_cast<unsigned char>(v >> (8 * i));
    }
}

// A byte at a time: the numbers appended are few, and a growing vector is no place for
// a plain store.
template <class U>
inline void Append(std::vector<unsigned char>& out, U v) {
    for (std::size_t i = 0; i < sizeof(U); ++i)
        out.push_back(static_cast<unsigned char>(v >> (8 * i)));
}

}  // namespace little_endian

inline std::uint16_t GetU16(const unsigned char* p) {
    return little_endian::Load<std::uint16_t>(p);
}
inline std::uint32_t GetU32(const unsigned char* p) {
    return little_endian::Load<std::uint32_t>(p);
}
inline std::uint64_t GetU64(const unsigned char* p) {
    return little_endian::Load<std::uint64_t>(p);
}

inline void PutU16(unsigned char* p, std::uint16_t v) { little_endian::Store(p, v); }
inline void PutU32(unsigned char* p, std::uint32_t v) { little_endian::Store(p, v); }
inline void PutU64(unsigned char* p, std::uint64_t v) { little_endian::Store(p, v); }

// Appended to `out`.
inline void PutU16(std::vector<unsigned char>& out, std::uint16_t v) {
    little_endian::Append(out, v);
}
inline void PutU32(std::vector<unsigned char>& out, std::uint32_t v) {
    little_endian::Append(out, v);
}

}  // namespace telvaro
