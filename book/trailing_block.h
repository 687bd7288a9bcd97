// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The block after the last record body: room for what the record file has no field for
// (the owed counts), where readers that do not know it ignore it.
//
//   offset  size  field
//   0       8     tag "TVEXT" CR LF 1A (54 56 45 58 54 0D 0A 1A)
//   8       4     version, 1
//   12      4     L, the length of the sections that follow (at most kMaxSectionsSize)
//   16      L     sections, one after another: a 4-byte name, a 4-byte length n, n bytes
//   16+L    4     CRC-32 (as zlib's) of bytes 0 .. 16+L-1
//
// All numbers are little-endian. Section "OWED" holds six 32-bit owed counts in Vakit
// order, each 0..2^31-1. Sections of other names, from a later program, are kept as
// they stand and written back. A block of a later version (its layout unknown here) is
// kept whole, byte for byte, and so are bytes that follow a good block.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <vector>

#include "book/program_values.h"

namespace telvaro {

inline constexpr unsigned char kBlockTag[8] = {'T', 'V', 'E', 'X', 'T', '\r', '\n', 0x1A};
inline constexpr std::uint32_t kBlockVersion = 1;
inline constexpr std::size_t kBlockHeaderSize = 16;
inline constexpr std::size_t kBlockChecksumSize = 4;
// The sections hold a few numbers; a length beyond this is damage, not data.
inline constexpr std::uint32_t kMaxSectionsSize = 64 * 1024;
inline constexpr std::size_t kMaxBlockSize =
    kBlockHeaderSize + kMaxSectionsSize + kBlockChecksumSize;
// The most of a book's tail (a newer block, or bytes after ours) that is read and kept.
inline constexpr std::size_t kMaxKeptTail = 16 * 1024 * 1024;

struct BlockContents {
    std::optional<SixCounts> debt;
    std::vector<unsigned char> otherSections;  // whole sections of names we do not know
};

enum class BlockState {
    Absent,      // no trailing bytes, or bytes that do not begin like a block
    Good,        // read; the contents are filled in
    Unreadable,  // begins like a block but is cut, too long, damaged, or of version 0
    Newer,       // a whole header of a later version: written by a newer program
};

// The bytes that follow the last record body, or as much of them as a block can take.
// For a good block, `used` (when given) is set to the block's size: bytes after it are
// not the block's.
BlockState DecodeBlock(std::span<const unsigned char> trailing, BlockContents& out,
                       std::size_t* used = nullptr);

// Raised when contents would make a block this program could not read back.
class BlockTooLarge : public std::length_error {
public:
    explicit BlockTooLarge(std::size_t sectionsSize);
    std::size_t SectionsSize() const { return m_size; }

private:
    std::size_t m_size;
};

// The block for these contents; empty when there is nothing to keep, so that a book
// without owed counts is written as it always was (`evenEmpty`: a block all the same, as
// bytes kept after a block need one before them). Throws BlockTooLarge when the sections
// would exceed kMaxSectionsSize: such a block would read back as damaged.
std::vector<unsigned char> EncodeBlock(const BlockContents& contents, bool evenEmpty = false);

std::uint32_t Crc32(std::span<const unsigned char> bytes);

}  // namespace telvaro
