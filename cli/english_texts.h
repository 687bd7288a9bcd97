// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// telvaro-book's language, chosen from the environment as the window program chooses
// its own: TELVARO_LANG ("tr" or "en"), then the first of LC_ALL, LC_MESSAGES and LANG
// that is set, with LANGUAGE before it unless that locale is "C" or "POSIX". Turkish
// when it names Turkish, English otherwise. The English texts come from the program's
// translation file, made into a table at build time (no Qt here).
#include <functional>
#include <string>

namespace telvaro::cli {

// Reads an environment variable; empty when it is not set.
using Environment = std::function<std::string(const char* name)>;

// True when the run is to speak English.
bool EnglishFromEnvironment(const Environment& env);

// Makes res/'s texts (the frame's and the book's messages included) come in the
// language of this process's environment.
void UseLanguageOfEnvironment();

// The English of a Turkish source text, or null when the table has none. A counted
// text has a singular and a plural form: `count` 1 (or -1, no count) takes the first.
const char* EnglishOf(const char* source, int count = -1);

}  // namespace telvaro::cli
