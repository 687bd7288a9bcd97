// SPDX-License-Identifier: GPL-3.0-or-later
#include "book/ledger_sections.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "frame/calendar.h"
#include "frame/little_endian.h"

namespace telvaro {

namespace {

// Turns the named sections of a ledger block into typed records and back. Splitting walks the
// sections by name and length, parses the three known names through a checking reader, and sets
// sections of other names aside byte for byte. Joining writes the known records first and then
// appends those bytes, so unknown sections survive a load and save. The made fasts stay in
// strictly ascending date order: parsing demands it, the searches and the merge rely on it, and
// marking a day keeps it.
constexpr unsigned char kFastName[4] = {'F', 'A', 'S', 'T'};
constexpr unsigned char kExemName[4] = {'E', 'X', 'E', 'M'};
constexpr unsigned char kCalcName[4] = {'C', 'A', 'L', 'C'};
// The largest signed 32-bit value, so a number held to it stays non-negative when cast to int32.
constexpr std::uint32_t kMaxCount = 0x7FFFFFFFu;

// Reads one section's numbers in order; any read past its end, or a number against its
// rule, marks the whole section bad.
class Reader {
public:
    explicit Reader(std::span<const unsigned char> s) : m_s(s) {}
    std::uint32_t U32() {
        // The position never passes the end, so this subtraction cannot wrap. A short read returns
        // 0 and leaves the position alone; the bad flag sticks, which lets parsers read on and
        // test once at the end.
        if (m_s.size() - m_at < 4) {
            m_bad = true;
            return 0;
        }
        const std::uint32_t v = GetU32(m_s.data() + m_at);
        m_at += 4;
        return v;
    }
    std::uint32_t Upto(std::uint32_t most) {
        const std::uint32_t v = U32();
        if (v > most) m_bad = true;
        return v;
    }
    Date Day() {
        const std::optional<Date> d = UnpackDate(U32());
        if (!d) m_bad = true;
        // The empty date only fills the gap: the section is already marked bad, so its record is
        // dropped.
        return d.value_or(Date{});
    }
    // A count of entries of `each` bytes that the rest of the section holds exactly.
    std::size_t Count(std::size_t each, std::size_t after, std::size_t most) {
        const std::uint32_t n = U32();
        // The bytes left must be exactly n entries plus the `after` bytes that follow them. With
        // 8-byte ranges and a 16-byte tail, n = 2 needs 32 bytes left. A bad count comes back as
        // 0, so the caller's loop doesn't run.
        if (m_bad || n > most || (m_s.size() - m_at) != n * each + after) m_bad = true;
        return m_bad ? 0 : n;
    }
    // Leftover bytes fail a section just as a short read does.
    bool Good() const { return !m_bad && m_at == m_s.size(); }
    void Fail() { m_bad = true; }

private:
    std::span<const unsigned char> m_s;
    std::size_t m_at = 0;
    bool m_bad = false;
};

bool Before(const Date& a, const Date& b) {
    return std::chrono::sys_days{a} < std::chrono::sys_days{b};
}

std::optional<FastRecord> ReadFast(std::span<const unsigned char> s) {
    Reader r(s);
    FastRecord f;
    const std::uint32_t flags = r.Upto(1);
    const std::uint32_t debt = r.Upto(kMaxCount);
    // The flag tells a known debt of 0 from no debt recorded; without the flag the number must be
    // 0.
    if (flags & 1) {
        f.debt = static_cast<std::int32_t>(debt);
    } else if (debt != 0) {
        r.Fail();
    }
    const std::size_t n = r.Count(4, 0, kMaxMadeFasts);
    for (std::size_t i = 0; i < n; ++i) {
        const Date d = r.Day();
        // Strictly ascending, so a repeated day also fails the section.
        if (!f.made.empty() && std::chrono::sys_days{d} <= std::chrono::sys_days{f.made.back()})
            r.Fail();
        f.made.push_back(d);
    }
    if (!r.Good()) return std::nullopt;
    return f;
}

DateRange ReadRange(Reader& r) {
    // Braces evaluate left to right, so the first date is read before the last; parentheses would
    // not promise that order.
    DateRange range{r.Day(), r.Day()};
    if (std::chrono::sys_days{range.last} < std::chrono::sys_days{range.first}) r.Fail();
    return range;
}

std::optional<Exemptions> ReadExem(std::span<const unsigned char> s) {
    Reader r(s);
    Exemptions e;
    // The 16 bytes after the ranges are the flag and three numbers, present even when there is no
    // average.
    const std::size_t n = r.Count(8, 16, kMaxExemptRanges);
    for (std::size_t i = 0; i < n; ++i) e.ranges.push_back(ReadRange(r));
    const std::uint32_t flags = r.Upto(1);
    if (flags & 1) {
        ExemptAverage a;
        a.span = ReadRange(r);
        a.tenths = static_cast<std::int32_t>(r.Upto(kMaxAverageTenths));
        // Without an average its three numbers must all be 0. A nonzero one ends the test early,
        // which does no harm as the section fails anyway.
        e.average = a;
    } else if (r.U32() != 0 || r.U32() != 0 || r.U32() != 0) {
        r.Fail();
    }
    if (!r.Good()) return std::nullopt;
    return e;
}

std::optional<CalculatorInputs> ReadCalc(std::span<const unsigned char> s) {
    Reader r(s);
    CalculatorInputs c;
    c.start = r.Day();
    c.end = r.Day();
    c.fastsEnd = r.Day();
    // Birth is the one date here that may be missing, stored as 0; any other value must be a real
    // date.
    if (const std::uint32_t birth = r.U32(); birth != 0) {
        c.birth = UnpackDate(birth);
        if (!c.birth) r.Fail();
    }
    c.who = static_cast<MajorityBasis>(r.Upto(3));
    c.age = static_cast<std::int32_t>(r.Upto(99));
    if (c.age < 1) r.Fail();
    c.solar = r.Upto(1) == 1;
    c.leftOut = static_cast<std::int32_t>(r.Upto(kMaxCount));
    const std::size_t n = r.Count(12, 0, kMaxRamadanEntries);
    for (std::size_t i = 0; i < n; ++i) {
        RamadanEntry e;
        e.hijriYear = static_cast<std::int32_t>(r.Upto(9999));
        e.length = static_cast<std::int32_t>(r.Upto(30));
        e.fasted = static_cast<std::int32_t>(r.Upto(30));
        // A length of 0 is accepted besides the two real month lengths, 29 and 30.
        const bool lengthKnown = e.length == 0 || e.length == 29 || e.length == 30;
        if (e.hijriYear < 1 || !lengthKnown) r.Fail();
        // Years must rise from entry to entry, so no Hijri year appears twice.
        if (!c.ramadans.empty() && c.ramadans.back().hijriYear >= e.hijriYear) r.Fail();
        c.ramadans.push_back(e);
    }
    if (!r.Good()) return std::nullopt;
    return c;
}

void PutSection(std::vector<unsigned char>& out, const unsigned char (&name)[4],
                const std::vector<unsigned char>& body) {
    out.insert(out.end(), std::begin(name), std::end(name));
    // The length counts the body alone; SplitLedger adds the 8 header bytes itself when it steps
    // on.
    PutU32(out, static_cast<std::uint32_t>(body.size()));
    out.insert(out.end(), body.begin(), body.end());
}

void PutRange(std::vector<unsigned char>& b, const DateRange& r) {
    PutU32(b, PackDate(r.first));
    PutU32(b, PackDate(r.last));
}

}  // namespace

// Decimal digits as year, month, day: 15 March 2024 gives 2024 * 10000 + 3 * 100 + 15 = 20240315.
std::uint32_t PackDate(const Date& d) {
    return static_cast<std::uint32_t>(int{d.year()}) * 10000 +
           static_cast<unsigned>(d.month()) * 100 + static_cast<unsigned>(d.day());
}

std::optional<Date> UnpackDate(std::uint32_t packed) {
    const int y = static_cast<int>(packed / 10000);
    // Checked on the plain numbers, before the narrower chrono types are built from them.
    if (!IsCalendarDay(y, packed / 100 % 100, packed % 100)) return std::nullopt;
    return Date{std::chrono::year{y}, std::chrono::month{packed / 100 % 100},
                std::chrono::day{packed % 100}};
}

LedgerSplit SplitLedger(std::span<const unsigned char> sections) {
    LedgerSplit out;
    bool seenFast = false, seenExem = false, seenCalc = false;
    std::size_t at = 0;
    // The block's reader has already checked that the sections fill it exactly.
    while (sections.size() - at >= 8) {
        const unsigned char* head = sections.data() + at;
        const std::size_t n = GetU32(head + 4);
        // At least 8 bytes remain here, so the subtraction cannot wrap, and a length running past
        // the block ends the walk.
        if (n > sections.size() - at - 8) break;
        const std::span<const unsigned char> body(head + 8, n);
        auto take = [&](auto& slot, bool& seen, auto parsed) {
            // A second section of one name is damage too: which one holds is not ours to
            // guess.
            if (!parsed || seen) {
                // A damaged section leaves its slot empty and is not copied to `rest`; the flag
                // alone reports it. As `seen` stays set, a third copy cannot fill the slot again.
                out.damaged = true;
                slot.reset();
            } else {
                slot = std::move(parsed);
            }
            seen = true;
        };
        if (std::memcmp(head, kFastName, 4) == 0) {
            take(out.ledger.fasts, seenFast, ReadFast(body));
        } else if (std::memcmp(head, kExemName, 4) == 0) {
            take(out.ledger.exempt, seenExem, ReadExem(body));
        } else if (std::memcmp(head, kCalcName, 4) == 0) {
            take(out.ledger.calc, seenCalc, ReadCalc(body));
        } else {
            // Copied with its header, so JoinLedger can append it unchanged.
            out.rest.insert(out.rest.end(), head, head + 8 + n);
        }
        at += 8 + n;
    }
    return out;
}

std::vector<unsigned char> JoinLedger(const Ledger& ledger, std::span<const unsigned char> rest) {
    std::vector<unsigned char> out;
    // A debt of 0 still counts as content, since the optional is set; a record with neither debt
    // nor days writes no section.
    if (const auto& f = ledger.fasts; f && (f->debt || !f->made.empty())) {
        PutSection(out, kFastName, FastSectionPayload(*f));
    }
    if (const auto& e = ledger.exempt; e && (!e->ranges.empty() || e->average)) {
        std::vector<unsigned char> b;
        PutU32(b, static_cast<std::uint32_t>(e->ranges.size()));
        for (const DateRange& r : e->ranges) PutRange(b, r);
        PutU32(b, e->average ? 1 : 0);
        if (e->average) {
            PutRange(b, e->average->span);
            PutU32(b, static_cast<std::uint32_t>(e->average->tenths));
        } else {
            // Keeps the tail at the fixed 16 bytes ReadExem expects.
            for (int i = 0; i < 3; ++i) PutU32(b, 0);
        }
        PutSection(out, kExemName, b);
    }
    if (const auto& c = ledger.calc) {
        std::vector<unsigned char> b;
        PutU32(b, PackDate(c->start));
        PutU32(b, PackDate(c->end));
        PutU32(b, PackDate(c->fastsEnd));
        PutU32(b, c->birth ? PackDate(*c->birth) : 0);
        PutU32(b, static_cast<std::uint32_t>(c->who));
        PutU32(b, static_cast<std::uint32_t>(c->age));
        PutU32(b, c->solar ? 1 : 0);
        PutU32(b, static_cast<std::uint32_t>(c->leftOut));
        PutU32(b, static_cast<std::uint32_t>(c->ramadans.size()));
        for (const RamadanEntry& e : c->ramadans) {
            PutU32(b, static_cast<std::uint32_t>(e.hijriYear));
            PutU32(b, static_cast<std::uint32_t>(e.length));
            PutU32(b, static_cast<std::uint32_t>(e.fasted));
        }
        PutSection(out, kCalcName, b);
    }
    out.insert(out.end(), rest.begin(), rest.end());
    return out;
}

std::optional<FastRecord> ReadFastSection(std::span<const unsigned char> payload) {
    return ReadFast(payload);
}

// The body without name or length, in the layout ReadFastSection takes. A debt of 5 and one day
// make 16 bytes: 1, 5, 1 and the packed day.
std::vector<unsigned char> FastSectionPayload(const FastRecord& f) {
    std::vector<unsigned char> b;
    PutU32(b, f.debt ? 1 : 0);
    PutU32(b, static_cast<std::uint32_t>(f.debt.value_or(0)));
    PutU32(b, static_cast<std::uint32_t>(f.made.size()));
    for (const Date& d : f.made) PutU32(b, PackDate(d));
    return b;
}

// A three-way merge of ascending lists. With base {1, 2}, ours {1, 3} and theirs {1, 2, 4}, day 2
// goes because ours cleared it, and {1, 3, 4} remains. Without a base a cleared day can't be told
// from an added one, so the union is kept.
std::vector<Date> MergeFastDays(const std::vector<Date>* base, const std::vector<Date>& ours,
                                const std::vector<Date>& theirs) {
    std::vector<Date> all;
    std::set_union(ours.begin(), ours.end(), theirs.begin(), theirs.end(), std::back_inserter(all),
                   Before);
    if (!base) return all;
    auto has = [](const std::vector<Date>& days, const Date& d) {
        return std::binary_search(days.begin(), days.end(), d, Before);
    };
    std::vector<Date> out;
    for (const Date& d : all) {
        const bool o = has(ours, d), t = has(theirs, d);
        // Both have it, or one added it; a day of the base that one side cleared goes.
        if ((o && t) || !has(*base, d)) out.push_back(d);
    }
    return out;
}

bool IsFastMade(const FastRecord& fasts, const Date& day) {
    return std::binary_search(fasts.made.begin(), fasts.made.end(), day,
                              [](const Date& a, const Date& b) {
                                  return std::chrono::sys_days{a} < std::chrono::sys_days{b};
                              });
}

FastMarkResult SetFastMade(FastRecord& fasts, const Date& day, bool made) {
    // The day must also survive packing, as one unreadable date would make ReadFast reject the
    // whole section.
    if (!day.ok() || !UnpackDate(PackDate(day))) return FastMarkResult::BadDate;
    auto less = [](const Date& a, const Date& b) {
        return std::chrono::sys_days{a} < std::chrono::sys_days{b};
    };
    const auto it = std::lower_bound(fasts.made.begin(), fasts.made.end(), day, less);
    const bool there = it != fasts.made.end() && *it == day;
    // Tested before the limit, so marking a day already in a full record gives Unchanged, not
    // Full.
    if (there == made) return FastMarkResult::Unchanged;
    if (!made) {
        fasts.made.erase(it);
        return FastMarkResult::Changed;
    }
    if (fasts.made.size() >= kMaxMadeFasts) return FastMarkResult::Full;
    // The lower bound is the first later day, so inserting there keeps the order.
    fasts.made.insert(it, day);
    return FastMarkResult::Changed;
}

}  // namespace telvaro
