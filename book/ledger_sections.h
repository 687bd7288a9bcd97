// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The rest of the ledger beside the owed prayers, as sections of the block after the
// last record body (book/trailing_block.h): the make-up fasts, the days on which prayer
// is not owed, and what the debt calculator was given. A program that does not know a
// section keeps it as it stands.
//
// All numbers are 32-bit little-endian; a date is year*10000 + month*100 + day of a real
// calendar day between 1 January 1 and 31 December 9999.
//
//   "FAST"  u32 flags (bit 0: an owed count follows the user entered), u32 owed
//           (0..2^31-1; 0 when bit 0 is clear), u32 N, N dates of fasts made up, in
//           increasing order. Length 12 + 4N.
//   "EXEM"  u32 N, N ranges (u32 first day, u32 last day, both counted, first <= last);
//           u32 flags (bit 0: an average follows), u32 first day, u32 last day (first <=
//           last), u32 days a month in tenths (0..kMaxAverageTenths); zero when bit 0 is
//           clear. Length 4 + 8N + 16.
//   "CALC"  u32 start, u32 end, u32 fasts' end, u32 birth (0: none), u32 who (0: no
//           sign seen, 1: girl, 2: boy, 3: a date of majority of the user's own), u32 age in
//           years (1..99), u32 reckoning (0: lunar, 1: solar), u32 days left out
//           (0..2^31-1), u32 N, N Ramadans (u32 Hijri year, u32 length: 0 as the
//           calendar gives it, or 29 or 30; u32 days fasted in it, 0..30). Length 36 + 12N.
//
// A section that breaks any of these rules is damage: it is left out of the book, which
// says so (as for a damaged block), and is gone at the next save.
#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace telvaro {

using Date = std::chrono::year_month_day;

inline constexpr std::int32_t kMaxAverageTenths = 290;  // under a month: 29.0 days
// The most fasts the book keeps as made up: some 27 years of every day, far beyond any
// debt, and well inside the block's room.
inline constexpr std::size_t kMaxMadeFasts = 10000;
inline constexpr std::size_t kMaxExemptRanges = 500;
inline constexpr std::size_t kMaxRamadanEntries = 200;

struct FastRecord {
    std::optional<std::int32_t> debt;
    std::vector<Date> made;  // strictly increasing
    friend bool operator==(const FastRecord&, const FastRecord&) = default;
};

struct DateRange {
    Date first;
    Date last;  // counted
    friend bool operator==(const DateRange&, const DateRange&) = default;
};

struct ExemptAverage {
    DateRange span;
    std::int32_t tenths = 0;  // days a month, in tenths of a day
    friend bool operator==(const ExemptAverage&, const ExemptAverage&) = default;
};

struct Exemptions {
    std::vector<DateRange> ranges;
    std::optional<ExemptAverage> average;
    friend bool operator==(const Exemptions&, const Exemptions&) = default;
};

// Whose majority: a girl's or a boy's with its earliest age, anyone's when no sign was
// seen (the age alone), or a date of the user's own.
enum class MajorityBasis : std::uint32_t { NoSigns = 0, Girl = 1, Boy = 2, OwnDate = 3 };

struct RamadanEntry {
    std::int32_t hijriYear = 0;
    std::int32_t length = 0;  // 0: as the calendar gives it
    std::int32_t fasted = 0;
    friend bool operator==(const RamadanEntry&, const RamadanEntry&) = default;
};

struct CalculatorInputs {
    Date start;
    Date end;
    Date fastsEnd;
    std::optional<Date> birth;
    MajorityBasis who = MajorityBasis::Boy;
    std::int32_t age = 12;
    bool solar = false;
    std::int32_t leftOut = 0;
    std::vector<RamadanEntry> ramadans;  // only those the user changed
    friend bool operator==(const CalculatorInputs&, const CalculatorInputs&) = default;
};

struct Ledger {
    std::optional<FastRecord> fasts;
    std::optional<Exemptions> exempt;
    std::optional<CalculatorInputs> calc;
    friend bool operator==(const Ledger&, const Ledger&) = default;
};

struct LedgerSplit {
    Ledger ledger;
    std::vector<unsigned char> rest;  // the other sections, as they came
    bool damaged = false;             // a section of ours broke its rules and was left out
};

// Takes this ledger's sections out of a block's unknown sections.
LedgerSplit SplitLedger(std::span<const unsigned char> sections);
// The ledger's sections (FAST, EXEM, CALC, those it has) followed by the rest: nothing
// but the rest when the ledger is empty.
std::vector<unsigned char> JoinLedger(const Ledger& ledger, std::span<const unsigned char> rest);

// A FAST section's payload (without its name and length) and back; nullopt for one that
// breaks its rules.
std::optional<FastRecord> ReadFastSection(std::span<const unsigned char> payload);
std::vector<unsigned char> FastSectionPayload(const FastRecord& fasts);

// The days of fasts made up in two copies of a book, given those of the copy both came
// from (`base`; none when it is not known). A day one side added is kept and a day one
// side cleared goes, as for the prayers' marks; without a base every day either copy has
// is kept. In increasing order.
std::vector<Date> MergeFastDays(const std::vector<Date>* base, const std::vector<Date>& ours,
                                const std::vector<Date>& theirs);

// A date as the sections hold it, and back; nullopt for a number that names no day.
std::uint32_t PackDate(const Date& d);
std::optional<Date> UnpackDate(std::uint32_t packed);

enum class FastMarkResult { Changed, Unchanged, Full, BadDate };

// Sets (or clears) a made-up fast on a day, keeping the days in order.
FastMarkResult SetFastMade(FastRecord& fasts, const Date& day, bool made);
bool IsFastMade(const FastRecord& fasts, const Date& day);

}  // namespace telvaro
