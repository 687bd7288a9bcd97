// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A book's file as bytes: read whole under a shared lock, with what the file was when
// read; and the merge base, the bytes of a book as this program last read or wrote it,
// kept in the state folder so that a restart still has them.
//
// The merge bases live in $XDG_STATE_HOME/Ruvank/Telvaro/merge-bases (~/.local/state/...
// by default), owner-only like the recovery copies beside them, one file per book named
// after the hash of the book's real path.
#include <exception>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "frame/outcome.h"
#include "frame/paths.h"

namespace telvaro {

struct FileBytes {
    std::vector<unsigned char> bytes;
    std::optional<FileStamp> stamp;  // what the file was while it was read
};

// The whole file. A file that cannot be read is the failure the framework's file threw
// (a CFileException), to be told by the document flow's report.
Outcome<FileBytes, std::exception_ptr> ReadWholeFile(const std::string& path);

// The folder of the merge bases, created owner-only when `create`; a failure when it
// cannot be had or is not this user's own.
Outcome<std::string> MergeBaseFolder(bool create);
// Where the merge base of the book at `bookPath` is kept (links resolved); empty without
// a state folder.
std::string MergeBasePath(const std::string& bookPath);
// Replaces the book's merge base with `bytes`, through the safe save. False when it could
// not be written (the book itself is never in question).
bool WriteMergeBase(const std::string& bookPath, std::span<const unsigned char> bytes);
// The book's merge base; nullopt when there is none.
std::optional<std::vector<unsigned char>> ReadMergeBase(const std::string& bookPath);

}  // namespace telvaro
