#include "frame/mirror_file.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "frame/exceptions.h"
#include "frame/posix/recovery.h"
#include "frame/posix/save_support.h"

using telvaro::posix::FolderOf;

bool CMirrorFile::s_bFailTempCreation = false;

namespace {

// Follows a chain of symbolic links as far as it leads: to an existing file, or to the
// name a dangling link points at. Relative links count from the link's own folder.
std::string FollowLinks(const std::string& path, int& err) {
    err = 0;
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) {
        // An existing book is named by its real path: renaming over a link would turn it
        // into a file of its own and leave the real book behind, never updated. A link
        // that leads to no name at all (/proc/self/fd/N) is written through as it is.
        char* real = ::realpath(path.c_str(), nullptr);
        std::string out = real ? real : path;
        std::free(real);
        struct stat again {};
        if (::stat(out.c_str(), &again) != 0 || again.st_ino != st.st_ino ||
            again.st_dev != st.st_dev) {
            out = path;
        }
        return out;
    }
    if (errno != ENOENT) {
        err = errno;
        return path;
    }
    std::string p = path;
    for (int hops = 0; hops < 40; ++hops) {
        struct stat lst {};
        if (::lstat(p.c_str(), &lst) != 0) {
            err = errno == ENOENT ? 0 : errno;
            return p;
        }
        if (!S_ISLNK(lst.st_mode)) break;
        char buf[4096];
        ssize_t n = ::readlink(p.c_str(), buf, sizeof buf);
        if (n < 0 || static_cast<std::size_t>(n) >= sizeof buf) {
            err = n < 0 ? errno : ENAMETOOLONG;
            return p;
        }
        std::string to(buf, static_cast<std::size_t>(n));
        p = to.front() == '/' ? to : FolderOf(p) + "/" + to;
        if (hops == 39) err = ELOOP;
    }
    return p;
}

// Puts `from` in place of `to` only when `to` does not exist. A file system that cannot
// do that in one step gets a hard link and an unlink, which refuse the same way.
int RenameNoReplace(const std::string& from, const std::string& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return errno;
    if (::link(from.c_str(), to.c_str()) != 0) return errno;
    ::unlink(from.c_str());
    return 0;
}

}  // namespace

CMirrorFile::~CMirrorFile() {
    if (m_mode != Mode::none || IsOpen()) Abort();
    ReleaseTargetLock();
}

void CMirrorFile::ReleaseTargetLock() {
    if (m_targetLockFd >= 0) ::close(m_targetLockFd);
    m_targetLockFd = -1;
}

void CMirrorFile::DiscardTemporaryFile() {
    CFile::Abort();
    if (!m_strTempName.empty()) ::unlink(m_strTempName.c_str());
    m_strTempName.clear();
}

void CMirrorFile::Open(const std::string& path, unsigned flags) {
    (void)flags;
    m_strFileName = path;
    m_strTempName.clear();
    m_strRecoveryCopy.clear();
    m_mode = Mode::none;
    m_written.reset();
    m_before.reset();
    m_restored.reset();
    m_nWritten = 0;
    if (path.empty()) ThrowErrno(ENOENT);

    int err = 0;
    m_strTarget = FollowLinks(path, err);
    if (err != 0) ThrowErrno(err);
    const std::string folder = FolderOf(m_strTarget);
    // What a killed save left beside the book goes first.
    telvaro::posix::RemoveStaleTemporaryFiles(folder);

    struct stat st {};
    if (::stat(m_strTarget.c_str(), &st) != 0) {
        if (errno != ENOENT) ThrowErrno(errno);
        // A new book (or the target of a dangling link): written whole under a temporary
        // name, then given its name only if nothing took that name meanwhile.
        int fd = telvaro::posix::CreateTemporaryFile(folder, m_strTempName);
        if (fd < 0) ThrowErrno(errno);
        m_fd = fd;
        m_mode = Mode::create;
        return;
    }
    if (!S_ISREG(st.st_mode)) ThrowErrno(S_ISDIR(st.st_mode) ? EISDIR : EACCES);
    if (telvaro::IsReadOnlyFile(m_strTarget)) ThrowErrno(EACCES);

    // Hold the target exclusively for the whole save: nobody reads it half-replaced and
    // nobody else writes it meanwhile.
    m_targetLockFd = ::open(m_strTarget.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (m_targetLockFd < 0) ThrowErrno(errno);
    if (::flock(m_targetLockFd, LOCK_EX | LOCK_NB) != 0 || ::fstat(m_targetLockFd, &st) != 0) {
        err = errno;
        ReleaseTargetLock();
        ThrowErrno(err);
    }
    m_before = telvaro::StampOf(m_strTarget);

    // A book with several names is written in place: a rename would give the new book
    // to this name only and leave the other names on the old one. A file with no name
    // left (open elsewhere, or a memory file) can only be written in place.
    if (st.st_nlink != 1) return OpenInPlace(st);
    int fd = s_bFailTempCreation ? -1 : telvaro::posix::CreateTemporaryFile(folder, m_strTempName);
    if (fd < 0) return OpenInPlace(st);
    m_fd = fd;

    // The new file must be the old book's in every way that decides who may read it.
    // What cannot be carried over sends the save in place, which keeps it all; access is
    // never widened.
    bool same = telvaro::posix::CarryOwnerAndGroup(fd, st) &&
                ::fchmod(fd, st.st_mode & 07777) == 0 &&
                telvaro::posix::CopyExtendedAttributes(m_targetLockFd, fd);
    struct stat now {};
    same = same && ::fstat(fd, &now) == 0 && (now.st_mode & ~st.st_mode & 0777) == 0;
    if (!same) {
        DiscardTemporaryFile();
        return OpenInPlace(st);
    }
    m_mode = Mode::replace;
}

void CMirrorFile::OpenInPlace(const struct stat& locked) {
    // Our own lock would stand in the way of the write's lock on a second descriptor;
    // the file is checked to be the same one once the write's lock is held.
    ReleaseTargetLock();
    CFile::Open(m_strTarget, modeReadWrite | shareExclusive);
    struct stat st {};
    if (::fstat(m_fd, &st) != 0 || st.st_dev != locked.st_dev || st.st_ino != locked.st_ino) {
        CFile::Abort();
        ThrowErrno(EWOULDBLOCK);
    }
    m_mode = Mode::inPlace;
    // A file without a name cannot be opened again after a crash; there is nothing to
    // recover it for.
    if (st.st_nlink == 0) return;
    int err = 0;
    m_strRecoveryCopy = telvaro::posix::WriteRecoveryCopy(m_fd, m_strTarget, err);
    if (m_strRecoveryCopy.empty()) {
        m_mode = Mode::none;
        CFile::Abort();
        throw CRecoveryCopyException(err, telvaro::posix::RecoveryFolder(false));
    }
    CrashHere(CrashPoint::afterRecoveryCopy);
    // The old bytes are overwritten rather than truncated first, so that on a full disk
    // the blocks they hold are reused instead of given away.
}

void CMirrorFile::ThrowAfterCommit(int err) {
    // The new book is already in place; nothing is left to undo.
    m_mode = Mode::none;
    m_strTempName.clear();
    m_strRecoveryCopy.clear();
    ReleaseTargetLock();
    ThrowErrno(err);
}

void CMirrorFile::Close() {
    if (m_mode == Mode::none) {
        CFile::Close();
        return;
    }
    if (m_mode == Mode::inPlace) {
        if (::ftruncate(m_fd, static_cast<off_t>(m_nWritten)) != 0) ThrowErrno(errno);
        Flush();
        CrashHere(CrashPoint::afterDataSync);
        m_written = StampOfOpenFile();
        CFile::Close();
        CrashHere(CrashPoint::beforeRecoveryRemoval);
        if (!m_strRecoveryCopy.empty()) telvaro::posix::RemoveRecoveryCopy(m_strRecoveryCopy);
        m_strRecoveryCopy.clear();
        m_mode = Mode::none;
        return;
    }
    Flush();
    CrashHere(CrashPoint::afterDataSync);
    m_written = StampOfOpenFile();
    CFile::Close();
    CrashHere(CrashPoint::beforeRename);
    const int err = m_mode == Mode::create
                        ? RenameNoReplace(m_strTempName, m_strTarget)
                        : (::rename(m_strTempName.c_str(), m_strTarget.c_str()) == 0 ? 0 : errno);
    if (err != 0) ThrowErrno(err);
    m_strTempName.clear();
    CrashHere(CrashPoint::beforeFolderSync);
    // Until the folder is synced, a power cut may still bring the old name back.
    if (int syncErr = telvaro::posix::SyncFolder(FolderOf(m_strTarget))) ThrowAfterCommit(syncErr);
    m_mode = Mode::none;
    ReleaseTargetLock();
}

void CMirrorFile::Abort() {
    if (m_mode == Mode::inPlace && !m_strRecoveryCopy.empty()) {
        // Put the old book back from its copy; the copy stays when that fails, and the
        // next opening reports it.
        int fd = m_fd >= 0 ? m_fd : ::open(m_strTarget.c_str(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW);
        bool restored = fd >= 0 && telvaro::posix::RestoreRecoveryCopy(m_strRecoveryCopy, fd);
        if (fd >= 0 && fd != m_fd) ::close(fd);
        if (restored) {
            telvaro::posix::RemoveRecoveryCopy(m_strRecoveryCopy);
            m_restored = telvaro::StampOf(m_strTarget);
        }
    }
    DiscardTemporaryFile();
    m_strRecoveryCopy.clear();
    m_mode = Mode::none;
    ReleaseTargetLock();
}
