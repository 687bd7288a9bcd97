#include "frame/posix/save_support.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace telvaro::posix {
namespace {

constexpr std::size_t kRandomChars = 6;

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

std::string FolderOf(const std::string& path) {
    auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
    auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool IsTemporaryFileName(const std::string& name) {
    const std::size_t pre = std::strlen(kTempPrefix), suf = std::strlen(kTempSuffix);
    if (name.size() != pre + kRandomChars + suf) return false;
    if (name.compare(0, pre, kTempPrefix) != 0) return false;
    if (name.compare(pre + kRandomChars, suf, kTempSuffix) != 0) return false;
    for (std::size_t i = pre; i < pre + kRandomChars; ++i) {
        const char c = name[i];
        const bool alnum =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (!alnum) return false;
    }
    return true;
}

int CreateTemporaryFile(const std::string& folder, std::string& path) {
    for (int attempt = 0; attempt < 8; ++attempt) {
        std::string tmpl = folder + "/" + kTempPrefix + "XXXXXX" + kTempSuffix;
        // mkostemps opens with O_CREAT | O_EXCL and mode 0600: never an existing file,
        // never a link, never readable by others even for a moment.
        int fd = ::mkostemps(tmpl.data(), static_cast<int>(std::strlen(kTempSuffix)), O_CLOEXEC);
        if (fd < 0) return -1;
        // Another save's clean-up may have seen the file before this lock was taken and
        // removed it; then the name is gone and a new file is made.
        struct stat byFd {
        }, byName{};
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &byFd) == 0 && byFd.st_nlink > 0 &&
            ::lstat(tmpl.c_str(), &byName) == 0 && byName.st_dev == byFd.st_dev &&
            byName.st_ino == byFd.st_ino) {
            path = tmpl;
            return fd;
        }
        ::close(fd);
    }
    errno = EEXIST;
    return -1;
}

int RemoveStaleTemporaryFiles(const std::string& folder) {
    int dfd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd < 0) return 0;
    DIR* dir = ::fdopendir(dfd);
    if (!dir) {
        ::close(dfd);
        return 0;
    }
    std::vector<std::string> candidates;
    while (dirent* e = ::readdir(dir)) {
        if (IsTemporaryFileName(e->d_name)) candidates.emplace_back(e->d_name);
    }
    int removed = 0;
    const uid_t me = ::geteuid();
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

int SyncFolder(const std::string& folder) {
    int dfd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd < 0) return errno;
    int err = ::fsync(dfd) == 0 ? 0 : errno;
    ::close(dfd);
    // Some file systems cannot sync a folder; their renames are as durable as they get.
    return err == EINVAL || err == EROFS ? 0 : err;
}

}  // namespace telvaro::posix
