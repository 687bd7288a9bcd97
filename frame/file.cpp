// SPDX-License-Identifier: GPL-3.0-or-later
#include "frame/file.h"

#include <cerrno>
#include <chrono>
#include <thread>

#include "frame/exceptions.h"
#include "frame/file_calls.h"
#include "frame/os_file.h"

namespace {

// How long a lock held by another program is waited for before the open fails as a
// sharing violation.
constexpr auto kLockWait = std::chrono::milliseconds(1500);
// How often the name may be found on another file once the lock is held before the open
// fails as if the file were held.
constexpr int kRelockTries = 50;

}  // namespace

// Opens a regular file, locks it when asked, and moves bytes through one handle, turning failed
// system calls into exceptions that carry the path. Open hands the handle to m_fd only after its
// checks have passed; Read, Write and Flush refuse a negative m_fd, and Close and Abort set it
// back to -1. LockWaiting looks at the clock only after an attempt, so at least one is made, and a
// refusal at 1490 ms is still followed by a last try at about 1510 ms.
telvaro::Status CFile::LockWaiting(telvaro::os::FileHandle file, telvaro::os::Lock lock,
                                   bool wait) {
    const auto end = std::chrono::steady_clock::now() + kLockWait;
    for (;;) {
        telvaro::Status locked = telvaro::os::LockFile(file, lock);
        if (locked.Error() != EWOULDBLOCK || !wait || std::chrono::steady_clock::now() >= end) {
            return locked;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

CFileException CFile::HeldException(telvaro::os::FileHandle file, const std::string& path) {
    // The holder is looked up through the open handle, so callers build this exception before they
    // let the file go.
    CFileException e = CFileException::FromErrno(EWOULDBLOCK, path);
    e.m_holder = telvaro::os::LockHolder(file);
    return e;
}

CFile::~CFile() { telvaro::os::CloseQuietly(m_fd); }

void CFile::ThrowErrno(int err) const { throw CFileException::FromErrno(err, m_strFileName); }

void CFile::Open(const std::string& path, unsigned flags) {
    namespace os = telvaro::os;
    // Set before the first check, because ThrowErrno puts this path into its exception.
    m_strFileName = path;
    m_bytesWritten = 0;
    os::OpenOptions options;
    // modeReadWrite wins when modeWrite is given too; with neither bit the file is opened for
    // reading, as modeRead is zero.
    options.access = (flags & modeReadWrite) ? os::Access::ReadWrite
                     : (flags & modeWrite)   ? os::Access::Write
                                             : os::Access::Read;
    options.create = (flags & modeCreate) != 0;
    options.sharing = (flags & shareExclusive)   ? os::Sharing::Exclusive
                      : (flags & shareDenyWrite) ? os::Sharing::DenyWrite
                                                 : os::Sharing::All;
    if (path.empty()) ThrowErrno(ENOENT);
    for (int attempt = 0;; ++attempt) {
        const telvaro::Outcome<os::FileHandle> opened = os::Calls().OpenFile(path, options);
        if (!opened) ThrowErrno(opened.Error());
        // Owns the handle until Release below, so a throw or another turn of the loop closes this
        // file and gives up its lock.
        os::UniqueFile held(*opened);
        const os::FileHandle file = held.Get();
        const telvaro::Outcome<os::FileInfo> info = os::InfoOf(file);
        if (!info) ThrowErrno(info.Error());
        if (!info->regular) ThrowErrno(info->directory ? EISDIR : EACCES);
        if (flags & (shareExclusive | shareDenyWrite)) {
            const os::Lock lock = (flags & shareExclusive) ? os::Lock::Exclusive : os::Lock::Shared;
            if (const telvaro::Status locked = LockWaiting(file, lock, (flags & modeNoWait) == 0);
                !locked) {
                if (locked.Error() == EWOULDBLOCK) throw HeldException(file, path);
                ThrowErrno(locked.Error());
            }
            // While the lock was waited for, a save may have put a new file under the
            // name, and the file opened may since have become a backup and been let go
            // to be written over (see SpareFile): what the lock guards is only what the
            // name still holds.
            const telvaro::Outcome<os::FileInfo> named = os::InfoOfPath(path);
            // Device and inode together identify a file. A missing name counts as changed too,
            // while another lookup error leaves the locked file accepted.
            if ((named || named.Error() == ENOENT) &&
                (!named || named->stamp.device != info->stamp.device ||
                 named->stamp.inode != info->stamp.inode)) {
                // Attempts 0 to 49 start over with a fresh open; a mismatch on attempt 50, the
                // 51st open, is reported as a held file.
                if (attempt < kRelockTries) continue;
                ThrowErrno(EWOULDBLOCK);
            }
        }
        m_linksAtOpen = info->links;
        m_fd = held.Release();
        return;
    }
}

std::size_t CFile::Read(void* buffer, std::size_t count) {
    if (m_fd < 0) ThrowErrno(EBADF);
    auto* p = static_cast<char*>(buffer);
    std::size_t done = 0;
    // One call may return fewer bytes than asked, so reading goes on until the buffer is full or
    // the file ends: with 7 bytes left and a count of 10, it gets 7, then 0, and returns 7.
    while (done < count) {
        const telvaro::Outcome<std::size_t> n = telvaro::os::ReadSome(m_fd, p + done, count - done);
        if (!n) ThrowErrno(n.Error());
        if (*n == 0) break;
        done += *n;
    }
    return done;
}

void CFile::Write(const void* buffer, std::size_t count) {
    if (m_fd < 0) ThrowErrno(EBADF);
    const auto* p = static_cast<const char*>(buffer);
    std::size_t done = 0;
    while (done < count) {
        const telvaro::Outcome<std::size_t> n =
            telvaro::os::Calls().WriteSome(m_fd, p + done, count - done);
        if (!n) ThrowErrno(n.Error());
        // Without this, a write that makes no progress would repeat forever.
        if (*n == 0) ThrowErrno(ENOSPC);
        done += *n;
        // Counted piece by piece, so the total is right even when a later piece fails; CMirrorFile
        // cuts the file to this length.
        m_bytesWritten += *n;
    }
}

void CFile::Flush() {
    if (m_fd < 0) ThrowErrno(EBADF);
    if (const telvaro::Status synced = telvaro::os::Calls().SyncFile(m_fd); !synced) {
        ThrowErrno(synced.Error());
    }
}

std::uint64_t CFile::GetLength() const {
    if (m_fd < 0) ThrowErrno(EBADF);
    const telvaro::Outcome<telvaro::os::FileInfo> info = telvaro::os::InfoOf(m_fd);
    if (!info) ThrowErrno(info.Error());
    return static_cast<std::uint64_t>(info->stamp.size);
}

std::optional<telvaro::FileStamp> CFile::StampOfOpenFile() const {
    // A failed query also gives nullopt here, where GetLength would throw.
    if (m_fd < 0) return std::nullopt;
    const telvaro::Outcome<telvaro::os::FileInfo> info = telvaro::os::InfoOf(m_fd);
    if (!info) return std::nullopt;
    return info->stamp;
}

void CFile::Close() {
    if (m_fd < 0) return;
    const telvaro::os::FileHandle file = m_fd;
    // Cleared before the close is tried, so a failed close is not repeated by Abort or the
    // destructor on a number that may by then belong to another file.
    m_fd = -1;
    if (const telvaro::Status closed = telvaro::os::Calls().CloseFile(file); !closed) {
        ThrowErrno(closed.Error());
    }
}

void CFile::Abort() {
    telvaro::os::CloseQuietly(m_fd);
    m_fd = -1;
}
