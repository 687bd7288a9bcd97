// SPDX-License-Identifier: GPL-3.0-or-later
#include "book/book_merge.h"

#include <algorithm>
#include <compare>
#include <cstring>
#include <optional>
#include <utility>

#include "book/ledger_sections.h"
#include "book/telvaro_doc.h"

namespace telvaro {

namespace {

// A record's place in its book as a merge sees it: its date, and which record of that
// date it is (0 for the one the book shows, 1 for a second one, ...).
struct DayKey {
    // The order of these members is the sort order: the defaulted comparison goes by year, month,
    // day and then nth.
    std::int32_t year = 0, month = 0, day = 0, nth = 0;
    auto operator<=>(const DayKey&) const = default;
};

// The key of each record, in table order.
std::vector<DayKey> KeysOf(const std::vector<GunlukKayit>& records) {
    // Sorts indices and not records, so the keys can be handed back in table order. For a table of
    // 5 May, 4 May, 5 May the sorted order is 1, 0, 2, and the nth values by table place are 0, 0,
    // 1.
    std::vector<std::size_t> order(records.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    auto date = [&records](std::size_t i) {
        const GunlukKayit& k = records[i];
        return std::tuple(k.m_nYil, k.m_nAy, k.m_nGun);
    };
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        // The index breaks ties between equal dates. Without it the sort could swap them, and the
        // record the book shows might not get nth 0.
        return std::pair(date(a), a) < std::pair(date(b), b);
    });
    std::vector<DayKey> keys(records.size());
    for (std::size_t j = 0; j < order.size(); ++j) {
        const std::size_t i = order[j];
        // The neighbour before this one in sorted order already has its key, so its nth can be
        // counted on from.
        const std::int32_t nth =
            j > 0 && date(order[j - 1]) == date(i) ? keys[order[j - 1]].nth + 1 : 0;
        keys[i] = {records[i].m_nYil, records[i].m_nAy, records[i].m_nGun, nth};
    }
    return keys;
}

// The records of a book by key, in key order (which is date order).
class DayIndex {
public:
    explicit DayIndex(const std::vector<GunlukKayit>& records) {
        const std::vector<DayKey> keys = KeysOf(records);
        m_sorted.reserve(keys.size());
        for (std::size_t i = 0; i < keys.size(); ++i) m_sorted.emplace_back(keys[i], i);
        std::sort(m_sorted.begin(), m_sorted.end());
    }
    // The record's index, or -1.
    std::ptrdiff_t Find(const DayKey& key) const {
        // Index 0 is the smallest that can go with a key, so the search lands on the key's entry
        // whatever index that holds. Keys are unique within a book, since nth tells equal dates
        // apart.
        auto it =
            std::lower_bound(m_sorted.begin(), m_sorted.end(), std::pair(key, std::size_t{0}));
        if (it == m_sorted.end() || it->first != key) return -1;
        return static_cast<std::ptrdiff_t>(it->second);
    }
    const std::vector<std::pair<DayKey, std::size_t>>& Sorted() const { return m_sorted; }

private:
    std::vector<std::pair<DayKey, std::size_t>> m_sorted;
};

// Compares raw bytes, so the table order counts and so does a stored mark that is neither 0 nor 1.
// This relies on GunlukKayit being plain data: padding or a pointer in it could make equal records
// differ. The empty case is set apart because data() may then be null.
bool SameRecords(const std::vector<GunlukKayit>& a, const std::vector<GunlukKayit>& b) {
    return a.size() == b.size() &&
           (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(GunlukKayit)) == 0);
}

// The sides are not interchangeable: a is one of the books merged and b the result. If the block
// of a could not be read, its sections are unknown, and a counts as unchanged only when the result
// has none.
bool SameBook(const BookImage& a, const BookImage& b) {
    return a.password == b.password && a.initial == b.initial &&
           SameRecords(a.records, b.records) &&
           (a.block == BlockState::Unreadable ? b.sections.empty() : a.sections == b.sections);
}

constexpr std::array<unsigned char, 4> kDebtName = {'O', 'W', 'E', 'D'};
constexpr std::size_t kDebtSize = 4 * kSlotCount;
constexpr std::array<unsigned char, 4> kFastName = {'F', 'A', 'S', 'T'};

using Payload = std::vector<unsigned char>;

// Names may repeat in a block, so a section is matched by its name and its place among those of
// that name: the first with the first, the second with the second.
struct SectionKey {
    std::array<unsigned char, 4> name{};
    int nth = 0;
    bool operator==(const SectionKey&) const = default;
};

// The payload pointers lead into the vector passed in, which must outlive the list and stay
// unaltered.
std::vector<std::pair<SectionKey, const Payload*>> KeyedSections(
    const std::vector<BlockSection>& sections) {
    std::vector<std::pair<SectionKey, const Payload*>> out;
    for (const BlockSection& s : sections) {
        int nth = 0;
        for (const auto& [key, payload] : out) nth += key.name == s.name;
        out.push_back({SectionKey{s.name, nth}, &s.payload});
    }
    return out;
}

// A section that is not there comes back as nullopt, which Pick treats as a value of its own; that
// is how a removal is merged.
std::optional<Payload> FindSection(const std::vector<std::pair<SectionKey, const Payload*>>& list,
                                   const SectionKey& key) {
    for (const auto& [k, payload] : list) {
        if (k == key) return *payload;
    }
    return std::nullopt;
}

// Merges fields, sections and records one after the other into m_result. The images are held by
// reference and must outlive the merger, and Run moves the result out, so a merger serves for one
// run.
class Merger {
public:
    Merger(const BookImage* base, const BookImage& ours, const BookImage& theirs,
           ConflictChoice choice)
        : m_base(base), m_ours(ours), m_theirs(theirs), m_choice(choice) {}

    MergeResult Run() {
        m_result.summary.twoWay = m_base == nullptr;
        BookImage& book = m_result.book;
        // The result can be dereferenced: ours and theirs both hold a value here, and Pick returns
        // one of the two. The same goes for the initial values below.
        book.password =
            *Pick<CString>(m_base ? std::optional(m_base->password) : std::nullopt, m_ours.password,
                           m_theirs.password, {MergeConflict::Kind::Password});
        for (int v = 0; v < kSlotCount; ++v) {
            MergeConflict c{MergeConflict::Kind::Initial, v};
            book.initial[v] =
                *Pick<std::int32_t>(m_base ? std::optional(m_base->initial[v]) : std::nullopt,
                                    m_ours.initial[v], m_theirs.initial[v], c);
        }
        MergeSections();
        MergeRecords();
        if (!m_result.conflicts.empty()) m_result.status = MergeStatus::Conflict;
        // Tested after the conflicts, so Full takes the place of Conflict when both apply; the
        // list of conflicts stays filled.
        if (book.records.size() > static_cast<std::size_t>(KAYIT_KAPASITE)) {
            m_result.status = MergeStatus::Full;
        }
        // Compared with the finished book, so these say whether each side would have to be
        // rewritten to match the result.
        m_result.summary.oursChanged = !SameBook(m_ours, book);
        m_result.summary.theirsChanged = !SameBook(m_theirs, book);
        return std::move(m_result);
    }

private:
    // Under the other choices a clash is settled without being listed, so the status does not
    // become Conflict.
    void Conflict(const MergeConflict& c) {
        if (m_choice == ConflictChoice::Report) m_result.conflicts.push_back(c);
    }

    // One value of the three; `base` empty where no base is known.
    template <class T>
    std::optional<T> Pick(const std::optional<T>& base, const std::optional<T>& ours,
                          const std::optional<T>& theirs, const MergeConflict& c) {
        if (ours == theirs) return ours;
        // Asks whether the merge has a base at all, not whether this value has one. An empty value
        // with a base known means the field was absent there, so two different additions clash.
        // With base 10, ours 10 and theirs 12 the result is 12; with ours 11 it is a conflict.
        if (m_base) {
            if (ours == base) return Theirs(theirs);
            if (theirs == base) return ours;
        } else {
            // Without a base, what one side has alone is kept.
            if (!ours) return Theirs(theirs);
            if (!theirs) return ours;
        }
        Conflict(c);
        // Under Report the result still needs a value, and ours stands in the book beside the
        // listed conflict.
        return m_choice == ConflictChoice::Theirs ? Theirs(theirs) : ours;
    }
    template <class T>
    std::optional<T> Theirs(const std::optional<T>& theirs) {
        // Set for a removal taken from theirs too, where the value returned is empty.
        m_result.summary.fieldsFromTheirs = true;
        return theirs;
    }

    // A side's sections as far as they are known: a block that could not be read is
    // taken as unchanged from the base, so that what could not be read takes nothing
    // away from the other side.
    const std::vector<BlockSection>& KnownSections(const BookImage& side) {
        // Static because a reference to it is returned. It serves when neither the side nor the
        // base has a block that could be read.
        static const std::vector<BlockSection> kNone;
        if (side.block != BlockState::Unreadable) return side.sections;
        if (m_base && m_base->block != BlockState::Unreadable) return m_base->sections;
        return kNone;
    }

    void MergeSections() {
        if (m_theirs.block == BlockState::Unreadable) m_result.summary.theirBlockUnreadable = true;
        static const std::vector<BlockSection> kNone;
        const auto base = KeyedSections(
            m_base && m_base->block != BlockState::Unreadable ? m_base->sections : kNone);
        const auto ours = KeyedSections(KnownSections(m_ours));
        const auto theirs = KeyedSections(KnownSections(m_theirs));
        // Our sections keep their order and those only theirs has follow. A section found in the
        // base alone was dropped by both sides and is not looked at.
        std::vector<SectionKey> keys;
        for (const auto& [k, p] : ours) keys.push_back(k);
        for (const auto& [k, p] : theirs) {
            if (std::find(keys.begin(), keys.end(), k) == keys.end()) keys.push_back(k);
        }
        for (const SectionKey& key : keys) {
            const std::optional<Payload> b = FindSection(base, key);
            const std::optional<Payload> o = FindSection(ours, key);
            const std::optional<Payload> t = FindSection(theirs, key);
            std::optional<Payload> merged;
            // The fasts made up are marks too: merged day by day, not picked whole.
            if (key.name == kFastName && key.nth == 0) {
                // Three outcomes: a payload to store, an empty one that leaves the section out, or
                // nullopt, which falls through to picking the section whole.
                if (std::optional<Payload> fast = MergeFast(b, o, t)) {
                    if (!fast->empty()) m_result.book.sections.push_back({key.name, *fast});
                    continue;
                }
            }
            const bool debt = key.name == kDebtName && key.nth == 0;
            // Merging count by count needs the exact size on both sides, and in the base if it has
            // the section. Otherwise, as when one side has no debt, the section is picked whole.
            if (debt && o && t && o->size() == kDebtSize && t->size() == kDebtSize &&
                (!b || b->size() == kDebtSize)) {
                merged = MergeDebt(b, *o, *t);
            } else {
                MergeConflict c{debt ? MergeConflict::Kind::Debt : MergeConflict::Kind::Section};
                c.section = key.name;
                merged = Pick<Payload>(b, o, t, c);
            }
            // An empty result means that the section was removed, so nothing is written for it.
            if (merged) m_result.book.sections.push_back({key.name, std::move(*merged)});
        }
        m_result.book.block =
            m_result.book.sections.empty() ? BlockState::Absent : BlockState::Good;
    }

    // The FAST sections of the three (a side without one has no fasts): the days as the
    // prayers' marks, the owed count as a field. Empty for a result with nothing to keep;
    // nullopt when a section cannot be read as fasts, which is then picked whole.
    std::optional<Payload> MergeFast(const std::optional<Payload>& base,
                                     const std::optional<Payload>& ours,
                                     const std::optional<Payload>& theirs) {
        // A missing section reads as an empty record, while one that cannot be read gives nullopt;
        // the checks below depend on that difference.
        auto read = [](const std::optional<Payload>& p) {
            return p ? ReadFastSection(*p) : std::optional<FastRecord>(FastRecord{});
        };
        const std::optional<FastRecord> o = read(ours);
        const std::optional<FastRecord> t = read(theirs);
        std::optional<FastRecord> b;
        if (base && !(b = ReadFastSection(*base))) return std::nullopt;
        if (!o || !t) return std::nullopt;
        FastRecord out;
        MergeConflict c{MergeConflict::Kind::Section};
        c.section = kFastName;
        out.debt = Pick<std::int32_t>(b ? b->debt : std::nullopt, o->debt, t->debt, c);
        static const std::vector<Date> kNoDays;
        // A null pointer says there is no base, and an empty list says the base had no fasts.
        // Mixing them up would make a two-way merge look like one with a known, empty base.
        const std::vector<Date>* baseDays = m_base ? (b ? &b->made : &kNoDays) : nullptr;
        out.made = MergeFastDays(baseDays, o->made, t->made);
        if (out.made.size() > kMaxMadeFasts) return std::nullopt;
        // Counted against ours: with days 1 and 2 in ours and 2, 3 and 4 in the result, two marks
        // came from theirs and one was cleared.
        for (const Date& d : out.made) m_result.summary.marksFromTheirs += !IsFastMade(*o, d);
        for (const Date& d : o->made) m_result.summary.marksClearedByTheirs += !IsFastMade(out, d);
        if (!out.debt && out.made.empty()) return Payload{};
        return FastSectionPayload(out);
    }

    // The owed counts, count by count.
    Payload MergeDebt(const std::optional<Payload>& base, const Payload& ours,
                      const Payload& theirs) {
        // The caller has checked the payload sizes, so the reads at 4 times the slot stay in
        // bounds. Each count is picked by itself, so a change to one slot here and another there
        // both survive.
        Payload out(kDebtSize);
        for (int v = 0; v < kSlotCount; ++v) {
            const std::size_t at = 4 * static_cast<std::size_t>(v);
            auto field = [at](const Payload& p) { return body_bytes::Get(p.data() + at); };
            MergeConflict c{MergeConflict::Kind::Debt, v};
            c.section = kDebtName;
            const std::int32_t value = *Pick<std::int32_t>(
                base ? std::optional(field(*base)) : std::nullopt, field(ours), field(theirs), c);
            body_bytes::Put(out.data() + at, value);
        }
        return out;
    }

    std::int32_t PickMark(std::int32_t base, std::int32_t ours, std::int32_t theirs,
                          const MergeConflict& c) {
        // Unlike Pick, this leaves fieldsFromTheirs alone; the changes are counted by the caller.
        if (ours == theirs) return ours;
        if (!m_base) {
            // Without a base nobody can tell who unticked: a mark set on either side stays.
            if (ours == 1) return ours;
            if (theirs == 1) return theirs;
            // Reached when the values differ and neither is 1, so neither side has the mark set
            // and ours is kept.
            return ours;
        }
        if (ours == base) return theirs;
        if (theirs == base) return ours;
        // Cannot happen while all three values are 0 or 1, since two that differ leave one equal
        // to the base. It takes another stored value, such as base 2 with ours 0 and theirs 1.
        Conflict(c);
        return m_choice == ConflictChoice::Theirs ? theirs : ours;
    }

    void MergeRecords() {
        static const std::vector<GunlukKayit> kNone;
        const std::vector<DayKey> ourKeys = KeysOf(m_ours.records);
        const DayIndex theirs(m_theirs.records);
        const DayIndex base(m_base ? m_base->records : kNone);
        // Notes which of their records were matched to one of ours, so that the second loop adds
        // just the rest.
        std::vector<bool> met(m_theirs.records.size(), false);
        std::vector<GunlukKayit>& out = m_result.book.records;
        out.reserve(m_ours.records.size());
        MergeSummary& sum = m_result.summary;
        for (std::size_t i = 0; i < m_ours.records.size(); ++i) {
            const GunlukKayit& o = m_ours.records[i];
            const std::ptrdiff_t ti = theirs.Find(ourKeys[i]);
            // Kept even when the base has the day: a day missing from one side is not taken as
            // removed, and the second loop treats theirs the same way.
            if (ti < 0) {
                out.push_back(o);
                continue;
            }
            met[static_cast<std::size_t>(ti)] = true;
            const GunlukKayit& t = m_theirs.records[static_cast<std::size_t>(ti)];
            const std::ptrdiff_t bi = base.Find(ourKeys[i]);
            // A day the base has not got began with no marks, as every new day does.
            const GunlukKayit b =
                bi < 0 ? GunlukKayit{} : m_base->records[static_cast<std::size_t>(bi)];
            // Starts as a copy of ours, so only the marks can change and the record keeps its
            // place in our table order.
            GunlukKayit merged = o;
            for (int v = 0; v < kSlotCount; ++v) {
                const auto slot = static_cast<Vakit>(v);
                MergeConflict c{MergeConflict::Kind::Mark, v, o.m_nGun, o.m_nAy, o.m_nYil};
                merged.Mark(slot) = PickMark(b.Mark(slot), o.Mark(slot), t.Mark(slot), c);
                // Goes by IsMarked and not by the stored values, so a change between two values
                // that both count as unmarked is not counted.
                if (merged.IsMarked(slot) && !o.IsMarked(slot)) ++sum.marksFromTheirs;
                if (!merged.IsMarked(slot) && o.IsMarked(slot)) ++sum.marksClearedByTheirs;
            }
            out.push_back(merged);
        }
        // Days only theirs has follow, in date order.
        for (const auto& [key, ti] : theirs.Sorted()) {
            if (met[ti]) continue;
            const GunlukKayit& t = m_theirs.records[ti];
            out.push_back(t);
            ++sum.daysFromTheirs;
            for (int v = 0; v < kSlotCount; ++v)
                sum.marksFromTheirs += t.IsMarked(static_cast<Vakit>(v));
        }
    }

    // Null in a two-way merge; Pick, PickMark and MergeFast take their rules from this.
    const BookImage* m_base;
    const BookImage& m_ours;
    const BookImage& m_theirs;
    ConflictChoice m_choice;
    MergeResult m_result;
};

}  // namespace

MergeResult MergeBooks(const BookImage& base, const BookImage& ours, const BookImage& theirs,
                       ConflictChoice choice) {
    return Merger(&base, ours, theirs, choice).Run();
}

MergeResult MergeBooksTwoWay(const BookImage& ours, const BookImage& theirs,
                             ConflictChoice choice) {
    // The null base selects the two-way rules: values on one side alone and marks set on either
    // side are kept, and differing fields are conflicts.
    return Merger(nullptr, ours, theirs, choice).Run();
}

}  // namespace telvaro
