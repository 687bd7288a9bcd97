// SPDX-License-Identifier: GPL-3.0-or-later
#include "book/trailing_block.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "frame/little_endian.h"

namespace telvaro {

namespace {

constexpr unsigned char kDebtName[4] = {'O', 'W', 'E', 'D'};
constexpr std::uint32_t kDebtSize = 4 * kSlotCount;

// Entry i is what byte i leaves after eight shifts of the bit-reversed CRC. For i = 128, seven
// shifts give 1 and the eighth gives 0xEDB88320.
constexpr std::array<std::uint32_t, 256> MakeCrcTable() {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t c = i;
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        t[i] = c;
    }
    return t;
}
constexpr std::array<std::uint32_t, 256> kCrcTable = MakeCrcTable();

// Reads the sections of a block whose checksum has been found right.
BlockState DecodeSections(std::span<const unsigned char> s, BlockContents& out) {
    BlockContents got;
    std::size_t at = 0;
    while (at < s.size()) {
        if (s.size() - at < 8) return BlockState::Unreadable;
        const unsigned char* head = s.data() + at;
        const std::uint32_t n = GetU32(head + 4);
        if (n > s.size() - at - 8) return BlockState::Unreadable;
        const unsigned char* data = head + 8;
        if (std::memcmp(head, kDebtName, 4) == 0) {
            // One set of owed counts, each within what the counts may hold.
            if (got.debt || n != kDebtSize) return BlockState::Unreadable;
            SixCounts debt{};
            for (int v = 0; v < kSlotCount; ++v) {
                const std::uint32_t u = GetU32(data + 4 * v);
                if (u > 0x7FFFFFFFu) return BlockState::Unreadable;
                debt[v] = static_cast<std::int32_t>(u);
            }
            got.debt = debt;
        } else {
            got.otherSections.insert(got.otherSections.end(), head, data + n);
        }
        at += 8 + std::size_t{n};
    }
    out = std::move(got);
    return BlockState::Good;
}

}  // namespace

std::uint32_t Crc32(std::span<const unsigned char> bytes) {
    std::uint32_t c = 0xFFFFFFFFu;
    for (unsigned char b : bytes) c = kCrcTable[(c ^ b) & 0xFFu] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

BlockTooLarge::BlockTooLarge(std::size_t sectionsSize)
    : std::length_error("trailing block too large"), m_size(sectionsSize) {}

BlockState DecodeBlock(std::span<const unsigned char> trailing, BlockContents& out,
                       std::size_t* used) {
    out = BlockContents{};
    if (trailing.empty()) return BlockState::Absent;
    // Trailing bytes that do not begin with the tag are not ours: an older program's
    // leftovers, ignored as they always were. A tag cut short is a block cut short.
    const std::size_t tagBytes = std::min(trailing.size(), sizeof kBlockTag);
    if (std::memcmp(trailing.data(), kBlockTag, tagBytes) != 0) return BlockState::Absent;
    if (trailing.size() < kBlockHeaderSize) return BlockState::Unreadable;
    const std::uint32_t version = GetU32(trailing.data() + 8);
    // A later program's block: its layout is its own, so nothing past the version is
    // checked here; the caller keeps the bytes as they are.
    if (version > kBlockVersion) return BlockState::Newer;
    if (version != kBlockVersion) return BlockState::Unreadable;
    const std::uint32_t length = GetU32(trailing.data() + 12);
    if (length > kMaxSectionsSize) return BlockState::Unreadable;
    const std::size_t whole = kBlockHeaderSize + length + kBlockChecksumSize;
    if (trailing.size() < whole) return BlockState::Unreadable;
    const std::size_t checked = kBlockHeaderSize + length;
    if (Crc32(trailing.first(checked)) != GetU32(trailing.data() + checked)) {
        return BlockState::Unreadable;
    }
    const BlockState state = DecodeSections(trailing.subspan(kBlockHeaderSize, length), out);
    if (state == BlockState::Good && used) *used = whole;
    return state;
}

std::vector<unsigned char> EncodeBlock(const BlockContents& contents, bool evenEmpty) {
    std::vector<unsigned char> out;
    if (!evenEmpty && !contents.debt && contents.otherSections.empty()) return out;
    out.assign(std::begin(kBlockTag), std::end(kBlockTag));
    PutU32(out, kBlockVersion);
    const std::size_t length = (contents.debt ? 8 + kDebtSize : 0) + contents.otherSections.size();
    if (length > kMaxSectionsSize) throw BlockTooLarge(length);
    PutU32(out, static_cast<std::uint32_t>(length));
    if (contents.debt) {
        out.insert(out.end(), std::begin(kDebtName), std::end(kDebtName));
        PutU32(out, kDebtSize);
        for (std::int32_t v : *contents.debt) PutU32(out, static_cast<std::uint32_t>(v));
    }
    out.insert(out.end(), contents.otherSections.begin(), contents.otherSections.end());
    PutU32(out, Crc32(out));
    return out;
}

}  // namespace telvaro
