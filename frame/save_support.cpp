// SPDX-License-Identifier: GPL-3.0-or-later
#include "frame/save_support.h"

#include <cstring>

namespace telvaro {
namespace {
// Splits paths purely as text and recognises temporary names by exact shape, which decides what
// stale-file removal may delete. This count must match the random characters CreateUniqueFile
// inserts, or leftovers go unrecognised.
constexpr std::size_t kRandomChars = 6;
}  // namespace

std::string FolderOf(const std::string& path) {
    const auto slash = path.find_last_of(os::kPathSeparators);
    if (slash == std::string::npos) return ".";
    // Keeps the root's separator: "/book" gives "/", not an empty string.
    if (slash == 0) return path.substr(0, 1);
    return path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
    const auto slash = path.find_last_of(os::kPathSeparators);
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool IsTemporaryFileName(const std::string& name) {
    const std::size_t pre = std::strlen(kTempPrefix), suf = std::strlen(kTempSuffix);
    // Exactly 9 + 6 + 4 = 19 characters; checking this first keeps every later offset in range.
    if (name.size() != pre + kRandomChars + suf) return false;
    if (name.compare(0, pre, kTempPrefix) != 0) return false;
    if (name.compare(pre + kRandomChars, suf, kTempSuffix) != 0) return false;
    for (std::size_t i = pre; i < pre + kRandomChars; ++i) {
        const char c = name[i];
        // Explicit ranges keep the test independent of the locale.
        const bool alnum =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (!alnum) return false;
    }
    return true;
}

}  // namespace telvaro
