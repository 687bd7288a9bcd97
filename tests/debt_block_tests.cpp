// SPDX-License-Identifier: GPL-3.0-or-later
// The owed counts in the block after the last record body: its bytes, its round trip,
// and every way a damaged block must leave the book openable.
#include <gtest/gtest.h>

#include <string>

#include "book/book_image.h"
#include "book/telvaro_doc.h"
#include "book/trailing_block.h"
#include "frame/archive.h"
#include "frame/exceptions.h"
#include "test_support.h"

using namespace telvaro;

namespace {

struct Book {
    ProgramValues app;
    ScriptedGate gate;
    ScriptedPort port;
    CTelvaroDoc doc{app, &gate, [] { return YearMonth{2026, 12}; }};
    Book() { doc.Attach(&port, nullptr); }
};

Bytes DebtSection(const std::vector<std::int32_t>& debt) {
    Bytes data;
    for (std::int32_t v : debt) PutI32(data, v);
    return Section("OWED", data);
}

// A block put together by hand: tag, version, length, sections, checksum.
Bytes HandBlock(const Bytes& sections, std::uint32_t version = 1) {
    Bytes b = {'T', 'V', 'E', 'X', 'T', '\r', '\n', 0x1A};
    ::PutU32(b, version);
    ::PutU32(b, static_cast<std::uint32_t>(sections.size()));
    b.insert(b.end(), sections.begin(), sections.end());
    ::PutU32(b, telvaro::Crc32(b));
    return b;
}

Bytes Cat(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

const Bytes kRecords =
    BookBytes(ShortString("gizli"), {3, 0, 0, 0, 0, 1},
              {Body(16, 12, 2026, {1, 1, 0, 0, 0, 0}), Body(1, 12, 2026, {0, 0, 1, 0, 0, 1})});
const std::vector<std::int32_t> kDebt = {100, 0, 7, 2147483647, 5, 1};
const SixCounts kDebtCounts = {100, 0, 7, 2147483647, 5, 1};

// Opens `bytes` with the book's password; the book must open whatever follows the bodies.
void Open(Book& b, TempDir& dir, const Bytes& bytes, const std::string& what) {
    WriteFile(dir.File("b.nmz"), bytes);
    b.gate.answer = CString("gizli");
    ASSERT_TRUE(b.doc.OnOpenDocument(dir.File("b.nmz"))) << what;
    ASSERT_EQ(b.doc.RecordCount(), 2) << what;
    EXPECT_EQ(b.doc.Records()[1].m_nIkindi, 1) << what;
    EXPECT_EQ(b.app.m_aToplam, (SixCounts{1, 1, 1, 0, 0, 1})) << what;
    EXPECT_TRUE(b.port.messages.empty()) << what;
}

TEST(TrailingBlock, ChecksumIsTheStandardCrc32) {
    const std::string check = "123456789";
    EXPECT_EQ(telvaro::Crc32({reinterpret_cast<const unsigned char*>(check.data()), 9}),
              0xCBF43926u);
    EXPECT_EQ(telvaro::Crc32({}), 0u);
}

TEST(TrailingBlock, DebtCountsFollowTheLastBodyAndComeBack) {
    TempDir dir;
    Book b;
    Open(b, dir, kRecords, "plain book");
    EXPECT_FALSE(b.doc.Debt().has_value());
    b.doc.SetDebt(kDebtCounts);
    ASSERT_TRUE(b.doc.OnSaveDocument(dir.File("o.nmz")));
    const Bytes expected = Cat(kRecords, HandBlock(DebtSection(kDebt)));
    ASSERT_EQ(ReadFile(dir.File("o.nmz")), expected);
    EXPECT_EQ(expected.size(), kRecords.size() + 16 + 8 + 24 + 4);

    Book r;
    Open(r, dir, expected, "book with owed counts");
    ASSERT_TRUE(r.doc.Debt().has_value());
    EXPECT_EQ(*r.doc.Debt(), kDebtCounts);
    EXPECT_FALSE(r.doc.DebtUnreadable());
    // Saved again unchanged: the same bytes.
    ASSERT_TRUE(r.doc.OnSaveDocument(dir.File("again.nmz")));
    EXPECT_EQ(ReadFile(dir.File("again.nmz")), expected);
}

TEST(TrailingBlock, ABookWithoutDebtCountsIsTheOldFormatByteForByte) {
    TempDir dir;
    Book b;
    Open(b, dir, Cat(kRecords, HandBlock(DebtSection(kDebt))), "with block");
    // Cleared: the block goes, nothing else changes.
    b.doc.SetDebt(std::nullopt);
    ASSERT_TRUE(b.doc.OnSaveDocument(dir.File("cleared.nmz")));
    EXPECT_EQ(ReadFile(dir.File("cleared.nmz")), kRecords);
    // A new book forgets the owed counts of the one before.
    b.doc.SetDebt(kDebtCounts);
    ASSERT_TRUE(b.doc.OnNewDocument());
    EXPECT_FALSE(b.doc.Debt().has_value());
    ASSERT_TRUE(b.doc.OnSaveDocument(dir.File("new.nmz")));
    EXPECT_EQ(ReadFile(dir.File("new.nmz")),
              BookBytes(ShortString("gizli"), {0, 0, 0, 0, 0, 0}, {}));
}

TEST(TrailingBlock, EveryReadSetsTheDebtCounts) {
    TempDir dir;
    Book b;
    Open(b, dir, Cat(kRecords, HandBlock(DebtSection(kDebt))), "with block");
    ASSERT_TRUE(b.doc.Debt().has_value());
    Open(b, dir, kRecords, "then a book without");
    EXPECT_FALSE(b.doc.Debt().has_value());
    Open(b, dir, Cat(kRecords, {'T', 'V'}), "then a cut block");
    EXPECT_TRUE(b.doc.DebtUnreadable());
    Open(b, dir, kRecords, "then a book without again");
    EXPECT_FALSE(b.doc.DebtUnreadable());
    b.doc.SetDebt(kDebtCounts);
    Open(b, dir, Cat(kRecords, {'T', 'V'}), "a cut block after owed counts were set");
    EXPECT_FALSE(b.doc.Debt().has_value());
    ASSERT_TRUE(b.doc.OnNewDocument());
    EXPECT_FALSE(b.doc.DebtUnreadable());
}

TEST(TrailingBlock, ABlockIsReadOnlyAfterThePasswordIsAccepted) {
    TempDir dir;
    WriteFile(dir.File("b.nmz"), Cat(kRecords, HandBlock(DebtSection(kDebt))));
    Book b;
    b.doc.SetDebt(SixCounts{9, 9, 9, 9, 9, 9});
    bool debtAtQuestion = true;
    b.gate.reply = [&]() -> std::optional<TypedPassword> {
        debtAtQuestion = b.doc.Debt().has_value() || b.doc.DebtUnreadable();
        return TypedPassword(CString("yanlış"));
    };
    EXPECT_THROW(b.doc.OnOpenDocument(dir.File("b.nmz")), ProcessEnd);
    EXPECT_EQ(b.gate.endCaption, "Hatalı Şifre...");
    EXPECT_FALSE(debtAtQuestion);
    EXPECT_FALSE(b.doc.Debt().has_value());
    EXPECT_FALSE(b.doc.DebtUnreadable());
}

struct DamageCase {
    std::string name;
    Bytes tail;       // what follows the last body
    bool unreadable;  // began like the block: the user is told
};

std::vector<DamageCase> DamageCases() {
    const Bytes good = HandBlock(DebtSection(kDebt));
    std::vector<DamageCase> cases;
    for (std::size_t n = 1; n < good.size(); ++n) {
        cases.push_back({"CutAt" + std::to_string(n), Bytes(good.begin(), good.begin() + n), true});
    }
    Bytes badSum = good;
    badSum.back() ^= 0x01;
    cases.push_back({"ChecksumByte", badSum, true});
    Bytes flipped = good;
    flipped[16 + 8] ^= 0x40;  // one owed count changed after the checksum was made
    cases.push_back({"PayloadFlipped", flipped, true});
    cases.push_back({"VersionZero", HandBlock(DebtSection(kDebt), 0), true});
    Bytes tooLong = good;
    tooLong[12] = 0xFF, tooLong[13] = 0xFF, tooLong[14] = 0xFF, tooLong[15] = 0xFF;
    cases.push_back({"LengthFarBeyondTheFile", tooLong, true});
    Bytes beyondCap = HandBlock(Section("PAD_", Bytes(telvaro::kMaxSectionsSize - 8 + 1, 0)));
    cases.push_back({"LengthAboveTheLimit", beyondCap, true});
    cases.push_back({"OwedSectionTooShort", HandBlock(Section("OWED", Bytes(20, 0))), true});
    cases.push_back({"NegativeOwedCount", HandBlock(DebtSection({1, 2, -3, 4, 5, 6})), true});
    cases.push_back({"OwedTwice", HandBlock(Cat(DebtSection(kDebt), DebtSection(kDebt))), true});
    Bytes overrun = Section("OWED", Bytes(24, 0));
    overrun[4] = 25;  // the section says it is longer than the block
    cases.push_back({"SectionOverrunsTheBlock", HandBlock(overrun), true});
    cases.push_back({"SectionHeaderCut", HandBlock(Bytes{'O', 'W', 'E'}), true});
    // Not blocks: someone else's bytes, as old files may carry; nothing to tell.
    cases.push_back({"Garbage", {0xDE, 0xAD, 0xBE, 0xEF}, false});
    cases.push_back({"GarbageThenBlock", Cat({0x00}, good), false});
    cases.push_back(
        {"TagInOtherCase", Cat({'t', 'v', 'e', 'x', 't', '\r', '\n', 0x1A}, good), false});
    return cases;
}

TEST(TrailingBlock, ADamagedBlockLeavesTheBookOpenAndIsDroppedOnSave) {
    TempDir dir;
    for (const DamageCase& c : DamageCases()) {
        Book b;
        Open(b, dir, Cat(kRecords, c.tail), c.name);
        EXPECT_FALSE(b.doc.Debt().has_value()) << c.name;
        EXPECT_EQ(b.doc.DebtUnreadable(), c.unreadable) << c.name;
        ASSERT_TRUE(b.doc.OnSaveDocument(dir.File("s.nmz"))) << c.name;
        EXPECT_EQ(ReadFile(dir.File("s.nmz")), kRecords) << c.name;
    }
}

// Bytes after a good block are someone's too: they go back where they were, also when
// the block before them changes.
TEST(TrailingBlock, BytesAfterAGoodBlockAreKept) {
    TempDir dir;
    const Bytes after = {1, 2, 3, 'T', 'V', 'E', 'X', 'T'};
    for (const Bytes& sections : {DebtSection(kDebt), Bytes{}}) {
        const Bytes file = Cat(Cat(kRecords, HandBlock(sections)), after);
        Book b;
        Open(b, dir, file, "tail after block");
        EXPECT_EQ(b.doc.Debt().has_value(), !sections.empty());
        EXPECT_FALSE(b.doc.DebtUnreadable());
        EXPECT_FALSE(b.doc.WrittenByNewerVersion());
        ASSERT_TRUE(b.doc.OnSaveDocument(dir.File("s.nmz")));
        EXPECT_EQ(ReadFile(dir.File("s.nmz")), file);
        b.doc.SetDebt(SixCounts{1, 2, 3, 4, 5, 6});
        ASSERT_TRUE(b.doc.OnSaveDocument(dir.File("s.nmz")));
        EXPECT_EQ(ReadFile(dir.File("s.nmz")),
                  Cat(Cat(kRecords, HandBlock(DebtSection({1, 2, 3, 4, 5, 6}))), after));
    }
}

// A newer program's block is not damage: it is told, and written back byte for byte
// (whatever its layout, checksum or length) until owed counts are entered here.
TEST(TrailingBlock, ANewerVersionsBlockIsKeptByteForByte) {
    TempDir dir;
    Bytes strange = HandBlock(Cat(DebtSection(kDebt), Section("ORUC", Bytes(40, 7))), 2);
    strange.back() ^= 0xFF;  // its checksum may be made another way
    Bytes hugeLength = HandBlock(DebtSection(kDebt), 3);
    hugeLength[12] = 0xFF, hugeLength[13] = 0xFF, hugeLength[14] = 0xFF, hugeLength[15] = 0x7F;
    for (const Bytes& tail : {HandBlock(DebtSection(kDebt), 2), strange, hugeLength,
                              Cat(HandBlock(Bytes{}, 2), Bytes(100000, 0x5A))}) {
        const Bytes file = Cat(kRecords, tail);
        Book b;
        Open(b, dir, file, "newer block");
        EXPECT_TRUE(b.doc.WrittenByNewerVersion());
        EXPECT_FALSE(b.doc.DebtUnreadable());
        EXPECT_FALSE(b.doc.Debt().has_value());
        ASSERT_TRUE(b.doc.OnSaveDocument(dir.File("s.nmz")));
        EXPECT_EQ(ReadFile(dir.File("s.nmz")), file);
        // A tick changes nothing of it.
        b.doc.KaydiSec(2, 12, 2026);
        ASSERT_TRUE(b.doc.OnSaveDocument(dir.File("s.nmz")));
        EXPECT_EQ(ReadFile(dir.File("s.nmz")).size(), file.size() + 36);
        EXPECT_TRUE(std::equal(tail.rbegin(), tail.rend(), ReadFile(dir.File("s.nmz")).rbegin()));
        // Owed counts entered here: this version's block takes its place.
        b.doc.SetDebt(kDebtCounts);
        ASSERT_TRUE(b.doc.OnSaveDocument(dir.File("o.nmz")));
        Book r;
        WriteFile(dir.File("b.nmz"), ReadFile(dir.File("o.nmz")));
        r.gate.answer = CString("gizli");
        ASSERT_TRUE(r.doc.OnOpenDocument(dir.File("b.nmz")));
        EXPECT_EQ(r.doc.Debt(), std::optional<SixCounts>(kDebtCounts));
        EXPECT_FALSE(r.doc.WrittenByNewerVersion());
    }
}

// The greatest block there may be is read whole by each reader: the book's, also with
// more after it than can be kept (the owed counts are read, and the user hears that the
// rest goes), and the book image's, which merges and telvaro-book read.
TEST(TrailingBlock, TheGreatestBlockIsReadWholeByEveryReader) {
    const Bytes sections =
        Cat(DebtSection(kDebt), Section("PAD_", Bytes(telvaro::kMaxSectionsSize - 32 - 8, 0x55)));
    ASSERT_EQ(sections.size(), telvaro::kMaxSectionsSize);
    const Bytes block = HandBlock(sections);
    ASSERT_EQ(block.size(), telvaro::kMaxBlockSize);
    for (std::size_t after : {std::size_t{0}, std::size_t{16}, telvaro::kMaxKeptTail}) {
        SCOPED_TRACE(after);
        const Bytes file = Cat(Cat(kRecords, block), Bytes(after, 0x77));
        TempDir dir;
        Book b;
        WriteFile(dir.File("b.nmz"), file);
        b.gate.answer = CString("gizli");
        ASSERT_TRUE(b.doc.OnOpenDocument(dir.File("b.nmz")));
        EXPECT_EQ(b.doc.Debt(), std::optional<SixCounts>(kDebtCounts));
        EXPECT_EQ(b.doc.DebtUnreadable(), after == telvaro::kMaxKeptTail);

        const telvaro::Outcome<BookImage, ImageError> image = ReadBookImage(file);
        ASSERT_TRUE(image.Ok());
        EXPECT_EQ(image->block, BlockState::Good);
        EXPECT_EQ(ContentsOf(image->sections).debt, std::optional<SixCounts>(kDebtCounts));
    }
}

// What the block can hold is what this version reads back: up to the limit it goes
// round, past it the save is refused before the file is touched.
TEST(TrailingBlock, ABlockAtTheLimitGoesRoundAndOnePastItIsRefused) {
    for (std::size_t pad : {std::size_t{0}, std::size_t{1}}) {
        BlockContents c;
        c.debt = kDebtCounts;
        const std::size_t other = telvaro::kMaxSectionsSize - 32 + pad;
        c.otherSections = Section("PAD_", Bytes(other - 8, 0x33));
        if (pad == 0) {
            const std::vector<unsigned char> block = EncodeBlock(c);
            EXPECT_EQ(block.size(), telvaro::kMaxBlockSize);
            BlockContents back;
            ASSERT_EQ(DecodeBlock(block, back), BlockState::Good);
            EXPECT_EQ(back.debt, c.debt);
            EXPECT_EQ(back.otherSections, c.otherSections);
        } else {
            EXPECT_THROW(EncodeBlock(c), BlockTooLarge);
        }
    }
    // A book read with the most a block may carry, then given owed counts, would need
    // more: the save says so and leaves the file as it was.
    TempDir dir;
    const Bytes padding = Section("PAD_", Bytes(telvaro::kMaxSectionsSize - 8, 0x44));
    const Bytes file = Cat(kRecords, HandBlock(padding));
    Book b;
    Open(b, dir, file, "full block");
    EXPECT_FALSE(b.doc.DebtUnreadable());
    WriteFile(dir.File("s.nmz"), kRecords);
    b.doc.SetDebt(kDebtCounts);
    EXPECT_FALSE(b.doc.OnSaveDocument(dir.File("s.nmz")));
    ASSERT_EQ(b.port.messages.size(), 1u);
    EXPECT_NE(b.port.messages[0].find("65536"), std::string::npos) << b.port.messages[0];
    EXPECT_EQ(ReadFile(dir.File("s.nmz")), kRecords);
    // Without the owed counts it fits again, byte for byte.
    b.doc.SetDebt(std::nullopt);
    ASSERT_TRUE(b.doc.OnSaveDocument(dir.File("s.nmz")));
    EXPECT_EQ(ReadFile(dir.File("s.nmz")), file);
}

// A later program may add sections of its own: they travel through this one untouched.
TEST(TrailingBlock, SectionsOfALaterProgramAreWrittenBack) {
    TempDir dir;
    const Bytes fasting = Section("ORUC", {1, 0, 0, 0, 2, 0, 0, 0});
    for (const Bytes& sections : {Cat(fasting, DebtSection(kDebt)), fasting}) {
        const Bytes file = Cat(kRecords, HandBlock(sections));
        Book b;
        Open(b, dir, file, "later sections");
        EXPECT_FALSE(b.doc.DebtUnreadable());
        EXPECT_EQ(b.doc.Debt().has_value(), sections.size() > fasting.size());
        ASSERT_TRUE(b.doc.OnSaveDocument(dir.File("s.nmz")));
        // Ours first, theirs after: the same contents, read back alike.
        const Bytes expected =
            Cat(kRecords, HandBlock(b.doc.Debt() ? Cat(DebtSection(kDebt), fasting) : fasting));
        EXPECT_EQ(ReadFile(dir.File("s.nmz")), expected);
    }
}

// Past the archive's buffer the block is read from the file, not from what is buffered.
TEST(TrailingBlock, ABookLargerThanTheBufferKeepsItsBlock) {
    TempDir dir;
    std::vector<std::vector<std::int32_t>> bodies;
    for (int i = 0; i < 3000; ++i)
        bodies.push_back(Body(i % 28 + 1, i % 12 + 1, 2000 + i / 336, {1, 0, 0, 0, 0, 0}));
    const Bytes records = BookBytes(ShortString(""), {0, 0, 0, 0, 0, 0}, bodies);
    ASSERT_GT(records.size(), CArchive::kBufferSize);
    const Bytes file = Cat(records, HandBlock(DebtSection(kDebt)));
    WriteFile(dir.File("big.nmz"), file);
    Book b;
    b.gate.answer = CString();
    ASSERT_TRUE(b.doc.OnOpenDocument(dir.File("big.nmz")));
    EXPECT_EQ(b.doc.RecordCount(), 3000);
    EXPECT_EQ(b.doc.Debt(), std::optional<SixCounts>(kDebtCounts));
    ASSERT_TRUE(b.doc.OnSaveDocument(dir.File("big2.nmz")));
    EXPECT_EQ(ReadFile(dir.File("big2.nmz")), file);
}

TEST(TrailingBlock, ANegativeDebtCountIsKeptAsZero) {
    Book b;
    b.doc.SetDebt(SixCounts{-1, 0, 5, -2147483647 - 1, 3, 0});
    EXPECT_EQ(b.doc.Debt(), std::optional<SixCounts>(SixCounts{0, 0, 5, 0, 3, 0}));
}

}  // namespace
