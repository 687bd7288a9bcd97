// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The kaza debt: how many prayers are owed, how many of them remain, and at what pace
// they are being made up. Plain arithmetic over the book's records; nothing here keeps
// state of its own.
#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <span>

#include "book/gunluk_kayit.h"
#include "book/program_values.h"
#include "book/vakit.h"
#include "frame/outcome.h"

namespace telvaro {

enum class AgeReckoning { Lunar, Solar };

// The day someone born on `birth` turns `years` old. Solar: the same calendar day (29 February
// in a common year: 1 March). Lunar (hicrî): birth + floor(years * 354.36707) days.
std::chrono::year_month_day MajorityDay(std::chrono::year_month_day birth, int years,
                                        AgeReckoning reckoning);

// Why a span gives no owed days (None: it does).
enum class DebtError { None, EndBeforeStart, TooManyLeftOut, TooLarge };

// The days owed for each prayer: from `start` up to, not including, `end`, less `leftOut`.
// A negative `leftOut` is no number of days to leave out and is refused as TooManyLeftOut.
// A date that is no calendar day (30 February, month 13) lies outside what can be
// reckoned and gives TooLarge, as does a result above the owed counts' limit (2^31-1).
Outcome<std::int32_t, DebtError> DebtDaysBetween(std::chrono::year_month_day start,
                                                 std::chrono::year_month_day end,
                                                 std::int64_t leftOut);

struct Progress {
    std::optional<SixCounts> debt;  // as the book holds them
    // Marks of all records + initial values, counted without the 32-bit wrap of the
    // "Toplam" figures: a large initial value is made up, never a negative count.
    std::array<std::int64_t, kSlotCount> done{};
    std::array<std::int64_t, kSlotCount> remaining{};  // owed - done (<= 0: done); 0 without owed
    SixCounts last30{}, last365{};  // marks on days in [today-29, today] / [today-364, today]
    // today + ceil(remaining*N/lastN) days; empty when no owed, remaining <= 0, no pace, or
    // a day too far off to be a date at all.
    std::array<std::optional<std::chrono::year_month_day>, kSlotCount> finish30, finish365;
    // A pace there is, but the finish it gives lies past any calendar date: "too far",
    // not "no marks".
    std::array<bool, kSlotCount> beyond30{}, beyond365{};
    std::array<SixCounts, 24> monthly{};  // marks per calendar month, oldest first; the last is
                                          // today's month
};

// One pass over the records. Every record counts in `done`, as in the total column. The
// day windows take only records whose date is a calendar day; the months take records by
// their month and year alone, as the month column does.
Progress SummarizeProgress(std::span<const GunlukKayit> records, const SixCounts& initial,
                           const std::optional<SixCounts>& debt, std::chrono::year_month_day today);

// The marks of each day of one month, for the calendar: index day-1, a bitmask of the six
// slots (bit v for Vakit v), 0 for a day without a record or without marks (first record of
// a date wins, as KaydiSec).
std::array<std::uint8_t, 31> MonthMarks(std::span<const GunlukKayit> records, int year, int month);

}  // namespace telvaro
