// SPDX-License-Identifier: GPL-3.0-or-later
#include "book/book_image.h"

#include <algorithm>
#include <cstring>

#include "book/telvaro_doc.h"
#include "frame/cp1254.h"
#include "frame/little_endian.h"

namespace telvaro {

namespace {

// Reads the record file's fields in order; every read checks the bytes are there.
class Reader {
public:
    // Keeps a view of the bytes and no copy, so they must outlive the reader and the pointers Take
    // hands out.
    explicit Reader(std::span<const unsigned char> bytes) : m_bytes(bytes) {}
    std::size_t Left() const { return m_bytes.size() - m_at; }
    // Moves on only when all n bytes are there; a failed read leaves the position and p as they
    // were. Comparing with Left() avoids a sum that could overflow, and keeps m_at from passing
    // the end.
    bool Take(std::size_t n, const unsigned char*& p) {
        if (Left() < n) return false;
        p = m_bytes.data() + m_at;
        m_at += n;
        return true;
    }
    bool U8(std::uint32_t& v) {
        const unsigned char* p;
        if (!Take(1, p)) return false;
        v = p[0];
        return true;
    }
    bool U16(std::uint32_t& v) {
        const unsigned char* p;
        if (!Take(2, p)) return false;
        v = GetU16(p);
        return true;
    }
    bool U32(std::uint32_t& v) {
        const unsigned char* p;
        if (!Take(4, p)) return false;
        v = GetU32(p);
        return true;
    }
    std::span<const unsigned char> Rest() const { return m_bytes.subspan(m_at); }

private:
    std::span<const unsigned char> m_bytes;
    std::size_t m_at = 0;
};

// Stands for the 16-bit marker: no real length is this large.
constexpr std::uint32_t kUtf16Marker = 0xFFFFFFFEu;

// The length prefix of a string, as the archive writes it: one byte, or 0xFF and 16 bits,
// or 0xFF 0xFFFF and 32 bits; 0xFF 0xFFFE announces 16-bit characters.
bool ReadPrefix(Reader& r, std::uint32_t& n, bool& ok) {
    // False means the bytes ended. A length that is too large returns true with ok cleared, so
    // callers have to test both. The bytes 05 give 5, and FF 2C 01 give 300.
    std::uint32_t b = 0;
    if (!r.U8(b)) return false;
    if (b < 0xFF) {
        n = b;
        return true;
    }
    std::uint32_t w = 0;
    if (!r.U16(w)) return false;
    // Tested before the plain 16-bit lengths, which would otherwise take the marker for a length
    // of 65534.
    if (w == 0xFFFE) {
        n = kUtf16Marker;
        return true;
    }
    if (w < 0xFFFF) {
        n = w;
        return true;
    }
    if (!r.U32(n)) return false;
    if (n > 0x7FFFFFFFu) ok = false;
    return true;
}

// The password, or false when the bytes end first (`ok` false: not a book's string).
bool ReadPassword(Reader& r, CString& out, bool& ok) {
    std::uint32_t n = 0;
    if (!ReadPrefix(r, n, ok) || !ok) return false;
    bool utf16 = false;
    if (n == kUtf16Marker) {
        utf16 = true;
        // After the marker a second prefix follows, which counts 16-bit units and not bytes. A
        // second marker there is no length, so the bytes are refused.
        if (!ReadPrefix(r, n, ok) || !ok) return false;
        if (n == kUtf16Marker) {
            ok = false;
            return false;
        }
    }
    const std::uint64_t size = utf16 ? std::uint64_t{n} * 2 : n;
    // Checked before anything is allocated, so a damaged length cannot ask for more memory than
    // the input accounts for. The Take below cannot fail after it.
    if (size > r.Left()) return false;
    const unsigned char* p = nullptr;
    r.Take(static_cast<std::size_t>(size), p);
    if (!utf16) {
        out.assign(reinterpret_cast<const char*>(p), static_cast<std::size_t>(size));
        return true;
    }
    std::u16string units(n, u'\0');
    for (std::size_t i = 0; i < units.size(); ++i) {
        units[i] = static_cast<char16_t>(GetU16(p + 2 * i));
    }
    out = Utf16ToCp1254(units.data(), units.size());
    return true;
}

// Splits the sections of a block already found good.
std::vector<BlockSection> SplitSections(std::span<const unsigned char> block) {
    std::vector<BlockSection> out;
    // The length at offset 12 covers the sections alone, without the header before them or the
    // checksum after them.
    const std::uint32_t length = GetU32(block.data() + 12);
    std::span<const unsigned char> s = block.subspan(kBlockHeaderSize, length);
    std::size_t at = 0;
    while (s.size() - at >= 8) {
        BlockSection section;
        std::memcpy(section.name.data(), s.data() + at, 4);
        const auto n = GetU32(s.data() + at + 4);
        // The section's length is not checked here; that the payload lies inside the block rests
        // on DecodeBlock having found the block good.
        section.payload.assign(s.begin() + static_cast<std::ptrdiff_t>(at + 8),
                               s.begin() + static_cast<std::ptrdiff_t>(at + 8 + n));
        out.push_back(std::move(section));
        // Steps over name, length and payload: a section with 24 bytes of payload moves on by 32.
        at += 8 + std::size_t{n};
    }
    return out;
}

// The block of these sections, in their order.
std::vector<unsigned char> BlockOf(const std::vector<BlockSection>& sections) {
    std::vector<unsigned char> out;
    // No sections means no block at all, not an empty one; callers test for this with empty().
    if (sections.empty()) return out;
    out.assign(std::begin(kBlockTag), std::end(kBlockTag));
    PutU32(out, kBlockVersion);
    std::size_t length = 0;
    // The total stands ahead of the sections in the block, so it is added up first, with 8 bytes
    // of name and length for each section.
    for (const BlockSection& s : sections) length += 8 + s.payload.size();
    PutU32(out, static_cast<std::uint32_t>(length));
    for (const BlockSection& s : sections) {
        out.insert(out.end(), s.name.begin(), s.name.end());
        PutU32(out, static_cast<std::uint32_t>(s.payload.size()));
        out.insert(out.end(), s.payload.begin(), s.payload.end());
    }
    // The checksum is computed before its own four bytes are appended, so it covers the tag,
    // version, length and sections.
    PutU32(out, Crc32(out));
    return out;
}

}  // namespace

Outcome<BookImage, ImageError> ReadBookImage(std::span<const unsigned char> bytes) {
    auto fail = [](ImageError why) { return Outcome<BookImage, ImageError>(why); };
    if (bytes.empty()) return fail(ImageError::Empty);
    Reader r(bytes);
    BookImage image;
    bool ok = true;
    // ReadPassword returns false for both failures; ok tells bytes that ended early from a prefix
    // that cannot be a book's.
    if (!ReadPassword(r, image.password, ok))
        return fail(ok ? ImageError::Cut : ImageError::NotABook);
    std::uint32_t count = 0;
    if (!r.U32(count)) return fail(ImageError::Cut);
    // Read as signed, so a count with the top bit set turns negative and is refused: 0xFFFFFFFF
    // becomes -1.
    const auto n = static_cast<std::int32_t>(count);
    if (n < 0 || n > KAYIT_KAPASITE) return fail(ImageError::NotABook);
    for (std::int32_t& v : image.initial) {
        std::uint32_t u = 0;
        if (!r.U32(u)) return fail(ImageError::Cut);
        v = static_cast<std::int32_t>(u);
    }
    const unsigned char* bodies = nullptr;
    // The bodies are taken in one piece, so a file cut inside its records gives no partial book.
    // The count is already in range when it is multiplied.
    if (!r.Take(static_cast<std::size_t>(n) * kRecordBodySize, bodies)) {
        return fail(ImageError::Cut);
    }
    image.records.resize(static_cast<std::size_t>(n));
    for (std::int32_t i = 0; i < n; ++i) {
        image.records[static_cast<std::size_t>(i)].ReadBody(bodies +
                                                            std::size_t(i) * kRecordBodySize);
    }
    std::span<const unsigned char> rest = r.Rest();
    rest = rest.first(std::min(rest.size(), kMaxBlockSize));
    BlockContents contents;
    // Only the state is used from this decoding. The sections are split from the raw bytes
    // instead, which keeps their order and content as the file has them.
    image.block = DecodeBlock(rest, contents);
    if (image.block == BlockState::Good) image.sections = SplitSections(rest);
    return image;
}

std::vector<unsigned char> WriteBookImage(const BookImage& image) {
    std::vector<unsigned char> out;
    const std::size_t n = image.password.size();
    // One byte at a time: GCC 12 for Windows takes an initializer list inserted into an
    // empty vector for an overflow.
    out.reserve(7 + n + 28 + image.records.size() * kRecordBodySize);
    if (n < 0xFF) {
        out.push_back(static_cast<unsigned char>(n));
    } else if (n < 0xFFFE) {
        // This form ends at 65533, because 0xFFFE after the 0xFF would be read as the marker for
        // 16-bit characters. Lengths from 65534 up take the 32-bit form.
        out.push_back(0xFF);
        PutU16(out, static_cast<std::uint16_t>(n));
    } else {
        for (int i = 0; i < 3; ++i) out.push_back(0xFF);
        PutU32(out, static_cast<std::uint32_t>(n));
    }
    out.insert(out.end(), image.password.begin(), image.password.end());
    PutU32(out, static_cast<std::uint32_t>(image.records.size()));
    for (std::int32_t v : image.initial) PutU32(out, static_cast<std::uint32_t>(v));
    const std::size_t at = out.size();
    out.resize(at + image.records.size() * kRecordBodySize);
    for (std::size_t i = 0; i < image.records.size(); ++i) {
        image.records[i].WriteBody(out.data() + at + i * kRecordBodySize);
    }
    // Built from the sections alone; image.block is not consulted. An image read with an
    // unreadable block has no sections and is written without a block.
    const std::vector<unsigned char> block = BlockOf(image.sections);
    out.insert(out.end(), block.begin(), block.end());
    return out;
}

std::vector<BlockSection> SectionsOf(const BlockContents& contents) {
    // Goes through the encoded bytes, so the sections come out in the encoder's order, as a saved
    // file would hold them.
    const std::vector<unsigned char> block = EncodeBlock(contents);
    if (block.empty()) return {};
    return SplitSections(block);
}

BlockContents ContentsOf(const std::vector<BlockSection>& sections) {
    BlockContents contents;
    const std::vector<unsigned char> block = BlockOf(sections);
    // Building a block and decoding it leaves the meaning of the sections to DecodeBlock alone. No
    // sections give contents with nothing in them.
    if (block.empty() || DecodeBlock(block, contents) == BlockState::Good) return contents;
    // Sections no block reads (two sets of owed counts, more than a block holds): those
    // of unknown names are still kept as they are.
    contents = BlockContents{};
    for (const BlockSection& s : sections) {
        // Owed counts are dropped on this path; the other sections are copied raw, as name, length
        // and payload.
        if (std::memcmp(s.name.data(), "OWED", 4) == 0) continue;
        contents.otherSections.insert(contents.otherSections.end(), s.name.begin(), s.name.end());
        PutU32(contents.otherSections, static_cast<std::uint32_t>(s.payload.size()));
        contents.otherSections.insert(contents.otherSections.end(), s.payload.begin(),
                                      s.payload.end());
    }
    return contents;
}

BookImage ImageOfDoc(const CTelvaroDoc& doc) {
    BookImage image;
    ImageOfDocInto(doc, image);
    return image;
}

void ImageOfDocInto(const CTelvaroDoc& doc, BookImage& image) {
    const ProgramValues& app = doc.App();
    image.password = app.m_strGecerliSifre;
    image.initial = app.m_aIlkDegerler;
    const std::span<const GunlukKayit> records = doc.Records();
    // Assigning into the existing vector lets a caller that takes images repeatedly reuse its
    // memory.
    image.records.assign(records.begin(), records.end());
    image.sections = SectionsOf(doc.TrailingContents());
    image.block = image.sections.empty() ? BlockState::Absent : BlockState::Good;
}

void PutImageInDoc(const BookImage& image, CTelvaroDoc& doc) {
    doc.ReplaceRecords(image.records);  // first: the only step that can refuse
    ProgramValues& app = doc.App();
    app.m_strGecerliSifre = image.password;
    app.m_aIlkDegerler = image.initial;
    // With an unreadable block the sections are empty for want of knowledge, so the document's own
    // trailing contents stay and are not wiped.
    if (image.block != BlockState::Unreadable) doc.SetTrailingContents(ContentsOf(image.sections));
}

}  // namespace telvaro
