// SPDX-License-Identifier: GPL-3.0-or-later
#include "frame/paths.h"

#include <cctype>
#include <cerrno>
#include <filesystem>
#include <vector>

#include "frame/os_file.h"
#include "res/strings.h"

namespace telvaro {
namespace {

// Paths are UTF-8 byte strings everywhere in the program, with "/" between their parts
// (which every system takes); these two convert to and from the library's paths, whose
// narrow strings are in the system's code page on some systems.
std::filesystem::path AsPath(const std::string& text) {
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

std::string Utf8(const std::filesystem::path& path) {
    const std::u8string text = path.generic_u8string();
    return std::string(text.begin(), text.end());
}

std::string CurrentDir() {
    std::error_code ec;
    auto cwd = std::filesystem::current_path(ec);
    // With no readable current folder the root stands in, so FullPath still gives an absolute
    // path.
    return ec ? std::string("/") : Utf8(cwd);
}

std::size_t Utf8Length(const std::string& s) {
    std::size_t n = 0;
    // Continuation bytes (10xxxxxx) are skipped, so a two-byte letter such as C3 A9 counts once.
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}

bool EndsWithNmz(const std::string& name) {
    // A file called just ".nmz" is not taken as having the extension; DisplayName would otherwise
    // cut it to nothing.
    if (name.size() <= 4) return false;
    std::string ext = name.substr(name.size() - 4);
    for (auto& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext == res::kDocumentExtension;
}

}  // namespace

std::string FullPath(const std::string& path) {
    std::string p = path;
    if (p.size() >= 2 && p.front() == '"' && p.back() == '"') p = p.substr(1, p.size() - 2);
    // An empty path, or a bare pair of quotes, stays empty instead of turning into the current
    // folder.
    if (p.empty()) return p;
    std::filesystem::path fp = AsPath(p);
    if (fp.is_relative()) fp = AsPath(CurrentDir()) / fp;
    // Works on the text alone: "/a/./b/../c" becomes "/a/c" without looking at the disk. A
    // trailing slash survives this step, hence the loop below.
    std::string out = Utf8(fp.lexically_normal());
    while (out.size() > 1 && out.back() == '/') out.pop_back();
    return out;
}

bool SameFile(const std::string& a, const std::string& b) {
    std::string fa = FullPath(a), fb = FullPath(b);
    const Outcome<os::FileInfo> ia = os::InfoOfPath(fa);
    const Outcome<os::FileInfo> ib = os::InfoOfPath(fb);
    // Size and write time are left out, so two hard links, or a link and its target, match even if
    // the file is written between the two looks.
    if (ia && ib) return ia->stamp.device == ib->stamp.device && ia->stamp.inode == ib->stamp.inode;
    return fa == fb;
}

std::string DisplayName(const std::string& path) {
    std::string name = Utf8(AsPath(path).filename());
    if (EndsWithNmz(name)) name.resize(name.size() - 4);
    return name;
}

std::string AbbreviatePath(const std::string& fullPath, std::size_t maxChars,
                           const std::string& currentDir) {
    const std::filesystem::path p = AsPath(fullPath);
    if (p.parent_path().lexically_normal() == AsPath(currentDir).lexically_normal()) {
        return DisplayName(fullPath);
    }
    if (Utf8Length(fullPath) <= maxChars) return fullPath;
    std::string name = Utf8(p.filename());
    std::vector<std::string> dirs;
    // relative_path drops the leading "/", which would otherwise count as a folder.
    for (const auto& part : p.parent_path().relative_path()) dirs.push_back(Utf8(part));
    // "/.../dir/name": as many trailing folders as fit, the file's name always kept.
    std::string tail = "/" + name;
    // With "/home/me/books/a.nmz" and 18 characters, "/.../books/a.nmz" takes 16 and fits; adding
    // "me" would take 19, so the loop stops there.
    for (auto it = dirs.rbegin(); it != dirs.rend(); ++it) {
        std::string candidate = "/" + *it + tail;
        if (Utf8Length("/..." + candidate) > maxChars) break;
        tail = candidate;
    }
    std::string shortened = "/..." + tail;
    // When not even "/.../" and the name fit, the name is returned whole, even if longer than
    // maxChars.
    if (Utf8Length(shortened) > maxChars) return name;
    return shortened;
}

std::optional<FileStamp> StampOf(const std::string& path) {
    const Outcome<os::FileInfo> info = os::InfoOfPath(path);
    // Every failure ends here, a refused look-up as well as a missing file.
    if (!info) return std::nullopt;
    return info->stamp;
}

// Folders count too, while a dangling link does not.
bool FileExists(const std::string& path) { return os::InfoOfPath(path).Ok(); }

bool IsReadOnlyFile(const std::string& path) { return os::IsReadOnlyFile(path); }

std::string ProgramFolder(const std::string& root, const std::string& part) {
    // The root must not be empty, or the path would start at the top of the file system.
    return root + "/" + res::kOrganisation + "/" + res::kAppTitle + "/" + part;
}

}  // namespace telvaro
