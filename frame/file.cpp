#include "frame/file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "frame/exceptions.h"

CFile::FaultHooks* CFile::s_pFaults = nullptr;

void CFile::CrashHere(CrashPoint point) {
    if (s_pFaults && point != CrashPoint::none && s_pFaults->killAt == point) {
        ::kill(::getpid(), SIGKILL);
    }
}

CFile::~CFile() {
    if (m_fd >= 0) ::close(m_fd);
}

void CFile::ThrowErrno(int err) const { throw CFileException::FromErrno(err, m_strFileName); }

void CFile::Open(const std::string& path, unsigned flags) {
    m_strFileName = path;
    m_nWritten = 0;
    int oflags = O_CLOEXEC | O_NOCTTY | O_NONBLOCK;  // never hang on a FIFO or device
    if (flags & modeReadWrite) {
        oflags |= O_RDWR;
    } else if (flags & modeWrite) {
        oflags |= O_WRONLY;
    } else {
        oflags |= O_RDONLY;
    }
    if (flags & modeCreate) oflags |= O_CREAT;
    if (path.empty()) ThrowErrno(ENOENT);
    int fd = ::open(path.c_str(), oflags, 0666);
    if (fd < 0) ThrowErrno(errno);
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        int err = S_ISDIR(st.st_mode) ? EISDIR : EACCES;
        ::close(fd);
        ThrowErrno(err);
    }
    int lock = (flags & shareExclusive) ? LOCK_EX : (flags & shareDenyWrite) ? LOCK_SH : 0;
    if (lock != 0 && ::flock(fd, lock | LOCK_NB) != 0) {
        int err = errno;
        ::close(fd);
        ThrowErrno(err == EWOULDBLOCK ? EWOULDBLOCK : err);
    }
    // Truncate only once the lock is ours, so a reader never sees a file emptied under it.
    if ((flags & modeCreate) && ::ftruncate(fd, 0) != 0) {
        int err = errno;
        ::close(fd);
        ThrowErrno(err);
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    m_fd = fd;
}

std::size_t CFile::Read(void* buffer, std::size_t count) {
    if (m_fd < 0) ThrowErrno(EBADF);
    auto* p = static_cast<char*>(buffer);
    std::size_t done = 0;
    while (done < count) {
        ssize_t n = ::read(m_fd, p + done, count - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            ThrowErrno(errno);
        }
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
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
            if (m_nWritten >= limit) ::kill(::getpid(), SIGKILL);
            if (m_nWritten + chunk > limit) chunk = static_cast<std::size_t>(limit - m_nWritten);
        }
        if (s_pFaults && s_pFaults->failWriteAfterBytes >= 0) {
            auto limit = static_cast<std::uint64_t>(s_pFaults->failWriteAfterBytes);
            if (m_nWritten >= limit) ThrowErrno(s_pFaults->writeErrno);
            if (m_nWritten + chunk > limit) chunk = static_cast<std::size_t>(limit - m_nWritten);
        }
        ssize_t n = ::write(m_fd, p + done, chunk);
        if (n < 0) {
            if (errno == EINTR) continue;
            ThrowErrno(errno);
        }
        if (n == 0) ThrowErrno(ENOSPC);
        done += static_cast<std::size_t>(n);
        m_nWritten += static_cast<std::uint64_t>(n);
    }
}

void CFile::Flush() {
    if (m_fd < 0) ThrowErrno(EBADF);
    if (s_pFaults && s_pFaults->failSyncErrno != 0) ThrowErrno(s_pFaults->failSyncErrno);
    if (::fsync(m_fd) != 0) ThrowErrno(errno);
}

std::uint64_t CFile::GetLength() const {
    struct stat st {};
    if (m_fd < 0 || ::fstat(m_fd, &st) != 0) ThrowErrno(m_fd < 0 ? EBADF : errno);
    return static_cast<std::uint64_t>(st.st_size);
}

std::optional<telvaro::FileStamp> CFile::StampOfOpenFile() const {
    struct stat st {};
    if (m_fd < 0 || ::fstat(m_fd, &st) != 0) return std::nullopt;
    return telvaro::FileStamp{
        static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino),
        static_cast<std::int64_t>(st.st_size), static_cast<std::int64_t>(st.st_mtim.tv_sec),
        static_cast<std::int64_t>(st.st_mtim.tv_nsec)};
}

void CFile::Close() {
    if (m_fd < 0) return;
    int fd = m_fd;
    m_fd = -1;
    int rc = ::close(fd);
    if (s_pFaults && s_pFaults->failCloseErrno != 0) ThrowErrno(s_pFaults->failCloseErrno);
    if (rc != 0 && errno != EINTR) ThrowErrno(errno);
}

void CFile::Abort() {
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
}
