// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Texts the user sees are marked here for Qt's translation tools and looked up in the
// chosen language where they are shown. res/ stays free of Qt: the mark is a macro that
// stands for its text unchanged; lupdate reads it as QT_TRANSLATE_NOOP through
// `-tr-function-alias QT_TRANSLATE_NOOP=TELVARO_TEXT`. The Turkish text is the source
// text, so a Turkish run needs no translation file at all.
#include <initializer_list>
#include <string>

// The context every program text is kept under in the translation files.
#define TELVARO_TEXT_CONTEXT "Telvaro"
// Marks `text` (a string literal) for translation; stands for `text` itself.
#define TELVARO_TEXT(context, text) text
// The same for a text that holds a count as "%n" and whose translation has a form for
// each plural (lupdate reads it as QT_TRANSLATE_N_NOOP). Turkish has one: a noun after
// a number stays as it is ("1 gün", "3 gün").
#define TELVARO_COUNT_TEXT(context, text) text

namespace telvaro::res {

inline constexpr const char* kTextContext = TELVARO_TEXT_CONTEXT;

// Looks a source text up in the chosen language: for a counted text in the form that
// goes with `count`, which is -1 for every other text. The window program sets it up
// once, before its first window; without it every text stays as written.
using TextLookup = std::string (*)(const char* source, int count);
void SetTextLookup(TextLookup lookup);
// The text in the chosen language (UTF-8).
std::string Translated(const char* source);
// A counted text (TELVARO_COUNT_TEXT) in the chosen language and in the form that goes
// with `count` (a negative count as its size), its "%n" replaced by the count.
std::string Counted(const char* source, long long count);

// `format` in the chosen language with "%1", "%2" ... replaced by `args` in one pass, so
// that an argument (a file name) is never searched for markers itself.
std::string Format(const char* format, std::initializer_list<std::string> args);

}  // namespace telvaro::res
