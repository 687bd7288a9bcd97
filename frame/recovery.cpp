// SPDX-License-Identifier: GPL-3.0-or-later
#include "frame/recovery.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <ctime>

#include "frame/os_file.h"
#include "frame/save_support.h"

namespace telvaro {
namespace {

constexpr const char* kPathSuffix = ".path";
constexpr std::size_t kMaxNameBytes = 120;

// The book's name, cut at a character boundary so the copy's name stays well inside
// the file system's limit.
std::string ShortName(const std::string& name) {
    if (name.size() <= kMaxNameBytes) return name;
    std::size_t cut = kMaxNameBytes;
    while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
    return name.substr(0, cut);
}

// Writes a new file of the folder through a temporary name, synced, then renames it to
// `finalName`; returns 0 or the errno.
template <typename Fill>
int WriteFileAs(const std::string& folder, const std::string& finalName, Fill fill) {
    std::string tmp;
    os::FileHandle file = os::kNoFile;
    if (int err = os::CreateUniqueFile(folder, ".part-", "", tmp, file)) return err;
    errno = 0;
    int err = 0;
    if (!fill(file)) err = errno ? errno : EIO;
    if (err == 0) err = os::SyncFile(file);
    if (const int closeErr = os::CloseFile(file); closeErr != 0 && err == 0) err = closeErr;
    if (err == 0) err = os::RenameOver(tmp, folder + "/" + finalName);
    if (err != 0) os::RemoveFile(tmp);
    return err;
}

}  // namespace

std::string RecoveryFolder(bool create) {
    const std::string state = os::StateFolder();
    if (state.empty()) {
        errno = ENOENT;
        return {};
    }
    const std::string folder = ProgramFolder(state, "recovery");
    // Copies hold the password in the clear: only a folder of this user, closed to
    // everyone else, may take them.
    if (int err = os::EnsurePrivateFolder(folder, create)) {
        errno = err;
        return {};
    }
    return folder;
}

std::string WriteRecoveryCopy(os::FileHandle book, const std::string& bookPath, int& err) {
    err = 0;
    const std::string folder = RecoveryFolder(true);
    if (folder.empty()) {
        err = errno ? errno : EACCES;
        return {};
    }
    const std::string real = os::RealPath(bookPath);
    char stamp[32] = "";
    std::tm tm{};
    if (os::LocalTime(std::time(nullptr), tm)) {
        std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
    }
    // A random part from the temporary name keeps two copies of one second apart.
    std::string unique;
    {
        os::UniqueFile probe;
        if ((err = os::CreateUniqueFile(folder, ".name-", "", unique, probe.Out())) != 0) return {};
    }
    os::RemoveFile(unique);
    const std::string name = HashOf(real) + "-" + stamp + "-" + unique.substr(unique.size() - 6) +
                             "-" + ShortName(NameOf(real));

    // The path file first: a copy is never there without the note of whose it is.
    err = WriteFileAs(folder, name + kPathSuffix, [&](os::FileHandle out) {
        const std::string text = real + "\n";
        return WriteAllAt(out, text.data(), text.size(), 0);
    });
    if (err == 0) {
        err = WriteFileAs(folder, name,
                          [&](os::FileHandle out) { return (errno = CopyBytes(book, out)) == 0; });
    }
    if (err == 0) err = os::SyncFolder(folder);
    if (err != 0) {
        os::RemoveFile(folder + "/" + name);
        os::RemoveFile(folder + "/" + name + kPathSuffix);
        return {};
    }
    return folder + "/" + name;
}

bool RestoreRecoveryCopy(const std::string& copyPath, os::FileHandle book) {
    os::OpenOptions options;
    options.noFollow = true;
    os::UniqueFile in;
    if (os::OpenFile(copyPath, options, in.Out()) != 0) return false;
    std::uint64_t n = 0;
    const int err = CopyBytes(in.Get(), book, &n);
    in.Reset();
    return err == 0 && os::Truncate(book, n) == 0 && os::SyncFile(book) == 0;
}

void RemoveRecoveryCopy(const std::string& copyPath) {
    os::RemoveFile(copyPath);
    os::RemoveFile(copyPath + kPathSuffix);
    (void)os::SyncFolder(FolderOf(copyPath));
}

std::vector<std::string> RecoveryCopiesOf(const std::string& bookPath) {
    std::vector<std::string> out;
    // The folder is missing or empty nearly always, and a look says so at once: then
    // neither the check that it is this user's own (a look at each of the program's
    // folders on the way) nor the book's real path is needed. What it holds is trusted
    // only after that check, and listed again for it.
    const std::string state = os::StateFolder();
    if (state.empty()) return out;
    std::vector<std::string> names;
    if (os::ListFolder(ProgramFolder(state, "recovery"), names) != 0 || names.empty()) return out;
    names.clear();
    const std::string folder = RecoveryFolder(false);
    if (folder.empty() || os::ListFolder(folder, names) != 0) return out;
    const std::string real = os::RealPath(bookPath);
    const std::string prefix = HashOf(real) + "-";
    const std::string suffix = kPathSuffix;
    for (const std::string& name : names) {
        if (name.compare(0, prefix.size(), prefix) != 0) continue;
        if (name.size() >= suffix.size() &&
            name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0) {
            continue;
        }
        // Two paths may share a hash; the path file says whose copy it is.
        std::string owner;
        os::UniqueFile note;
        if (os::OpenFile(folder + "/" + name + suffix, {}, note.Out()) == 0) {
            char buf[4096];
            std::size_t n = 0;
            if (os::ReadAt(note.Get(), buf, sizeof buf, 0, n) == 0) owner.assign(buf, n);
            note.Reset();
            while (!owner.empty() && owner.back() == '\n') owner.pop_back();
        }
        if (!owner.empty() && owner != real) continue;
        out.push_back(folder + "/" + name);
    }
    std::sort(out.begin(), out.end());
    return out;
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

bool WriteAllAt(os::FileHandle file, const char* data, std::size_t size, std::uint64_t at) {
    std::size_t done = 0;
    while (done < size) {
        std::size_t n = 0;
        if (int err = os::WriteAt(file, data + done, size - done, at + done, n)) {
            errno = err;
            return false;
        }
        if (n == 0) return (errno = ENOSPC, false);
        done += n;
    }
    return true;
}

int CopyBytes(os::FileHandle from, os::FileHandle to, std::uint64_t* copied) {
    std::vector<char> buf(1 << 16);
    std::uint64_t at = 0;
    for (;;) {
        std::size_t n = 0;
        if (int err = os::ReadAt(from, buf.data(), buf.size(), at, n)) return err;
        if (n == 0) break;
        if (!WriteAllAt(to, buf.data(), n, at)) return errno ? errno : EIO;
        at += n;
    }
    if (copied != nullptr) *copied = at;
    return 0;
}

}  // namespace telvaro
