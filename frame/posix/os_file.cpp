// SPDX-License-Identifier: GPL-3.0-or-later
#include "frame/os_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "frame/save_support.h"

namespace telvaro::os {
namespace {

int Fd(FileHandle file) { return static_cast<int>(file); }

FileInfo InfoFrom(const struct stat& st) {
    FileInfo info;
    info.stamp = FileStamp{
        static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino),
        static_cast<std::int64_t>(st.st_size), static_cast<std::int64_t>(st.st_mtim.tv_sec),
        static_cast<std::int64_t>(st.st_mtim.tv_nsec)};
    info.links = static_cast<std::uint64_t>(st.st_nlink);
    info.regular = S_ISREG(st.st_mode);
    info.directory = S_ISDIR(st.st_mode);
    return info;
}

}  // namespace

const char* const kPathSeparators = "/";

Outcome<FileHandle> OpenFile(const std::string& path, const OpenOptions& options) {
    int flags = O_CLOEXEC | O_NOCTTY | O_NONBLOCK;  // never hang on a FIFO or device
    switch (options.access) {
        case Access::Read:
            flags |= O_RDONLY;
            break;
        case Access::Write:
            flags |= O_WRONLY;
            break;
        case Access::ReadWrite:
            flags |= O_RDWR;
            break;
    }
    if (options.create) flags |= O_CREAT;
    if (options.noFollow) flags |= O_NOFOLLOW;
    if (path.empty()) return Status(ENOENT);
    const int fd = ::open(path.c_str(), flags, 0666);
    if (fd < 0) return Status(errno);
    // Reads and writes of a regular file wait as they always do. O_NONBLOCK is the one
    // status flag set above, so clearing them all clears it.
    ::fcntl(fd, F_SETFL, 0);
    return FileHandle{fd};
}

void CloseQuietly(FileHandle file) {
    if (file >= 0) ::close(Fd(file));
}

FileHandle KeepLockOf(FileHandle file) {
    // A lock taken with flock belongs to the open file, which a duplicate shares.
    if (file < 0) return kNoFile;
    const int fd = ::fcntl(Fd(file), F_DUPFD_CLOEXEC, 0);
    return fd < 0 ? kNoFile : fd;
}

Status CloseFile(FileHandle file) {
    if (::close(Fd(file)) != 0 && errno != EINTR) return Status(errno);
    return {};
}

Status LockFile(FileHandle file, Lock lock) {
    if (::flock(Fd(file), (lock == Lock::Exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB) != 0) {
        return Status(errno);
    }
    return {};
}

std::string LockHolder(FileHandle file) {
    struct stat st {};
    if (::fstat(Fd(file), &st) != 0) return {};
    // Each line of /proc/locks: "1: FLOCK  ADVISORY  WRITE 1234 08:01:5678 0 EOF", the
    // device as hexadecimal major:minor and the inode in decimal; waiters begin "->".
    FILE* locks = std::fopen("/proc/locks", "re");
    if (!locks) return {};
    char line[256];
    long holder = -1;
    const long self = static_cast<long>(::getpid());
    while (holder < 0 && std::fgets(line, sizeof line, locks)) {
        if (std::strstr(line, "->")) continue;
        char kind[16], advisory[16], mode[16];
        long pid = 0;
        unsigned major = 0, minor = 0;
        unsigned long long inode = 0;
        if (std::sscanf(line, "%*d: %15s %15s %15s %ld %x:%x:%llu", kind, advisory, mode, &pid,
                        &major, &minor, &inode) != 7) {
            continue;
        }
        if (major == major(st.st_dev) && minor == minor(st.st_dev) && inode == st.st_ino &&
            pid > 0 && pid != self) {
            holder = pid;
        }
    }
    std::fclose(locks);
    if (holder < 0) return {};
    std::string name;
    if (FILE* comm = std::fopen(("/proc/" + std::to_string(holder) + "/comm").c_str(), "re")) {
        if (std::fgets(line, sizeof line, comm)) name = line;
        std::fclose(comm);
    }
    while (!name.empty() && (name.back() == '\n' || name.back() == '\r')) name.pop_back();
    if (name.empty()) name = "?";
    return name + " (PID " + std::to_string(holder) + ")";
}

Outcome<FileInfo> InfoOf(FileHandle file) {
    struct stat st {};
    if (::fstat(Fd(file), &st) != 0) return Status(errno);
    return InfoFrom(st);
}

Outcome<FileInfo> InfoOfPath(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return Status(errno);
    return InfoFrom(st);
}

Outcome<std::size_t> ReadSome(FileHandle file, void* buffer, std::size_t count) {
    for (;;) {
        const ssize_t n = ::read(Fd(file), buffer, count);
        if (n >= 0) return static_cast<std::size_t>(n);
        if (errno != EINTR) return Status(errno);
    }
}

Outcome<std::size_t> WriteSome(FileHandle file, const void* buffer, std::size_t count) {
    for (;;) {
        const ssize_t n = ::write(Fd(file), buffer, count);
        if (n >= 0) return static_cast<std::size_t>(n);
        if (errno != EINTR) return Status(errno);
    }
}

Outcome<std::size_t> ReadAt(FileHandle file, void* buffer, std::size_t count, std::uint64_t at) {
    for (;;) {
        const ssize_t n = ::pread(Fd(file), buffer, count, static_cast<off_t>(at));
        if (n >= 0) return static_cast<std::size_t>(n);
        if (errno != EINTR) return Status(errno);
    }
}

Outcome<std::size_t> WriteAt(FileHandle file, const void* buffer, std::size_t count,
                             std::uint64_t at) {
    for (;;) {
        const ssize_t n = ::pwrite(Fd(file), buffer, count, static_cast<off_t>(at));
        if (n >= 0) return static_cast<std::size_t>(n);
        if (errno != EINTR) return Status(errno);
    }
}

Status SyncFile(FileHandle file) { return Status(::fsync(Fd(file)) == 0 ? 0 : errno); }

Status Truncate(FileHandle file, std::uint64_t length) {
    return Status(::ftruncate(Fd(file), static_cast<off_t>(length)) == 0 ? 0 : errno);
}

bool IsReadOnlyFile(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return false;
    return (st.st_mode & 0222) == 0 || ::access(path.c_str(), W_OK) != 0;
}

std::string RealPath(const std::string& path) {
    if (char* real = ::realpath(path.c_str(), nullptr)) {
        std::string out = real;
        std::free(real);
        return out;
    }
    return path;
}

Outcome<std::string> FollowLinks(const std::string& path) {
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
    if (errno != ENOENT) return Status(errno);
    std::string p = path;
    for (int hops = 0; hops < 40; ++hops) {
        struct stat lst {};
        if (::lstat(p.c_str(), &lst) != 0) {
            if (errno != ENOENT) return Status(errno);
            return p;
        }
        if (!S_ISLNK(lst.st_mode)) break;
        char buf[4096];
        ssize_t n = ::readlink(p.c_str(), buf, sizeof buf);
        if (n < 0 || static_cast<std::size_t>(n) >= sizeof buf) {
            return Status(n < 0 ? errno : ENAMETOOLONG);
        }
        std::string to(buf, static_cast<std::size_t>(n));
        p = to.front() == '/' ? to : FolderOf(p) + "/" + to;
        if (hops == 39) return Status(ELOOP);
    }
    return p;
}

Status RemoveFile(const std::string& path) {
    return Status(::unlink(path.c_str()) == 0 ? 0 : errno);
}

Outcome<std::vector<std::string>> ListFolder(const std::string& folder) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return Status(errno);
    std::vector<std::string> names;
    while (dirent* e = ::readdir(dir)) {
        const std::string name = e->d_name;
        if (name != "." && name != "..") names.push_back(name);
    }
    ::closedir(dir);
    return names;
}

Outcome<std::vector<FolderEntry>> ListFolder(const std::string& folder,
                                             bool (*look)(const std::string& name)) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return Status(errno);
    std::vector<FolderEntry> entries;
    // Each name from the open folder: one step, not the whole path again.
    const int fd = ::dirfd(dir);
    while (dirent* e = ::readdir(dir)) {
        FolderEntry entry;
        entry.name = e->d_name;
        if (entry.name == "." || entry.name == "..") continue;
        struct stat st {};
        if (look && look(entry.name) && ::fstatat(fd, e->d_name, &st, 0) == 0) {
            entry.info = InfoFrom(st);
            entry.looked = true;
        }
        entries.push_back(std::move(entry));
    }
    ::closedir(dir);
    return entries;
}

namespace {

// Makes `path` and the folders above it that are missing, each owner-only.
bool MakeFolders(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) return S_ISDIR(st.st_mode) || (errno = ENOTDIR, false);
    if (errno != ENOENT) return false;
    const std::string parent = FolderOf(path);
    if (parent != path && !MakeFolders(parent)) return false;
    return ::mkdir(path.c_str(), 0700) == 0 || errno == EEXIST;
}

}  // namespace

// One of the program's folders: a real folder (no link) of this user, closed to everyone
// else (closed here when it is not yet).
Status CheckOwnFolder(const std::string& folder) {
    struct stat st {};
    if (::lstat(folder.c_str(), &st) != 0) return Status(errno);
    if (!S_ISDIR(st.st_mode) || st.st_uid != ::geteuid()) return Status(EACCES);
    if ((st.st_mode & 077) != 0 && ::chmod(folder.c_str(), 0700) != 0) return Status(errno);
    return {};
}

Outcome<bool> InspectFolder(const std::string& folder) {
    struct stat st {};
    if (::lstat(folder.c_str(), &st) != 0) return Status(errno);
    if (!S_ISDIR(st.st_mode) || st.st_uid != ::geteuid()) return Status(EACCES);
    return (st.st_mode & 077) == 0;
}

Outcome<FileStamp> IdentifyPrivateFolder(const std::string& folder) {
    struct stat st {};
    if (::lstat(folder.c_str(), &st) != 0) return Status(errno);
    if (!S_ISDIR(st.st_mode) || st.st_uid != ::geteuid() || (st.st_mode & 077) != 0) {
        return Status(EACCES);
    }
    FileStamp id;
    id.device = static_cast<std::uint64_t>(st.st_dev);
    id.inode = static_cast<std::uint64_t>(st.st_ino);
    return id;
}

Status EnsurePrivateFolder(const std::string& folder, bool create) {
    if (create && !MakeFolders(folder)) return Status(errno ? errno : EACCES);
    // Under the user's state or data folder every folder of the program's own is checked,
    // not only the last: another user who made (or opened) one above it could move what
    // is inside away or put a link in its place.
    for (const std::string& root : {StateFolder(), DataFolder()}) {
        if (root.empty() || folder.size() <= root.size() + 1 ||
            folder.compare(0, root.size(), root) != 0 || folder[root.size()] != '/') {
            continue;
        }
        for (std::size_t at = folder.find('/', root.size() + 1); at != std::string::npos;
             at = folder.find('/', at + 1)) {
            if (Status checked = CheckOwnFolder(folder.substr(0, at)); !checked) return checked;
        }
        break;
    }
    return CheckOwnFolder(folder);
}

Outcome<NewFile> CreateUniqueFile(const std::string& folder, const std::string& prefix,
                                  const std::string& suffix) {
    std::string tmpl = folder + "/" + prefix + "XXXXXX" + suffix;
    // mkostemps opens with O_CREAT | O_EXCL and mode 0600: never an existing file, never
    // a link, never readable by others even for a moment.
    const int fd = ::mkostemps(tmpl.data(), static_cast<int>(suffix.size()), O_CLOEXEC);
    if (fd < 0) return Status(errno);
    return NewFile{tmpl, fd};
}

Status RenameOver(const std::string& from, const std::string& to, FileHandle* heldTarget) {
    // The lock stays held through the rename: the old file keeps it until it is closed.
    (void)heldTarget;
    return Status(::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno);
}

Status RenameNoReplace(const std::string& from, const std::string& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        return {};
    }
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return Status(errno);
    // A file system that cannot do it in one step gets a hard link and an unlink, which
    // refuse the same way.
    if (::link(from.c_str(), to.c_str()) != 0) return Status(errno);
    ::unlink(from.c_str());
    return {};
}

Status SyncFolder(const std::string& folder) {
    int dfd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd < 0) return Status(errno);
    int err = ::fsync(dfd) == 0 ? 0 : errno;
    ::close(dfd);
    // Some file systems cannot sync a folder; their renames are as durable as they get.
    return Status(err == EINVAL || err == EROFS ? 0 : err);
}

namespace {

// $`variable` when it names an absolute folder, else `below` under the home folder.
std::string XdgFolder(const char* variable, const char* below) {
    const char* xdg = std::getenv(variable);
    if (xdg && xdg[0] == '/') return xdg;
    const char* home = std::getenv("HOME");
    std::string h = home && home[0] == '/' ? home : "";
    if (h.empty()) {
        if (const passwd* pw = ::getpwuid(::geteuid()); pw && pw->pw_dir) h = pw->pw_dir;
    }
    if (h.empty()) return {};
    return h + below;
}

}  // namespace

std::string StateFolder() { return XdgFolder("XDG_STATE_HOME", "/.local/state"); }

std::string DataFolder() { return XdgFolder("XDG_DATA_HOME", "/.local/share"); }

Status LinkFile(const std::string& from, const std::string& to) {
    struct stat st {};
    if (::lstat(from.c_str(), &st) != 0) return Status(errno);
    // A second name of someone else's file would keep it under their name and mode.
    if (!S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) return Status(EPERM);
    return Status(::link(from.c_str(), to.c_str()) == 0 ? 0 : errno);
}

Status MakeOwnerOnly(FileHandle file) {
    struct stat st {};
    if (::fstat(Fd(file), &st) != 0) return Status(errno);
    if (st.st_uid != ::geteuid()) return Status(EPERM);
    // The program's own books are made 0600 already: nothing to change, and no change of
    // the file's status for the disk's journal to carry.
    if ((st.st_mode & 07777) == 0600) return {};
    return Status(::fchmod(Fd(file), 0600) == 0 ? 0 : errno);
}

void ForgetCachedData(FileHandle file) {
    // Clean pages go; pages not yet written out are only sent to the disk. A file system
    // that keeps files in memory alone (tmpfs) keeps them.
    (void)::posix_fadvise(Fd(file), 0, 0, POSIX_FADV_DONTNEED);
}

bool LocalTime(std::time_t when, std::tm& out) { return ::localtime_r(&when, &out) != nullptr; }

void EndProcessNow() {
    ::kill(::getpid(), SIGKILL);
    std::_Exit(137);
}

}  // namespace telvaro::os
