// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Two copies of one book meet (a synchronised folder, a conflict copy, a second program
// on the same file): they are merged, never chosen between.
//
// Three-way, from the base (the book as last read or written here), ours (in memory) and
// theirs (on disk, or a copy): days are matched by their date (the n-th record of a date
// with the n-th of that date in the other copy, so duplicates pair up too), and per
// prayer a side that changed from the base wins; both changed alike is that value. A day
// missing from the base starts from no marks, as a new day does. A day one side has
// alone is kept; days new from theirs follow ours' in date order. The password, the
// initial values, the owed counts (per count) and every other section of the trailing
// block (whole, by name, its bytes as they stand) merge the same way; two different
// changes to one of them are a conflict for the caller to ask about.
//
// Without a base (a copy of unknown origin) the merge is two-way: a mark set on either
// side is kept, what one side has alone is kept, and any other difference is a conflict.
#include <array>
#include <cstdint>
#include <vector>

#include "book/book_image.h"

namespace telvaro {

struct MergeConflict {
    enum class Kind { Password, Initial, Debt, Section, Mark };
    Kind kind = Kind::Mark;
    int slot = -1;  // Initial, Owed (-1: the owed counts as a whole), Mark
    std::int32_t day = 0, month = 0, year = 0;  // Mark
    std::array<unsigned char, 4> section{};     // Section
    bool operator==(const MergeConflict&) const = default;
};

// What a merge took from theirs, for the one line the user is told.
struct MergeSummary {
    std::int64_t daysFromTheirs = 0;        // days ours had not
    std::int64_t marksFromTheirs = 0;       // marks set in the result that ours had not set
    std::int64_t marksClearedByTheirs = 0;  // marks ours had that theirs took away
    bool fieldsFromTheirs = false;          // the password, an initial value, owed or a section
    bool twoWay = false;                    // merged without a base
    bool theirBlockUnreadable = false;      // theirs' trailing block could not be read
    bool oursChanged = false;               // the result differs from ours
    bool theirsChanged = false;             // the result differs from theirs
};

enum class MergeStatus { Merged, Conflict, Full };

// How conflicts are settled: reported (nothing merged), or each in favour of one side.
enum class ConflictChoice { Report, Ours, Theirs };

struct MergeResult {
    MergeStatus status = MergeStatus::Merged;
    BookImage book;  // the merged book (on Conflict: with ours' side of each conflict)
    std::vector<MergeConflict> conflicts;
    MergeSummary summary;
};

// Full: the result would hold more days than a book can (KAYIT_KAPASITE).
MergeResult MergeBooks(const BookImage& base, const BookImage& ours, const BookImage& theirs,
                       ConflictChoice choice = ConflictChoice::Report);
MergeResult MergeBooksTwoWay(const BookImage& ours, const BookImage& theirs,
                             ConflictChoice choice = ConflictChoice::Report);

}  // namespace telvaro
