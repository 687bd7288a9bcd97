// SPDX-License-Identifier: GPL-3.0-or-later
// The daily record, the book's table and the tallies.
#include <gtest/gtest.h>

#include "book/mark_count.h"
#include "book/telvaro_doc.h"
#include "frame/archive.h"
#include "res/strings.h"
#include "test_support.h"

using namespace telvaro;

namespace {

// Checks the daily record's byte form, the choosing and marking of days in a book, and the sums
// per slot. Record tests pass through a CArchive on a temporary file, while document tests build a
// Book whose clock stands still. KaydiSec or AppendRecord fills the table; IsaretleriYaz then
// writes to whichever record is selected, so a day must be selected before it is marked. The sums
// are checked twice: through SutunlariHesapla on small tables, and by comparing CountMarks with a
// plain loop.
constexpr YearMonth kThisMonth{2026, 12};

// Member order matters: doc is initialised with app, so app has to be built first, and it is
// destroyed last. Tests change app after construction and the document sees the change.
struct Book {
    ProgramValues app;
    CTelvaroDoc doc{app, nullptr, [] { return kThisMonth; }};
};

// Writes one record through the archive and returns the bytes.
Bytes StoreRecord(const GunlukKayit& k) {
    TempDir dir;
    std::string path = dir.File("r.bin");
    {
        // The archive is declared after the file so that it is destroyed first. It is also closed
        // first, because closing a storing archive flushes its buffer into the file.
        CFile f;
        f.Open(path, CFile::modeCreate | CFile::modeWrite);
        CArchive ar(&f, CArchive::store);
        // One Serialize both loads and stores, so it cannot be const. The cast lets callers pass a
        // temporary such as GunlukKayit{}.
        const_cast<GunlukKayit&>(k).Serialize(&ar);
        ar.Close();
        f.Close();
    }
    return ReadFile(path);
}

TEST(GunlukKayit, BodyIsDayMonthYearThenMarksInSlotOrder) {
    // A new record has zero in all its fields, so its whole body is zero bytes.
    EXPECT_EQ(StoreRecord(GunlukKayit{}), Bytes(BookLayout::kBodySize, 0));

    GunlukKayit k;
    k.m_nGun = 5;
    k.m_nAy = 3;
    k.m_nYil = 2004;
    k.m_nSabah = 1;
    k.m_nVitir = 1;
    // Numbers are 32-bit, low byte first: 2004 is 0x7D4, hence D4 07 00 00. These 16 bytes end
    // with the first mark.
    Bytes expected = {5, 0, 0, 0, 3, 0, 0, 0, 0xD4, 7, 0, 0, 1, 0, 0, 0};
    // Zeros up to byte 32 stand for the four slots between the first and the last, so the last
    // mark fills bytes 32 to 35.
    expected.resize(32, 0);
    expected.insert(expected.end(), {1, 0, 0, 0});
    ASSERT_EQ(StoreRecord(k), expected);

    // Each mark has its own place: set one at a time and look where the 1 lands.
    for (int v = 0; v < kSlotCount; ++v) {
        GunlukKayit one;
        one.Mark(static_cast<Vakit>(v)) = 1;
        Bytes b = StoreRecord(one);
        EXPECT_EQ(b[BookLayout::MarkInBody(v)], 1) << telvaro::res::kSlotNames[v];
    }
}

TEST(GunlukKayit, LoadingKeepsOddValuesAndStoresThemBack) {
    TempDir dir;
    Bytes body;
    // In order: day 31, month 13, year -5, then six marks. None of the odd values may be rejected
    // or corrected on loading.
    for (std::int32_t v : {31, 13, -5, 2, 0, 7, 1, -1, 1}) PutI32(body, v);
    WriteFile(dir.File("r.bin"), body);
    GunlukKayit k;
    CFile f;
    f.Open(dir.File("r.bin"), CFile::modeRead);
    CArchive ar(&f, CArchive::load);
    k.Serialize(&ar);
    EXPECT_EQ(k.m_nGun, 31);
    EXPECT_EQ(k.m_nAy, 13);
    EXPECT_EQ(k.m_nYil, -5);
    EXPECT_EQ(k.m_nSabah, 2);
    EXPECT_EQ(k.m_nIkindi, 7);
    EXPECT_EQ(k.m_nYatsi, -1);
    // Only a mark of exactly 1 counts as set; a stored 2 does not, though it is not zero.
    EXPECT_FALSE(k.IsMarked(Sabah));
    EXPECT_TRUE(k.IsMarked(Aksam));
    EXPECT_EQ(StoreRecord(k), body);
}

TEST(GunlukKayit, EndOfFileInsideTheBodyThrowsAfterTheFieldsRead) {
    TempDir dir;
    Bytes body;
    for (std::int32_t v : {8, 7, 2004}) PutI32(body, v);
    body.push_back(1);  // a number cut short
    WriteFile(dir.File("r.bin"), body);
    GunlukKayit k;
    CFile f;
    f.Open(dir.File("r.bin"), CFile::modeRead);
    CArchive ar(&f, CArchive::load);
    try {
        k.Serialize(&ar);
        // Reached only if the short read went unnoticed. FAIL returns from the test, so the checks
        // below are skipped.
        FAIL() << "no exception";
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.m_cause, CArchiveException::endOfFile);
    }
    // Loading does not roll back. The three complete numbers stay in the record, while the fourth
    // field keeps its 0 although one of its bytes, a 1, was there.
    EXPECT_EQ(k.m_nYil, 2004);
    EXPECT_EQ(k.m_nSabah, 0);
}

TEST(KaydiSec, SelectsTheFirstMatchOrAppends) {
    Book b;
    EXPECT_EQ(b.doc.KaydiSec(1, 1, 2026), 0);
    EXPECT_EQ(b.doc.KaydiSec(2, 1, 2026), 1);
    EXPECT_EQ(b.doc.KaydiSec(1, 1, 2026), 0);
    EXPECT_EQ(b.doc.RecordCount(), 2);
    EXPECT_EQ(b.doc.SelectedIndex(), 0);
    // Adding empty days by selecting them does not mark the document as changed.
    EXPECT_FALSE(b.doc.IsModified());

    // Day, month and year all count: these are three different days.
    EXPECT_EQ(b.doc.KaydiSec(1, 2, 2026), 2);
    EXPECT_EQ(b.doc.KaydiSec(1, 1, 2025), 3);
    // The four records so far have indexes 0 to 3, so these ten take 4 to 13 and the last one, day
    // 19, is at 13.
    for (int d = 10; d < 20; ++d) b.doc.KaydiSec(d, 5, 2026);
    EXPECT_EQ(b.doc.RecordCount(), 14);
    const GunlukKayit& last = b.doc.Records()[13];
    EXPECT_EQ(last.m_nGun, 19);
    EXPECT_EQ(last.m_nAy, 5);
    EXPECT_EQ(last.m_nYil, 2026);
    for (int v = 0; v < kSlotCount; ++v) EXPECT_EQ(last.Mark(static_cast<Vakit>(v)), 0);
}

TEST(KaydiSec, DuplicateDatesSelectTheLowerIndexAndOnlyItIsWritten) {
    Book b;
    b.doc.KaydiSec(3, 4, 2020);
    b.doc.KaydiSec(4, 4, 2020);
    // A file may hold the same date twice; the second copy stands at index 2.
    b.doc.AppendRecord(b.doc.Records()[0]);
    ASSERT_EQ(b.doc.RecordCount(), 3);
    EXPECT_EQ(b.doc.KaydiSec(3, 4, 2020), 0);
    // The write follows the selection, which is index 0, so the copy with the same date keeps its
    // zeros.
    b.doc.IsaretleriYaz({true, false, false, false, false, true});
    EXPECT_EQ(b.doc.Records()[0].m_nSabah, 1);
    EXPECT_EQ(b.doc.Records()[2].m_nSabah, 0);
}

TEST(KaydiSec, AFullBookRefusesANewDayAndKeepsEverything) {
    Book b;
    for (int i = 0; i < KAYIT_KAPASITE; ++i) {
        GunlukKayit k;
        // Each date is different: 28 days times 12 months give 336 per year. Index 7 is 8 January
        // 1900 and index 336 is 1 January 1901. No day goes past 28, so 31 December cannot be in
        // the table.
        k.m_nGun = 1 + i % 28;
        k.m_nAy = 1 + (i / 28) % 12;
        k.m_nYil = 1900 + i / 336;
        b.doc.AppendRecord(k);
    }
    ASSERT_EQ(b.doc.KaydiSec(8, 1, 1900), 7);
    EXPECT_THROW(b.doc.KaydiSec(31, 12, 3000), BookFull);
    EXPECT_EQ(b.doc.RecordCount(), KAYIT_KAPASITE);
    // The refused call must leave the earlier selection in place, so a later write still goes to
    // the day chosen before it.
    EXPECT_EQ(b.doc.SelectedIndex(), 7);
    // Nor does a full book take a record from outside.
    EXPECT_THROW(b.doc.AppendRecord(GunlukKayit{}), BookFull);
    EXPECT_EQ(b.doc.RecordCount(), KAYIT_KAPASITE);
    // A day already in the full book can still be selected.
    EXPECT_EQ(b.doc.KaydiSec(1, 1, 1900), 0);
}

TEST(SelectedRecord, NamesOnlyARecordOfTheBook) {
    Book b;
    EXPECT_EQ(b.doc.SelectedRecord(), nullptr);  // an empty book
    b.doc.KaydiSec(1, 1, 2026);
    b.doc.KaydiSec(2, 1, 2026);
    ASSERT_NE(b.doc.SelectedRecord(), nullptr);
    // The pointer is into the table itself, not to a copy.
    EXPECT_EQ(b.doc.SelectedRecord(), &b.doc.Records()[1]);
    // Emptied, the book keeps the selection's number but names no record with it until
    // the book holds that many records again.
    ASSERT_TRUE(b.doc.OnNewDocument());
    EXPECT_EQ(b.doc.SelectedRecord(), nullptr);
    GunlukKayit day;
    day.m_nGun = 3;
    day.m_nAy = 1;
    day.m_nYil = 2026;
    b.doc.AppendRecord(day);
    // Appending does not move the selection. Number 1 is kept from before, but with one record
    // only index 0 exists, so there is still no selected record.
    EXPECT_EQ(b.doc.SelectedIndex(), 1);
    EXPECT_EQ(b.doc.SelectedRecord(), nullptr);
    b.doc.AppendRecord(day);
    EXPECT_EQ(b.doc.SelectedRecord(), &b.doc.Records()[1]);
}

TEST(IsaretleriYaz, RewritesAllSixMarksOfTheSelectedRecord) {
    Book b;
    b.doc.KaydiSec(1, 1, 2026);
    // The second day as a file may hold it: marks other than 0 and 1.
    GunlukKayit odd;
    odd.m_nGun = 2;
    odd.m_nAy = 1;
    odd.m_nYil = 2026;
    odd.m_nSabah = 2;
    odd.m_nVitir = 7;
    b.doc.AppendRecord(odd);
    // AppendRecord left the first day selected, so the second has to be selected before its marks
    // are written.
    ASSERT_EQ(b.doc.KaydiSec(2, 1, 2026), 1);
    const GunlukKayit& k = b.doc.Records()[1];
    // False is written as 0 rather than skipped, which clears the 2 and the 7 as well.
    b.doc.IsaretleriYaz({false, false, false, false, false, false});
    for (int v = 0; v < kSlotCount; ++v) EXPECT_EQ(k.Mark(static_cast<Vakit>(v)), 0);
    b.doc.IsaretleriYaz({false, true, false, true, false, true});
    EXPECT_EQ(k.m_nOgle, 1);
    EXPECT_EQ(k.m_nAksam, 1);
    EXPECT_EQ(k.m_nVitir, 1);
    EXPECT_EQ(k.m_nSabah + k.m_nIkindi + k.m_nYatsi, 0);
    EXPECT_EQ(b.doc.Records()[0].m_nOgle, 0);
}

TEST(OnNewDocument, EmptiesTheBookAndTheNumbersButKeepsThePassword) {
    Book b;
    // The program's password and the document's get different texts, so a mix-up of the two would
    // show below.
    b.app.m_strGecerliSifre = "gizli";
    b.doc.SetPassword("eski");
    b.doc.KaydiSec(1, 1, 2026);
    b.doc.KaydiSec(2, 1, 2026);
    b.doc.IsaretleriYaz({true, true, true, true, true, true});
    b.app.m_aIlkDegerler = {1, 2, 3, 4, 5, 6};
    b.doc.SutunlariHesapla();
    // Raised by hand so that the check below does not depend on which of the calls above raise the
    // flag.
    b.doc.SetModifiedFlag(true);
    ASSERT_TRUE(b.doc.OnNewDocument());
    EXPECT_EQ(b.doc.RecordCount(), 0);
    EXPECT_EQ(b.doc.GetTitle(), "adsız");
    EXPECT_FALSE(b.doc.IsModified());
    EXPECT_EQ(b.app.m_aIlkDegerler, SixCounts{});
    EXPECT_EQ(b.app.m_aBuAy, SixCounts{});
    EXPECT_EQ(b.app.m_aToplam, SixCounts{});
    EXPECT_EQ(b.app.m_strGecerliSifre, "gizli");
    EXPECT_EQ(b.doc.Password(), "eski");
    EXPECT_EQ(b.doc.SelectedIndex(), 1);
}

// One record per row: date and marks; then the expected columns.
struct TallyCase {
    const char* name;
    // A row needs nine values, because the test reads up to r[8] without checking the length.
    std::vector<std::vector<std::int32_t>> records;  // day, month, year, six marks
    SixCounts initial;
    SixCounts month;
    SixCounts total;
};

// The instantiation below gives these cases the suite name Book/Tallies, so the plain
// TEST(Tallies, ...) cases form a separate suite that does not use this fixture.
class Tallies : public testing::TestWithParam<TallyCase> {};

TEST_P(Tallies, Columns) {
    const TallyCase& c = GetParam();
    Book b;
    for (const auto& r : c.records) {
        GunlukKayit k;
        k.m_nGun = r[0];
        k.m_nAy = r[1];
        k.m_nYil = r[2];
        for (int v = 0; v < kSlotCount; ++v) k.Mark(static_cast<Vakit>(v)) = r[3 + v];
        // Appended rather than selected by date, because KaydiSec would fold two equal dates into
        // one record.
        b.doc.AppendRecord(k);
    }
    b.app.m_aIlkDegerler = c.initial;
    Columns s = b.doc.SutunlariHesapla();
    EXPECT_EQ(s.month, c.month);
    EXPECT_EQ(s.total, c.total);
    EXPECT_EQ(b.app.m_aBuAy, c.month);
}

// The initial values go into the total only, never into the month: -3 with two marks gives -1. In
// the last case 2147483647 plus one mark wraps to the lowest 32-bit value, while the month column
// shows a plain 1.
INSTANTIATE_TEST_SUITE_P(
    Book, Tallies,
    testing::Values(TallyCase{"EmptyDayShowsInitialValues",
                              {{16, 12, 2026, 0, 0, 0, 0, 0, 0}},
                              {1, 2, 3, 4, 5, 6},
                              {},
                              {1, 2, 3, 4, 5, 6}},
                    TallyCase{"FullDayThisMonth",
                              {{1, 12, 2026, 1, 1, 1, 1, 1, 1}},
                              {},
                              {1, 1, 1, 1, 1, 1},
                              {1, 1, 1, 1, 1, 1}},
                    TallyCase{"SameMonthLastYearCountsInTotalOnly",
                              {{1, 12, 2025, 1, 0, 0, 0, 0, 1}},
                              {},
                              {},
                              {1, 0, 0, 0, 0, 1}},
                    TallyCase{"OddMarksCountNowhere",
                              {{2, 12, 2026, 2, 7, -1, 0, 1, 0}},
                              {},
                              {0, 0, 0, 0, 1, 0},
                              {0, 0, 0, 0, 1, 0}},
                    TallyCase{"DuplicateDatesBothCount",
                              {{3, 12, 2026, 1, 0, 0, 0, 0, 0}, {3, 12, 2026, 1, 0, 0, 0, 0, 0}},
                              {},
                              {2, 0, 0, 0, 0, 0},
                              {2, 0, 0, 0, 0, 0}},
                    TallyCase{"NegativeInitialValueLowersTheTotal",
                              {{1, 11, 2026, 1, 0, 0, 0, 0, 0}, {2, 11, 2026, 1, 0, 0, 0, 0, 0}},
                              {-3, 0, 0, 0, 0, 0},
                              {},
                              {-1, 0, 0, 0, 0, 0}},
                    TallyCase{"TotalPastTheLimitWraps",
                              {{1, 12, 2026, 1, 0, 0, 0, 0, 0}},
                              {2147483647, 0, 0, 0, 0, 0},
                              {1, 0, 0, 0, 0, 0},
                              {-2147483647 - 1, 0, 0, 0, 0, 0}}),
    [](const testing::TestParamInfo<TallyCase>& i) { return std::string(i.param.name); });

TEST(Tallies, TheMonthColumnFollowsTheClockNotTheSelectedDay) {
    YearMonth now{2026, 12};
    ProgramValues app;
    // The clock captures now by reference, so assigning to now later moves the document's month.
    CTelvaroDoc doc(app, nullptr, [&] { return now; });
    doc.KaydiSec(5, 12, 2026);
    doc.IsaretleriYaz({true, false, false, false, false, false});
    doc.KaydiSec(5, 11, 2026);  // selecting another day changes no figure
    EXPECT_EQ(doc.SutunlariHesapla().month[Sabah], 1);
    // In January 2027 the December mark leaves the month column but stays in the total.
    now = {2027, 1};
    EXPECT_EQ(doc.SutunlariHesapla().month[Sabah], 0);
    EXPECT_EQ(doc.SutunlariHesapla().total[Sabah], 1);
}

// The one-pass count against the plain definition, on records with odd mark values,
// dates next to the counted month, and runs of every small length (a vectorised loop
// works on groups of records, so the lengths check it has no tail to forget), added on
// top of sums that wrap.
TEST(Tallies, TheOnePassCountAgreesWithThePlainDefinition) {
    const YearMonth thisMonth{2026, 12};
    std::vector<GunlukKayit> table(1500);
    std::uint32_t x = 99;
    // The multiplication wraps in unsigned arithmetic, and the fixed seed repeats the same table
    // in each run. The low eight bits are dropped because they repeat after short periods in such
    // a generator.
    auto next = [&x] { return x = x * 1664525u + 1013904223u, x >> 8; };
    // 0x01000001 has 1 as its lowest byte, so a count that compared less than the whole number
    // would take it for a mark.
    const std::int32_t marks[] = {0, 1, 1, 1, 2, -1, 7, 0x01000001};
    const YearMonth dates[] = {{2026, 12}, {2025, 12}, {2026, 11}, {2027, 12}, {2026, 1}};
    for (GunlukKayit& k : table) {
        const YearMonth d = dates[next() % 5];
        k.m_nGun = static_cast<std::int32_t>(next() % 31 + 1);
        k.m_nAy = d.month;
        k.m_nYil = d.year;
        for (int v = 0; v < kSlotCount; ++v) k.Mark(static_cast<Vakit>(v)) = marks[next() % 8];
    }
    // The first sum wraps at its first mark and the second can climb from below zero. Starting
    // from values other than zero also shows that CountMarks adds to the sums it is given.
    const SixCounts start{2147483647, -5, 0, 1, 2, 3};
    for (std::size_t n : {0u, 1u, 2u, 3u, 4u, 5u, 7u, 1500u}) {
        SixCounts wantT = start, wantB = start;
        for (std::size_t i = 0; i < n; ++i) {
            for (int v = 0; v < kSlotCount; ++v) {
                if (table[i].Mark(static_cast<Vakit>(v)) != 1) continue;
                // Added as unsigned because signed overflow is undefined: 2147483647 becomes
                // -2147483648.
                wantT[v] = static_cast<std::int32_t>(static_cast<std::uint32_t>(wantT[v]) + 1u);
                if (table[i].m_nAy == thisMonth.month && table[i].m_nYil == thisMonth.year)
                    wantB[v] = static_cast<std::int32_t>(static_cast<std::uint32_t>(wantB[v]) + 1u);
            }
        }
        SixCounts t = start, b = start;
        CountMarks(table.data(), n, thisMonth, t, b);
        EXPECT_EQ(t, wantT) << n;
        EXPECT_EQ(b, wantB) << n;
    }
}

}  // namespace
