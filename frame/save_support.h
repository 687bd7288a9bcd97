// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a safe save needs from the file system beyond reading and writing: temporary
// files of the program's own pattern beside a book, the access rules of a book carried
// over to the file that replaces it, and the leftovers of killed saves cleared away.
#include <string>

#include "frame/os_file.h"

namespace telvaro {

// Temporary files are named ".telvaro-XXXXXX.tmp": short whatever the book is called,
// so a book whose name is near the file system's limit still gets one, and a name no
// other program uses, so leftovers can be told apart from everything else.
inline constexpr const char* kTempPrefix = ".telvaro-";
inline constexpr const char* kTempSuffix = ".tmp";

// True for a name of that pattern (six random letters and digits in the middle).
bool IsTemporaryFileName(const std::string& name);

// The folder and file name parts of a path ("." for a bare name).
std::string FolderOf(const std::string& path);
std::string NameOf(const std::string& path);

}  // namespace telvaro

namespace telvaro::os {

// Creates a new temporary file in `folder`, exclusively, readable and writable by its
// owner only, and holds an exclusive lock on it, so that no other save's clean-up takes
// it for a leftover.
Outcome<NewFile> CreateTemporaryFile(const std::string& folder);

// Removes the temporary files of the program's pattern in `folder` that this user owns
// and that no live save holds locked: what a killed save left. Nothing else is touched.
// Returns how many were removed.
int RemoveStaleTemporaryFiles(const std::string& folder);

// Gives the new file `to` everything of `from` that decides who may read or change it
// (owner, group, mode, ACL and the other extended attributes the system keeps). True
// only when all of it was carried over and `to` is open to no one `from` was closed to;
// false sends the save in place, which keeps it all.
bool CarryAccess(FileHandle from, FileHandle to);

// Whether the open file is a plain file of this user's that no one else may open and
// nothing else refers to: a regular file with one name, owner-only, without extended
// attributes (so without an ACL). Only such a file may be written over for another save.
bool IsPrivatePlainFile(FileHandle file);

// Whether CarryAccess from `from` to `to` would change the mode alone: both are this
// user's, of the same group, and neither has extended attributes. Then `to` may hold
// other bytes until it is written, and take `from`'s mode only after that.
bool AccessDiffersInModeOnly(FileHandle from, FileHandle to);

// Whether the open file could be renamed into `folder`: it is on the same mount, and this
// process may add names to the folder. False where the system cannot say.
bool CanMoveInto(FileHandle file, const std::string& folder);

// Gives the file open as `file`, named `path`, a new temporary name of the program's
// pattern in `folder` (on the same file system), never replacing anything there; then
// checks that the new name holds that very file, with no other name. The caller holds
// the file locked, so that no clean-up of leftovers takes it meanwhile. ENOSYS where
// the system cannot do it safely.
Outcome<NewFile> RenameToTemporaryName(FileHandle file, const std::string& path,
                                       const std::string& folder);

}  // namespace telvaro::os
