// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A plain file handle with the locking and error reporting the document flow relies
// on. Every failure throws CFileException with the cause mapped from the system error.
// Its opening, writes, syncs and closes go through the file calls' door
// (frame/file_calls.h).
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

    // Takes the lock, waiting a moment while another program holds it (another
    // program's save or read takes a moment, and a busy writer must not make every save
    // fail); on a failure other than that, or when `wait` is false, fails at once.
    static telvaro::Status LockWaiting(telvaro::os::FileHandle file, telvaro::os::Lock lock,
                                       bool wait = true);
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

protected:
    void ThrowErrno(int err) const;
    telvaro::os::FileHandle m_fd = telvaro::os::kNoFile;
    std::uint64_t m_linksAtOpen = 0;
    std::string m_strFileName;
    std::uint64_t m_bytesWritten = 0;
};
