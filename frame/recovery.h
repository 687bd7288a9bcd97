// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Recovery copies: before a book is overwritten in place (when it cannot be replaced
// through a temporary file), a whole, synced copy of it is put in the program's state
// folder, $XDG_STATE_HOME/Ruvank/Telvaro/recovery (~/.local/state/... by default),
// owner-only. The copy goes once the new book is written and synced; one that is still
// there means a save was cut off, and the next opening of that book says so.
//
// A copy is named "<hash of the book's real path>-<time>-<random>-<book's name>" and
// holds exactly the old book's bytes, so it opens as a book; a "<copy>.path" file
// beside it holds the book's path.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "frame/os_file.h"
#include "frame/outcome.h"

namespace telvaro {

// The recovery folder, created owner-only (0700) when `create`; a failure when it is not
// there or is not this user's own.
Outcome<std::string> RecoveryFolder(bool create);

// Writes and syncs a copy of everything in `book` (read from offset 0) as a recovery copy
// of the book at `bookPath`. Gives the copy's path.
Outcome<std::string> WriteRecoveryCopy(os::FileHandle book, const std::string& bookPath);

// Writes the copy's bytes back over the file `book`, cuts it to their length and syncs
// it.
Status RestoreRecoveryCopy(const std::string& copyPath, os::FileHandle book);

// Removes a copy and its path file, and syncs the folder.
void RemoveRecoveryCopy(const std::string& copyPath);

// The recovery copies left for the book at `bookPath`, oldest first.
std::vector<std::string> RecoveryCopiesOf(const std::string& bookPath);

// A short fixed-width name for a path (16 hex digits of its FNV-1a hash): folders and
// files named after a book stay apart for books of the same name elsewhere.
std::string HashOf(const std::string& text);

// Writes all `size` bytes at offset `at`, through short writes (a write of nothing
// counts as a full disk).
Status WriteAllAt(os::FileHandle file, const char* data, std::size_t size, std::uint64_t at);

// Copies all bytes of `from` (from offset 0) to the same offsets of `to`; gives how many.
Outcome<std::uint64_t> CopyBytes(os::FileHandle from, os::FileHandle to);

}  // namespace telvaro
