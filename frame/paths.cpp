#include "frame/paths.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <filesystem>
#include <vector>

namespace telvaro {
namespace {

std::string CurrentDir() {
    std::error_code ec;
    auto cwd = std::filesystem::current_path(ec);
    return ec ? std::string("/") : cwd.string();
}

std::size_t Utf8Length(const std::string& s) {
    std::size_t n = 0;
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}

bool EndsWithNmz(const std::string& name) {
    if (name.size() <= 4) return false;
    std::string ext = name.substr(name.size() - 4);
    for (auto& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext == ".nmz";
}

}  // namespace

std::string FullPath(const std::string& path) {
    std::string p = path;
    if (p.size() >= 2 && p.front() == '"' && p.back() == '"') p = p.substr(1, p.size() - 2);
    if (p.empty()) return p;
    std::filesystem::path fp(p);
    if (fp.is_relative()) fp = std::filesystem::path(CurrentDir()) / fp;
    std::string out = fp.lexically_normal().string();
    while (out.size() > 1 && out.back() == '/') out.pop_back();
    return out;
}

bool SameFile(const std::string& a, const std::string& b) {
    struct stat sa {
    }, sb{};
    std::string fa = FullPath(a), fb = FullPath(b);
    if (::stat(fa.c_str(), &sa) == 0 && ::stat(fb.c_str(), &sb) == 0) {
        return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
    }
    return fa == fb;
}

std::string DisplayName(const std::string& path) {
    std::string name = std::filesystem::path(path).filename().string();
    if (EndsWithNmz(name)) name.resize(name.size() - 4);
    return name;
}

std::string AbbreviatePath(const std::string& fullPath, std::size_t maxChars,
                           const std::string& currentDir) {
    std::filesystem::path p(fullPath);
    if (p.parent_path().lexically_normal() ==
        std::filesystem::path(currentDir).lexically_normal()) {
        return DisplayName(fullPath);
    }
    if (Utf8Length(fullPath) <= maxChars) return fullPath;
    std::string name = p.filename().string();
    std::vector<std::string> dirs;
    for (const auto& part : p.parent_path().relative_path()) dirs.push_back(part.string());
    // "/.../dir/name": as many trailing folders as fit, the file's name always kept.
    std::string tail = "/" + name;
    for (auto it = dirs.rbegin(); it != dirs.rend(); ++it) {
        std::string candidate = "/" + *it + tail;
        if (Utf8Length("/..." + candidate) > maxChars) break;
        tail = candidate;
    }
    std::string shortened = "/..." + tail;
    if (Utf8Length(shortened) > maxChars) return name;
    return shortened;
}

std::optional<FileStamp> StampOf(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return std::nullopt;
    return FileStamp{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino),
                     static_cast<std::int64_t>(st.st_size),
                     static_cast<std::int64_t>(st.st_mtim.tv_sec),
                     static_cast<std::int64_t>(st.st_mtim.tv_nsec)};
}

bool FileExists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

bool IsReadOnlyFile(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return false;
    return (st.st_mode & 0222) == 0 || ::access(path.c_str(), W_OK) != 0;
}

}  // namespace telvaro
