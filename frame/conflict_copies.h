// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Copies that sync tools leave beside a book when two computers changed it at once:
//   Syncthing             NAME.sync-conflict-YYYYMMDD-HHMMSS-DEVICE.nmz
//   Nextcloud, ownCloud   NAME (conflicted copy YYYY-MM-DD HHMMSS).nmz
//                         NAME_conflict-YYYYMMDD-HHMMSS.nmz
//   Dropbox               NAME (HOST's conflicted copy YYYY-MM-DD).nmz
// They are merged into the book, then kept among its backups, never just deleted.
#include <string>
#include <vector>

#include "frame/outcome.h"

namespace telvaro {

// True when the file name `candidate` is a sync tool's conflict copy of the book whose
// file name is `bookName` (names without folders; the extension must be the book's).
bool IsConflictCopyName(const std::string& bookName, const std::string& candidate);

// The conflict copies beside the book at `bookPath`, by name.
std::vector<std::string> ConflictCopiesOf(const std::string& bookPath);

// Puts the copy among the backups of the book at `bookPath`, then removes it from where
// it lay. A failure when it could not be kept: it then stays where it is.
Status MoveCopyToBackups(const std::string& copyPath, const std::string& bookPath);

}  // namespace telvaro
