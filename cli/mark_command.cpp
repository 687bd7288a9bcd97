// SPDX-License-Identifier: GPL-3.0-or-later
// mark: one day's marks set or cleared (the six prayers and the made-up fast), as a tick
// in the window sets them, and the book saved back.
#include <array>
#include <chrono>
#include <optional>
#include <string>

#include "book/telvaro_doc.h"
#include "cli/book_session.h"
#include "cli/book_tool.h"
#include "cli/commands.h"
#include "frame/exceptions.h"
#include "res/ledger_strings.h"
#include "res/merge_strings.h"
#include "res/strings.h"

namespace telvaro::cli {

namespace {

// The bit of the made-up fast, after the six prayers' bits.
constexpr unsigned kFastBit = 1u << kSlotCount;

// A comma-separated list of marks by their Turkish names (any letter case, with or
// without the Turkish letters: "Öğle", "ogle", "OGLE"; "Oruç" for the made-up fast).
std::optional<unsigned> ParseMarks(const std::string& s) {
    // The row number is the bit number: rows 0 to 5 are the prayers in slot order and the last row
    // is the fast, matching kFastBit. Null fills the shorter rows and is skipped in the search.
    static const char* const kSpellings[kSlotCount + 1][4] = {
        {"sabah", "Sabah", "SABAH", nullptr},    {"ogle", "öğle", "Öğle", "ÖĞLE"},
        {"ikindi", "İkindi", "İKİNDİ", nullptr}, {"aksam", "akşam", "Akşam", "AKŞAM"},
        {"yatsi", "yatsı", "Yatsı", "YATSI"},    {"vitir", "Vitir", "VİTİR", nullptr},
        {"oruc", "oruç", "Oruç", "ORUÇ"},
    };
    unsigned bits = 0;
    std::size_t at = 0;
    for (;;) {
        // Without a further comma, npos is cut down to the text's size, which marks the last part.
        // An empty part, as in "sabah,,ogle" or an empty list, matches no spelling and fails the
        // whole list.
        const std::size_t end = std::min(s.find(',', at), s.size());
        const std::string part = s.substr(at, end - at);
        std::string folded;
        // Only ASCII letters are folded, since a Turkish letter takes several bytes in UTF-8.
        // "OGLE" becomes "ogle" and matches, while "ÖĞLE" is found by comparing the part as typed.
        for (char c : part) folded += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
        bool found = false;
        for (int v = 0; v <= kSlotCount && !found; ++v) {
            for (const char* spelling : kSpellings[v]) {
                if (spelling && (part == spelling || folded == spelling)) {
                    bits |= 1u << v;
                    found = true;
                    break;
                }
            }
        }
        if (!found) return std::nullopt;
        if (end == s.size()) break;
        at = end + 1;
    }
    // "sabah,oruc" gives bits 0 and 6, that is 1 + 64 = 65; a name given twice changes nothing.
    return bits;
}

std::string MarkName(int v) {
    return v < kSlotCount ? std::string(res::kSlotNames[v]) : std::string("Oruç");
}

}  // namespace

// Everything about the arguments is settled before the session is made, so a usage error comes
// before the book is read or a password is needed. The changes are then made in memory, and each
// early return leaves before SaveBook, so the file is not written.
int RunMark(const std::vector<std::string>& args) {
    Arguments a;
    std::string why = ParseArguments(
        args, {{"--date", true}, {"--today", false}, {"--set", true}, {"--clear", true}}, a);
    if (why.empty() && a.files.size() != 1) why = res::Format(res::kBookToolNeedsFile, {"mark"});
    std::optional<std::chrono::year_month_day> day;
    if (why.empty()) {
        if (a.Has("--date") == a.Has("--today")) {
            why = res::Translated(res::kBookToolMarkNeedsDate);
        } else if (a.Has("--date")) {
            day = ParseDate(a.Value("--date"));
            if (!day) why = res::Format(res::kBookToolBadDate, {a.Value("--date")});
        } else {
            // Here --today is a flag with an empty value, which TodayFrom would try to read as a
            // date. Empty arguments make it take the local date.
            Arguments none;
            day = TodayFrom(none, why);
        }
    }
    unsigned set = 0, clear = 0;
    // The third character tells the options apart: 's' fills `set`, 'c' fills `clear`. An option
    // not given leaves its mask 0.
    for (const char* option : {"--set", "--clear"}) {
        if (!why.empty() || !a.Has(option)) continue;
        const std::optional<unsigned> marks = ParseMarks(a.Value(option));
        if (!marks)
            why = res::Format(res::kBookToolBadSlots, {a.Value(option)});
        else
            (option[2] == 's' ? set : clear) = *marks;
    }
    // A list that parsed has at least one bit, so both masks are 0 only when neither option was
    // given.
    if (why.empty() && (set | clear) == 0) why = res::Translated(res::kBookToolMarkNeedsSlots);
    if (why.empty() && (set & clear) != 0) {
        for (int v = 0; v <= kSlotCount; ++v) {
            if ((set & clear) & (1u << v)) {
                why = res::Format(res::kBookToolSlotTwice, {MarkName(v)});
                break;
            }
        }
    }
    if (!why.empty()) return UsageError("mark", why);

    BookSession book;
    CTelvaroDoc& doc = book.doc;
    if (int status = ReadBook(doc, a.files[0])) return status;
    const std::int32_t y = static_cast<int>(day->year());
    const std::int32_t m = static_cast<unsigned>(day->month());
    const std::int32_t d = static_cast<unsigned>(day->day());
    bool changed = false;

    // The low six bits, 63, leave out the fast, which is kept apart from the day's record and
    // handled below.
    const unsigned prayers = (1u << kSlotCount) - 1;
    const std::int32_t found = doc.FindRecord(d, m, y);
    // Clearing prayers on a day without a record has nothing to undo, so no record is asked for;
    // setting one needs the record.
    if (((set | clear) & prayers) != 0 && (found >= 0 || (set & prayers) != 0)) {
        // Taken from the search made before KaydiSec, since afterwards a new day could not be told
        // from an old one.
        changed = found < 0;
        std::int32_t at = 0;
        try {
            at = doc.KaydiSec(d, m, y);
        } catch (const BookFull&) {
            PrintError(res::Translated(res::kBookFullText));
            return kExitFile;
        }
        const GunlukKayit& k = doc.Records()[static_cast<std::size_t>(at)];
        std::array<bool, kSlotCount> marks{};
        for (int v = 0; v < kSlotCount; ++v) {
            const auto slot = static_cast<Vakit>(v);
            const unsigned bit = 1u << v;
            // A slot named in neither option keeps its present mark, because all six are written
            // together. With `--set ogle --clear sabah` the masks are 2 and 1, and slots 2 to 5
            // are carried over.
            marks[v] = (set & bit) ? true : (clear & bit) ? false : k.IsMarked(slot);
            // Compares the number from Mark, not the yes or no of IsMarked, so a value other than
            // 0 or 1 also counts as a change.
            changed |= k.Mark(slot) != (marks[v] ? 1 : 0);
        }
        if (changed) doc.IsaretleriYaz(marks);
    }
    if ((set | clear) & kFastBit) {
        // Unchanged leaves `changed` alone, as the prayers may already have set it.
        switch (doc.SetFastMade(*day, (set & kFastBit) != 0)) {
            case FastMarkResult::Unchanged:
                break;
            case FastMarkResult::Full:
                PrintError(res::Translated(res::kMarkToolFull));
                return kExitFile;
            case FastMarkResult::BadDate:
                return UsageError("mark", res::Format(res::kBookToolBadDate, {"--date"}));
            case FastMarkResult::Changed:
                changed = true;
                break;
        }
    }
    // Nothing to write when the day already stands so: the file stays as it is.
    if (!changed) return kExitOk;
    doc.SetModifiedFlag(true);
    return SaveBook(doc, a.files[0]);
}

}  // namespace telvaro::cli
