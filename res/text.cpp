// SPDX-License-Identifier: GPL-3.0-or-later
#include "res/text.h"

#include <algorithm>
#include <atomic>
#include <climits>

namespace telvaro::res {
namespace {
// Turns source texts into what the user sees, through one shared lookup pointer that every call
// reads afresh. While it is null, source texts serve as their own patterns, so calls made before
// SetTextLookup still work. Format gets its pattern from Translated, while Counted calls the
// lookup itself to pass a plural form.
std::atomic<TextLookup> g_lookup{nullptr};
}

void SetTextLookup(TextLookup lookup) { g_lookup.store(lookup); }

std::string Translated(const char* source) {
    // One load serves both the test and the call, so a concurrent SetTextLookup cannot swap the
    // pointer between them.
    const TextLookup lookup = g_lookup.load();
    return lookup ? lookup(source, -1) : std::string(source);
}

std::string Counted(const char* source, long long count) {
    const TextLookup lookup = g_lookup.load();
    // A negative count takes the form of its size; one beyond an int, that of the
    // largest int (in English the plural).
    const long long size = count < 0 ? -count : count;
    const int form = static_cast<int>(std::min<long long>(size, INT_MAX));
    const std::string pattern = lookup ? lookup(source, form) : std::string(source);
    // Made from `count`, not `size`, so -3 takes form 3 but still shows as "-3".
    const std::string number = std::to_string(count);
    std::string text;
    text.reserve(pattern.size() + number.size());
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '%' && i + 1 < pattern.size() && pattern[i + 1] == 'n') {
            text += number;
            ++i;
        } else {
            text += pattern[i];
        }
    }
    return text;
}

std::string Format(const char* format, std::initializer_list<std::string> args) {
    const std::string pattern = Translated(format);
    std::string text;
    text.reserve(pattern.size());
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char next = i + 1 < pattern.size() ? pattern[i + 1] : '\0';
        const std::size_t n = next >= '1' && next <= '9' ? static_cast<std::size_t>(next - '1') : 0;
        // "%2" gives n = 1, the second argument; with only one argument it stays in the text as
        // written. Just one digit is read, so "%12" is the first argument followed by "2".
        if (pattern[i] == '%' && next >= '1' && next <= '9' && n < args.size()) {
            text += *(args.begin() + n);
            ++i;
        } else {
            text += pattern[i];
        }
    }
    return text;
}

}  // namespace telvaro::res
