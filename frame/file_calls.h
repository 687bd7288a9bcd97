// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The door through which the file layer's own writers (CFile, the safe save, the
// journal) make the calls that decide what a full disk, a failing device or a crash
// leaves behind: opening or creating the file they write, writing, syncing and closing
// it, and passing the moments between the steps of a save. The program goes straight
// to the system; a test puts an object of its own in the door for a scope, to fail or
// shorten a call, count the calls or end the process at a chosen moment, so that the
// classes it tests keep no state of its own.
#include <cstddef>
#include <string>

#include "frame/os_file.h"
#include "frame/outcome.h"
#include "frame/save_support.h"

namespace telvaro::os {

// The moments of a save between two of its steps, where a kill or a power cut leaves
// something different on disk.
enum class SavePoint {
    AfterDataSync,          // the new bytes are synced, nothing renamed yet
    BeforeRename,           // the file is closed, about to take the target's place
    BeforeFolderSync,       // renamed, the folder not yet synced
    AfterRecoveryCopy,      // in place: the old book is copied aside, nothing overwritten
    BeforeRecoveryRemoval,  // in place: the new book is synced, its copy still there
    BeforeBackupNamed,      // the new book is in place, the old one's backup unnamed yet
    AfterBackupNamed,       // the backup has its name, old backups not yet pruned
    SpareHeld,              // a backup the policy let go is held, under a temporary name
    SpareTaken,             // that file is a save's temporary file, nothing written yet
};

// The system's own calls; a test derives from it and calls these for the real thing.
class FileCalls {
public:
    FileCalls() = default;
    FileCalls(const FileCalls&) = delete;
    FileCalls& operator=(const FileCalls&) = delete;
    virtual ~FileCalls() = default;

    virtual Outcome<FileHandle> OpenFile(const std::string& path, const OpenOptions& options);
    virtual Outcome<NewFile> CreateTemporaryFile(const std::string& folder);
    // A file already open made a temporary file in `folder` (RenameToTemporaryName).
    virtual Outcome<NewFile> RenameToTemporaryName(FileHandle file, const std::string& path,
                                                   const std::string& folder);
    // The old book's access given to the file that replaces it (os::CarryAccess).
    virtual bool CarryAccess(FileHandle from, FileHandle to);
    virtual Outcome<std::size_t> WriteSome(FileHandle file, const void* buffer, std::size_t count);
    virtual Status SyncFile(FileHandle file);
    virtual Status CloseFile(FileHandle file);
    // A save has come to `point`; the system has nothing to do there.
    virtual void Reached(SavePoint point);
};

// The calls in use: the system's own, unless a scope below put others in their place.
FileCalls& Calls();

// Puts `calls` in the door for as long as it lives, then gives the door back to the
// calls that were there before. `calls` must outlive it.
class ScopedFileCalls {
public:
    explicit ScopedFileCalls(FileCalls& calls);
    ~ScopedFileCalls();
    ScopedFileCalls(const ScopedFileCalls&) = delete;
    ScopedFileCalls& operator=(const ScopedFileCalls&) = delete;

private:
    FileCalls* m_previous;
};

}  // namespace telvaro::os
