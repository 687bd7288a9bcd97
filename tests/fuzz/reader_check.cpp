// SPDX-License-Identifier: GPL-3.0-or-later
#include "reader_check.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <optional>
#include <sstream>
#include <vector>

#include "book/ledger_sections.h"
#include "book/telvaro_doc.h"
#include "frame/cp1254.h"
#include "res/strings.h"
#include "test_support.h"

using namespace telvaro;

namespace {

using Six = std::array<std::int32_t, 6>;
using Body = std::array<std::int32_t, 9>;  // day, month, year, six marks in slot order

// ---- an in-memory file the reader opens by path -----------------------------------

class MemFile {
public:
    // The file has no name on disk. The path under /proc/self/fd lets code that takes a path open
    // the same bytes. When memfd_create fails, m_fd is -1 and the path names nothing, so Ok must
    // be checked before Path is used.
    explicit MemFile(const char* name) {
        m_fd = ::memfd_create(name, MFD_CLOEXEC);
        m_path = "/proc/self/fd/" + std::to_string(m_fd);
    }
    const std::string& Path() const { return m_path; }
    bool Ok() const { return m_fd >= 0; }
    void Set(const std::uint8_t* data, std::size_t size) {
        (void)::ftruncate(m_fd, 0);
        // pwrite may take fewer bytes than asked, so the loop goes on from the count already
        // written. Explicit offsets leave the descriptor's own position out of it.
        std::size_t done = 0;
        while (done < size) {
            ssize_t n = ::pwrite(m_fd, data + done, size - done, static_cast<off_t>(done));
            if (n <= 0) break;
            done += static_cast<std::size_t>(n);
        }
    }
    // Reads from offset zero up to end of file, using the length gathered so far as the next
    // offset. A read error ends the loop as end of file does.
    std::string Get() const {
        std::string out;
        char buf[65536];
        for (;;) {
            ssize_t n = ::pread(m_fd, buf, sizeof buf, static_cast<off_t>(out.size()));
            if (n <= 0) return out;
            out.append(buf, static_cast<std::size_t>(n));
        }
    }

private:
    int m_fd = -1;
    std::string m_path;
};

// ---- what the layout says the input holds, read independently of the archive -------

struct Expected {
    // BadHeader is the starting value, so Parse can return at any point in the header and the
    // result already says what it must.
    enum Kind { Empty, BadHeader, Complete, ShortBodies } kind = BadHeader;
    CString password;
    std::int32_t count = 0;
    Six initial{};
    std::vector<Body> bodies;  // the whole bodies present (all N when Complete)
    // The block after the bodies (Complete only): what a good one holds, or that bytes
    // beginning like one could not be read.
    std::optional<Six> debt;
    // Whole sections other than OWED, each with its name and size, in the order the program writes
    // them back.
    std::string otherSections;
    bool blockUnreadable = false;
    // Tail bytes written back as they came: a newer program's whole block, or what
    // followed a good block.
    std::string kept;
    bool newer = false;
};

// Reads little-endian values from the input without copying it. A read that does not fit fails and
// leaves the position where it was.
class Cursor {
public:
    Cursor(const std::uint8_t* d, std::size_t n) : m_d(d), m_n(n) {}
    std::size_t Left() const { return m_n - m_pos; }
    std::size_t Pos() const { return m_pos; }
    bool U8(std::uint32_t& v) { return Take(1, v); }
    bool U16(std::uint32_t& v) { return Take(2, v); }
    bool U32(std::uint32_t& v) { return Take(4, v); }
    const std::uint8_t* Bytes(std::size_t n) {
        // Compared with what is left rather than by adding n to the position, so a huge length
        // from the input cannot wrap around.
        if (Left() < n) return nullptr;
        const std::uint8_t* p = m_d + m_pos;
        m_pos += n;
        return p;
    }

private:
    bool Take(int bytes, std::uint32_t& v) {
        if (Left() < static_cast<std::size_t>(bytes)) return false;
        v = 0;
        // The first byte is the lowest: 34 12 in hex gives 0x34 | 0x12 << 8 = 0x1234.
        for (int i = 0; i < bytes; ++i) v |= static_cast<std::uint32_t>(m_d[m_pos + i]) << (8 * i);
        m_pos += static_cast<std::size_t>(bytes);
        return true;
    }
    const std::uint8_t* m_d;
    std::size_t m_n;
    std::size_t m_pos = 0;
};

// Announces a UTF-16 string. No length can equal it, since Prefix gives no length above
// 0x7FFFFFFF.
constexpr std::uint64_t kMarker = std::numeric_limits<std::uint64_t>::max();

// A length prefix: nullopt when the input is not a prefix (cut short, negative).
std::optional<std::uint64_t> Prefix(Cursor& c) {
    // Each width has an escape to the next. The byte 05 is length 5; FF 2C 01 is 300; FF FF FF is
    // followed by a four-byte length. FF FE FF is no length but the marker, which is why 0xFFFE is
    // tested before the plain two-byte case.
    std::uint32_t b, w, d;
    if (!c.U8(b)) return std::nullopt;
    if (b < 0xFF) return b;
    if (!c.U16(w)) return std::nullopt;
    if (w == 0xFFFE) return kMarker;
    if (w < 0xFFFF) return w;
    if (!c.U32(d) || d > 0x7FFFFFFFu) return std::nullopt;
    return d;
}

std::uint32_t Crc32(const std::uint8_t* p, std::size_t n) {
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < n; ++i) {
        c ^= p[i];
        // 0 - (c & 1) is all ones when the low bit is set and zero otherwise, so the polynomial is
        // applied or skipped without a branch.
        for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
    }
    return ~c;
}

// Spelled out here rather than taken from frame/little_endian.h: this check is a second
// reading of the format, written apart from the program's, so that a fault in the
// program's numbers cannot hide in both.
std::uint32_t GetLe(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

// Eight bytes count; the literal's closing zero is not part of the tag, so every use passes the
// length 8.
const char kTag[] = "TVEXT\r\n\x1A";
constexpr std::uint32_t kMaxSections = 64 * 1024;

// The bytes after the last body: nothing, someone else's bytes, a good block (its owed
// counts and the sections of other names) or one that cannot be read.
void ParseTail(const std::uint8_t* t, std::size_t n, Expected& e) {
    // A tail shorter than the tag is compared as far as it goes: "TV" counts as a block cut short,
    // "TX" as someone else's bytes. The latter leave every field at its default, so Canonical
    // expects them to be gone after a save.
    if (n == 0 || std::memcmp(t, kTag, std::min<std::size_t>(n, 8)) != 0) return;
    // Set before the checks, so that each early return below means a block that began like one but
    // could not be read.
    e.blockUnreadable = true;
    if (n < 16) return;
    // A higher version is settled before the length and checksum are looked at, because their
    // meaning belongs to the newer layout. The whole tail is kept, tag included.
    if (GetLe(t + 8) > 1) {
        e.blockUnreadable = false;
        e.newer = true;
        e.kept.assign(reinterpret_cast<const char*>(t), n);
        return;
    }
    if (GetLe(t + 8) != 1) return;
    const std::uint32_t length = GetLe(t + 12);
    // The length is bounded first, then the tail must hold the 16 header bytes, the sections and
    // the four checksum bytes. The checksum covers everything before itself, the tag included.
    if (length > kMaxSections || n < 16 + std::size_t{length} + 4) return;
    if (Crc32(t, 16 + std::size_t{length}) != GetLe(t + 16 + length)) return;
    // Gathered in locals, so a block that fails halfway through leaves no owed counts in the
    // result.
    std::optional<Six> debt;
    std::string others;
    // Each section is a four-byte name, a four-byte size and its data. With length 32 and one OWED
    // of 24 bytes, the walk starts at 16, steps by 8 + 24 to 48 and ends exactly there. Fewer than
    // 8 bytes left over make the block unreadable.
    for (std::size_t at = 16; at < 16 + std::size_t{length};) {
        const std::size_t left = 16 + std::size_t{length} - at;
        if (left < 8) return;
        const std::uint32_t size = GetLe(t + at + 4);
        // left is at least 8 here, so the subtraction cannot wrap.
        if (size > left - 8) return;
        if (std::memcmp(t + at, "OWED", 4) == 0) {
            // A second OWED, or one that is not six four-byte counts, spoils the whole block and
            // not just the section.
            if (debt || size != 24) return;
            debt.emplace();
            for (int v = 0; v < 6; ++v) {
                const std::uint32_t u = GetLe(t + at + 8 + 4 * static_cast<std::size_t>(v));
                // A larger value would turn negative as a signed 32-bit count.
                if (u > 0x7FFFFFFFu) return;
                (*debt)[static_cast<std::size_t>(v)] = static_cast<std::int32_t>(u);
            }
        } else {
            others.append(reinterpret_cast<const char*>(t + at), 8 + std::size_t{size});
        }
        at += 8 + std::size_t{size};
    }
    e.blockUnreadable = false;
    e.debt = debt;
    // The ledger's own sections (FAST, EXEM, CALC) are read and written first, in that
    // order; one that breaks its rules is dropped and reported like a damaged block. Their
    // rules are checked case by case in the ledger's unit tests.
    const auto bytes = reinterpret_cast<const unsigned char*>(others.data());
    // These sections go through the program's own split and join, so for them the check is that
    // the document agrees with those functions.
    const telvaro::LedgerSplit split = telvaro::SplitLedger({bytes, others.size()});
    const std::vector<unsigned char> kept = telvaro::JoinLedger(split.ledger, split.rest);
    e.otherSections.assign(kept.begin(), kept.end());
    // A damaged ledger section sets the flag again, yet the owed counts, the remaining sections
    // and the bytes after the block still stand.
    e.blockUnreadable = split.damaged;
    const std::size_t whole = 16 + std::size_t{length} + 4;
    e.kept.assign(reinterpret_cast<const char*>(t) + whole, n - whole);
}

Expected Parse(const std::uint8_t* data, std::size_t size) {
    Expected e;
    if (size == 0) {
        e.kind = Expected::Empty;
        return e;
    }
    Cursor c(data, size);
    auto n = Prefix(c);
    if (!n) return e;
    // After the marker a second prefix gives the length in UTF-16 units, two bytes each. A second
    // marker in its place is a bad header.
    bool utf16 = *n == kMarker;
    if (utf16) {
        n = Prefix(c);
        if (!n || *n == kMarker) return e;
    }
    // Asked for before any string is sized, so a length the input cannot back up is refused
    // without allocating for it.
    const std::uint8_t* text = c.Bytes(static_cast<std::size_t>(utf16 ? *n * 2 : *n));
    if (!text) return e;
    if (utf16) {
        std::u16string units(static_cast<std::size_t>(*n), u'\0');
        for (std::size_t i = 0; i < units.size(); ++i) {
            units[i] = static_cast<char16_t>(text[2 * i] | text[2 * i + 1] << 8);
        }
        e.password = telvaro::Utf16ToCp1254(units.data(), units.size());
    } else {
        e.password.assign(reinterpret_cast<const char*>(text), static_cast<std::size_t>(*n));
    }
    std::uint32_t v;
    if (!c.U32(v)) return e;
    e.count = static_cast<std::int32_t>(v);
    // A count outside the capacity is a bad header, even if the bytes after it are whole.
    if (e.count < 0 || e.count > KAYIT_KAPASITE) return e;
    for (auto& x : e.initial) {
        if (!c.U32(v)) return e;
        x = static_cast<std::int32_t>(v);
    }
    // A body is nine four-byte values, 36 bytes. With a count of 3 and 80 bytes left, two bodies
    // are taken and 8 bytes remain, which makes the kind ShortBodies. A count of 0 is Complete at
    // once.
    for (std::int32_t i = 0; i < e.count && c.Left() >= 36; ++i) {
        Body b;
        for (auto& x : b) {
            c.U32(v);
            x = static_cast<std::int32_t>(v);
        }
        e.bodies.push_back(b);
    }
    e.kind = static_cast<std::int32_t>(e.bodies.size()) == e.count ? Expected::Complete
                                                                   : Expected::ShortBodies;
    // After a short file the leftover bytes belong to a broken record, so they are not looked at
    // as a block.
    if (e.kind == Expected::Complete) ParseTail(data + c.Pos(), c.Left(), e);
    return e;
}

// ---- the person at the keyboard ---------------------------------------------------

enum class Answer { Wrong, None, Right };

// The order is that of the file. CheckTallies relies on it too: month at 1, year at 2, marks from
// 3 on.
Body BodyOf(const GunlukKayit& k) {
    return {k.m_nGun,    k.m_nAy,    k.m_nYil,   k.m_nSabah, k.m_nOgle,
            k.m_nIkindi, k.m_nAksam, k.m_nYatsi, k.m_nVitir};
}

// Fixed, so that the month's tallies do not depend on the day the test runs.
const YearMonth kToday{2004, 7};

// The document holds pointers to the members declared before it. They are destroyed after it, and
// a Reader must stay where it was built.
struct Reader {
    ProgramValues app;
    ScriptedGate gate;
    ScriptedPort port;
    DocHost host;
    CTelvaroDoc doc;
    Reader() : doc(app, &gate, [] { return kToday; }) {
        doc.Attach(&port, &host);
        port.unscripted = UserPort::Answer::No;
    }
    // One document serves every input, as one serves every Open in the program; each
    // input starts from a new book with no password. The question is answered with the
    // password the reading found in the file, or with another one.
    void Reset(Answer a) {
        doc.OnNewDocument();
        doc.SetPassword({});
        app.m_strGecerliSifre.clear();
        // What the gate and port recorded is cleared with the book; otherwise the last input's
        // question or message would be counted against this one.
        gate.asked = 0;
        gate.endText.clear();
        gate.endCaption.clear();
        // The stored password is looked up when the question comes, not now, when it is still
        // empty. Adding "x" gives a different password even for an empty one.
        gate.reply = [this, a]() -> std::optional<TypedPassword> {
            if (a == Answer::None) return std::nullopt;
            const CString stored = doc.Password();
            return a == Answer::Right ? stored : stored + "x";
        };
        port.messages.clear();
    }
    // true: opened; false: refused with a message; nullopt: the program would end.
    std::optional<bool> Open(const std::string& path) {
        // ProcessEnd is caught here, so an input that would end the program leaves the test
        // process running for the next one.
        try {
            return doc.OnOpenDocument(path);
        } catch (const ProcessEnd&) {
            return std::nullopt;
        }
    }
};

// The record file a book must give, spelled out from the layout.
std::string Canonical(const CString& password, const Six& initial, const std::vector<Body>& bodies,
                      const std::optional<Six>& debt, const std::string& otherSections,
                      const std::string& kept, bool newer) {
    std::string s;
    auto le = [&s](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) s += static_cast<char>(v >> (8 * i));
    };
    std::size_t n = password.size();
    // Always the 8-bit form, even if the input held UTF-16. A length of 300 becomes FF 2C 01.
    // 65534 must take the long form, because as two bytes it would be read back as the UTF-16
    // marker.
    if (n < 255) {
        s += static_cast<char>(n);
    } else if (n < 65534) {
        s += '\xFF';
        s += static_cast<char>(n & 0xFF);
        s += static_cast<char>(n >> 8);
    } else {
        s += "\xFF\xFF\xFF";
        le(static_cast<std::uint32_t>(n));
    }
    s += password;
    le(static_cast<std::uint32_t>(bodies.size()));
    for (auto v : initial) le(static_cast<std::uint32_t>(v));
    for (const auto& b : bodies)
        for (auto v : b) le(static_cast<std::uint32_t>(v));
    // The kept tail already holds the newer block whole, so no block of version 1 is put before
    // it.
    if (newer) return s + kept;
    // With nothing to store there is no block at all. If only kept bytes remain, an empty block is
    // still written, so that they follow a block as they did before.
    if (!debt && otherSections.empty() && kept.empty()) return s;
    const std::size_t blockStart = s.size();
    s.append(kTag, 8);
    le(1);
    // 32 is the OWED section whole: 8 bytes of name and size and 24 of counts. It goes first
    // wherever it stood in the input, so FAST, OWED, CALC comes out as OWED, FAST, CALC.
    le(static_cast<std::uint32_t>((debt ? 32 : 0) + otherSections.size()));
    if (debt) {
        s += "OWED";
        le(24);
        for (auto v : *debt) le(static_cast<std::uint32_t>(v));
    }
    s += otherSections;
    // The checksum is worked out before le appends it, so it covers the block from its tag to its
    // last section and not the records.
    le(Crc32(reinterpret_cast<const std::uint8_t*>(s.data()) + blockStart, s.size() - blockStart));
    return s + kept;
}

// Returns from the enclosing function, which must return a string. The second argument is
// streamed, so it may chain <<, and is evaluated only on failure. The line number keeps the result
// from being empty. A comma outside parentheses, as in a braced list, would split the arguments.
#define CHECK(cond, what)                     \
    do {                                      \
        if (!(cond)) {                        \
            std::ostringstream why_;          \
            why_ << __LINE__ << ": " << what; \
            return why_.str();                \
        }                                     \
    } while (0)

std::vector<Body> Records(const CTelvaroDoc& doc) {
    std::vector<Body> out;
    for (std::int32_t i = 0; i < doc.RecordCount(); ++i) out.push_back(BodyOf(doc.Records()[i]));
    return out;
}

// Counts afresh from the records and compares with the program's running totals. Only a mark of
// exactly 1 counts: a July 2004 record marked 1 in the first slot adds one to both tallies, a June
// one to the total alone.
std::string CheckTallies(const Reader& r) {
    Six month{}, total{};
    for (const auto& b : Records(r.doc)) {
        for (int v = 0; v < 6; ++v) {
            total[v] += b[3 + v] == 1;
            if (b[1] == kToday.month && b[2] == kToday.year) month[v] += b[3 + v] == 1;
        }
    }
    CHECK(r.app.m_aToplam == total, "total count differs from the records");
    CHECK(r.app.m_aBuAy == month, "month count differs from the records");
    return {};
}

}  // namespace

std::string CheckReaderInput(const std::uint8_t* data, std::size_t size) {
    // Made once and reused, since MemFile does not close its descriptor and a new set for each
    // call would use them up. The shared files and readers mean that inputs must be checked one at
    // a time.
    static MemFile in("telvaro-in"), out("telvaro-out"), again("telvaro-again");
    CHECK(in.Ok() && out.Ok() && again.Ok(), "memfd_create failed");
    in.Set(data, size);

    // The empty input is settled first, as it has no last byte to look at. A last byte of 5 leaves
    // 1, so no answer is given; 7 leaves 3, so the right one is.
    const Answer answer = size == 0                 ? Answer::Right
                          : data[size - 1] % 4 == 0 ? Answer::Wrong
                          : data[size - 1] % 4 == 1 ? Answer::None
                                                    : Answer::Right;
    const Expected e = Parse(data, size);

    // Kept from input to input, so anything Reset and the next opening fail to clear shows up as a
    // difference here.
    static Reader r;
    r.Reset(answer);
    std::optional<bool> opened = r.Open(in.Path());

    switch (e.kind) {
        case Expected::Empty:
            // Comparing the optional with true or false also fails on nullopt, so a program end is
            // never taken for an opening or a refusal.
            CHECK(opened == true, "an empty file must open");
            CHECK(r.gate.asked == 0, "an empty file asks no password");
            CHECK(r.doc.RecordCount() == 0, "an empty file adds no record");
            return {};
        case Expected::BadHeader:
            CHECK(opened == false, "a bad header must be refused");
            CHECK(r.gate.asked == 0, "password asked before the header was whole");
            CHECK(r.port.messages == std::vector<std::string>{"Unexpected file format."},
                  "message for a bad header: " << (r.port.messages.empty() ? "none"
                                                                           : r.port.messages[0]));
            return {};
        case Expected::Complete:
        case Expected::ShortBodies:
            break;
    }

    // The header was whole: the password and initial values are taken over, then asked.
    CHECK(r.gate.asked == 1, "password asked " << r.gate.asked << " times");
    CHECK(r.doc.Password() == e.password, "password read differs from the file");
    CHECK(r.app.m_strGecerliSifre == e.password, "current password not taken over");
    CHECK(r.app.m_aIlkDegerler == e.initial, "initial values differ from the file");

    if (answer != Answer::Right) {
        CHECK(!opened.has_value(), "a " << (answer == Answer::None ? "missing" : "wrong")
                                        << " password must end the program");
        // The answer is judged before the bodies are read, so a wrong or missing one must look the
        // same whether the file is complete or cut inside its records.
        CHECK(r.doc.RecordCount() == 0, "records read before the password was accepted");
        CHECK(!r.doc.Debt() && !r.doc.DebtUnreadable(),
              "the block was read before the password was accepted");
        CHECK(r.port.messages.empty(), "a file message besides the password outcome");
        if (answer == Answer::None) {
            CHECK(r.gate.endText == telvaro::res::kNoPasswordText &&
                      r.gate.endCaption == telvaro::res::kNoPasswordCaption,
                  "message for a missing password");
        } else {
            CHECK(r.gate.endText == telvaro::res::kWrongPasswordText &&
                      r.gate.endCaption == telvaro::res::kWrongPasswordCaption,
                  "message for a wrong password");
        }
        return {};
    }

    CHECK(opened.has_value(), "the right password ended the program");
    // This holds for short files as well: the whole bodies before the cut stay in the document
    // although the file is refused.
    CHECK(Records(r.doc) == e.bodies, "records read differ from the file");
    if (e.kind == Expected::ShortBodies) {
        CHECK(*opened == false, "a file ending inside the records must be refused");
        CHECK(!r.doc.Debt() && !r.doc.DebtUnreadable(), "a block read from a refused file");
        CHECK(r.port.messages == std::vector<std::string>{"Unexpected file format."},
              "message for a file ending inside the records");
        return {};
    }
    CHECK(*opened == true,
          "a whole file was refused: " << (r.port.messages.empty() ? "" : r.port.messages[0]));
    CHECK(r.port.messages.empty(), "a message on a good read");
    if (auto t = CheckTallies(r); !t.empty()) return t;
    CHECK(r.doc.Debt() == e.debt, "owed counts differ from the block");
    CHECK(r.doc.WrittenByNewerVersion() == e.newer, "newer block not told apart");
    CHECK(r.doc.DebtUnreadable() == e.blockUnreadable,
          "block " << (e.blockUnreadable ? "not reported as unreadable" : "reported unreadable"));

    // Written back, the book gives exactly the canonical bytes ...
    CHECK(r.doc.OnSaveDocument(out.Path()),
          "saving the book read failed: " << (r.port.messages.empty() ? "" : r.port.messages[0]));
    const std::string written = out.Get();
    // Equal to the canonical form rather than to the input, since a save may shorten the
    // password's prefix, reorder sections and drop foreign or unreadable bytes.
    CHECK(written ==
              Canonical(e.password, e.initial, e.bodies, e.debt, e.otherSections, e.kept, e.newer),
          "written bytes are not canonical");

    // ... which read back into the same book and write out the same again.
    static Reader back;
    // A second reader, so that nothing still held by the first can stand in for what the written
    // file lacks.
    back.Reset(Answer::Right);
    CHECK(back.Open(out.Path()) == true, "the written book does not read back");
    CHECK(back.doc.Password() == e.password, "password changed on the round trip");
    CHECK(back.app.m_aIlkDegerler == e.initial, "initial values changed on the round trip");
    CHECK(Records(back.doc) == e.bodies, "records changed on the round trip");
    // Must be readable even when the input's block was not, because the save leaves the damaged
    // part out.
    CHECK(back.doc.Debt() == e.debt && !back.doc.DebtUnreadable(),
          "owed counts changed on the round trip");
    if (auto t = CheckTallies(back); !t.empty()) return t;
    CHECK(back.doc.OnSaveDocument(again.Path()), "second save failed");
    // Saving is settled after one round: a book read from canonical bytes gives those bytes again.
    CHECK(again.Get() == written, "second save wrote other bytes");
    return {};
}
