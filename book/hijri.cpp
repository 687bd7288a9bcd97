// SPDX-License-Identifier: GPL-3.0-or-later
#include "book/hijri.h"

#include <algorithm>
#include <iterator>

#include "frame/calendar.h"

namespace telvaro {

using namespace std::chrono;

namespace {

// 1 Muharrem 1 as days since 1970-01-01: Julian day 1948440 less the Julian day 2440588
// of 1970-01-01.
constexpr std::int64_t kEpoch = 1948440 - 2440588;
constexpr std::int64_t kCycleDays = 10631;  // 30 years: 19 of 354 days and 11 of 355

// Days from the epoch to the first day of a year: 354 a year plus the leap days of the
// years before it.
std::int64_t YearStart(std::int64_t year) { return (year - 1) * 354 + FloorDiv(3 + 11 * year, 30); }

// Days from the start of a year to the first day of a month: 30 and 29 in turn.
std::int64_t MonthOffset(std::int64_t month) { return 29 * (month - 1) + month / 2; }

std::int64_t TabularStart(std::int64_t year, std::int64_t month) {
    return kEpoch + YearStart(year) + MonthOffset(month);
}

std::int64_t CorrectedStart(std::int32_t year, std::int32_t month, const HijriCorrections& c) {
    return TabularStart(year, month) + c.Of(year, month);
}

std::pair<std::int32_t, std::int32_t> Next(std::int32_t year, std::int32_t month) {
    return month == 12 ? std::pair{year + 1, 1} : std::pair{year, month + 1};
}

std::pair<std::int32_t, std::int32_t> Previous(std::int32_t year, std::int32_t month) {
    return month == 1 ? std::pair{year - 1, 12} : std::pair{year, month - 1};
}

}  // namespace

std::int32_t HijriCorrections::Of(std::int32_t year, std::int32_t month) const {
    const auto it = startShift.find({year, month});
    if (it == startShift.end()) return 0;
    return std::clamp(it->second, -kMaxHijriCorrection, kMaxHijriCorrection);
}

bool IsHijriLeapYear(std::int32_t year) {
    return ((14 + 11 * static_cast<std::int64_t>(year)) % 30 + 30) % 30 < 11;
}

std::int32_t TabularMonthLength(std::int32_t year, std::int32_t month) {
    if (month % 2 == 1) return 30;
    return month == 12 && IsHijriLeapYear(year) ? 30 : 29;
}

HijriCorrections WithMonthShift(const HijriCorrections& corrections, std::int32_t year,
                                std::int32_t month, std::int32_t shift) {
    HijriCorrections out = corrections;
    auto set = [&out](std::pair<std::int32_t, std::int32_t> ym, std::int32_t s) {
        if (s == 0) {
            out.startShift.erase(ym);
        } else {
            out.startShift[ym] = s;
        }
    };
    // Every kept shift within its bounds first, so that the steps below compare like with like.
    for (auto it = out.startShift.begin(); it != out.startShift.end();) {
        it->second = std::clamp(it->second, -kMaxHijriCorrection, kMaxHijriCorrection);
        it = it->second == 0 ? out.startShift.erase(it) : std::next(it);
    }
    set({year, month}, std::clamp(shift, -kMaxHijriCorrection, kMaxHijriCorrection));
    // Backwards: the month before is L + s(after) - s(before) days long, L its tabular
    // length; its shift moves to the nearest value that gives 29 or 30. The range always
    // holds s(after) itself, so no shift leaves the bounds; the walk stops at the first
    // month that needs no change.
    for (std::pair<std::int32_t, std::int32_t> after{year, month};;) {
        const auto before = Previous(after.first, after.second);
        if (before.first < kFirstHijriYear) break;
        const std::int32_t l = TabularMonthLength(before.first, before.second);
        const std::int32_t s = out.Of(after.first, after.second);
        const std::int32_t wanted =
            std::clamp(out.Of(before.first, before.second), l + s - 30, l + s - 29);
        if (wanted == out.Of(before.first, before.second)) break;
        set(before, wanted);
        after = before;
    }
    // Forwards in the same way: a month is L + s(next) - s(its own) days long.
    for (std::pair<std::int32_t, std::int32_t> at{year, month};;) {
        const auto next = Next(at.first, at.second);
        if (next.first > kLastHijriYear) break;
        const std::int32_t l = TabularMonthLength(at.first, at.second);
        const std::int32_t s = out.Of(at.first, at.second);
        const std::int32_t wanted =
            std::clamp(out.Of(next.first, next.second), s + 29 - l, s + 30 - l);
        if (wanted == out.Of(next.first, next.second)) break;
        set(next, wanted);
        at = next;
    }
    return out;
}

sys_days HijriMonthStart(std::int32_t year, std::int32_t month,
                         const HijriCorrections& corrections) {
    return sys_days{days{CorrectedStart(year, month, corrections)}};
}

std::int32_t HijriMonthLength(std::int32_t year, std::int32_t month,
                              const HijriCorrections& corrections) {
    const auto [ny, nm] = Next(year, month);
    return static_cast<std::int32_t>(CorrectedStart(ny, nm, corrections) -
                                     CorrectedStart(year, month, corrections));
}

HijriDate ToHijri(sys_days day, const HijriCorrections& corrections) {
    const std::int64_t d = day.time_since_epoch().count();
    const std::int64_t sinceEpoch = d - kEpoch;
    if (sinceEpoch < 0) return {};
    // The tabular year and month, then the month whose corrected start comes last on or
    // before the day: a correction moves a start by at most two days.
    std::int64_t year = FloorDiv(30 * sinceEpoch + 10646, kCycleDays);
    while (kEpoch + YearStart(year) > d) --year;
    while (kEpoch + YearStart(year + 1) <= d) ++year;
    std::int64_t month = 12;
    while (month > 1 && TabularStart(year, month) > d) --month;
    auto y = static_cast<std::int32_t>(year);
    auto m = static_cast<std::int32_t>(month);
    if (CorrectedStart(y, m, corrections) > d) {
        std::tie(y, m) = Previous(y, m);
    } else if (const auto [ny, nm] = Next(y, m); CorrectedStart(ny, nm, corrections) <= d) {
        y = ny;
        m = nm;
    }
    if (y < kFirstHijriYear || y > kLastHijriYear) return {};
    return {y, m, static_cast<std::int32_t>(d - CorrectedStart(y, m, corrections) + 1)};
}

sys_days FromHijri(const HijriDate& date, const HijriCorrections& corrections) {
    return sys_days{days{CorrectedStart(date.year, date.month, corrections) + date.day - 1}};
}

}  // namespace telvaro
