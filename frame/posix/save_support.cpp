// SPDX-License-Identifier: GPL-3.0-or-later
#include "frame/save_support.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <random>
#include <vector>

namespace telvaro::os {
namespace {

// Reads a whole attribute list or value, growing the buffer when it changed meanwhile.
template <typename Fetch>
bool FetchAll(std::vector<char>& buf, Fetch fetch) {
    for (int attempt = 0; attempt < 4; ++attempt) {
        ssize_t size = fetch(nullptr, 0);
        if (size < 0) return false;
        buf.resize(static_cast<std::size_t>(size));
        if (size == 0) return true;
        ssize_t got = fetch(buf.data(), buf.size());
        if (got >= 0) {
            buf.resize(static_cast<std::size_t>(got));
            return true;
        }
        if (errno != ERANGE) return false;
    }
    errno = ERANGE;
    return false;
}

}  // namespace

Outcome<NewFile> CreateTemporaryFile(const std::string& folder) {
    for (int attempt = 0; attempt < 8; ++attempt) {
        std::string tmpl = folder + "/" + kTempPrefix + "XXXXXX" + kTempSuffix;
        // mkostemps opens with O_CREAT | O_EXCL and mode 0600: never an existing file,
        // never a link, never readable by others even for a moment.
        int fd = ::mkostemps(tmpl.data(), static_cast<int>(std::strlen(kTempSuffix)), O_CLOEXEC);
        if (fd < 0) return Status(errno);
        // Another save's clean-up may have seen the file before this lock was taken and
        // removed it; then the name is gone and a new file is made.
        struct stat byFd {
        }, byName{};
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &byFd) == 0 && byFd.st_nlink > 0 &&
            ::lstat(tmpl.c_str(), &byName) == 0 && byName.st_dev == byFd.st_dev &&
            byName.st_ino == byFd.st_ino) {
            return NewFile{tmpl, fd};
        }
        ::close(fd);
    }
    return Status(EEXIST);
}

int RemoveStaleTemporaryFiles(const std::string& folder) {
    // Every opening of a book looks here, and there is nearly never anything to remove:
    // the look is one open and the reads of the folder.
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return 0;
    const int dfd = ::dirfd(dir);
    std::vector<std::string> candidates;
    while (dirent* e = ::readdir(dir)) {
        if (IsTemporaryFileName(e->d_name)) candidates.emplace_back(e->d_name);
    }
    int removed = 0;
    const uid_t me = candidates.empty() ? 0 : ::geteuid();
    for (const std::string& name : candidates) {
        struct stat byName {};
        if (::fstatat(dfd, name.c_str(), &byName, AT_SYMLINK_NOFOLLOW) != 0) continue;
        if (!S_ISREG(byName.st_mode) || byName.st_uid != me) continue;
        int fd = ::openat(dfd, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat byFd {};
        // A save that is still running holds its file locked; only a file nobody holds,
        // and still the very one looked at, is a leftover.
        if (::fstat(fd, &byFd) == 0 && byFd.st_dev == byName.st_dev &&
            byFd.st_ino == byName.st_ino && ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            struct stat again {};
            if (::fstatat(dfd, name.c_str(), &again, AT_SYMLINK_NOFOLLOW) == 0 &&
                again.st_ino == byFd.st_ino && again.st_dev == byFd.st_dev &&
                ::unlinkat(dfd, name.c_str(), 0) == 0) {
                ++removed;
            }
        }
        ::close(fd);
    }
    ::closedir(dir);
    if (removed > 0) (void)::fsync(dfd);
    return removed;
}

namespace {

// Gives the file of `fd` the owner and group of `old`: both at once, else the group
// alone, which a member of that group may give. True only when both are as in `old`.
bool CarryOwnerAndGroup(int fd, const struct stat& old) {
    struct stat now {};
    if (::fstat(fd, &now) != 0) return false;
    if (now.st_uid == old.st_uid && now.st_gid == old.st_gid) return true;
    if (::fchown(fd, old.st_uid, old.st_gid) != 0) {
        // Only root may give a file away; a member of the book's group may still give
        // it that group.
        (void)::fchown(fd, static_cast<uid_t>(-1), old.st_gid);
    }
    return ::fstat(fd, &now) == 0 && now.st_uid == old.st_uid && now.st_gid == old.st_gid;
}

// Copies every extended attribute of `from` that this process can read onto `to`, the
// access ACL ("system.posix_acl_access") among them. True when every one was copied
// (also when there are none); false when one could not be read or set.
bool CopyExtendedAttributes(int from, int to) {
    std::vector<char> names;
    if (!FetchAll(names, [&](char* b, std::size_t n) { return ::flistxattr(from, b, n); })) {
        // A file system without extended attributes has none to lose.
        return errno == ENOTSUP;
    }
    std::vector<char> value;
    for (std::size_t i = 0; i < names.size();) {
        const char* name = names.data() + i;
        const std::size_t len = ::strnlen(name, names.size() - i);
        i += len + 1;
        if (len == 0) continue;
        if (!FetchAll(value,
                      [&](char* b, std::size_t n) { return ::fgetxattr(from, name, b, n); })) {
            if (errno == ENODATA) continue;  // removed meanwhile
            return false;
        }
        if (::fsetxattr(to, name, value.data(), value.size(), 0) != 0) return false;
    }
    return true;
}

}  // namespace

bool CarryAccess(FileHandle from, FileHandle to) {
    const int src = static_cast<int>(from), fd = static_cast<int>(to);
    struct stat st {};
    if (::fstat(src, &st) != 0) return false;
    bool same = CarryOwnerAndGroup(fd, st) && ::fchmod(fd, st.st_mode & 07777) == 0 &&
                CopyExtendedAttributes(src, fd);
    struct stat now {};
    return same && ::fstat(fd, &now) == 0 && (now.st_mode & ~st.st_mode & 0777) == 0;
}

namespace {

// No extended attribute at all (an ACL is one), or a file system without them.
bool HasNoExtendedAttributes(int fd) {
    const ssize_t size = ::flistxattr(fd, nullptr, 0);
    return size == 0 || (size < 0 && errno == ENOTSUP);
}

std::string RandomLetters(std::size_t count) {
    static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    static std::mutex lock;
    static std::mt19937_64 random{std::random_device{}()};
    const std::lock_guard<std::mutex> hold(lock);
    std::string out;
    for (std::size_t i = 0; i < count; ++i) out += kLetters[random() % (sizeof kLetters - 1)];
    return out;
}

bool SameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

}  // namespace

bool IsPrivatePlainFile(FileHandle file) {
    const int fd = static_cast<int>(file);
    struct stat st {};
    return ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_nlink == 1 &&
           st.st_uid == ::geteuid() && (st.st_mode & 077) == 0 && HasNoExtendedAttributes(fd);
}

bool AccessDiffersInModeOnly(FileHandle from, FileHandle to) {
    const int src = static_cast<int>(from), fd = static_cast<int>(to);
    struct stat a {
    }, b{};
    const uid_t me = ::geteuid();
    return ::fstat(src, &a) == 0 && ::fstat(fd, &b) == 0 && a.st_uid == me && b.st_uid == me &&
           a.st_gid == b.st_gid && HasNoExtendedAttributes(src) && HasNoExtendedAttributes(fd);
}

bool CanMoveInto(FileHandle file, const std::string& folder) {
    // One file system may be mounted at several places; a rename between two of them is
    // refused all the same.
    struct statx held {
    }, into{};
    if (::statx(static_cast<int>(file), "", AT_EMPTY_PATH, STATX_MNT_ID, &held) != 0 ||
        ::statx(AT_FDCWD, folder.c_str(), 0, STATX_MNT_ID, &into) != 0 ||
        (held.stx_mask & into.stx_mask & STATX_MNT_ID) == 0) {
        return false;
    }
    return held.stx_mnt_id == into.stx_mnt_id && held.stx_dev_major == into.stx_dev_major &&
           held.stx_dev_minor == into.stx_dev_minor &&
           ::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) == 0;
}

Outcome<NewFile> RenameToTemporaryName(FileHandle file, const std::string& path,
                                       const std::string& folder) {
    struct stat held {
    }, byName{};
    if (::fstat(static_cast<int>(file), &held) != 0) return Status(errno);
    if (::lstat(path.c_str(), &byName) != 0) return Status(errno);
    if (!SameFile(held, byName)) return Status(ESTALE);
    for (int attempt = 0; attempt < 8; ++attempt) {
        std::string to = folder + "/" + kTempPrefix + RandomLetters(6) + kTempSuffix;
        // Never over an existing name, and no fallback through a second name: a file
        // system that cannot do this gets a new file instead.
        if (::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) != 0) {
            if (errno == EEXIST) continue;
            return Status(errno == EINVAL ? ENOSYS : errno);
        }
        struct stat now {};
        if (::lstat(to.c_str(), &now) != 0) return Status(errno);
        if (!S_ISREG(now.st_mode) || !SameFile(now, held) || now.st_nlink != 1) {
            return Status(ESTALE);
        }
        return NewFile{std::move(to), file};
    }
    return Status(EEXIST);
}

}  // namespace telvaro::os
