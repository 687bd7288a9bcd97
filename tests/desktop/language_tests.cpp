// SPDX-License-Identifier: GPL-3.0-or-later
// Which language the program speaks, and its texts in that language.
#include <gtest/gtest.h>

#include <QMap>

#include "book/disk_merge.h"
#include "desktop/command_line.h"
#include "desktop/language.h"
#include "res/ledger_strings.h"
#include "res/merge_strings.h"
#include "res/strings.h"
#include "res/text.h"

using telvaro::desktop::ChooseLanguage;
using telvaro::desktop::Language;
using telvaro::desktop::ParseCommandLine;

namespace {

// An environment made of the given variables only.
telvaro::desktop::EnvironmentLookup Env(QMap<QString, QString> vars) {
    // The map is captured by value because the lookup outlives this call. A name that is not in it
    // gives a null string, as an unset variable would, so the real environment of whoever runs the
    // tests cannot change a result.
    return [vars](const char* name) { return vars.value(QString::fromLatin1(name)); };
}

// An empty option stands for a start without --lang. The variables in env are the whole
// environment that ChooseLanguage gets to see.
struct LanguageCase {
    const char* what;
    QString option;
    QMap<QString, QString> env;
    Language expected;
};

// Most rows set two sources against each other, so that a wrong order shows. A value that names no
// known language is passed over at the option and at TELVARO_LANG: with --lang xx and
// TELVARO_LANG=tr the result is Turkish. A locale is different: de_DE.UTF-8 is a valid choice of
// the desktop and falls to English.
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
        EXPECT_EQ(ChooseLanguage(c.option, Env(c.env)), c.expected) << c.what;
    }
}

TEST(Language, OptionIsReadWithItsValueAndNeverTakenForTheBook) {
    // Here language is the value as typed; ParseCommandLine only carries it, and whether it names
    // a language is for ChooseLanguage to judge.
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
        EXPECT_EQ(info.language, c.language) << c.args.join(' ').toStdString();
        // In {"--lang", "en", "kitap.nmz"} the value "en" stands alone like a path. The parser
        // must consume it together with the switch, or "en" would become the file and the book
        // would be lost as a second parameter.
        EXPECT_EQ(info.fileName, c.file) << c.args.join(' ').toStdString();
    }
}

// Texts come in English once it is chosen, the messages of the frame and the book (made
// outside Qt) as well; Turkish again gives the texts exactly as written.
TEST(Language, EnglishReachesEveryLayerAndTurkishStaysAsWritten) {
    // The chosen language is state of the whole process and stays until the next call. The ASSERT
    // ends the test if the switch fails, since the comparisons after it would then be made in the
    // wrong language.
    ASSERT_TRUE(telvaro::desktop::UseLanguage(Language::English));
    EXPECT_EQ(telvaro::desktop::Text(telvaro::res::kRecentFilesPlaceholder),
              QStringLiteral("Recent Files..."));
    EXPECT_TRUE(telvaro::desktop::UsageText().startsWith("Usage: telvaro [OPTIONS]"));
    EXPECT_TRUE(telvaro::desktop::UsageText().contains("--lang tr|en"));
    // The inserted value holds a "%2" of its own, which must come out untouched: a file name with
    // a percent sign may not be taken for a placeholder.
    EXPECT_EQ(telvaro::res::Format(TELVARO_TEXT("Telvaro", "Dosya: %1"), {"a %2 b"}),
              "File: a %2 b");
    // A text without a translation is shown as written.
    EXPECT_EQ(telvaro::desktop::Text("Telvaro"), QStringLiteral("Telvaro"));

    ASSERT_TRUE(telvaro::desktop::UseLanguage(Language::Turkish));
    EXPECT_EQ(telvaro::desktop::Text(telvaro::res::kRecentFilesPlaceholder),
              QString::fromUtf8("Geçmiş Dosyalar..."));
    // The same source text fetched by the way that does without Qt's strings; it has to follow the
    // switch back as well.
    EXPECT_EQ(telvaro::res::Translated(telvaro::res::kRecentFilesPlaceholder),
              std::string("Geçmiş Dosyalar..."));
    EXPECT_TRUE(telvaro::desktop::UsageText().startsWith(
        QString::fromUtf8("Kullanım: telvaro [SEÇENEKLER] [DEFTER.nmz]\n")));
    EXPECT_EQ(telvaro::res::Format(TELVARO_TEXT("Telvaro", "Dosya: %1"), {"x"}), "Dosya: x");
}

// A count inside a sentence takes the form of its number: "1 day", "2 days" in English;
// Turkish keeps one form, as it always read.
TEST(Language, CountsTakeTheFormOfTheirNumber) {
    // Between them the two summaries take each count through both forms: days 1 and 0, marks 2 and
    // 1, removed marks 1 and 3. In the first, "1 day and 2 marks" needs singular and plural in one
    // sentence, so a single form chosen for the whole text would fail. Zero takes the plural in
    // English.
    telvaro::MergeSummary one, many;
    one.daysFromTheirs = 1;
    one.marksFromTheirs = 2;
    one.marksClearedByTheirs = 1;
    many.daysFromTheirs = 0;
    many.marksFromTheirs = 1;
    many.marksClearedByTheirs = 3;
    const struct {
        Language language;
        telvaro::MergeSummary summary;
        const char* text;
    } cases[] = {
        {Language::English, one,
         "Took 1 day and 2 marks from the other copy. 1 mark removed in the other copy was "
         "removed here too."},
        {Language::English, many,
         "Took 0 days and 1 mark from the other copy. 3 marks removed in the other copy were "
         "removed here too."},
        {Language::Turkish, one,
         "Diğer kopyadan 1 gün ve 2 işaret alındı. Diğer kopyada kaldırılan 1 işaret burada da "
         "kaldırıldı."},
        {Language::Turkish, many,
         "Diğer kopyadan 0 gün ve 1 işaret alındı. Diğer kopyada kaldırılan 3 işaret burada da "
         "kaldırıldı."},
    };
    for (const auto& c : cases) {
        // Must come before MergeSummaryText, which takes no language and speaks the one in use.
        ASSERT_TRUE(telvaro::desktop::UseLanguage(c.language));
        EXPECT_EQ(telvaro::MergeSummaryText(c.summary), c.text);
    }
    // The window's own counts write their numbers as the language does, and a sentence
    // around a count agrees with it.
    ASSERT_TRUE(telvaro::desktop::UseLanguage(Language::English));
    // Rows for CountText, with just the beginning of the expected text, enough to reach the words
    // that depend on the count. %1 and %2 are still in the result: the count does not use them up,
    // and they remain for the caller to fill. A count of -1 takes the form for one, "-1 day".
    const struct {
        const char* source;
        qlonglong count;
        const char* start;
    } english[] = {
        {telvaro::res::kDayCount, 1, "1 day"},
        {telvaro::res::kDayCount, 12000, "12,000 days"},
        {telvaro::res::kMarkCount, 0, "0 marks"},
        {telvaro::res::kConflictCopiesQuestion, 1,
         "Beside the book “%1”, a sync program left 1 conflict copy:\n\n%2\nMerge it "},
        {telvaro::res::kConflictCopiesQuestion, 2,
         "Beside the book “%1”, sync programs left 2 conflict copies:\n\n%2\nMerge them "},
        {telvaro::res::kJournalConflict, 1,
         "The recovered changes and “%1” as it is now changed 1 place "},
        {telvaro::res::kJournalConflict, 3,
         "The recovered changes and “%1” as it is now changed 3 places "},
        {telvaro::res::kHijriCorrectMoved, -1, "%1 (-1 day)"},
        {telvaro::res::kHijriCorrectMoved, 2, "%1 (2 days)"},
    };
    for (const auto& c : english) {
        const QString text = telvaro::desktop::CountText(c.source, c.count);
        // The expected texts hold curly quotes as UTF-8, so they are decoded before the
        // comparison.
        EXPECT_TRUE(text.startsWith(QString::fromUtf8(c.start))) << text.toStdString();
    }
    ASSERT_TRUE(telvaro::desktop::UseLanguage(Language::Turkish));
    // The same 12000 that gave "12,000 days" in English: the grouping sign changes with the
    // language and the noun keeps its one form. The test ends with Turkish in use.
    EXPECT_EQ(telvaro::desktop::CountText(telvaro::res::kDayCount, 12000),
              QString::fromUtf8("12.000 gün"));
}

}  // namespace
