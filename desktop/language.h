// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The language the program speaks: Turkish on a Turkish desktop, English everywhere else,
// unless `--lang tr|en` or TELVARO_LANG says otherwise. The program's texts are written
// in Turkish; English comes from the translation built into the program.
#include <QLocale>
#include <QString>
#include <functional>
#include <optional>

namespace telvaro::desktop {

enum class Language { Turkish, English };

// Reads an environment variable; empty when it is not set.
using EnvironmentLookup = std::function<QString(const char* name)>;
// The process's own environment.
QString ProcessEnvironment(const char* name);

// "tr" and "en" (any letter case); nullopt for anything else.
std::optional<Language> LanguageFromOption(const QString& value);

// The desktop's language, read as the system's message catalogues read it: the first of
// LC_ALL, LC_MESSAGES and LANG that is set gives the locale; LANGUAGE (a list, the first
// entry counts) comes before it unless that locale is "C" or "POSIX". Turkish when it
// names Turkish ("tr", "tr_TR.UTF-8" ...), English otherwise.
Language DesktopLanguage(const EnvironmentLookup& env);

// The language of this run: the `--lang` value when it is one we speak, then
// TELVARO_LANG, then the desktop's.
Language ChooseLanguage(const QString& option, const EnvironmentLookup& env);

// Loads the translation of `language` and makes every program text (those of res/, the
// frame's and the book's messages included) come in it. Call once, before any text is
// shown. False when the translation could not be loaded; the texts then stay Turkish.
bool UseLanguage(Language language);
// The language set by UseLanguage (Turkish until then).
Language CurrentLanguage();

// A program text (UTF-8, as res/ writes it) in the current language.
QString Text(const char* source);
// A counted text (TELVARO_COUNT_TEXT) in the current language, in the form that goes
// with `count` (a negative count as its size: "-1 day"), its "%n" replaced by the count
// as the language writes numbers.
QString CountText(const char* source, qlonglong count);

// The locale that goes with the language: dates and month names.
QLocale LocaleOf(Language language);

}  // namespace telvaro::desktop
