// SPDX-License-Identifier: GPL-3.0-or-later
// The kaza debt: ages, the days owed, the pace and the finish estimates, the months of
// the chart and the marks of the calendar.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "book/prayer_debt.h"

using namespace telvaro;

namespace {

using namespace std::chrono;
using telvaro::AgeReckoning;
using telvaro::DebtError;

constexpr year_month_day D(int y, unsigned m, unsigned d) {
    return year_month_day{year{y}, month{m}, day{d}};
}

std::string Text(year_month_day d) {
    return std::to_string(int{d.year()}) + "-" + std::to_string(unsigned{d.month()}) + "-" +
           std::to_string(unsigned{d.day()});
}

GunlukKayit R(int y, int m, int d, std::array<std::int32_t, kSlotCount> marks = {}) {
    GunlukKayit k;
    k.m_nYil = y;
    k.m_nAy = m;
    k.m_nGun = d;
    for (int v = 0; v < kSlotCount; ++v) k.Mark(static_cast<Vakit>(v)) = marks[v];
    return k;
}

constexpr std::array<std::int32_t, kSlotCount> kSabah{1, 0, 0, 0, 0, 0};

// The made-up counts of the progress summary are 64-bit.
std::array<std::int64_t, kSlotCount> Wide(const SixCounts& c) {
    std::array<std::int64_t, kSlotCount> w{};
    for (int v = 0; v < kSlotCount; ++v) w[v] = c[v];
    return w;
}
constexpr std::array<std::int32_t, kSlotCount> kOgle{0, 1, 0, 0, 0, 0};
constexpr std::array<std::int32_t, kSlotCount> kIkindi{0, 0, 1, 0, 0, 0};
constexpr std::array<std::int32_t, kSlotCount> kAksam{0, 0, 0, 1, 0, 0};
constexpr std::array<std::int32_t, kSlotCount> kAll{1, 1, 1, 1, 1, 1};

constexpr year_month_day kToday = D(2026, 12, 16);

TEST(MajorityDay, SolarAndLunarAges) {
    struct Case {
        year_month_day birth;
        int years;
        AgeReckoning reckoning;
        year_month_day expected;
    };
    const Case cases[] = {
        {D(2000, 5, 10), 15, AgeReckoning::Solar, D(2015, 5, 10)},
        {D(2000, 5, 10), 0, AgeReckoning::Solar, D(2000, 5, 10)},
        // Born on a leap day: a common year has the birthday on 1 March ...
        {D(2004, 2, 29), 15, AgeReckoning::Solar, D(2019, 3, 1)},
        // ... a leap year on the day itself; 2100 is not a leap year, 2000 was.
        {D(2004, 2, 29), 16, AgeReckoning::Solar, D(2020, 2, 29)},
        {D(2084, 2, 29), 16, AgeReckoning::Solar, D(2100, 3, 1)},
        {D(1984, 2, 29), 16, AgeReckoning::Solar, D(2000, 2, 29)},
        {D(2003, 2, 28), 1, AgeReckoning::Solar, D(2004, 2, 28)},
        // Lunar: 12 years are floor(4252.40484) = 4252 days.
        {D(2000, 1, 1), 12, AgeReckoning::Lunar, D(2011, 8, 23)},
        // 15 years are 5315.50605 days: floor, not rounding, gives 5315.
        {D(2000, 1, 1), 15, AgeReckoning::Lunar, D(2014, 7, 21)},
        {D(2000, 1, 1), 1, AgeReckoning::Lunar, D(2000, 12, 20)},
        {D(2000, 1, 1), 0, AgeReckoning::Lunar, D(2000, 1, 1)},
        // Lunar years run across a leap day like any other day.
        {D(2004, 2, 29), 1, AgeReckoning::Lunar, D(2005, 2, 17)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(telvaro::MajorityDay(c.birth, c.years, c.reckoning), c.expected)
            << Text(c.birth) << " + " << c.years
            << (c.reckoning == AgeReckoning::Lunar ? " lunar" : " solar");
    }
    // The lunar age comes before the solar one, by about eleven days a year.
    EXPECT_LT(sys_days{telvaro::MajorityDay(D(2000, 1, 1), 12, AgeReckoning::Lunar)},
              sys_days{telvaro::MajorityDay(D(2000, 1, 1), 12, AgeReckoning::Solar)});
}

TEST(DebtDaysBetween, DaysFromStartUpToEndLessLeftOut) {
    struct Case {
        year_month_day start, end;
        std::int64_t leftOut;
        std::int32_t days;
        DebtError error;
    };
    const Case cases[] = {
        {D(2000, 1, 1), D(2000, 1, 1), 0, 0, DebtError::None},   // same day: nothing owed
        {D(2000, 1, 1), D(2000, 1, 2), 0, 1, DebtError::None},   // end not included
        {D(2000, 2, 28), D(2000, 3, 1), 0, 2, DebtError::None},  // 2000 is a leap year
        {D(1900, 2, 28), D(1900, 3, 1), 0, 1, DebtError::None},  // 1900 is not
        {D(2001, 2, 28), D(2001, 3, 1), 0, 1, DebtError::None},
        {D(2000, 1, 1), D(2001, 1, 1), 0, 366, DebtError::None},
        {D(2001, 1, 1), D(2002, 1, 1), 0, 365, DebtError::None},
        {D(2010, 9, 1), D(2020, 9, 1), 0, 3653, DebtError::None},  // three leap days between
        {D(2000, 1, 1), D(2001, 1, 1), 10, 356, DebtError::None},
        {D(2000, 1, 1), D(2001, 1, 1), 366, 0, DebtError::None},  // every day left out
        {D(2000, 1, 1), D(2001, 1, 1), 367, 0, DebtError::TooManyLeftOut},
        {D(2000, 1, 1), D(2000, 1, 1), 1, 0, DebtError::TooManyLeftOut},
        {D(2000, 1, 1), D(2001, 1, 1), -1, 0, DebtError::TooManyLeftOut},
        {D(2000, 1, 2), D(2000, 1, 1), 0, 0, DebtError::EndBeforeStart},
        // The order of the dates is judged before the days left out.
        {D(2001, 1, 1), D(2000, 1, 1), 1000, 0, DebtError::EndBeforeStart},
        // No calendar days: nothing to reckon with.
        {D(2001, 2, 29), D(2002, 1, 1), 0, 0, DebtError::TooLarge},
        {D(2000, 1, 1), D(2002, 13, 1), 0, 0, DebtError::TooLarge},
    };
    for (const Case& c : cases) {
        const auto r = telvaro::DebtDaysBetween(c.start, c.end, c.leftOut);
        EXPECT_EQ(r.Failure(), c.error)
            << Text(c.start) << " .. " << Text(c.end) << " - " << c.leftOut;
        EXPECT_EQ(r.Ok(), c.error == DebtError::None);
        EXPECT_EQ(r.ValueOr(0), c.days)
            << Text(c.start) << " .. " << Text(c.end) << " - " << c.leftOut;
    }
    // The widest span of the calendar still fits an owed count.
    const auto widest = telvaro::DebtDaysBetween(D(-32767, 1, 1), D(32767, 12, 31), 0);
    ASSERT_TRUE(widest.Ok());
    EXPECT_GT(*widest, 23'900'000);
}

TEST(SummarizeProgress, EmptyBookWithoutDebt) {
    const SixCounts initial{5, 0, -3, 0, 0, 7};
    const telvaro::Progress p = telvaro::SummarizeProgress({}, initial, std::nullopt, kToday);
    EXPECT_FALSE(p.debt.has_value());
    EXPECT_EQ(p.done, Wide(initial));
    for (int v = 0; v < kSlotCount; ++v) {
        EXPECT_EQ(p.remaining[v], 0);
        EXPECT_EQ(p.last30[v], 0);
        EXPECT_EQ(p.last365[v], 0);
        EXPECT_FALSE(p.finish30[v].has_value());
        EXPECT_FALSE(p.finish365[v].has_value());
    }
    for (const SixCounts& m : p.monthly) EXPECT_EQ(m, SixCounts{});
}

// Which records fall in which window: the edges of the 30 and 365 days, the chart's 24
// months, and records the calendar has no day for.
TEST(SummarizeProgress, WindowsMonthsAndOddRecords) {
    const std::vector<GunlukKayit> records = {
        R(2026, 12, 16, kSabah),              // today
        R(2026, 11, 17, kOgle),               // 29 days ago: last day of the 30
        R(2026, 11, 16, kOgle),               // 30 days ago: in the 365 only
        R(2025, 12, 17, kIkindi),             // 364 days ago: last day of the 365
        R(2025, 12, 16, kIkindi),             // 365 days ago: in its month's bar only
        R(2026, 12, 17, kAksam),              // tomorrow: in today's month, not in the pace
        R(2025, 1, 31, kAll),                 // the oldest month of the chart
        R(2024, 12, 31, kAll),                // a month too old for the chart
        R(2026, 11, 31, kAksam),              // no such day: November's bar, no window
        R(2026, 13, 1, kAll),                 // no such month: the total only
        R(2026, 12, 10, {2, 2, 2, 2, 2, 2}),  // marks other than 1 count nowhere
        R(2026, 12, 10, kSabah),              // a second record of a date counts, as in the total
        R(2027, 1, 1, kAll),                  // next month: not in the chart
    };
    const SixCounts initial{100, 0, 0, 0, 0, -1};
    const telvaro::Progress p = telvaro::SummarizeProgress(records, initial, std::nullopt, kToday);

    EXPECT_EQ(p.done, Wide(SixCounts{100 + 2 + 4, 2 + 4, 2 + 4, 2 + 4, 4, -1 + 4}));
    EXPECT_EQ(p.last30, (SixCounts{2, 1, 0, 0, 0, 0}));
    EXPECT_EQ(p.last365, (SixCounts{2, 2, 1, 0, 0, 0}));
    EXPECT_EQ(p.monthly[23], (SixCounts{2, 0, 0, 1, 0, 0}));  // December 2026
    EXPECT_EQ(p.monthly[22], (SixCounts{0, 2, 0, 1, 0, 0}));  // November 2026
    EXPECT_EQ(p.monthly[11], (SixCounts{0, 0, 2, 0, 0, 0}));  // December 2025
    EXPECT_EQ(p.monthly[0], (SixCounts{1, 1, 1, 1, 1, 1}));   // January 2025
    for (int i : {1, 2, 10, 12, 21}) EXPECT_EQ(p.monthly[i], SixCounts{}) << i;
}

TEST(SummarizeProgress, WindowsAcrossALeapDay) {
    // From 2 March 2023 to 1 March 2024 are 365 days, 29 February among them.
    const std::vector<GunlukKayit> records = {R(2023, 3, 2, kSabah), R(2023, 3, 3, kOgle),
                                              R(2024, 2, 1, kIkindi), R(2024, 2, 29, kAksam)};
    const telvaro::Progress p =
        telvaro::SummarizeProgress(records, {}, std::nullopt, D(2024, 3, 1));
    EXPECT_EQ(p.last365, (SixCounts{0, 1, 1, 1, 0, 0}));
    EXPECT_EQ(p.last30, (SixCounts{0, 0, 1, 1, 0, 0}));  // 1 February is 29 days back
    EXPECT_EQ(p.monthly[23], SixCounts{});
    EXPECT_EQ(p.monthly[22], (SixCounts{0, 0, 1, 1, 0, 0}));
    EXPECT_EQ(p.monthly[11], (SixCounts{1, 1, 0, 0, 0, 0}));
}

// Records at random around today, odd dates among them, in random order: every figure is
// what reckoning each record's date on its own gives.
TEST(SummarizeProgress, AgreesWithADayByDayReckoningAtRandom) {
    std::uint32_t x = 2026;
    auto next = [&x](std::uint32_t n) {
        x = x * 1103515245u + 12345u;
        return static_cast<int>((x >> 8) % n);
    };
    std::vector<GunlukKayit> records;
    for (int i = 0; i < 5000; ++i) {
        std::array<std::int32_t, kSlotCount> marks{};
        for (std::int32_t& m : marks) m = next(5) == 0 ? 2 : next(2);
        // Years around today's, months and days a little past what the calendar has.
        records.push_back(R(2023 + next(5), next(14), next(33), marks));
    }
    const telvaro::Progress p = telvaro::SummarizeProgress(records, {}, std::nullopt, kToday);

    std::array<std::int64_t, kSlotCount> total{};
    SixCounts in30{}, in365{};
    std::array<SixCounts, 24> monthly{};
    for (const GunlukKayit& k : records) {
        const year_month_day date{year{k.m_nYil}, month{static_cast<unsigned>(k.m_nAy)},
                                  day{static_cast<unsigned>(k.m_nGun)}};
        const int monthsBack = (2026 - k.m_nYil) * 12 + (12 - k.m_nAy);
        const bool inChart = k.m_nAy >= 1 && k.m_nAy <= 12 && monthsBack >= 0 && monthsBack < 24;
        const long ago = date.ok() ? (sys_days{kToday} - sys_days{date}).count() : -1;
        for (int v = 0; v < kSlotCount; ++v) {
            if (!k.IsMarked(static_cast<Vakit>(v))) continue;
            ++total[v];
            if (inChart) ++monthly[23 - monthsBack][v];
            if (ago >= 0 && ago < 365) ++in365[v];
            if (ago >= 0 && ago < 30) ++in30[v];
        }
    }
    EXPECT_EQ(p.done, total);
    EXPECT_EQ(p.last30, in30);
    EXPECT_EQ(p.last365, in365);
    for (int i = 0; i < 24; ++i) EXPECT_EQ(p.monthly[i], monthly[i]) << i;
}

TEST(SummarizeProgress, RemainingAndFinishEstimates) {
    struct Case {
        const char* what;
        std::vector<GunlukKayit> records;
        std::int32_t initial;  // Sabah's initial value
        std::int32_t debt;     // Sabah's owed count
        std::int64_t remaining;
        std::optional<year_month_day> finish30, finish365;
    };
    std::vector<GunlukKayit> threeIn30 = {R(2026, 12, 16, kSabah), R(2026, 12, 1, kSabah),
                                          R(2026, 11, 20, kSabah)};
    // One mark a day for the last 365 days: a day's pace in both windows, so that what
    // remains is the number of days to the finish. The last day an estimate may name is
    // 31 December 9999.
    std::vector<GunlukKayit> everyDay;
    for (int ago = 0; ago < 365; ++ago) {
        const year_month_day d{sys_days{kToday} - days{ago}};
        everyDay.push_back(R(static_cast<int>(d.year()), static_cast<int>(unsigned{d.month()}),
                             static_cast<int>(unsigned{d.day()}), kSabah));
    }
    constexpr year_month_day kLastDay{std::chrono::year{9999}, std::chrono::December,
                                      std::chrono::day{31}};
    const auto toLastDay =
        static_cast<std::int32_t>((sys_days{kLastDay} - sys_days{kToday}).count());
    const Case cases[] = {
        {"no marks: no pace", {}, 0, 10, 10, std::nullopt, std::nullopt},
        // One mark, today: 9 left at 1 in 30 days is 270 days, at 1 in 365 is 3285.
        {"marks only today",
         {R(2026, 12, 16, kSabah)},
         0,
         10,
         9,
         sys_days{kToday} + days{270},
         sys_days{kToday} + days{3285}},
        // 7 left at 3 in 30 days: 70 days; at 3 in 365: ceil(851.67) = 852.
        {"rounded up", threeIn30, 0, 10, 7, sys_days{kToday} + days{70},
         sys_days{kToday} + days{852}},
        {"initial values count as done", threeIn30, 6, 10, 1, sys_days{kToday} + days{10},
         sys_days{kToday} + days{122}},
        {"remaining zero: done", threeIn30, 7, 10, 0, std::nullopt, std::nullopt},
        {"remaining negative: done", threeIn30, 20, 10, -13, std::nullopt, std::nullopt},
        {"marks only outside the windows",
         {R(2020, 1, 1, kSabah)},
         0,
         10,
         9,
         std::nullopt,
         std::nullopt},
        // 2^31-1 left at one mark a year lies past any calendar a user reads.
        // An initial value at the top of the 32-bit range: made up, counted in 64 bits,
        // where the "Toplam" figure wraps to a negative number.
        {"initial value 2^31-1, no wrap",
         {R(2026, 12, 16, kSabah)},
         std::numeric_limits<std::int32_t>::max(),
         std::numeric_limits<std::int32_t>::max(),
         -1,
         std::nullopt,
         std::nullopt},
        {"finishing on the last day a date can name", everyDay, 0, 365 + toLastDay, toLastDay,
         kLastDay, kLastDay},
        {"finishing a day after it: too far", everyDay, 0, 365 + toLastDay + 1, toLastDay + 1,
         std::nullopt, std::nullopt},
        {"too far off for a date",
         {R(2026, 1, 1, kSabah)},
         std::numeric_limits<std::int32_t>::min(),
         std::numeric_limits<std::int32_t>::max(),
         std::int64_t{std::numeric_limits<std::int32_t>::max()} * 2,
         std::nullopt,
         std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const SixCounts initial{c.initial, 0, 0, 0, 0, 0};
        const SixCounts debt{c.debt, 0, 0, 0, 0, 0};
        const telvaro::Progress p = telvaro::SummarizeProgress(c.records, initial, debt, kToday);
        ASSERT_TRUE(p.debt.has_value()) << c.what;
        EXPECT_EQ(*p.debt, debt) << c.what;
        EXPECT_EQ(p.remaining[Sabah], c.remaining) << c.what;
        EXPECT_EQ(p.finish30[Sabah], c.finish30) << c.what;
        EXPECT_EQ(p.finish365[Sabah], c.finish365) << c.what;
        // "Too far" only where a pace gave no calendar date for what remains.
        EXPECT_EQ(p.beyond30[Sabah], c.remaining > 0 && p.last30[Sabah] > 0 && !c.finish30);
        EXPECT_EQ(p.beyond365[Sabah], c.remaining > 0 && p.last365[Sabah] > 0 && !c.finish365);
        // The other slots owe nothing and have nothing done: done, no estimate.
        EXPECT_EQ(p.remaining[Ogle], 0) << c.what;
        EXPECT_FALSE(p.finish30[Ogle].has_value()) << c.what;
    }
}

TEST(MonthMarks, OneBitmaskPerDayFirstRecordOfADateWins) {
    const std::vector<GunlukKayit> records = {
        R(2024, 2, 3, {0, 0, 0, 0, 0, 0}),  // first of its date: no marks
        R(2024, 2, 3, kAll),                // second of the same date: not shown
        R(2024, 2, 1, {1, 0, 1, 0, 2, 1}),  // a mark of 2 is no mark
        R(2024, 2, 29, kOgle),              // a leap day
        R(2024, 2, 30, kAll),               // no such day
        R(2024, 2, 0, kAll),
        R(2024, 3, 1, kAll),  // other months and years
        R(2023, 2, 1, kAll),
        R(2024, 2, 10, kAksam),
    };
    const std::array<std::uint8_t, 31> m = telvaro::MonthMarks(records, 2024, 2);
    std::array<std::uint8_t, 31> expected{};
    expected[0] = 0b100101;
    expected[9] = 0b001000;
    expected[28] = 0b000010;
    EXPECT_EQ(m, expected);

    // 29 February of a common year is no day of the calendar.
    EXPECT_EQ(telvaro::MonthMarks(std::vector{R(2023, 2, 29, kAll)}, 2023, 2),
              (std::array<std::uint8_t, 31>{}));
    const auto dec = telvaro::MonthMarks(std::vector{R(2026, 12, 31, kAll)}, 2026, 12);
    EXPECT_EQ(dec[30], 0b111111);
}

}  // namespace
