#include "frame/posix/recovery.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "frame/posix/save_support.h"

namespace telvaro::posix {
namespace {

constexpr const char* kPathSuffix = ".path";
constexpr std::size_t kMaxNameBytes = 120;

// The book's path with its links resolved, so that every spelling of one book finds its
// copies; the path as given when it cannot be resolved.
std::string RealPathOf(const std::string& path) {
    if (char* real = ::realpath(path.c_str(), nullptr)) {
        std::string out = real;
        std::free(real);
        return out;
    }
    return path;
}

std::string HashOf(const std::string& text) {
    std::uint64_t h = 14695981039346656037ull;  // FNV-1a
    for (unsigned char c : text) {
        h ^= c;
        h *= 1099511628211ull;
    }
    char buf[17];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h));
    return buf;
}

// The book's name, cut at a character boundary so the copy's name stays well inside
// the file system's limit.
std::string ShortName(const std::string& name) {
    if (name.size() <= kMaxNameBytes) return name;
    std::size_t cut = kMaxNameBytes;
    while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
    return name.substr(0, cut);
}

std::string StateHome() {
    const char* xdg = std::getenv("XDG_STATE_HOME");
    if (xdg && xdg[0] == '/') return xdg;
    const char* home = std::getenv("HOME");
    std::string h = home && home[0] == '/' ? home : "";
    if (h.empty()) {
        if (const passwd* pw = ::getpwuid(::geteuid()); pw && pw->pw_dir) h = pw->pw_dir;
    }
    if (h.empty()) return {};
    return h + "/.local/state";
}

// Makes `path` and the folders above it that are missing, each owner-only.
bool MakeFolders(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) return S_ISDIR(st.st_mode) || (errno = ENOTDIR, false);
    if (errno != ENOENT) return false;
    const std::string parent = FolderOf(path);
    if (parent != path && !MakeFolders(parent)) return false;
    return ::mkdir(path.c_str(), 0700) == 0 || errno == EEXIST;
}

bool WriteAll(int fd, const char* data, std::size_t size, off_t at) {
    std::size_t done = 0;
    while (done < size) {
        ssize_t n = ::pwrite(fd, data + done, size - done, at + static_cast<off_t>(done));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) return (errno = ENOSPC, false);
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Copies all bytes of `from` to `to` from offset 0; returns the count, or -1.
long long CopyBytes(int from, int to) {
    char buf[65536];
    off_t at = 0;
    for (;;) {
        ssize_t n = ::pread(from, buf, sizeof buf, at);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return -1;
        if (n == 0) return at;
        if (!WriteAll(to, buf, static_cast<std::size_t>(n), at)) return -1;
        at += n;
    }
}

// Writes a new file of the folder through a temporary name, synced, then renames it to
// `finalName`; returns 0 or the errno.
template <typename Fill>
int WriteFileAs(const std::string& folder, const std::string& finalName, Fill fill) {
    std::string tmp = folder + "/.part-XXXXXX";
    int fd = ::mkostemp(tmp.data(), O_CLOEXEC);
    if (fd < 0) return errno;
    int err = 0;
    if (!fill(fd) || ::fsync(fd) != 0) err = errno ? errno : EIO;
    if (::close(fd) != 0 && err == 0) err = errno;
    if (err == 0 && ::rename(tmp.c_str(), (folder + "/" + finalName).c_str()) != 0) err = errno;
    if (err != 0) ::unlink(tmp.c_str());
    return err;
}

}  // namespace

std::string RecoveryFolder(bool create) {
    const std::string state = StateHome();
    if (state.empty()) {
        errno = ENOENT;
        return {};
    }
    const std::string folder = state + "/Ruvank/Telvaro/recovery";
    if (create && !MakeFolders(folder)) return {};
    struct stat st {};
    if (::lstat(folder.c_str(), &st) != 0) return {};
    // Copies hold the password in the clear: only a folder of this user, closed to
    // everyone else, may take them.
    if (!S_ISDIR(st.st_mode) || st.st_uid != ::geteuid()) {
        errno = EACCES;
        return {};
    }
    if ((st.st_mode & 077) != 0 && ::chmod(folder.c_str(), 0700) != 0) return {};
    return folder;
}

std::string WriteRecoveryCopy(int fd, const std::string& bookPath, int& err) {
    err = 0;
    const std::string folder = RecoveryFolder(true);
    if (folder.empty()) {
        err = errno ? errno : EACCES;
        return {};
    }
    const std::string real = RealPathOf(bookPath);
    char stamp[32];
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    ::localtime_r(&now, &tm);
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
    // A random part from the temporary name keeps two copies of one second apart.
    std::string unique = folder + "/.name-XXXXXX";
    int probe = ::mkostemp(unique.data(), O_CLOEXEC);
    if (probe < 0) {
        err = errno;
        return {};
    }
    ::close(probe);
    ::unlink(unique.c_str());
    const std::string name = HashOf(real) + "-" + stamp + "-" + unique.substr(unique.size() - 6) +
                             "-" + ShortName(NameOf(real));

    // The path file first: a copy is never there without the note of whose it is.
    err = WriteFileAs(folder, name + kPathSuffix, [&](int out) {
        const std::string text = real + "\n";
        return WriteAll(out, text.data(), text.size(), 0);
    });
    if (err == 0) err = WriteFileAs(folder, name, [&](int out) { return CopyBytes(fd, out) >= 0; });
    if (err == 0) err = SyncFolder(folder);
    if (err != 0) {
        ::unlink((folder + "/" + name).c_str());
        ::unlink((folder + "/" + name + kPathSuffix).c_str());
        return {};
    }
    return folder + "/" + name;
}

bool RestoreRecoveryCopy(const std::string& copyPath, int fd) {
    int in = ::open(copyPath.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (in < 0) return false;
    long long n = CopyBytes(in, fd);
    ::close(in);
    return n >= 0 && ::ftruncate(fd, static_cast<off_t>(n)) == 0 && ::fsync(fd) == 0;
}

void RemoveRecoveryCopy(const std::string& copyPath) {
    ::unlink(copyPath.c_str());
    ::unlink((copyPath + kPathSuffix).c_str());
    (void)SyncFolder(FolderOf(copyPath));
}

std::vector<std::string> RecoveryCopiesOf(const std::string& bookPath) {
    std::vector<std::string> out;
    const std::string folder = RecoveryFolder(false);
    if (folder.empty()) return out;
    const std::string real = RealPathOf(bookPath);
    const std::string prefix = HashOf(real) + "-";
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return out;
    const std::string suffix = kPathSuffix;
    while (dirent* e = ::readdir(dir)) {
        const std::string name = e->d_name;
        if (name.compare(0, prefix.size(), prefix) != 0) continue;
        if (name.size() >= suffix.size() &&
            name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0) {
            continue;
        }
        // Two paths may share a hash; the path file says whose copy it is.
        std::string owner;
        if (std::FILE* f = std::fopen((folder + "/" + name + suffix).c_str(), "rb")) {
            char buf[4096];
            std::size_t n = std::fread(buf, 1, sizeof buf, f);
            std::fclose(f);
            owner.assign(buf, n);
            while (!owner.empty() && owner.back() == '\n') owner.pop_back();
        }
        if (!owner.empty() && owner != real) continue;
        out.push_back(folder + "/" + name);
    }
    ::closedir(dir);
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace telvaro::posix
