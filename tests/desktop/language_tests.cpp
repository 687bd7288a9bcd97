// SPDX-License-Identifier: GPL-3.0-or-later
// Which language the program speaks, and its texts in that language.
#include <gtest/gtest.h>

#include <QMap>

#include "desktop/command_line.h"
#include "desktop/language.h"
#include "res/strings.h"
#include "res/text.h"

using telvaro::desktop::ChooseLanguage;
using telvaro::desktop::Language;
using telvaro::desktop::ParseCommandLine;

namespace {

// An environment made of the given variables only.
telvaro::desktop::EnvironmentLookup Env(QMap<QString, QString> vars) {
    // The lambda holds its own copy of the map, so the lookup stays valid after the argument is
    // gone. A variable that isn't in the map comes back as a null QString.
    return [vars](const char* name) { return vars.value(QString::fromLatin1(name)); };
}

struct LanguageCase {
    // Printed when the case fails, to tell which row it was.
    const char* what;
    QString option;
    QMap<QString, QString> env;
    Language expected;
};

// Most rows set a stronger source against a weaker one, so the result shows which of them won. An
// unknown value in the option or in TELVARO_LANG falls through to the next source: option xx with
// TELVARO_LANG=tr gives Turkish. An unknown language in LANG ends in English instead. LANGUAGE
// outranks the locale variables except under the C locale, where LANGUAGE=tr with LC_ALL=C still
// gives English.
TEST(Language, ChosenByOptionThenVariableThenDesktop) {
    const Language tr = Language::Turkish, en = Language::English;
    const LanguageCase cases[] = {
        {"nothing set", {}, {}, en},
        {"LANG Turkish", {}, {{"LANG", "tr_TR.UTF-8"}}, tr},
        {"LANG plain tr", {}, {{"LANG", "tr"}}, tr},
        {"LANG English", {}, {{"LANG", "en_GB.UTF-8"}}, en},
        {"LANG German", {}, {{"LANG", "de_DE.UTF-8"}}, en},
        {"a language merely starting with tr", {}, {{"LANG", "tru_XX"}}, en},
        {"LC_ALL before LANG", {}, {{"LC_ALL", "tr_TR.UTF-8"}, {"LANG", "en_US.UTF-8"}}, tr},
        {"LC_ALL C before LANG", {}, {{"LC_ALL", "C.UTF-8"}, {"LANG", "tr_TR.UTF-8"}}, en},
        {"LC_MESSAGES before LANG", {}, {{"LC_MESSAGES", "tr_TR"}, {"LANG", "en_US"}}, tr},
        {"LANGUAGE before the locale", {}, {{"LANGUAGE", "tr:en"}, {"LANG", "en_US.UTF-8"}}, tr},
        {"LANGUAGE's first entry counts", {}, {{"LANGUAGE", "en:tr"}, {"LANG", "tr_TR.UTF-8"}}, en},
        {"LANGUAGE ignored under the C locale", {}, {{"LANGUAGE", "tr"}, {"LC_ALL", "C"}}, en},
        {"TELVARO_LANG before the desktop",
         {},
         {{"TELVARO_LANG", "en"}, {"LANG", "tr_TR.UTF-8"}},
         en},
        {"TELVARO_LANG tr", {}, {{"TELVARO_LANG", "TR"}, {"LC_ALL", "C.UTF-8"}}, tr},
        {"TELVARO_LANG unknown: the desktop", {}, {{"TELVARO_LANG", "de"}, {"LANG", "tr_TR"}}, tr},
        {"--lang before TELVARO_LANG", "tr", {{"TELVARO_LANG", "en"}}, tr},
        {"--lang en on a Turkish desktop", "en", {{"LANG", "tr_TR.UTF-8"}}, en},
        {"--lang unknown: TELVARO_LANG", "xx", {{"TELVARO_LANG", "tr"}}, tr},
    };
    for (const LanguageCase& c : cases) {
        // The lookup sees only the row's variables, so the locale of the machine running the tests
        // cannot change the result.
        EXPECT_EQ(ChooseLanguage(c.option, Env(c.env)), c.expected) << c.what;
    }
}

// The word after the option must be consumed as its value. With --lang en kitap.nmz the book is
// kitap.nmz, not en, and the option may also stand after the book.
TEST(Language, OptionIsReadWithItsValueAndNeverTakenForTheBook) {
    struct Case {
        QStringList args;
        QString language;
        QString file;
    };
    const Case cases[] = {
        {{"--lang", "en", "kitap.nmz"}, "en", "kitap.nmz"},
        {{"kitap.nmz", "--lang", "tr"}, "tr", "kitap.nmz"},
        {{"--lang=en"}, "en", ""},
        {{"-lang", "tr"}, "tr", ""},
        {{"--lang"}, "", ""},  // no value: nothing chosen, nothing opened
    };
    for (const Case& c : cases) {
        const auto info = ParseCommandLine(c.args, false);
        // QString compares null and empty as equal, so an expected "" accepts either.
        EXPECT_EQ(info.language, c.language) << c.args.join(' ').toStdString();
        EXPECT_EQ(info.fileName, c.file) << c.args.join(' ').toStdString();
    }
}

// Texts come in English once it is chosen, the messages of the frame and the book (made
// outside Qt) as well; Turkish again gives the texts exactly as written.
TEST(Language, EnglishReachesEveryLayerAndTurkishStaysAsWritten) {
    // The choice holds for the whole process and the calls below depend on it, so the test stops
    // here if it cannot be made.
    ASSERT_TRUE(telvaro::desktop::UseLanguage(Language::English));
    EXPECT_EQ(telvaro::desktop::Text(telvaro::res::kRecentFilesPlaceholder),
              QStringLiteral("Recent Files..."));
    EXPECT_TRUE(telvaro::desktop::UsageText().startsWith("Usage: telvaro [OPTIONS]"));
    EXPECT_TRUE(telvaro::desktop::UsageText().contains("--lang tr|en"));
    // The argument itself contains %2, which must come out unchanged: inserted text is not
    // searched for placeholders again.
    EXPECT_EQ(telvaro::res::Format(TELVARO_TEXT("Telvaro", "Dosya: %1"), {"a %2 b"}),
              "File: a %2 b");
    // A text without a translation is shown as written.
    EXPECT_EQ(telvaro::desktop::Text("Telvaro"), QStringLiteral("Telvaro"));

    // Switching back in the same process shows that no English text lingers, and a passing run
    // leaves Turkish in force for later tests.
    ASSERT_TRUE(telvaro::desktop::UseLanguage(Language::Turkish));
    EXPECT_EQ(telvaro::desktop::Text(telvaro::res::kRecentFilesPlaceholder),
              QString::fromUtf8("Geçmiş Dosyalar..."));
    // The same text fetched without Qt, compared as UTF-8 bytes in a std::string.
    EXPECT_EQ(telvaro::res::Translated(telvaro::res::kRecentFilesPlaceholder),
              std::string("Geçmiş Dosyalar..."));
    // The newline at the end pins the whole first line, not just its beginning.
    EXPECT_TRUE(telvaro::desktop::UsageText().startsWith(
        QString::fromUtf8("Kullanım: telvaro [SEÇENEKLER] [DEFTER.nmz]\n")));
    EXPECT_EQ(telvaro::res::Format(TELVARO_TEXT("Telvaro", "Dosya: %1"), {"x"}), "Dosya: x");
}

}  // namespace
