// SPDX-License-Identifier: GPL-3.0-or-later
#include "frame/file.h"

#include <cerrno>
#include <chrono>
#include <thread>

#include "frame/exceptions.h"
#include "frame/os_file.h"

CFile::FaultHooks* CFile::s_pFaults = nullptr;
int CFile::s_nLockWaitMs = 1500;

int CFile::LockWaiting(telvaro::os::FileHandle file, telvaro::os::Lock lock, bool wait) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(s_nLockWaitMs);
    for (;;) {
        const int err = telvaro::os::LockFile(file, lock);
        if (err != EWOULDBLOCK || !wait || std::chrono::steady_clock::now() >= end) return err;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

CFileException CFile::HeldException(telvaro::os::FileHandle file, const std::string& path) {
    CFileException e = CFileException::FromErrno(EWOULDBLOCK, path);
    e.m_holder = telvaro::os::LockHolder(file);
    return e;
}

void CFile::CrashHere(CrashPoint point) {
    if (s_pFaults && point != CrashPoint::None && s_pFaults->killAt == point) {
        telvaro::os::EndProcessNow();
    }
}

CFile::~CFile() { telvaro::os::CloseQuietly(m_fd); }

void CFile::ThrowErrno(int err) const { throw CFileException::FromErrno(err, m_strFileName); }

void CFile::Open(const std::string& path, unsigned flags) {
    namespace os = telvaro::os;
    m_strFileName = path;
    m_bytesWritten = 0;
    os::OpenOptions options;
    options.access = (flags & modeReadWrite) ? os::Access::ReadWrite
                     : (flags & modeWrite)   ? os::Access::Write
                                             : os::Access::Read;
    options.create = (flags & modeCreate) != 0;
    options.sharing = (flags & shareExclusive)   ? os::Sharing::Exclusive
                      : (flags & shareDenyWrite) ? os::Sharing::DenyWrite
                                                 : os::Sharing::All;
    if (path.empty()) ThrowErrno(ENOENT);
    os::UniqueFile held;
    if (int err = os::OpenFile(path, options, held.Out())) ThrowErrno(err);
    const os::FileHandle file = held.Get();
    os::FileInfo info;
    if (int err = os::InfoOf(file, info)) ThrowErrno(err);
    if (!info.regular) ThrowErrno(info.directory ? EISDIR : EACCES);
    if (flags & (shareExclusive | shareDenyWrite)) {
        const os::Lock lock = (flags & shareExclusive) ? os::Lock::Exclusive : os::Lock::Shared;
        if (int err = LockWaiting(file, lock, (flags & modeNoWait) == 0)) {
            if (err == EWOULDBLOCK) throw HeldException(file, path);
            ThrowErrno(err);
        }
    }
    m_linksAtOpen = info.links;
    m_fd = held.Release();
}

std::size_t CFile::Read(void* buffer, std::size_t count) {
    if (m_fd < 0) ThrowErrno(EBADF);
    auto* p = static_cast<char*>(buffer);
    std::size_t done = 0;
    while (done < count) {
        std::size_t n = 0;
        if (int err = telvaro::os::ReadSome(m_fd, p + done, count - done, n)) ThrowErrno(err);
        if (n == 0) break;
        done += n;
    }
    return done;
}

void CFile::Write(const void* buffer, std::size_t count) {
    if (m_fd < 0) ThrowErrno(EBADF);
    const auto* p = static_cast<const char*>(buffer);
    std::size_t done = 0;
    while (done < count) {
        std::size_t chunk = count - done;
        if (s_pFaults && s_pFaults->killAfterBytes >= 0) {
            auto limit = static_cast<std::uint64_t>(s_pFaults->killAfterBytes);
            if (m_bytesWritten >= limit) telvaro::os::EndProcessNow();
            if (m_bytesWritten + chunk > limit)
                chunk = static_cast<std::size_t>(limit - m_bytesWritten);
        }
        if (s_pFaults && s_pFaults->failWriteAfterBytes >= 0) {
            auto limit = static_cast<std::uint64_t>(s_pFaults->failWriteAfterBytes);
            if (m_bytesWritten >= limit) ThrowErrno(s_pFaults->writeErrno);
            if (m_bytesWritten + chunk > limit)
                chunk = static_cast<std::size_t>(limit - m_bytesWritten);
        }
        std::size_t n = 0;
        if (int err = telvaro::os::WriteSome(m_fd, p + done, chunk, n)) ThrowErrno(err);
        if (n == 0) ThrowErrno(ENOSPC);
        done += n;
        m_bytesWritten += n;
    }
}

void CFile::Flush() {
    if (m_fd < 0) ThrowErrno(EBADF);
    if (s_pFaults && s_pFaults->failSyncErrno != 0) ThrowErrno(s_pFaults->failSyncErrno);
    if (int err = telvaro::os::SyncFile(m_fd)) ThrowErrno(err);
}

std::uint64_t CFile::GetLength() const {
    if (m_fd < 0) ThrowErrno(EBADF);
    telvaro::os::FileInfo info;
    if (int err = telvaro::os::InfoOf(m_fd, info)) ThrowErrno(err);
    return static_cast<std::uint64_t>(info.stamp.size);
}

std::optional<telvaro::FileStamp> CFile::StampOfOpenFile() const {
    telvaro::os::FileInfo info;
    if (m_fd < 0 || telvaro::os::InfoOf(m_fd, info) != 0) return std::nullopt;
    return info.stamp;
}

void CFile::Close() {
    if (m_fd < 0) return;
    const telvaro::os::FileHandle file = m_fd;
    m_fd = -1;
    const int err = telvaro::os::CloseFile(file);
    if (s_pFaults && s_pFaults->failCloseErrno != 0) ThrowErrno(s_pFaults->failCloseErrno);
    if (err != 0) ThrowErrno(err);
}

void CFile::Abort() {
    telvaro::os::CloseQuietly(m_fd);
    m_fd = -1;
}
