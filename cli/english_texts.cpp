// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/english_texts.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "res/text.h"

namespace telvaro::cli {

// Made by cli/tools/ts_table.py from translations/telvaro_en.ts: source and English
// text, sorted by source (byte order); a counted text also has its plural form.
struct TextPair {
    const char* source;
    const char* english;
    const char* plural;  // null for a text without a count
};
extern const TextPair kEnglishTexts[];
extern const std::size_t kEnglishTextCount;

namespace {

bool NamesTurkish(const std::string& locale) {
    // "tr", "tr_TR", "tr_TR.UTF-8", "tr_TR@euro" ... but not "tra" or "trk".
    if (locale.size() < 2) return false;
    const auto lower = [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    };
    if (lower(locale[0]) != 't' || lower(locale[1]) != 'r') return false;
    if (locale.size() == 2) return true;
    const char next = lower(locale[2]);
    return !(next >= 'a' && next <= 'z');
}

std::string Option(const std::string& value) {
    std::string v;
    for (char c : value) {
        if (c == ' ' || c == '\t') continue;
        v += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return v;
}

std::string LookUp(const char* source, int count) {
    const char* english = EnglishOf(source, count);
    return english ? english : source;
}

}  // namespace

bool EnglishFromEnvironment(const Environment& env) {
    const std::string chosen = Option(env("TELVARO_LANG"));
    if (chosen == "tr") return false;
    if (chosen == "en") return true;
    std::string locale;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        locale = env(name);
        if (!locale.empty()) break;
    }
    const bool plainC =
        locale.empty() || locale == "C" || locale.rfind("C.", 0) == 0 || locale == "POSIX";
    if (!plainC) {
        const std::string list = env("LANGUAGE");
        const std::string first = list.substr(0, list.find(':'));
        if (!first.empty()) return !NamesTurkish(first);
    }
    return !NamesTurkish(locale);
}

void UseLanguageOfEnvironment() {
    const bool english = EnglishFromEnvironment([](const char* name) {
        const char* value = std::getenv(name);
        return std::string(value ? value : "");
    });
    res::SetTextLookup(english ? &LookUp : nullptr);
}

const char* EnglishOf(const char* source, int count) {
    const TextPair* end = kEnglishTexts + kEnglishTextCount;
    const TextPair* at = std::lower_bound(
        kEnglishTexts, end, source,
        [](const TextPair& p, const char* s) { return std::strcmp(p.source, s) < 0; });
    if (at == end || std::strcmp(at->source, source) != 0) return nullptr;
    // English has two forms: one thing, and any other number (0 included).
    if (at->plural && count != 1 && count != -1) return at->plural;
    return at->english;
}

}  // namespace telvaro::cli
