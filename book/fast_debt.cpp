// SPDX-License-Identifier: GPL-3.0-or-later
#include "book/fast_debt.h"

#include <algorithm>
#include <limits>

#include "book/prayer_debt.h"

namespace telvaro {

using namespace std::chrono;

namespace {

// Latest finish date SummarizeFasts gives; a pace that would end after it yields no date.
constexpr Date kLastEstimate{year{9999}, December, day{31}};

std::int64_t DaysOf(const Date& d) { return sys_days{d}.time_since_epoch().count(); }

// Clamps the day to the target month's length: 31 March plus 1 is 30 April. Callers add n to one
// fixed first day instead of stepping month by month, so plus 2 is 31 May again, not 30 May.
Date AddMonths(const Date& d, std::int64_t n) {
    const year_month ym = year_month{d.year(), d.month()} + months{n};
    const unsigned lastDay = static_cast<unsigned>(year_month_day_last{ym / last}.day());
    return ym / day{std::min(static_cast<unsigned>(d.day()), lastDay)};
}

}  // namespace

RamadanSum RamadansBetween(Date start, Date end, std::span<const RamadanEntry> entries,
                           const HijriCorrections& corrections) {
    RamadanSum sum;
    if (!start.ok() || !end.ok()) return sum;
    const std::int64_t from = DaysOf(start);
    const std::int64_t to = DaysOf(end);
    if (to < from) {
        sum.endBeforeStart = true;
        return sum;
    }
    const HijriDate h = ToHijri(sys_days{start}, corrections);
    const HijriDate last = ToHijri(sys_days{end}, corrections);
    // The Ramadan of the start's year (or the one before, whose days may reach into the
    // span when lengthened) up to that of the end's year.
    const std::int32_t firstYear = std::max(kFirstHijriYear, h.year - 1);
    // An end with Hijri year 0 has no place in the calendar, so the scan runs to its last year and
    // the clipping below drops what starts too late.
    const std::int32_t lastYear = last.year == 0 ? kLastHijriYear : last.year;
    for (std::int32_t y = firstYear; y <= lastYear && h.year != 0; ++y) {
        RamadanInSpan r;
        r.hijriYear = y;
        const std::int64_t first =
            HijriMonthStart(y, kRamadan, corrections).time_since_epoch().count();
        r.first = Date{sys_days{days{first}}};
        r.calendarLength = HijriMonthLength(y, kRamadan, corrections);
        r.length = r.calendarLength;
        std::int32_t fasted = 0;
        // No early exit: with two entries for one year the later one sets the fasted days. A
        // length other than 29 or 30 leaves the length as it was.
        for (const RamadanEntry& e : entries) {
            if (e.hijriYear != y) continue;
            if (e.length == 29 || e.length == 30) r.length = e.length;
            fasted = std::max(0, e.fasted);
        }
        // Both intervals are half-open. A Ramadan from day 100 with length 30, in a span [110,
        // 125), gives 15 days; 20 fasted is then cut to 15 and the debt is 0, never negative.
        const std::int64_t a = std::max(from, first);
        const std::int64_t b = std::min(to, first + r.length);
        if (b <= a) continue;
        r.inSpan = static_cast<std::int32_t>(b - a);
        r.fasted = std::min(fasted, r.inSpan);
        r.debt = r.inSpan - r.fasted;
        sum.debt += r.debt;
        sum.ramadans.push_back(r);
    }
    return sum;
}

Outcome<ExemptSum, ExemptError> ExemptDaysIn(const Exemptions& exempt, Date start, Date end) {
    ExemptSum s;
    const std::int64_t from = DaysOf(start);
    const std::int64_t to = DaysOf(end);  // not counted
    // Ranges as half-open intervals of days, sorted, so that overlaps count once.
    std::vector<std::pair<std::int64_t, std::int64_t>> spans;
    for (const DateRange& r : exempt.ranges) {
        const std::int64_t a = DaysOf(r.first);
        const std::int64_t b = DaysOf(r.last) + 1;
        // The last day is included, so a range of one day passes (b is a + 1); only a last day
        // before the first is refused.
        if (b <= a) {
            return ExemptError::RangeReversed;
        }
        spans.emplace_back(a, b);
    }
    std::sort(spans.begin(), spans.end());
    std::int64_t coveredTo = std::numeric_limits<std::int64_t>::min();
    for (const auto& [a0, b] : spans) {
        // Trims what earlier ranges already covered, which works only because the spans are sorted
        // by start. [10, 20) and [15, 25) count 10 + 5 days; a range wholly covered is skipped.
        const std::int64_t a = std::max(a0, coveredTo);
        if (b <= a) continue;
        coveredTo = b;
        // The difference is negative when the range misses the span, hence the floor of 0; the
        // rest of the trimmed range goes to outsideDays.
        const std::int64_t inside = std::max<std::int64_t>(0, std::min(b, to) - std::max(a, from));
        s.rangeDays += inside;
        s.outsideDays += (b - a) - inside;
    }
    if (const auto& avg = exempt.average) {
        if (avg->tenths < 0 || avg->tenths > kMaxAverageTenths) {
            return ExemptError::AverageTooLarge;
        }
        const std::int64_t a = DaysOf(avg->span.first);
        const std::int64_t b = DaysOf(avg->span.last) + 1;
        if (b <= a) {
            return ExemptError::RangeReversed;
        }
        // Compares the unclipped ranges, so an overlap outside [start, end) is refused too. Ranges
        // that merely touch, such as [1, 10) and [10, 20), are accepted.
        for (const auto& [ra, rb] : spans) {
            if (ra < b && a < rb) {
                return ExemptError::AverageOverlapsRange;
            }
        }
        const std::int64_t ca = std::max(a, from);
        const std::int64_t cb = std::min(b, to);
        if (ca < cb) {
            s.averageSpanDays = cb - ca;
            // Whole months from the first day counted (31 January + 1 month: the last
            // day of February), then the days left over.
            const Date first{sys_days{days{ca}}};
            while (DaysOf(AddMonths(first, s.wholeMonths + 1)) <= cb) ++s.wholeMonths;
            s.restDays = cb - DaysOf(AddMonths(first, s.wholeMonths));
            // Integer tenths, rounded down here and again below. 1 March to 14 May at 65 tenths: 2
            // months and 14 days, 130 + 910 / 30 = 160 tenths, so 16 days.
            s.averageTenths = s.wholeMonths * avg->tenths + s.restDays * avg->tenths / 30;
            s.averageDays = s.averageTenths / 10;
        }
    }
    s.total = s.rangeDays + s.averageDays;
    return s;
}

std::optional<Date> MajorityStart(Date birth, std::int32_t years, bool solar,
                                  const HijriCorrections& corrections) {
    if (!birth.ok()) return std::nullopt;
    if (solar) {
        const Date d = MajorityDay(birth, years, AgeReckoning::Solar);
        return d.ok() ? std::optional<Date>(d) : std::nullopt;
    }
    const HijriDate h = ToHijri(sys_days{birth}, corrections);
    // Checked before converting back, so that a year past the calendar's last never reaches
    // FromHijri.
    if (h.year == 0 || h.year + years > kLastHijriYear) return std::nullopt;
    return Date{FromHijri({h.year + years, h.month, h.day}, corrections)};
}

std::int32_t DefaultMajorityAge(MajorityBasis who) {
    switch (who) {
        case MajorityBasis::Girl:
            return 9;
        case MajorityBasis::Boy:
            return 12;
        case MajorityBasis::NoSigns:
            return 15;
        case MajorityBasis::OwnDate:
            break;
    }
    return 0;
}

FastProgress SummarizeFasts(const FastRecord& fasts, Date today) {
    FastProgress p;
    p.debt = fasts.debt;
    p.made = static_cast<std::int32_t>(fasts.made.size());
    const std::int64_t t = DaysOf(today);
    for (const Date& d : fasts.made) {
        const std::int64_t ago = t - DaysOf(d);
        // Today counts as day 0, so the windows hold exactly 365 and 30 days. Fasts dated after
        // today stay in made but set no pace.
        if (ago < 0 || ago >= 365) continue;
        ++p.last365;
        if (ago < 30) ++p.last30;
    }
    // Without a debt the counts are still filled in, while remaining stays 0 and both finish dates
    // stay empty.
    if (!p.debt) return p;
    p.remaining = std::int64_t{*p.debt} - p.made;
    const std::int64_t daysLeft = DaysOf(kLastEstimate) - t;
    auto finish = [&](std::int32_t per, std::int64_t period) -> std::optional<Date> {
        // Also keeps the division below from a zero pace. A remaining below 0, with more made than
        // owed, gives no date.
        if (p.remaining <= 0 || per <= 0) return std::nullopt;
        // Rounds up to whole days: 10 remaining at 4 per 30 days is (300 + 3) / 4 = 75 days.
        const std::int64_t need = (p.remaining * period + per - 1) / per;
        if (need > daysLeft) return std::nullopt;
        return Date{sys_days{days{t + need}}};
    };
    p.finish30 = finish(p.last30, 30);
    p.finish365 = finish(p.last365, 365);
    return p;
}

std::array<std::int32_t, 24> FastsPerMonth(const FastRecord& fasts, Date today) {
    std::array<std::int32_t, 24> out{};
    const auto monthIndex = [](Date d) {
        // Numbers months in one run across years, so January 2025 (24301) is one after December
        // 2024 (24300).
        return static_cast<int>(d.year()) * 12 + static_cast<int>(static_cast<unsigned>(d.month()));
    };
    const int last = monthIndex(today);
    for (const Date& d : fasts.made) {
        const int back = last - monthIndex(d);
        // Today's month goes to index 23 and the one 23 months back to index 0; later and older
        // months are dropped.
        if (back >= 0 && back < 24) ++out[static_cast<std::size_t>(23 - back)];
    }
    return out;
}

}  // namespace telvaro
