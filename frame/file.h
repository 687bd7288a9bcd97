// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A plain file handle with the locking and error reporting the document flow relies
// on. Every failure throws CFileException with the cause mapped from the system error.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "frame/exceptions.h"
#include "frame/os_file.h"
#include "frame/paths.h"

class CFile {
public:
    enum OpenFlags : unsigned {
        modeRead = 0x0000,
        modeWrite = 0x0001,
        modeReadWrite = 0x0002,
        shareExclusive = 0x0010,  // exclusive advisory lock
        shareDenyWrite = 0x0020,  // shared advisory lock
        modeCreate = 0x1000,      // create when missing; an existing file keeps its bytes
        modeNoWait = 0x2000,      // a lock held elsewhere fails at once (a probe)
    };

    // How long a lock held by another program is waited for before the open fails as a
    // sharing violation: another program's save or read takes a moment, and a busy
    // writer must not make every save fail. Tests may shorten it.
    static int s_nLockWaitMs;
    // Takes the lock, waiting up to s_nLockWaitMs while another program holds it; on a
    // failure other than that, or when `wait` is false, returns at once. 0 or errno.
    static int LockWaiting(telvaro::os::FileHandle file, telvaro::os::Lock lock, bool wait = true);
    // The sharing violation for `path`, naming the holder of the open file's lock when
    // known.
    static CFileException HeldException(telvaro::os::FileHandle file, const std::string& path);

    CFile() = default;
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;
    virtual ~CFile();

    // Opens `path`; throws CFileException. Only regular files can be opened.
    virtual void Open(const std::string& path, unsigned flags);
    // Reads up to `count` bytes; returns how many were read (0 at the end).
    std::size_t Read(void* buffer, std::size_t count);
    // Writes all `count` bytes or throws (a short write on a full disk is diskFull).
    void Write(const void* buffer, std::size_t count);
    // Pushes the data to the disk (fsync).
    virtual void Flush();
    std::uint64_t GetLength() const;
    // Closes and reports a failed close.
    virtual void Close();
    // Closes, ignoring every error; for clean-up after a failure.
    virtual void Abort();

    bool IsOpen() const { return m_fd >= 0; }
    // How many names the file had when it was opened (its hard links).
    std::uint64_t LinksAtOpen() const { return m_linksAtOpen; }
    // What the open file is on disk now; nullopt when closed.
    std::optional<telvaro::FileStamp> StampOfOpenFile() const;
    const std::string& GetFilePath() const { return m_strFileName; }

    // The moments of a save at which a test may have the process killed, to see what a
    // power cut or a kill there leaves on disk.
    enum class CrashPoint {
        None,
        AfterDataSync,          // the new bytes are synced, nothing renamed yet
        BeforeRename,           // the file is closed, about to take the target's place
        BeforeFolderSync,       // renamed, the folder not yet synced
        AfterRecoveryCopy,      // in place: the old book is copied aside, nothing overwritten
        BeforeRecoveryRemoval,  // in place: the new book is synced, its copy still there
        BeforeBackupNamed,      // the new book is in place, the old one's backup unnamed yet
        AfterBackupNamed,       // the backup has its name, old backups not yet pruned
    };

    // Hooks for tests that need a write, sync or close to fail on purpose, or the process
    // to die at a chosen moment.
    struct FaultHooks {
        int failWriteAfterBytes = -1;  // >=0: writes fail with errno once this many bytes went out
        int writeErrno = 28;           // ENOSPC
        int failSyncErrno = 0;
        int failCloseErrno = 0;
        long long killAfterBytes = -1;  // >=0: SIGKILL once this many bytes are in the file
        CrashPoint killAt = CrashPoint::None;
    };
    static FaultHooks* s_pFaults;
    // Kills the process when the hooks ask for a death at `point`.
    static void CrashHere(CrashPoint point);

protected:
    void ThrowErrno(int err) const;
    telvaro::os::FileHandle m_fd = telvaro::os::kNoFile;
    std::uint64_t m_linksAtOpen = 0;
    std::string m_strFileName;
    std::uint64_t m_bytesWritten = 0;
};
