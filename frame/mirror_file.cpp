#include "frame/mirror_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "frame/exceptions.h"
#include "frame/paths.h"

bool CMirrorFile::s_bFailTempCreation = false;

namespace {

// Old bytes of a file written in place are kept only up to this size; a record file
// of the largest book is under 2 MB.
constexpr std::size_t kMaxBackup = 64u << 20;

std::string DirectoryOf(const std::string& path) {
    auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string BaseOf(const std::string& path) {
    auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool ReadAll(int fd, std::vector<char>& out) {
    out.clear();
    char buf[65536];
    for (;;) {
        ssize_t n = ::pread(fd, buf, sizeof buf, static_cast<off_t>(out.size()));
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) return true;
        if (out.size() + static_cast<std::size_t>(n) > kMaxBackup) return false;
        out.insert(out.end(), buf, buf + n);
    }
}

}  // namespace

CMirrorFile::~CMirrorFile() {
    if (IsOpen() || !m_strTempName.empty() || m_bCreatedTarget || m_bHaveBackup) Abort();
    ReleaseTargetLock();
}

void CMirrorFile::ReleaseTargetLock() {
    if (m_targetLockFd >= 0) ::close(m_targetLockFd);
    m_targetLockFd = -1;
}

void CMirrorFile::Open(const std::string& path, unsigned flags) {
    m_strTarget = path;
    m_strFileName = path;
    m_strTempName.clear();
    m_bCreatedTarget = false;
    m_bHaveBackup = false;
    m_bInPlace = false;
    m_nWritten = 0;

    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        if (errno != ENOENT) ThrowErrno(errno);
        CFile::Open(path, flags);
        m_bCreatedTarget = true;
        return;
    }
    if (S_ISDIR(st.st_mode) || !S_ISREG(st.st_mode)) ThrowErrno(S_ISDIR(st.st_mode) ? EISDIR : EACCES);
    if (telvaro::IsReadOnlyFile(path)) ThrowErrno(EACCES);

    // A book reached through a symbolic link is replaced where the link points:
    // renaming over the link itself would turn it into a file of its own and leave the
    // real book behind, never updated.
    struct stat lst {};
    if (::lstat(path.c_str(), &lst) == 0 && S_ISLNK(lst.st_mode)) {
        if (char* real = ::realpath(path.c_str(), nullptr)) {
            m_strTarget = real;
            std::free(real);
        }
    }

    // Hold the target exclusively for the whole save: nobody reads it half-replaced and
    // nobody else writes it meanwhile.
    m_targetLockFd = ::open(m_strTarget.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (m_targetLockFd >= 0 && ::flock(m_targetLockFd, LOCK_EX | LOCK_NB) != 0) {
        int err = errno;
        ReleaseTargetLock();
        ThrowErrno(err);
    }

    std::string tmpl = DirectoryOf(m_strTarget) + "/." + BaseOf(m_strTarget) + ".XXXXXX";
    int fd = s_bFailTempCreation ? -1 : ::mkostemp(tmpl.data(), O_CLOEXEC);
    if (fd < 0) {
        // No room for a temporary file beside the target: write in place, keeping the
        // old bytes so that a failed write can put them back.
        // The old bytes are overwritten rather than truncated first, so that on a full
        // disk the blocks they hold are reused instead of given away.
        // They are read only once the write's own exclusive lock is held: read before,
        // they could be overtaken by another program's save in between, and a failed
        // open would put them back over a file that is no longer ours to write.
        ReleaseTargetLock();
        CFile::Open(m_strTarget, (flags & ~(modeCreate | modeWrite)) | modeReadWrite);
        m_bInPlace = true;
        m_bHaveBackup = ReadAll(m_fd, m_backup);
        return;
    }
    ::flock(fd, LOCK_EX | LOCK_NB);
    if (::fchmod(fd, st.st_mode & 07777) != 0) {
        // Keeping the target's rights matters more than the save: refuse rather than
        // leave the book readable by others.
        int err = errno;
        ::close(fd);
        ::unlink(tmpl.c_str());
        ReleaseTargetLock();
        ThrowErrno(err);
    }
    if (::fchown(fd, st.st_uid, st.st_gid) != 0) {
        // Only the owner group may differ for an ordinary user; that is harmless.
    }
    m_fd = fd;
    m_strTempName = tmpl;
}

void CMirrorFile::Close() {
    if (m_strTempName.empty()) {
        if (IsOpen()) {
            if (m_bInPlace && ::ftruncate(m_fd, static_cast<off_t>(m_nWritten)) != 0) {
                ThrowErrno(errno);
            }
            Flush();
            CFile::Close();
        }
        m_bCreatedTarget = false;
        m_bHaveBackup = false;
        m_bInPlace = false;
        m_backup.clear();
        return;
    }
    Flush();
    CFile::Close();
    if (::rename(m_strTempName.c_str(), m_strTarget.c_str()) != 0) ThrowErrno(errno);
    m_strTempName.clear();
    ReleaseTargetLock();
    // Make the rename itself durable; a failure here cannot undo the save any more.
    int dfd = ::open(DirectoryOf(m_strTarget).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
}

void CMirrorFile::Abort() {
    CFile::Abort();
    if (!m_strTempName.empty()) {
        ::unlink(m_strTempName.c_str());
        m_strTempName.clear();
    } else if (m_bCreatedTarget) {
        ::unlink(m_strTarget.c_str());
    } else if (m_bHaveBackup) {
        int fd = ::open(m_strTarget.c_str(), O_WRONLY | O_CLOEXEC);
        if (fd >= 0) {
            std::size_t done = 0;
            while (done < m_backup.size()) {
                ssize_t n = ::pwrite(fd, m_backup.data() + done, m_backup.size() - done,
                                     static_cast<off_t>(done));
                if (n < 0 && errno == EINTR) continue;
                if (n <= 0) break;
                done += static_cast<std::size_t>(n);
            }
            if (done == m_backup.size()) (void)::ftruncate(fd, static_cast<off_t>(done));
            ::fsync(fd);
            ::close(fd);
        }
    }
    m_bCreatedTarget = false;
    m_bHaveBackup = false;
    m_bInPlace = false;
    m_backup.clear();
    ReleaseTargetLock();
}
