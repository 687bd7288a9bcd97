// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Hijri date of a day, by the tabular Islamic civil calendar: years of 354 or 355
// days in a 30-year cycle (leap years 2, 5, 7, 10, 13, 16, 18, 21, 24, 26 and 29), odd
// months of 30 days and even ones of 29 (Zilhicce 30 in a leap year), day 1 of Muharrem
// of year 1 on 16 July 622 of the Julian calendar. The months begun by a sighting of the
// new moon can start a day earlier or later: a correction is kept per month, never as
// one offset for all dates, so correcting this year's Ramadan leaves old dates alone.
#include <chrono>
#include <cstdint>
#include <map>
#include <utility>

namespace telvaro {

struct HijriDate {
    std::int32_t year = 0;
    std::int32_t month = 0;  // 1 Muharrem .. 12 Zilhicce
    std::int32_t day = 0;    // 1 .. 30
    friend bool operator==(const HijriDate&, const HijriDate&) = default;
};

inline constexpr std::int32_t kRamadan = 9;
// A month begun by a sighting starts at most this many days from the tabular day.
inline constexpr std::int32_t kMaxHijriCorrection = 2;

// Per month (Hijri year and month), how many days the first day of the month lies after
// (positive) or before (negative) the tabular one; months not named start as tabulated.
struct HijriCorrections {
    std::map<std::pair<std::int32_t, std::int32_t>, std::int32_t> startShift;
    // The shift of one month, within +-kMaxHijriCorrection.
    std::int32_t Of(std::int32_t year, std::int32_t month) const;
};

// The first Hijri year the arithmetic takes; days before it have no Hijri date here.
inline constexpr std::int32_t kFirstHijriYear = 1;
inline constexpr std::int32_t kLastHijriYear = 9999;

bool IsHijriLeapYear(std::int32_t year);
// The tabular length of a month: 29 or 30.
std::int32_t TabularMonthLength(std::int32_t year, std::int32_t month);

// The corrections with one month's start moved by `shift` days (held to
// +-kMaxHijriCorrection), and the months before and after it moved as little as keeps
// every month 29 or 30 days long: a month begun a day early by a sighting takes that day
// from the month before, never leaving it 28 days or the month itself 31. Months whose
// shift comes to 0 are left out.
HijriCorrections WithMonthShift(const HijriCorrections& corrections, std::int32_t year,
                                std::int32_t month, std::int32_t shift);

// The first day of a Hijri month with its correction.
std::chrono::sys_days HijriMonthStart(std::int32_t year, std::int32_t month,
                                      const HijriCorrections& corrections = {});
// The days of a Hijri month with the corrections of it and of the month after.
std::int32_t HijriMonthLength(std::int32_t year, std::int32_t month,
                              const HijriCorrections& corrections = {});

// The Hijri date of a day; year 0 for a day before the first Hijri year or after the last.
HijriDate ToHijri(std::chrono::sys_days day, const HijriCorrections& corrections = {});
// The day of a Hijri date; day 30 of a 29-day month is the first day of the next month.
std::chrono::sys_days FromHijri(const HijriDate& date, const HijriCorrections& corrections = {});

}  // namespace telvaro
