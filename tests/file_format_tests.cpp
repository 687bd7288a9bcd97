// SPDX-License-Identifier: GPL-3.0-or-later
// The record file, byte for byte, and the password gate inside its reading.
#include <gtest/gtest.h>

#include "book/telvaro_doc.h"
#include "frame/archive.h"
#include "frame/exceptions.h"
#include "res/strings.h"
#include "test_support.h"

using namespace telvaro;

namespace {

// One document with its own program values, gate and port, so a test can script the answer and
// read back what was asked. The member order matters: doc is given app and the gate's address, so
// both must be built before it and destroyed after it.
struct Book {
    ProgramValues app;
    ScriptedGate gate;
    ScriptedPort port;
    // The clock stands at July 2004, so the counts of the current month do not depend on the day
    // the tests run.
    CTelvaroDoc doc{app, &gate, [] { return YearMonth{2004, 7}; }};
    Book() { doc.Attach(&port, nullptr); }
};

// 29 is one length byte for the empty password, six initial values and the record count of four
// bytes each: 1 + 24 + 4. All are zero in a new book.
TEST(RecordFile, EmptyBookIs29Bytes) {
    TempDir dir;
    Book b;
    b.doc.OnNewDocument();
    ASSERT_TRUE(b.doc.OnSaveDocument(dir.File("bos.nmz")));
    EXPECT_EQ(ReadFile(dir.File("bos.nmz")), Bytes(29, 0));
}

// A record adds nine 32-bit values, the date's three and six marks: 29 + 9 * 4 = 65.
TEST(RecordFile, BookOf8July2004Is65Bytes) {
    TempDir dir;
    Book b;
    b.doc.KaydiSec(8, 7, 2004);
    b.doc.IsaretleriYaz({true, false, false, false, false, true});
    ASSERT_TRUE(b.doc.OnSaveDocument(dir.File("k.nmz")));
    Bytes expected(29, 0);
    expected[BookLayout("").Count()] = 1;
    for (std::int32_t v : Body(8, 7, 2004, {1, 0, 0, 0, 0, 1})) PutI32(expected, v);
    EXPECT_EQ(ReadFile(dir.File("k.nmz")), expected);
    EXPECT_EQ(expected.size(), 65u);
}

TEST(RecordFile, WritingTakesTheCurrentPasswordAndInitialValues) {
    TempDir dir;
    Book b;
    // The document and the program values hold different passwords here. The save must write the
    // latter and bring the document's own into line.
    b.doc.SetPassword("eski");
    b.app.m_strGecerliSifre = "yeni";
    // A narrower field would turn 65536 into 0, and -2 shows that the sign is kept.
    b.app.m_aIlkDegerler = {1, -2, 3, 0, 0, 65536};
    ASSERT_TRUE(b.doc.OnSaveDocument(dir.File("s.nmz")));
    EXPECT_EQ(b.doc.Password(), "yeni");
    Bytes expected = BookBytes(ShortString("yeni"), {1, -2, 3, 0, 0, 65536}, {});
    EXPECT_EQ(ReadFile(dir.File("s.nmz")), expected);
}

struct PrefixCase {
    std::size_t length;
    Bytes prefix;
};

class PasswordPrefix : public testing::TestWithParam<PrefixCase> {};

// The length takes the narrowest form that holds it: one byte, then 0xFF and 16 bits, then three
// 0xFF and 32 bits, low byte first.
TEST_P(PasswordPrefix, ShortestFormAndRoundTrip) {
    TempDir dir;
    Book b;
    b.app.m_strGecerliSifre = CString(GetParam().length, 'x');
    ASSERT_TRUE(b.doc.OnSaveDocument(dir.File("p.nmz")));
    Bytes bytes = ReadFile(dir.File("p.nmz"));
    const Bytes& prefix = GetParam().prefix;
    // 28 is what follows the password in a book without records: six initial values and the count,
    // 7 * 4 bytes.
    ASSERT_EQ(bytes.size(), prefix.size() + GetParam().length + 28);
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + static_cast<long>(prefix.size())), prefix);

    Book r;
    r.gate.answer = CString(GetParam().length, 'x');
    ASSERT_TRUE(r.doc.OnOpenDocument(dir.File("p.nmz")));
    EXPECT_EQ(r.doc.Password().size(), GetParam().length);
}

// The lengths sit on both sides of each change of form. 255 cannot be a lone 0xFF, which announces
// the longer form. 65534 is 0xFFFE and would fit 16 bits, but its bytes FF FE FF are the marker of
// UTF-16 text, so 65533 is the last length in the 16-bit form.
INSTANTIATE_TEST_SUITE_P(
    RecordFile, PasswordPrefix,
    testing::Values(PrefixCase{0, {0x00}}, PrefixCase{15, {0x0F}}, PrefixCase{254, {0xFE}},
                    PrefixCase{255, {0xFF, 0xFF, 0x00}}, PrefixCase{65533, {0xFF, 0xFD, 0xFF}},
                    PrefixCase{65534, {0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00}}));

struct ReadFormCase {
    const char* name;
    Bytes prefixed;    // the password as it stands in the file
    CString expected;  // what the reader makes of it (Windows-1254)
};

class PasswordReadForms : public testing::TestWithParam<ReadFormCase> {};

// Opening hands the password to the program values and saving takes it from there, so the second
// file has the shortest prefix whatever form the first one used. The initial values and count are
// read right behind the password, so a reader that miscounts its bytes fails here too.
TEST_P(PasswordReadForms, ReadsAndIsWrittenBackInTheShortForm) {
    TempDir dir;
    const auto& c = GetParam();
    WriteFile(dir.File("f.nmz"), BookBytes(c.prefixed, {0, 0, 0, 0, 0, 0}, {}));
    Book b;
    b.gate.answer = c.expected;
    ASSERT_TRUE(b.doc.OnOpenDocument(dir.File("f.nmz"))) << b.port.messages.size();
    EXPECT_EQ(b.doc.Password(), c.expected);
    EXPECT_EQ(b.app.m_strGecerliSifre, c.expected);
    ASSERT_TRUE(b.doc.OnSaveDocument(dir.File("g.nmz")));
    Bytes again = ReadFile(dir.File("g.nmz"));
    EXPECT_EQ(again, BookBytes(ShortString(c.expected), {0, 0, 0, 0, 0, 0}, {}));
}

// Behind the marker FF FE FF comes a second length, which counts UTF-16 units, not bytes: 0x05 is
// followed by ten bytes. In the zero-unit case all three units are consumed although only "a" is
// kept.
INSTANTIATE_TEST_SUITE_P(
    RecordFile, PasswordReadForms,
    testing::Values(
        ReadFormCase{
            "SixteenBitFormForFiveBytes", {0xFF, 0x05, 0x00, 'a', 'b', 'c', 'd', 'e'}, "abcde"},
        ReadFormCase{"ThirtyTwoBitFormForFiveBytes",
                     {0xFF, 0xFF, 0xFF, 0x05, 0x00, 0x00, 0x00, 'a', 'b', 'c', 'd', 'e'},
                     "abcde"},
        // "şifre" in UTF-16LE behind the marker: ş is 0xFE in Windows-1254.
        ReadFormCase{"Utf16",
                     {0xFF, 0xFE, 0xFF, 0x05, 0x5F, 0x01, 'i', 0, 'f', 0, 'r', 0, 'e', 0},
                     "\xFE"
                     "ifre"},
        ReadFormCase{
            "Utf16StopsAtTheFirstZeroUnit", {0xFF, 0xFE, 0xFF, 0x03, 'a', 0, 0, 0, 'b', 0}, "a"},
        ReadFormCase{"Utf16WithSixteenBitCount",
                     {0xFF, 0xFE, 0xFF, 0xFF, 0x02, 0x00, 0x30, 0x01, 0x31, 0x01},
                     "\xDD\xFD"}),
    [](const testing::TestParamInfo<ReadFormCase>& i) { return std::string(i.param.name); });

TEST(PasswordGate, PasswordAndInitialValuesAreTakenOverBeforeTheQuestion) {
    TempDir dir;
    WriteFile(dir.File("f.nmz"), BookBytes(ShortString("Gizli"), {1, 2, 3, 4, 5, 6},
                                           {Body(1, 1, 2004, {1, 1, 1, 1, 1, 1})}));

    Book b;
    CString seenPassword;
    SixCounts seenInitial{};
    // No real count is -1, so a reply that never ran cannot pass for an empty table.
    int seenCount = -1;
    // The reply runs in the middle of OnOpenDocument, so it captures the state at the moment of
    // the question: the old record gone, the file's record not yet read.
    b.gate.reply = [&]() -> std::optional<TypedPassword> {
        seenPassword = b.app.m_strGecerliSifre;
        seenInitial = b.app.m_aIlkDegerler;
        seenCount = b.doc.RecordCount();
        return CString("Gizli");
    };
    b.doc.KaydiSec(9, 9, 2009);  // a record from before, released by the read
    ASSERT_TRUE(b.doc.OnOpenDocument(dir.File("f.nmz")));
    EXPECT_EQ(b.gate.asked, 1);
    EXPECT_EQ(seenPassword, "Gizli");
    EXPECT_EQ(seenInitial, (SixCounts{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(seenCount, 0);
    EXPECT_EQ(b.doc.RecordCount(), 1);
    // The counts are recounted at the end of the read.
    EXPECT_EQ(b.app.m_aToplam, (SixCounts{1, 1, 1, 1, 1, 1}));
    // The record is of January 2004 and the clock says July, so it counts in the totals only.
    EXPECT_EQ(b.app.m_aBuAy, SixCounts{});
}

struct RefusalCase {
    const char* name;
    std::optional<TypedPassword> typed;
    const char* text;
    const char* caption;
};

class PasswordRefusal : public testing::TestWithParam<RefusalCase> {};

// A refusal leaves OnOpenDocument as a ProcessEnd exception, not as a false return. The file holds
// one record, so a count of 0 shows that it was not taken in; the text goes to the gate, and the
// port stays silent.
TEST_P(PasswordRefusal, EndsWithTheMessageAndReadsNoRecord) {
    TempDir dir;
    WriteFile(dir.File("f.nmz"), BookBytes(ShortString("Gizli"), {0, 0, 0, 0, 0, 0},
                                           {Body(1, 1, 2004, {1, 0, 0, 0, 0, 0})}));
    Book b;
    b.gate.answer = GetParam().typed;
    EXPECT_THROW(b.doc.OnOpenDocument(dir.File("f.nmz")), ProcessEnd);
    EXPECT_EQ(b.gate.endText, GetParam().text);
    EXPECT_EQ(b.gate.endCaption, GetParam().caption);
    EXPECT_EQ(b.doc.RecordCount(), 0);
    EXPECT_TRUE(b.port.messages.empty());
}

// The comparison is exact: another letter case or one trailing space is a wrong password. Only the
// question left unconfirmed has a text of its own.
INSTANTIATE_TEST_SUITE_P(
    RecordFile, PasswordRefusal,
    testing::Values(RefusalCase{"NotConfirmed", std::nullopt,
                                "Dosyayı Açmak için Şifre girilmelidir...",
                                "Uygulama Kapatılacak..."},
                    RefusalCase{"Wrong", CString("gizli2"),
                                "Hatalı Şifre... Uygulama Kapatılacak...", "Hatalı Şifre..."},
                    RefusalCase{"LetterCase", CString("gizli"),
                                "Hatalı Şifre... Uygulama Kapatılacak...", "Hatalı Şifre..."},
                    RefusalCase{"TrailingSpace", CString("Gizli "),
                                "Hatalı Şifre... Uygulama Kapatılacak...", "Hatalı Şifre..."}),
    [](const testing::TestParamInfo<RefusalCase>& i) { return std::string(i.param.name); });

TEST(PasswordGate, LettersTheCodePageLacksNeverMatchAStoredQuestionMark) {
    TempDir dir;
    WriteFile(dir.File("f.nmz"), BookBytes(ShortString("??"), {0, 0, 0, 0, 0, 0},
                                           {Body(1, 1, 2004, {1, 0, 0, 0, 0, 0})}));
    Book greek;
    greek.gate.answer = TypedPassword::NotRepresentable();  // "αβ" typed
    EXPECT_THROW(greek.doc.OnOpenDocument(dir.File("f.nmz")), ProcessEnd);
    EXPECT_EQ(greek.gate.endText, telvaro::res::kWrongPasswordText);
    EXPECT_EQ(greek.doc.RecordCount(), 0);
    Book real;
    real.gate.answer = "??";
    EXPECT_TRUE(real.doc.OnOpenDocument(dir.File("f.nmz")));
    EXPECT_EQ(real.doc.RecordCount(), 1);
}

TEST(PasswordGate, EmptyPasswordOpensWithAnEmptyAnswerButNotWithoutOne) {
    TempDir dir;
    WriteFile(dir.File("f.nmz"), Bytes(29, 0));
    Book ok;
    ok.gate.answer = CString();
    EXPECT_TRUE(ok.doc.OnOpenDocument(dir.File("f.nmz")));
    EXPECT_EQ(ok.gate.asked, 1);  // N = 0 is still asked for
    Book cancelled;
    EXPECT_THROW(cancelled.doc.OnOpenDocument(dir.File("f.nmz")), ProcessEnd);
}

// The records are out of date order, 9 July occurs twice and some marks are neither 0 nor 1.
// Reading must not sort, merge or correct them, or the saved bytes would differ.
TEST(RecordFile, RecordsKeepFileOrderOddValuesAndTrailingBytesGo) {
    TempDir dir;
    Bytes file =
        BookBytes(ShortString(""), {0, 0, 0, 0, 0, 0},
                  {Body(9, 7, 2004, {2, 0, 0, 0, 0, 7}), Body(1, 7, 2004, {1, 1, 0, 0, 0, 0}),
                   Body(9, 7, 2004, {0, 0, 0, 0, 0, 1})});
    Bytes withTail = file;
    withTail.insert(withTail.end(), {0xDE, 0xAD, 0xBE});
    WriteFile(dir.File("f.nmz"), withTail);
    Book b;
    b.gate.answer = CString();
    ASSERT_TRUE(b.doc.OnOpenDocument(dir.File("f.nmz")));
    ASSERT_EQ(b.doc.RecordCount(), 3);
    EXPECT_EQ(b.doc.Records()[0].m_nSabah, 2);
    EXPECT_EQ(b.doc.Records()[1].m_nGun, 1);
    // Only a mark of exactly 1 counts: the first slot holds 2, 1, 0 and the last 7, 0, 1, so each
    // totals 1.
    EXPECT_EQ(b.app.m_aToplam, (SixCounts{1, 1, 0, 0, 0, 1}));
    ASSERT_TRUE(b.doc.OnSaveDocument(dir.File("f.nmz")));
    EXPECT_EQ(ReadFile(dir.File("f.nmz")), file);
}

struct MalformedCase {
    const char* name;
    Bytes file;
    int asked;  // how often the password was asked before the failure
};

class Malformed : public testing::TestWithParam<MalformedCase> {};

// A format error is an ordinary failure: a false return and exactly one message, without ending
// the process. The empty answer fits the cases that get as far as the question.
TEST_P(Malformed, IsUnexpectedFileFormat) {
    TempDir dir;
    WriteFile(dir.File("m.nmz"), GetParam().file);
    Book b;
    b.gate.answer = CString();
    EXPECT_FALSE(b.doc.OnOpenDocument(dir.File("m.nmz")));
    ASSERT_EQ(b.port.messages.size(), 1u);
    EXPECT_EQ(b.port.messages[0], "Unexpected file format.");
    EXPECT_EQ(b.gate.asked, GetParam().asked);
}

// Works both ways: a smaller n drops the tail, a larger one pads with zero bytes. The argument is
// a copy, so the caller's bytes stay whole.
Bytes Cut(Bytes b, std::size_t n) {
    b.resize(n);
    return b;
}

// Lengths are checked before the question. The bytes 00 00 00 80 are negative as a signed 32-bit
// number, FF FF FF 7F promises 2147483647 bytes where one follows, and 0x10 promises 16 units
// where one follows.
INSTANTIATE_TEST_SUITE_P(
    RecordFile, Malformed,
    testing::Values(
        MalformedCase{"NegativeCount", BookBytes({0}, {0, 0, 0, 0, 0, 0}, {}, -1), 0},
        MalformedCase{"CountAboveCapacity", BookBytes({0}, {0, 0, 0, 0, 0, 0}, {}, 50001), 0},
        MalformedCase{"NegativeLongLength", {0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x80}, 0},
        MalformedCase{"MarkerAfterMarker", {0xFF, 0xFE, 0xFF, 0xFF, 0xFE, 0xFF, 0x00}, 0},
        MalformedCase{"LengthBeyondTheFile", {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 'a'}, 0},
        MalformedCase{"Utf16LengthBeyondTheFile", {0xFF, 0xFE, 0xFF, 0x10, 'a', 0}, 0},
        MalformedCase{"EndsInsideTheInitialValues",
                      Cut(Bytes(BookLayout("").Size(0), 0), BookLayout("").Initial(4) - 1), 0},
        // Inside the bodies: reported only after the password was accepted.
        MalformedCase{
            "EndsInsideTheRecords",
            Cut(BookBytes({0}, {0, 0, 0, 0, 0, 0}, {Body(1, 1, 2004, {0, 0, 0, 0, 0, 0})}, 2),
                BookLayout("").Body(1) + 10),
            1}),
    [](const testing::TestParamInfo<MalformedCase>& i) { return std::string(i.param.name); });

TEST(RecordFile, AFileCutAtAnyByteOpensOrIsUnexpectedFileFormat) {
    TempDir dir;
    Bytes full =
        BookBytes(ShortString("p@ss"), {1, 2, 3, 4, 5, 6},
                  {Body(1, 1, 2004, {1, 0, 1, 0, 1, 0}), Body(2, 1, 2004, {0, 1, 0, 1, 0, 1})});
    for (std::size_t n = 0; n <= full.size(); ++n) {
        WriteFile(dir.File("c.nmz"), Cut(full, n));
        // A new book for each length keeps one cut's message from being counted with the next.
        Book b;
        b.gate.answer = CString("p@ss");
        bool opened = b.doc.OnOpenDocument(dir.File("c.nmz"));
        // The whole file is 5 + 28 + 2 * 36 = 105 bytes. A file of no bytes opens, but lengths 1
        // to 104 must fail, even a cut exactly between the records, because the count still
        // promises two.
        if (n == 0 || n == full.size()) {
            EXPECT_TRUE(opened) << n;
        } else {
            EXPECT_FALSE(opened) << n;
            ASSERT_EQ(b.port.messages.size(), 1u) << n;
            EXPECT_EQ(b.port.messages[0], "Unexpected file format.") << n;
        }
    }
}

// A book larger than the archive's buffer goes mostly straight from the file into the
// table: every value arrives in place, the columns match the file, it is written back
// byte for byte, and a cut anywhere in the part read past the buffer is still refused.
TEST(RecordFile, ABookLargerThanTheBufferReadsWholeAndCutsAreRefused) {
    TempDir dir;
    std::vector<std::vector<std::int32_t>> bodies;
    SixCounts total{}, month{};
    std::uint32_t x = 7;
    // A fixed seed and wrapping unsigned arithmetic give the same book in each run. The upper bits
    // are used because the low bits of such a generator repeat quickly.
    auto next = [&x] { return x = x * 1103515245u + 12345u, (x >> 16) & 0x7FFF; };
    for (int i = 0; i < 4000; ++i) {
        // Days end at 28, so each date exists in whatever month is drawn. Braces evaluate from
        // left to right, which fixes the order of the draws.
        std::vector<std::int32_t> b{static_cast<std::int32_t>(i % 28 + 1),
                                    static_cast<std::int32_t>(next() % 12 + 1),
                                    static_cast<std::int32_t>(2003 + next() % 3)};
        for (int v = 0; v < kSlotCount; ++v) {
            const std::int32_t m = static_cast<std::int32_t>(next() % 3);  // 2 counts nowhere
            b.push_back(m);
            if (m == 1) {
                ++total[v];
                // July 2004 is the month of the book's clock; these sums are made without the
                // document's own counting.
                if (b[1] == 7 && b[2] == 2004) ++month[v];
            }
        }
        bodies.push_back(b);
    }
    const Bytes file = BookBytes(ShortString("uzun"), {9, 8, 7, 6, 5, 4}, bodies);
    // The file has 33 + 4000 * 36 = 144033 bytes. If the buffer ever grew past half of that, this
    // stops the test instead of letting it pass without the direct read.
    ASSERT_GT(file.size(), 2 * CArchive::kBufferSize);
    WriteFile(dir.File("u.nmz"), file);
    Book b;
    b.gate.answer = CString("uzun");
    ASSERT_TRUE(b.doc.OnOpenDocument(dir.File("u.nmz")));
    ASSERT_EQ(b.doc.RecordCount(), 4000);
    // Comparing all nine values catches a record that lands shifted or in the wrong column, which
    // the totals could miss.
    for (int i = 0; i < 4000; ++i) {
        const GunlukKayit& k = b.doc.Records()[i];
        std::vector<std::int32_t> got{k.m_nGun, k.m_nAy, k.m_nYil};
        for (int v = 0; v < kSlotCount; ++v) got.push_back(k.Mark(static_cast<Vakit>(v)));
        ASSERT_EQ(got, bodies[static_cast<std::size_t>(i)]) << i;
    }
    EXPECT_EQ(b.app.m_aToplam, total);
    EXPECT_EQ(b.app.m_aBuAy, month);
    ASSERT_TRUE(b.doc.OnSaveDocument(dir.File("u2.nmz")));
    EXPECT_EQ(ReadFile(dir.File("u2.nmz")), file);

    const BookLayout layout("uzun");
    // The first cut falls between two records, so only the count of 4000 gives the loss away; the
    // others leave a broken record.
    for (std::size_t n :
         {layout.Body(2500), layout.Body(2500) + 1, layout.Body(4000) - 1, file.size() - 1}) {
        WriteFile(dir.File("c.nmz"), Cut(file, n));
        Book c;
        c.gate.answer = CString("uzun");
        EXPECT_FALSE(c.doc.OnOpenDocument(dir.File("c.nmz"))) << n;
        ASSERT_EQ(c.port.messages.size(), 1u) << n;
        EXPECT_EQ(c.port.messages[0], "Unexpected file format.") << n;
    }
}

}  // namespace
