// SPDX-License-Identifier: GPL-3.0-or-later
#include "book/prayer_debt.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "frame/calendar.h"

namespace telvaro {

using namespace std::chrono;

namespace {

// The length of a lunar year in days, times 10^5, so that ages are reckoned in whole
// numbers: 354.36707 days.
constexpr std::int64_t kLunarYearTimes1e5 = 35436707;

// A month as one number, so that "the 24 months up to today's" is a subtraction.
constexpr std::int64_t MonthKey(std::int64_t year, std::int64_t month) {
    return year * 12 + (month - 1);
}

constexpr int kChartMonths = 24;
// Every combination of the six marks.
constexpr unsigned kPatterns = 1u << kSlotCount;

// The windows of days: the last 30 days, the rest of the last 365, neither.
constexpr std::uint8_t kLast30 = 0, kLast365 = 1, kNoWindow = 2;

// For each month of the chart and each window of days, how many records have each
// pattern of marks.
// The six marks of a record as six bits, bit v set when mark v is exactly 1.
inline std::uint32_t MarkPattern(const GunlukKayit& k) {
#if defined(__SSE2__)
    // Two overlapping loads of four marks each (0 to 3 and 2 to 5), compared at once.
    const auto* marks = reinterpret_cast<const unsigned char*>(&k.m_nSabah);
    const __m128i one = _mm_set1_epi32(1);
    const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(marks));
    const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(marks + 8));
    const auto lowBits =
        static_cast<std::uint32_t>(_mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(low, one))));
    const auto highBits =
        static_cast<std::uint32_t>(_mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(high, one))));
    return lowBits | highBits << 2;
#else
    return std::uint32_t{k.m_nSabah == 1} | std::uint32_t{k.m_nOgle == 1} << 1 |
           std::uint32_t{k.m_nIkindi == 1} << 2 | std::uint32_t{k.m_nAksam == 1} << 3 |
           std::uint32_t{k.m_nYatsi == 1} << 4 | std::uint32_t{k.m_nVitir == 1} << 5;
#endif
}
static_assert(offsetof(GunlukKayit, m_nVitir) == offsetof(GunlukKayit, m_nSabah) + 5 * 4 &&
              sizeof(GunlukKayit) == offsetof(GunlukKayit, m_nVitir) + 4);

struct PatternCounts {
    std::uint32_t months[kChartMonths][3][kPatterns];
};

// The last day any finish estimate may name: past it, a "date" says nothing to a user.
constexpr year_month_day kLastEstimate{year{9999}, December, day{31}};

}  // namespace

year_month_day MajorityDay(year_month_day birth, int years, AgeReckoning reckoning) {
    if (reckoning == AgeReckoning::Lunar) {
        const std::int64_t days = FloorDiv(std::int64_t{years} * kLunarYearTimes1e5, 100000);
        return year_month_day{sys_days{birth} + std::chrono::days{days}};
    }
    const year y = birth.year() + std::chrono::years{years};
    // Someone born on 29 February is a year older on the day after 28 February.
    if (birth.month() == February && birth.day() == day{29} && !y.is_leap()) {
        return year_month_day{y, March, day{1}};
    }
    return year_month_day{y, birth.month(), birth.day()};
}

Outcome<std::int32_t, DebtError> DebtDaysBetween(year_month_day start, year_month_day end,
                                                 std::int64_t leftOut) {
    if (!start.ok() || !end.ok()) return DebtError::TooLarge;
    const std::int64_t span = (sys_days{end} - sys_days{start}).count();
    if (span < 0) return DebtError::EndBeforeStart;
    if (leftOut < 0 || leftOut > span) return DebtError::TooManyLeftOut;
    const std::int64_t debt = span - leftOut;
    if (debt > std::numeric_limits<std::int32_t>::max()) return DebtError::TooLarge;
    return static_cast<std::int32_t>(debt);
}

Progress SummarizeProgress(std::span<const GunlukKayit> records, const SixCounts& initial,
                           const std::optional<SixCounts>& debt, year_month_day today) {
    Progress p;
    p.debt = debt;

    const std::int64_t todayKey = MonthKey(int{today.year()}, static_cast<unsigned>(today.month()));
    const std::int64_t firstMonth = todayKey - 23;
    const sys_days todayDays{today};
    // For each day of each month of the chart, which window of days it is in: a record's
    // window is then one look-up, not a calendar conversion. A day its month has not got
    // (31 April) is in its month's bar but in no window.
    std::uint8_t windowOf[kChartMonths][32];
    for (int i = 0; i < kChartMonths; ++i) {
        const year_month ym = year_month{today.year(), today.month()} - months{23 - i};
        const std::int64_t firstDayAgo = (todayDays - sys_days{ym / day{1}}).count();
        const auto length = static_cast<int>(unsigned{year_month_day_last{ym / last}.day()});
        for (int d = 0; d < 32; ++d) {
            const std::int64_t ago = firstDayAgo - d;
            windowOf[i][d] = d >= length || ago < 0 || ago >= 365 ? kNoWindow
                             : ago < 30                           ? kLast30
                                                                  : kLast365;
        }
    }

    // Every record counts in the total. A record of the chart's months adds one to the
    // count of its six marks' pattern in its month and its window of days, found without
    // a branch that depends on its date: a file whose dates lie at random in the chart
    // costs no more than one in date order. Whether a record is in the chart at all is
    // the one branch, and it goes the same way for nearly every record of any book (a
    // real one holds years before the chart; a forged one may hold nothing else). The
    // six columns are spread out of the patterns once, at the end.
    // The totals are six plain variables: an array indexed in a loop here is kept in
    // memory, not in registers, and doubles the cost of the pass.
    std::uint32_t t0 = 0, t1 = 0, t2 = 0, t3 = 0, t4 = 0, t5 = 0;
    auto counts = std::make_unique<PatternCounts>();
    for (const GunlukKayit& k : records) {
        // A month the calendar has not got (0, 13, ...) belongs to no month and no day.
        const bool calendarMonth = static_cast<std::uint32_t>(k.m_nAy - 1) < 12u;
        const auto slot = static_cast<std::uint64_t>(
            MonthKey(k.m_nYil, static_cast<std::int64_t>(k.m_nAy)) - firstMonth);
        if (!calendarMonth || slot >= std::uint64_t{kChartMonths}) {
            t0 += k.m_nSabah == 1;
            t1 += k.m_nOgle == 1;
            t2 += k.m_nIkindi == 1;
            t3 += k.m_nAksam == 1;
            t4 += k.m_nYatsi == 1;
            t5 += k.m_nVitir == 1;
            continue;
        }
        const std::uint32_t pattern = MarkPattern(k);
        const auto dayIndex = static_cast<std::uint32_t>(k.m_nGun - 1);
        const std::uint32_t window = dayIndex < 32u ? windowOf[slot][dayIndex] : kNoWindow;
        ++counts->months[slot][window][pattern];
    }

    std::uint32_t total[kSlotCount] = {t0, t1, t2, t3, t4, t5};
    std::uint32_t in30[kSlotCount] = {};
    std::uint32_t in365[kSlotCount] = {};
    std::uint32_t monthly[kChartMonths][kSlotCount] = {};
    for (int i = 0; i < kChartMonths; ++i) {
        for (unsigned pattern = 1; pattern < kPatterns; ++pattern) {
            const std::uint32_t* const c = &counts->months[i][0][0];
            const std::uint32_t recent = c[pattern], rest = c[kPatterns + pattern],
                                none = c[2 * kPatterns + pattern];
            for (int v = 0; v < kSlotCount; ++v) {
                if ((pattern >> v & 1u) == 0) continue;
                monthly[i][v] += recent + rest + none;
                total[v] += recent + rest + none;
                in30[v] += recent;
                in365[v] += recent + rest;
            }
        }
    }

    const std::int64_t daysLeft = (sys_days{kLastEstimate} - todayDays).count();
    // The day the remaining prayers are done at `perPeriod` marks in `period` days.
    auto finish = [&](std::int64_t remaining, std::int32_t perPeriod,
                      std::int64_t period) -> std::optional<year_month_day> {
        if (remaining <= 0 || perPeriod <= 0) return std::nullopt;
        const std::int64_t need = (remaining * period + perPeriod - 1) / perPeriod;
        if (need > daysLeft) return std::nullopt;
        return year_month_day{todayDays + days{need}};
    };

    for (int v = 0; v < kSlotCount; ++v) {
        // The marks plus the initial value, in 64 bits: no wrap past 2^31-1.
        p.done[v] = std::int64_t{total[v]} + std::int64_t{initial[v]};
        p.last30[v] = static_cast<std::int32_t>(in30[v]);
        p.last365[v] = static_cast<std::int32_t>(in365[v]);
        for (int i = 0; i < 24; ++i) p.monthly[i][v] = static_cast<std::int32_t>(monthly[i][v]);
        if (!debt) continue;
        p.remaining[v] = std::int64_t{(*debt)[v]} - p.done[v];
        p.finish30[v] = finish(p.remaining[v], p.last30[v], 30);
        p.finish365[v] = finish(p.remaining[v], p.last365[v], 365);
        const bool left = p.remaining[v] > 0;
        p.beyond30[v] = left && p.last30[v] > 0 && !p.finish30[v];
        p.beyond365[v] = left && p.last365[v] > 0 && !p.finish365[v];
    }
    return p;
}

std::array<std::uint8_t, 31> MonthMarks(std::span<const GunlukKayit> records, int year, int month) {
    std::array<std::uint8_t, 31> marks{};
    if (month < 1 || month > 12) return marks;
    const unsigned last = static_cast<unsigned>(
        year_month_day_last{std::chrono::year{year} /
                            std::chrono::month{static_cast<unsigned>(month)} / std::chrono::last}
            .day());
    std::uint32_t seen = 0;  // bit d-1: a record of day d was met already
    for (const GunlukKayit& k : records) {
        if (k.m_nAy != month || k.m_nYil != year) continue;
        if (k.m_nGun < 1 || static_cast<unsigned>(k.m_nGun) > last) continue;
        const std::uint32_t bit = 1u << (k.m_nGun - 1);
        if (seen & bit) continue;
        seen |= bit;
        std::uint8_t mask = 0;
        for (int v = 0; v < kSlotCount; ++v) {
            if (k.IsMarked(static_cast<Vakit>(v))) mask = static_cast<std::uint8_t>(mask | 1u << v);
        }
        marks[static_cast<std::size_t>(k.m_nGun - 1)] = mask;
    }
    return marks;
}

}  // namespace telvaro
