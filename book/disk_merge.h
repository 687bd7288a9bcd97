// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a book's merge with another copy of it on disk came to, and the words that tell
// the user: what came from the other copy, and what two copies changed differently.
#include <string>
#include <vector>

#include "book/book_image.h"
#include "book/book_merge.h"

namespace telvaro {

enum class DiskMergeStatus {
    Done,             // merged (and saved, where a save was asked for)
    Failed,           // the file could not be read or written; the user has been told
    Conflict,         // two different changes of one thing: nothing was written
    Full,             // the merge would pass the book's capacity: nothing was written
    NotABook,         // the other copy is no book (cut, another kind of file)
    PasswordRefused,  // the other copy has another password, not given
    KeepsChanging,    // the file changed again at every try
};

struct DiskMerge {
    DiskMergeStatus status = DiskMergeStatus::Done;
    bool merged = false;  // something of another copy was taken in
    MergeSummary summary;
    std::vector<MergeConflict> conflicts;
    ImageError imageError = ImageError::None;
};

// One line on what a merge took from the other copy (UTF-8, the language of the run).
std::string MergeSummaryText(const MergeSummary& summary);
// One line per conflict (UTF-8, the language of the run).
std::string ConflictsText(const std::vector<MergeConflict>& conflicts);

}  // namespace telvaro
