// SPDX-License-Identifier: GPL-3.0-or-later
// The whole ledger beside the owed prayers: the Hijri calendar, the fasts owed from the
// Ramadans, the days not owed, the day of majority, and the FAST, EXEM and CALC sections
// of the block after the last record body.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "book/fast_debt.h"
#include "book/hijri.h"
#include "book/ledger_sections.h"
#include "book/telvaro_doc.h"
#include "book/trailing_block.h"
#include "test_support.h"

using namespace telvaro;

namespace {

using namespace std::chrono;

constexpr Date D(int y, unsigned m, unsigned d) { return Date{year{y}, month{m}, day{d}}; }

std::string Text(const Date& d) {
    return std::to_string(int{d.year()}) + "-" + std::to_string(unsigned{d.month()}) + "-" +
           std::to_string(unsigned{d.day()});
}

// ---- the calendar -----------------------------------------------------------------

// Dates of the tabular Islamic civil calendar as Qt's own implementation gives them.
TEST(Hijri, KnownDatesOfTheCivilCalendar) {
    struct Case {
        Date day;
        HijriDate hijri;
    };
    const Case cases[] = {
        {D(622, 7, 19), {1, 1, 1}},      // 16 July 622 of the Julian calendar
        {D(1999, 12, 9), {1420, 9, 1}},  // a Ramadan across a year end
        {D(2000, 1, 7), {1420, 9, 30}},   {D(2000, 1, 8), {1420, 10, 1}},
        {D(2000, 2, 29), {1420, 11, 24}},  // 29 February of a leap year
        {D(1992, 2, 29), {1412, 8, 25}},  {D(1990, 2, 5), {1410, 7, 9}},
        {D(2024, 3, 11), {1445, 9, 1}},   {D(2025, 3, 1), {1446, 9, 1}},
        {D(2025, 3, 31), {1446, 10, 1}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ToHijri(sys_days{c.day}), c.hijri) << Text(c.day);
        EXPECT_EQ(Date{FromHijri(c.hijri)}, c.day) << Text(c.day);
    }
    EXPECT_EQ(ToHijri(sys_days{D(622, 7, 18)}).year, 0);
}

// Every day from 1900 to 2200 has one Hijri date, one day after the day before's, and
// the year lengths keep the 30-year cycle of 11 leap years.
TEST(Hijri, DaysRunOnWithoutGapsAndYearsKeepTheirCycle) {
    const sys_days from{D(1900, 1, 1)}, to{D(2200, 12, 31)};
    HijriDate prev = ToHijri(from);
    for (sys_days d = from + days{1}; d <= to; d += days{1}) {
        const HijriDate h = ToHijri(d);
        ASSERT_EQ(FromHijri(h), d);
        if (h.day == 1) {
            ASSERT_EQ(prev.day, TabularMonthLength(prev.year, prev.month))
                << h.year << "/" << h.month;
        } else {
            ASSERT_EQ(h.day, prev.day + 1);
        }
        prev = h;
    }
    int leap = 0;
    for (int y = 1411; y < 1441; ++y) leap += IsHijriLeapYear(y);
    EXPECT_EQ(leap, 11);
}

// A correction moves one month's start and nothing before it.
TEST(Hijri, ACorrectionMovesOneMonthOnly) {
    HijriCorrections c;
    c.startShift[{1445, 9}] = 1;  // Ramadan 1445 began a day after the tabular day
    EXPECT_EQ(Date{HijriMonthStart(1445, 9, c)}, D(2024, 3, 12));
    EXPECT_EQ(HijriMonthLength(1445, 8, c), 30);  // Şaban takes the day
    EXPECT_EQ(HijriMonthLength(1445, 9, c), 29);
    EXPECT_EQ(ToHijri(sys_days{D(2024, 3, 11)}, c), (HijriDate{1445, 8, 30}));
    EXPECT_EQ(ToHijri(sys_days{D(2024, 3, 12)}, c), (HijriDate{1445, 9, 1}));
    EXPECT_EQ(ToHijri(sys_days{D(1999, 12, 9)}, c), (HijriDate{1420, 9, 1}));
    c.startShift[{1445, 9}] = 7;  // beyond what a sighting can differ: held to two days
    EXPECT_EQ(Date{HijriMonthStart(1445, 9, c)}, D(2024, 3, 13));
}

// A month moved by the correction dialog takes its days from its neighbours, moving them
// only as far as keeps every month 29 or 30 days long.
TEST(Hijri, AMonthsShiftMovesItsNeighboursOnlyAsFarAsNeeded) {
    using Shifts = std::map<std::pair<std::int32_t, std::int32_t>, std::int32_t>;
    struct Case {
        const char* name;
        Shifts before;
        std::int32_t month, shift;  // of 1445; Şaban (8) has 29 days, Ramazan (9) 30
        Shifts after;
    };
    const Case cases[] = {
        {"a day later: Şaban takes it, Ramazan gives it", {}, 9, 1, {{{1445, 9}, 1}}},
        // Şaban would be 28 and Ramazan 31: both neighbours move a day too.
        {"a day earlier", {}, 9, -1, {{{1445, 8}, -1}, {{1445, 9}, -1}, {{1445, 10}, -1}}},
        // Recep (30 days) would be 31 after Şaban's day, and Şevval (29) 28.
        {"two days later",
         {},
         9,
         2,
         {{{1445, 7}, 1}, {{1445, 8}, 1}, {{1445, 9}, 2}, {{1445, 10}, 1}, {{1445, 11}, 1}}},
        {"the neighbour's own shift kept where it fits",
         {{{1445, 8}, -1}},
         9,
         0,
         {{{1445, 8}, -1}}},
        // Şaban of 30 and Ramazan of 29 are months a sighting gives: they stay.
        {"back to the tabular day leaves the neighbours that still fit",
         {{{1445, 8}, -1}, {{1445, 9}, -1}, {{1445, 10}, -1}},
         9,
         0,
         {{{1445, 8}, -1}, {{1445, 10}, -1}}},
        {"held to two days",
         {},
         9,
         5,
         {{{1445, 7}, 1}, {{1445, 8}, 1}, {{1445, 9}, 2}, {{1445, 10}, 1}, {{1445, 11}, 1}}},
        // 1444 is a common year: its Zilhicce has 29 days.
        {"across a Hijri year end",
         {},
         1,
         -2,
         {{{1444, 10}, -1},
          {{1444, 11}, -1},
          {{1444, 12}, -2},
          {{1445, 1}, -2},
          {{1445, 2}, -2},
          {{1445, 3}, -1},
          {{1445, 4}, -1}}},
    };
    for (const Case& c : cases) {
        const HijriCorrections got = WithMonthShift({c.before}, 1445, c.month, c.shift);
        EXPECT_EQ(got.startShift, c.after) << c.name;
        // Every month around stays 29 or 30 days long, and the days run on without a gap.
        for (std::int32_t m = 1; m <= 12; ++m) {
            for (std::int32_t y : {1444, 1445, 1446}) {
                const std::int32_t n = HijriMonthLength(y, m, got);
                EXPECT_TRUE(n == 29 || n == 30) << c.name << ": " << y << "/" << m << " " << n;
            }
        }
        for (sys_days d{D(2023, 1, 1)}; d < sys_days{D(2025, 1, 1)}; d += days{1})
            ASSERT_EQ(FromHijri(ToHijri(d, got), got), d) << c.name;
    }
}

// ---- fasts owed from the Ramadans -------------------------------------------------

TEST(Fasts, RamadansBetweenTwoDates) {
    struct Case {
        const char* name;
        Date start, end;
        std::vector<RamadanEntry> entries;
        std::int64_t debt;
        std::vector<std::int32_t> inSpan;
    };
    const Case cases[] = {
        // Ramadan 1420: 9 December 1999 .. 7 January 2000. Only its January days.
        {"across a year end, from 1 January", D(2000, 1, 1), D(2000, 2, 1), {}, 7, {7}},
        {"across a year end, up to 1 January", D(1999, 12, 1), D(2000, 1, 1), {}, 23, {23}},
        {"end day not counted", D(1999, 12, 9), D(1999, 12, 10), {}, 1, {1}},
        {"no Ramadan inside", D(2000, 1, 8), D(2000, 11, 28), {}, 0, {}},
        // 1420 (from 1 Jan: 7), 1421 whole (30), 1422 whole (30) up to 2002-01-01.
        {"three years", D(2000, 1, 1), D(2002, 1, 1), {}, 67, {7, 30, 30}},
        {"a Ramadan of 29 and days fasted",
         D(2000, 1, 1),
         D(2002, 1, 1),
         {{1421, 29, 10}, {1422, 0, 30}},
         7 + 19 + 0,
         {7, 29, 30}},
        {"fasted beyond the days in the span is held to them",
         D(2000, 1, 1),
         D(2000, 2, 1),
         {{1420, 0, 20}},
         0,
         {7}},
    };
    for (const Case& c : cases) {
        const RamadanSum s = RamadansBetween(c.start, c.end, c.entries);
        EXPECT_EQ(s.debt, c.debt) << c.name;
        ASSERT_EQ(s.ramadans.size(), c.inSpan.size()) << c.name;
        std::int64_t sum = 0;
        for (std::size_t i = 0; i < c.inSpan.size(); ++i) {
            EXPECT_EQ(s.ramadans[i].inSpan, c.inSpan[i]) << c.name << " " << i;
            // What the dialog shows adds up by hand.
            EXPECT_EQ(s.ramadans[i].debt, s.ramadans[i].inSpan - s.ramadans[i].fasted) << c.name;
            sum += s.ramadans[i].debt;
        }
        EXPECT_EQ(sum, s.debt) << c.name;
    }
    EXPECT_TRUE(RamadansBetween(D(2001, 1, 1), D(2000, 1, 1), {}).endBeforeStart);
    const RamadanSum y = RamadansBetween(D(2000, 1, 1), D(2002, 1, 1), {});
    EXPECT_EQ(y.ramadans[1].first, D(2000, 11, 28));
    EXPECT_EQ(y.ramadans[1].calendarLength, 30);
}

// ---- days not owed ----------------------------------------------------------------

TEST(Exempt, RangesAndAveragesInASpan) {
    const Date start = D(2010, 1, 1), end = D(2011, 1, 1);  // 365 days
    struct Case {
        const char* name;
        Exemptions e;
        std::int64_t total;
        std::int64_t outside;
        ExemptError error;
    };
    const Case cases[] = {
        {"one range, both days counted",
         {{{D(2010, 3, 1), D(2010, 3, 7)}}, {}},
         7,
         0,
         ExemptError::None},
        {"overlapping ranges count once",
         {{{D(2010, 3, 1), D(2010, 3, 7)}, {D(2010, 3, 5), D(2010, 3, 10)}}, {}},
         10,
         0,
         ExemptError::None},
        {"a range inside another",
         {{{D(2010, 3, 1), D(2010, 3, 31)}, {D(2010, 3, 5), D(2010, 3, 6)}}, {}},
         31,
         0,
         ExemptError::None},
        {"a range partly before the span",
         {{{D(2009, 12, 25), D(2010, 1, 3)}}, {}},
         3,
         7,
         ExemptError::None},
        {"a range wholly after the span",
         {{{D(2011, 1, 1), D(2011, 1, 5)}}, {}},
         0,
         5,
         ExemptError::None},
        {"the end day of the span is not counted",
         {{{D(2010, 12, 30), D(2011, 1, 1)}}, {}},
         2,
         1,
         ExemptError::None},
        {"29 February in a leap year",
         {{{D(2012, 2, 28), D(2012, 3, 1)}}, {}},
         0,
         3,
         ExemptError::None},
        // 12 whole months x 7 days = 84.
        {"an average over the whole span",
         {{}, ExemptAverage{{start, D(2010, 12, 31)}, 70}},
         84,
         0,
         ExemptError::None},
        // 1 Jan .. 15 Feb counted: 1 whole month + 15 days -> 70 + 15*70/30 = 105 tenths.
        {"an average with a part month",
         {{}, ExemptAverage{{start, D(2010, 2, 15)}, 70}},
         10,
         0,
         ExemptError::None},
        // 6.5 a month from 1 Jul 2009, clipped to 1 Jan .. 30 Jun 2010: 6 months -> 39.
        {"an average clipped to the span",
         {{}, ExemptAverage{{D(2009, 7, 1), D(2010, 6, 30)}, 65}},
         39,
         0,
         ExemptError::None},
        {"an average exceeding the month",
         {{}, ExemptAverage{{start, D(2010, 6, 30)}, 300}},
         0,
         0,
         ExemptError::AverageTooLarge},
        {"a range inside the average's span",
         {{{D(2010, 3, 1), D(2010, 3, 7)}}, ExemptAverage{{start, D(2010, 6, 30)}, 70}},
         0,
         0,
         ExemptError::AverageOverlapsRange},
        {"a range and an average side by side",
         {{{D(2010, 7, 1), D(2010, 7, 7)}}, ExemptAverage{{start, D(2010, 6, 30)}, 70}},
         7 + 42,
         0,
         ExemptError::None},
        {"a range backwards",
         {{{D(2010, 3, 7), D(2010, 3, 1)}}, {}},
         0,
         0,
         ExemptError::RangeReversed},
    };
    for (const Case& c : cases) {
        const auto sum = ExemptDaysIn(c.e, start, end);
        EXPECT_EQ(sum.Failure(), c.error) << c.name;
        EXPECT_EQ(sum.Ok(), c.error == ExemptError::None) << c.name;
        if (!sum) continue;
        const ExemptSum& s = *sum;
        EXPECT_EQ(s.total, c.total) << c.name;
        EXPECT_EQ(s.outsideDays, c.outside) << c.name;
        // The parts the dialog shows give the total by hand.
        if (c.e.average) {
            EXPECT_EQ(s.averageTenths,
                      s.wholeMonths * c.e.average->tenths + s.restDays * c.e.average->tenths / 30)
                << c.name;
        }
        EXPECT_EQ(s.total, s.rangeDays + s.averageTenths / 10) << c.name;
    }
    // Whole months from 31 January: 28 February, 31 March... the last day of a short month.
    const ExemptSum m =
        *ExemptDaysIn({{}, ExemptAverage{{D(2010, 1, 31), D(2010, 3, 29)}, 30}}, start, end);
    EXPECT_EQ(m.wholeMonths, 1);
    EXPECT_EQ(m.restDays, 30);  // 28 Feb .. 29 Mar
    const ExemptSum two =
        *ExemptDaysIn({{}, ExemptAverage{{D(2010, 1, 31), D(2010, 3, 30)}, 30}}, start, end);
    EXPECT_EQ(two.wholeMonths, 2);
    EXPECT_EQ(two.restDays, 0);
}

// ---- the age of majority ------------------------------------------------------------

TEST(Majority, LunarAndSolarForGirlsAndBoys) {
    struct Case {
        const char* name;
        Date birth;
        MajorityBasis who;
        bool solar;
        Date start;
    };
    const Case cases[] = {
        // 5 Feb 1990 = 9 Recep 1410. Lunar 9: 9 Recep 1419; lunar 12: 9 Recep 1422.
        {"girl, lunar", D(1990, 2, 5), MajorityBasis::Girl, false, D(1998, 10, 30)},
        // No sign seen: 15 lunar years, 9 Recep 1425.
        {"no signs, lunar", D(1990, 2, 5), MajorityBasis::NoSigns, false, D(2004, 8, 25)},
        {"boy, lunar", D(1990, 2, 5), MajorityBasis::Boy, false, D(2001, 9, 27)},
        {"girl, solar", D(1990, 2, 5), MajorityBasis::Girl, true, D(1999, 2, 5)},
        {"boy, solar", D(1990, 2, 5), MajorityBasis::Boy, true, D(2002, 2, 5)},
        // Born 29 February: a common year's birthday is 1 March.
        {"29 February, solar, common year", D(1992, 2, 29), MajorityBasis::Girl, true,
         D(2001, 3, 1)},
        {"29 February, solar, leap year", D(1992, 2, 29), MajorityBasis::Boy, true, D(2004, 2, 29)},
        // 29 Feb 1992 = 25 Şaban 1412: lunar goes by the Hijri day, leap day or not.
        {"29 February, lunar", D(1992, 2, 29), MajorityBasis::Girl, false, D(2000, 11, 23)},
    };
    for (const Case& c : cases) {
        const std::optional<Date> got = MajorityStart(c.birth, DefaultMajorityAge(c.who), c.solar);
        ASSERT_TRUE(got) << c.name;
        EXPECT_EQ(*got, c.start) << c.name << ": " << Text(*got);
    }
    EXPECT_EQ(DefaultMajorityAge(MajorityBasis::Girl), 9);
    EXPECT_EQ(DefaultMajorityAge(MajorityBasis::Boy), 12);
    EXPECT_EQ(DefaultMajorityAge(MajorityBasis::NoSigns), 15);
    // Day 30 of a 29-day month, years on: the first day of the month after.
    const Date born = Date{FromHijri({1409, 12, 30})};  // 1409 is leap: Zilhicce has 30
    ASSERT_FALSE(IsHijriLeapYear(1410));
    ASSERT_EQ(born, D(1989, 8, 3));
    EXPECT_EQ(*MajorityStart(born, 1, false), D(1990, 7, 24));  // 1 Muharrem 1411
}

// ---- the made-up fasts --------------------------------------------------------------

TEST(Fasts, MarkingKeepsTheDaysInOrderAndCountsThePace) {
    FastRecord f;
    EXPECT_EQ(SetFastMade(f, D(2026, 3, 5), true), FastMarkResult::Changed);
    EXPECT_EQ(SetFastMade(f, D(2026, 1, 5), true), FastMarkResult::Changed);
    EXPECT_EQ(SetFastMade(f, D(2026, 2, 5), true), FastMarkResult::Changed);
    EXPECT_EQ(SetFastMade(f, D(2026, 2, 5), true), FastMarkResult::Unchanged);
    EXPECT_EQ(f.made, (std::vector<Date>{D(2026, 1, 5), D(2026, 2, 5), D(2026, 3, 5)}));
    EXPECT_TRUE(IsFastMade(f, D(2026, 2, 5)));
    EXPECT_EQ(SetFastMade(f, D(2026, 2, 5), false), FastMarkResult::Changed);
    EXPECT_FALSE(IsFastMade(f, D(2026, 2, 5)));
    EXPECT_EQ(SetFastMade(f, D(2026, 2, 5), false), FastMarkResult::Unchanged);
    EXPECT_EQ(SetFastMade(f, D(2026, 2, 30), true), FastMarkResult::BadDate);

    f.debt = 32;
    const FastProgress p = SummarizeFasts(f, D(2026, 3, 10));
    EXPECT_EQ(p.made, 2);
    EXPECT_EQ(p.remaining, 30);
    EXPECT_EQ(p.last30, 1);   // 5 March
    EXPECT_EQ(p.last365, 2);  // and 5 January
    ASSERT_TRUE(p.finish30);
    EXPECT_EQ(*p.finish30, Date{sys_days{D(2026, 3, 10)} + days{900}});  // 30 left at 1 a month
    EXPECT_EQ(*p.finish365, Date{sys_days{D(2026, 3, 10)} + days{5475}});

    // Per month for the chart: the 24 months ending with today's, oldest first; days
    // before them are left out.
    const FastRecord months{std::nullopt,
                            {D(2024, 3, 31), D(2024, 4, 1), D(2025, 12, 31), D(2026, 1, 1),
                             D(2026, 3, 1), D(2026, 3, 10)}};
    const std::array<std::int32_t, 24> perMonth = FastsPerMonth(months, D(2026, 3, 10));
    std::array<std::int32_t, 24> expected{};
    expected[0] = 1;   // April 2024
    expected[20] = 1;  // December 2025
    expected[21] = 1;  // January 2026
    expected[23] = 2;  // March 2026
    EXPECT_EQ(perMonth, expected);

    FastRecord full;
    for (std::size_t i = 0; i < kMaxMadeFasts; ++i)
        full.made.push_back(Date{sys_days{D(2000, 1, 1)} + days{static_cast<int>(i)}});
    EXPECT_EQ(SetFastMade(full, D(2099, 1, 1), true), FastMarkResult::Full);
}

TEST(Fasts, AFinishOnTheLastDayADateCanNameIsGivenAndOnePastItIsNot) {
    // A fast a day for the last 365 days: a day's pace in both windows, so that what is
    // left is the number of days to the finish.
    const Date today = D(2026, 3, 10);
    FastRecord f;
    for (int ago = 0; ago < 365; ++ago)
        ASSERT_EQ(SetFastMade(f, Date{sys_days{today} - days{ago}}, true), FastMarkResult::Changed);
    constexpr Date kLastDay = D(9999, 12, 31);
    const auto toLastDay =
        static_cast<std::int32_t>((sys_days{kLastDay} - sys_days{today}).count());
    struct Case {
        const char* what;
        std::int32_t left;
        std::optional<Date> finish;
    };
    const Case cases[] = {
        {"finishing on the last day", toLastDay, kLastDay},
        {"a day after it: too far for a date", toLastDay + 1, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        f.debt = 365 + c.left;
        const FastProgress p = SummarizeFasts(f, today);
        ASSERT_EQ(p.remaining, c.left);
        EXPECT_EQ(p.finish30, c.finish);
        EXPECT_EQ(p.finish365, c.finish);
    }
}

// ---- the sections in the file -------------------------------------------------------

Bytes U32s(std::initializer_list<std::uint32_t> values) {
    Bytes b;
    for (std::uint32_t v : values) ::PutU32(b, v);
    return b;
}

Bytes HandBlock(const Bytes& sections) {
    Bytes b = {'T', 'V', 'E', 'X', 'T', '\r', '\n', 0x1A};
    ::PutU32(b, 1);
    ::PutU32(b, static_cast<std::uint32_t>(sections.size()));
    b.insert(b.end(), sections.begin(), sections.end());
    ::PutU32(b, Crc32(b));
    return b;
}

Bytes Cat(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

struct Book {
    ProgramValues app;
    ScriptedGate gate;
    ScriptedPort port;
    CTelvaroDoc doc{app, &gate, [] { return YearMonth{2026, 12}; }};
    Book() { doc.Attach(&port, nullptr); }
};

// The password "gizli" with its length byte.
const Bytes kRecords = BookBytes(Bytes{5, 'g', 'i', 'z', 'l', 'i'}, {3, 0, 0, 0, 0, 1},
                                 {{16, 12, 2026, 1, 1, 0, 0, 0, 0}});

void Open(Book& b, TempDir& dir, const Bytes& bytes) {
    WriteFile(dir.File("b.nmz"), bytes);
    b.gate.answer = CString("gizli");
    ASSERT_TRUE(b.doc.OnOpenDocument(dir.File("b.nmz")));
    ASSERT_EQ(b.doc.RecordCount(), 1);
}

const Bytes kFast = Section("FAST", U32s({1, 45, 2, 20260105, 20260306}));
const Bytes kExem = Section("EXEM", U32s({1, 20100301, 20100307, 1, 20110101, 20111231, 65}));
const Bytes kCalc =
    Section("CALC", U32s({20000101, 20200101, 20150101, 19900205, 1, 9, 0, 12, 1, 1421, 29, 10}));

TEST(LedgerSections, TheirBytesAndTheirRoundTrip) {
    TempDir dir;
    Book b;
    Open(b, dir, kRecords);
    Ledger l;
    l.fasts = FastRecord{45, {D(2026, 1, 5), D(2026, 3, 6)}};
    l.exempt = Exemptions{{{D(2010, 3, 1), D(2010, 3, 7)}},
                          ExemptAverage{{D(2011, 1, 1), D(2011, 12, 31)}, 65}};
    l.calc = CalculatorInputs{D(2000, 1, 1),
                              D(2020, 1, 1),
                              D(2015, 1, 1),
                              D(1990, 2, 5),
                              MajorityBasis::Girl,
                              9,
                              false,
                              12,
                              {{1421, 29, 10}}};
    b.doc.SetLedger(l);
    ASSERT_TRUE(b.doc.OnSaveDocument(dir.File("l.nmz")));
    const Bytes expected = Cat(kRecords, HandBlock(Cat(Cat(kFast, kExem), kCalc)));
    ASSERT_EQ(ReadFile(dir.File("l.nmz")), expected);

    Book r;
    Open(r, dir, expected);
    EXPECT_EQ(r.doc.GetLedger(), l);
    EXPECT_FALSE(r.doc.DebtUnreadable());
    ASSERT_TRUE(r.doc.OnSaveDocument(dir.File("again.nmz")));
    EXPECT_EQ(ReadFile(dir.File("again.nmz")), expected);

    // Emptied again: the book is the old format, byte for byte.
    r.doc.SetLedger({});
    ASSERT_TRUE(r.doc.OnSaveDocument(dir.File("none.nmz")));
    EXPECT_EQ(ReadFile(dir.File("none.nmz")), kRecords);
}

// The old program reads the records and stops; a program that knows only the owed counts
// keeps these sections as they came.
TEST(LedgerSections, OlderReadersKeepThem) {
    const Bytes block =
        HandBlock(Cat(Cat(kFast, Section("OWED", U32s({1, 2, 3, 4, 5, 6}))), kCalc));
    BlockContents older;
    ASSERT_EQ(DecodeBlock(block, older), BlockState::Good);
    EXPECT_EQ(EncodeBlock(older),
              HandBlock(Cat(Section("OWED", U32s({1, 2, 3, 4, 5, 6})), Cat(kFast, kCalc))));
    // And what it wrote reads here with every section.
    TempDir dir;
    Book b;
    Open(b, dir, Cat(kRecords, EncodeBlock(older)));
    ASSERT_TRUE(b.doc.GetLedger().fasts);
    EXPECT_EQ(b.doc.GetLedger().fasts->made.size(), 2u);
    EXPECT_TRUE(b.doc.GetLedger().calc);
    EXPECT_EQ(b.doc.Debt(), (SixCounts{1, 2, 3, 4, 5, 6}));
}

TEST(LedgerSections, ADamagedSectionIsLeftOutAndSaid) {
    struct Case {
        const char* name;
        Bytes section;
    };
    const Case cases[] = {
        {"fasts out of order", Section("FAST", U32s({0, 0, 2, 20260306, 20260105}))},
        {"a fast twice", Section("FAST", U32s({0, 0, 2, 20260105, 20260105}))},
        {"no such day", Section("FAST", U32s({0, 0, 1, 20260230}))},
        {"count beyond the section", Section("FAST", U32s({0, 0, 3, 20260105}))},
        {"owed without its flag", Section("FAST", U32s({0, 5, 0}))},
        {"unknown flag", Section("FAST", U32s({2, 0, 0}))},
        {"a range backwards", Section("EXEM", U32s({1, 20100307, 20100301, 0, 0, 0, 0}))},
        {"an average of a month", Section("EXEM", U32s({0, 1, 20100101, 20101231, 300}))},
        {"cut short", Section("EXEM", U32s({0, 1}))},
        {"who beyond the list",
         Section("CALC", U32s({20000101, 20200101, 20150101, 0, 4, 9, 0, 0, 0}))},
        {"a Ramadan of 31",
         Section("CALC", U32s({20000101, 20200101, 20150101, 0, 1, 9, 0, 0, 1, 1421, 31, 0}))},
        {"two FAST sections", Cat(kFast, kFast)},
    };
    TempDir dir;
    for (const Case& c : cases) {
        Book b;
        Open(b, dir, Cat(kRecords, HandBlock(Cat(c.section, kCalc))));
        EXPECT_TRUE(b.doc.DebtUnreadable()) << c.name;
        const Ledger& l = b.doc.GetLedger();
        EXPECT_FALSE(l.fasts || l.exempt) << c.name;
        // The good section beside it stays (unless the damaged one is a CALC itself).
        EXPECT_EQ(l.calc.has_value(),
                  std::string(c.section.begin(), c.section.begin() + 4) != "CALC")
            << c.name;
    }
}

}  // namespace
