// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A book as plain values, read from or written to a record file's bytes without the
// document flow: what a merge compares. The bytes are the record file's own (the
// password, the header, the bodies, the trailing block); reading them asks no password,
// so whoever hands a book's bytes here decides whether its reader may see them.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "book/gunluk_kayit.h"
#include "book/program_values.h"
#include "book/trailing_block.h"
#include "frame/cstring.h"
#include "frame/outcome.h"

class CTelvaroDoc;

namespace telvaro {

// One section of the trailing block: its 4-byte name and its bytes, as they stand.
struct BlockSection {
    std::array<unsigned char, 4> name{};
    std::vector<unsigned char> payload;
    bool operator==(const BlockSection&) const = default;
};

struct BookImage {
    CString password;
    SixCounts initial{};
    std::vector<GunlukKayit> records;
    // Unreadable: the file's block could not be read, and `sections` says nothing of it.
    BlockState block = BlockState::Absent;
    std::vector<BlockSection> sections;  // in the block's order; "OWED" among them
};

enum class ImageError { None, Empty, NotABook, Cut };

// The book in `bytes`; a failure that says why for a file the program would not open as
// a book: empty, not a book at all, or cut inside its records. Bytes after the records
// that are not a block are ignored, as the reader ignores them.
Outcome<BookImage, ImageError> ReadBookImage(std::span<const unsigned char> bytes);

// The record file of `image`, as a save writes it (the password in its shortest form).
std::vector<unsigned char> WriteBookImage(const BookImage& image);

// The sections of a good block's contents, and back.
std::vector<BlockSection> SectionsOf(const BlockContents& contents);
BlockContents ContentsOf(const std::vector<BlockSection>& sections);

// The book in memory (with its current password and initial values), and a book put
// into memory in its place. Putting throws BookFull when the records do not fit; the
// book is then as it was.
BookImage ImageOfDoc(const CTelvaroDoc& doc);
// The same into `image`, whose memory is used again.
void ImageOfDocInto(const CTelvaroDoc& doc, BookImage& image);
void PutImageInDoc(const BookImage& image, CTelvaroDoc& doc);

}  // namespace telvaro
