// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The arithmetic of the whole debt beside the prayers' days: the Ramadans between two
// dates and the fasts owed from them, the days on which prayer is not owed, the day of
// majority, and how far the make-up fasts have come. Each result carries the parts it
// was made of, so that the dialog can show a sum the user can redo by hand.
#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "book/hijri.h"
#include "book/ledger_sections.h"
#include "frame/outcome.h"

namespace telvaro {

// One Ramadan that meets the span [start, end).
struct RamadanInSpan {
    std::int32_t hijriYear = 0;
    Date first;                       // its first day, with the month's correction
    std::int32_t calendarLength = 0;  // as the calendar (and its corrections) gives it
    std::int32_t length = 0;          // as the user set it, or the calendar's
    std::int32_t inSpan = 0;          // of its days, those in the span
    std::int32_t fasted = 0;          // as the user gave it, never above inSpan
    std::int32_t debt = 0;            // inSpan - fasted
};

struct RamadanSum {
    std::vector<RamadanInSpan> ramadans;
    std::int64_t debt = 0;
    bool endBeforeStart = false;
};

// Every Ramadan with a day in [start, end): the end day is not counted, as for the
// prayers. `entries` holds the user's lengths and fasted days, by Hijri year.
RamadanSum RamadansBetween(Date start, Date end, std::span<const RamadanEntry> entries,
                           const HijriCorrections& corrections = {});

// Why exemptions give no sum (None: they do).
enum class ExemptError { None, RangeReversed, AverageTooLarge, AverageOverlapsRange };

struct ExemptSum {
    std::int64_t rangeDays = 0;        // days of the ranges inside the span, each day once
    std::int64_t outsideDays = 0;      // days of the ranges outside the span, not counted
    std::int64_t averageSpanDays = 0;  // days of the average's span inside the span
    std::int64_t wholeMonths = 0;      // whole months of that, counted from its first day
    std::int64_t restDays = 0;         // the days after the last whole month
    std::int64_t averageTenths = 0;    // wholeMonths*tenths + restDays*tenths/30 (rounded down)
    std::int64_t averageDays = 0;      // averageTenths / 10, rounded down
    std::int64_t total = 0;            // rangeDays + averageDays
};

// The days of [start, end) on which prayer is not owed: the ranges (overlaps once) and
// the average a month over its span, both clipped to the span. A range that overlaps the
// average's span is refused rather than counted twice or guessed away.
Outcome<ExemptSum, ExemptError> ExemptDaysIn(const Exemptions& exempt, Date start, Date end);

// The day someone born on `birth` is `years` old. Lunar: the same Hijri day `years` Hijri
// years on (day 30 of a month of 29: the first of the next); solar: the same calendar
// day (29 February in a common year: 1 March). Empty when beyond the calendar.
std::optional<Date> MajorityStart(Date birth, std::int32_t years, bool solar,
                                  const HijriCorrections& corrections = {});

// The common practice the dialog names, in lunar years: 9 for a girl and 12 for a boy at
// the earliest, when signs were seen; 15 for anyone when none was. 0 for a date of the
// user's own.
std::int32_t DefaultMajorityAge(MajorityBasis who);

struct FastProgress {
    std::optional<std::int32_t> debt;
    std::int32_t made = 0;
    std::int64_t remaining = 0;  // owed - made; 0 without owed
    std::int32_t last30 = 0, last365 = 0;
    std::optional<Date> finish30, finish365;
};

FastProgress SummarizeFasts(const FastRecord& fasts, Date today);

// The fasts made up in each of the 24 calendar months that end with today's month,
// oldest first (as the prayers' monthly counts).
std::array<std::int32_t, 24> FastsPerMonth(const FastRecord& fasts, Date today);

}  // namespace telvaro
