// SPDX-License-Identifier: GPL-3.0-or-later
// telvaro-book's writing commands (new, password, initial), stats, the two CSV forms, the
// help of each command, the language of the help and messages, and the backups of a
// data folder whose name is not UTF-8. Books are spelled out byte by byte.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "cli_runner.h"
#include "spelled_bytes.h"
#include "temp_dir.h"

namespace fs = std::filesystem;

namespace {

// A book with a one-byte-prefixed password, six initial values and the given days.
std::string Book(const std::string& password, Six initial,
                 const std::vector<std::pair<std::array<int, 3>, Six>>& days = {}) {
    // The length byte counts the bytes of the password as given, so this helper suits ASCII
    // passwords, where one letter is one byte. The number of days follows as four bytes.
    std::string s = std::string(1, static_cast<char>(password.size())) + password +
                    Le(static_cast<std::int32_t>(days.size()));
    // The initial values stand between the number of days and the first day. A book of password
    // "p" without days is therefore 1 + 1 + 4 + 24 = 30 bytes.
    for (auto v : initial) s += Le(v);
    for (const auto& [date, marks] : days) {
        // A day is nine numbers: day, month, year and six marks, 36 bytes with no separator, so
        // the count before them must match the number of days.
        s += Le(date[0]) + Le(date[1]) + Le(date[2]);
        for (auto m : marks) s += Le(m);
    }
    return s;
}

// ---- new ----------------------------------------------------------------------------

TEST(NewCommand, WritesAnEmptyOwnerOnlyBookWithThePasswordOfThePipe) {
    TempDir dir;
    const std::string path = dir.File("yeni.nmz");
    const std::string password = "gizli\n";
    RunResult r = RunBook({"new", path}, &password);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    // The newline of the piped line ends the password and is not stored with it.
    EXPECT_EQ(ReadFile(path), Book("gizli", {}));
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    // The mask drops the file type but keeps the special bits, so the mode must be exactly read
    // and write for the owner.
    EXPECT_EQ(st.st_mode & 07777, 0600u);

    // A second new on the same name leaves the book as it is.
    WriteFile(path, Book("eski", {1, 1, 1, 1, 1, 1}));
    // The file now there differs from an empty "gizli" book in both password and values, so an
    // overwrite could not go unnoticed. An existing file gives status 1, unlike the status 2 of a
    // refused password.
    r = RunBook({"new", path}, &password);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err.rfind("telvaro-book: ", 0), 0u) << r.err;
    EXPECT_EQ(ReadFile(path), Book("eski", {1, 1, 1, 1, 1, 1}));
}

TEST(NewCommand, RefusesPasswordsTheWindowCouldNotTakeAndWritesNothing) {
    // Sixteen letters is one over the limit, and the Japanese letters have no place in the Turkish
    // code page. The messages are compared whole, so their wording is part of the check.
    const struct {
        const char* name;
        std::optional<std::string> input;  // nullopt: nothing on standard input
        int status;
        std::string err;
    } cases[] = {
        {"no line", std::nullopt, 2, "telvaro-book: şifre girilmedi\n"},
        {"16 letters", std::string(16, 'a') + "\n", 2,
         "telvaro-book: yeni şifre çok uzun: en çok 15 harf olabilir; defter oluşturulmadı\n"},
        {"not in the code page", "şifre日本\n", 2,
         "telvaro-book: yeni şifrede Türkçe kod sayfasında olmayan bir harf var; defter "
         "oluşturulmadı\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each case, so a file left by one refusal cannot hide or cause the
        // failure of the next.
        TempDir dir;
        RunResult r = RunBook({"new", dir.File("yeni.nmz")}, c.input ? &*c.input : nullptr);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.err, c.err);
        EXPECT_FALSE(fs::exists(dir.File("yeni.nmz")));
    }
    // 15 Turkish letters fit: one byte each in the book.
    TempDir dir;
    // Twelve of these letters take two bytes in UTF-8, so the line holds 27 bytes before its
    // newline. It is accepted because the limit counts letters.
    const std::string fifteen = "ğüşıöçĞÜŞİÖÇabc\n";
    RunResult r = RunBook({"new", dir.File("yeni.nmz")}, &fifteen);
    EXPECT_EQ(r.status, 0) << r.err;
    // One length byte, 15 letters, the four-byte day count and six four-byte initial values make
    // 44 bytes.
    EXPECT_EQ(ReadFile(dir.File("yeni.nmz"))->size(), 1u + 15 + 4 + 24);
}

TEST(NewCommand, AsksTwiceOnATerminalAndRefusesTwoDifferentAnswers) {
    TempDir dir;
    // Each pair is a prompt to wait for and the answer typed at it. Unlike a pipe, where one line
    // is enough, a terminal is asked for the new password again.
    RunResult r = RunBookOnTerminal({"new", dir.File("a.nmz")},
                                    {{"Yeni şifre: ", "gizli\n"}, {"(tekrar): ", "gizli\n"}});
    EXPECT_EQ(r.status, 0) << r.out;
    // What the terminal showed is collected in out, messages included, so an echoed password would
    // be found there.
    EXPECT_EQ(r.out.find("gizli"), std::string::npos) << "password echoed: " << r.out;
    EXPECT_EQ(ReadFile(dir.File("a.nmz")), Book("gizli", {}));

    // Two different answers: said so, and that no book was made (in either language).
    const struct {
        const char* language;
        const char* first;
        const char* again;
        const char* said;
    } refusals[] = {
        {"tr", "Yeni şifre: ", "(tekrar): ",
         "telvaro-book: yeni şifreler birbirini tutmuyor; defter oluşturulmadı"},
        {"en", "New password: ", "(again): ",
         "telvaro-book: the new passwords do not match; no book was created"},
    };
    // Copied into a string because setenv may invalidate the pointer getenv returned. The value is
    // put back after each run so that later tests keep their language.
    const std::string language = std::getenv("TELVARO_LANG");
    for (const auto& c : refusals) {
        SCOPED_TRACE(c.language);
        ::setenv("TELVARO_LANG", c.language, 1);
        r = RunBookOnTerminal({"new", dir.File("b.nmz")},
                              {{c.first, "gizli\n"}, {c.again, "gizil\n"}});
        ::setenv("TELVARO_LANG", language.c_str(), 1);
        EXPECT_EQ(r.status, 2) << r.out;
        EXPECT_NE(r.out.find(c.said), std::string::npos) << r.out;
        // Changing a password ends its refusals with a note that the book is unchanged. Here no
        // book existed, so that ending must not appear in either language.
        EXPECT_EQ(r.out.find("unchanged"), std::string::npos) << r.out;
        EXPECT_EQ(r.out.find("değişmedi"), std::string::npos) << r.out;
        EXPECT_FALSE(fs::exists(dir.File("b.nmz")));
    }
}

// ---- password -----------------------------------------------------------------------

TEST(PasswordCommand, ChangesOnlyThePasswordFromTwoLinesOfAPipe) {
    TempDir dir;
    const std::string path = dir.File("d.nmz");
    const Six marks{1, 0, 0, 0, 0, 1};
    // The book has an initial value and a marked day, so the comparison after the change also
    // covers data that must survive it.
    WriteFile(path, Book("eski", {3, 0, 0, 0, 0, 0}, {{{8, 7, 2004}, marks}}));
    // The first line is the current password and the second the new one. Through a pipe the new
    // one is given once.
    const std::string lines = "eski\nyeni\n";
    RunResult r = RunBook({"password", path}, &lines);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(ReadFile(path), Book("yeni", {3, 0, 0, 0, 0, 0}, {{{8, 7, 2004}, marks}}));

    // The old password no longer opens it: the command's own message, status 2.
    const std::string old = "eski\n";
    // The book is opened again by another command, which shows that the new password is really the
    // one in force.
    r = RunBook({"show", path}, &old);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "telvaro-book: hatalı şifre\n");
}

TEST(PasswordCommand, FailuresLeaveTheBookAsItWas) {
    const std::string book = Book("eski", {});
    // In the first case the new password is acceptable, so only the current one can be at fault.
    // In the last the current one is right, so the refusal comes from the length of the new one.
    const struct {
        const char* name;
        std::optional<std::string> input;
        int status;
        std::string err;
    } cases[] = {
        {"wrong current", "yanlis\nyeni\n", 2, "telvaro-book: hatalı şifre\n"},
        {"no new line", "eski\n", 2, "telvaro-book: şifre girilmedi\n"},
        {"nothing", std::nullopt, 2, "telvaro-book: şifre girilmedi\n"},
        {"new too long", "eski\n" + std::string(20, 'x') + "\n", 2,
         "telvaro-book: yeni şifre çok uzun: en çok 15 harf olabilir; defter değişmedi\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        // Written afresh for each case, so the comparison at the end shows the effect of that case
        // alone.
        WriteFile(dir.File("d.nmz"), book);
        RunResult r = RunBook({"password", dir.File("d.nmz")}, c.input ? &*c.input : nullptr);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.err, c.err);
        EXPECT_EQ(ReadFile(dir.File("d.nmz")), book);
    }
}

TEST(PasswordCommand, WorksOnATerminalWithoutShowingAnyPassword) {
    TempDir dir;
    WriteFile(dir.File("d.nmz"), Book("eski", {}));
    // The order of the prompts is part of the check: the current password, then the new one, then
    // the new one again.
    RunResult r = RunBookOnTerminal(
        {"password", dir.File("d.nmz")},
        {{"Şifre: ", "eski\n"}, {"Yeni şifre: ", "taze\n"}, {"(tekrar): ", "taze\n"}});
    EXPECT_EQ(r.status, 0) << r.out;
    for (const char* secret : {"eski", "taze"}) {
        EXPECT_EQ(r.out.find(secret), std::string::npos) << secret << " shown: " << r.out;
    }
    EXPECT_EQ(ReadFile(dir.File("d.nmz")), Book("taze", {}));
}

// ---- initial ------------------------------------------------------------------------

TEST(InitialCommand, ReplacesTheSixValuesAndRefusesWhatIsNoneOfThem) {
    TempDir dir;
    const std::string path = dir.File("d.nmz");
    const std::string password = "p\n";
    WriteFile(path, Book("p", {5, 5, 5, 5, 5, 5}));
    // Both ends of the 32-bit range are accepted, and a leading minus is not taken for an option.
    RunResult r = RunBook({"initial", path, "--set", "-2147483648,0,1,2,3,2147483647"}, &password);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(ReadFile(path), Book("p", {INT32_MIN, 0, 1, 2, 3, INT32_MAX}));

    // One value too few, one too many, one above the highest number, a letter, an empty place, and
    // one below the lowest number. Each is a usage error, status 64.
    for (const char* bad : {"1,2,3,4,5", "1,2,3,4,5,6,7", "1,2,3,4,5,2147483648", "a,2,3,4,5,6",
                            "1,,3,4,5,6", "-2147483649,0,0,0,0,0"}) {
        SCOPED_TRACE(bad);
        r = RunBook({"initial", path, "--set", bad}, &password);
        EXPECT_EQ(r.status, 64);
        EXPECT_EQ(r.err.rfind("telvaro-book: geçersiz ilk değerler: ", 0), 0u) << r.err;
    }
    r = RunBook({"initial", path}, &password);
    EXPECT_EQ(r.status, 64);
    // Checked once after all the refusals: had one of them written anything, the values of the
    // accepted run would be gone.
    EXPECT_EQ(ReadFile(path), Book("p", {INT32_MIN, 0, 1, 2, 3, INT32_MAX}));
}

// ---- stats --------------------------------------------------------------------------

TEST(StatsCommand, GivesTheProgressFiguresAsJson) {
    TempDir dir;
    const std::string path = dir.File("d.nmz");
    const std::string password = "p\n";
    // The first slot has 10 from before and three marks, 13 in all. Seen from 16 December, two of
    // the marks lie within the last 30 days; the one of 1 June counts only in the last 365.
    WriteFile(path, Book("p", {10, 0, 0, 0, 0, 0},
                         {{{16, 12, 2026}, {1, 1, 0, 0, 0, 0}},
                          {{1, 12, 2026}, {1, 0, 0, 0, 0, 0}},
                          {{1, 6, 2026}, {1, 0, 0, 0, 0, 0}}}));
    RunResult r = RunBook({"stats", path, "--today", "2026-12-16"}, &password);
    ASSERT_EQ(r.status, 0) << r.err;
    // Without a debt there is nothing to subtract from, so what remains and both finish dates are
    // null rather than zero.
    EXPECT_EQ(r.out,
              "{\"today\":\"2026-12-16\",\"owed\":null,\"made_up\":[13,1,0,0,0,0],"
              "\"remaining\":null,\"last30\":[2,1,0,0,0,0],\"last365\":[3,1,0,0,0,0],"
              "\"finish30\":null,\"finish365\":null}\n");

    // The debt is set by a separate run and found by the next one. With 13 made up, 73 leaves 60
    // in the first slot.
    ASSERT_EQ(RunBook({"owed", path, "--set", "73,1,5,0,0,0"}, &password).status, 0);
    // The date is given again because the finish days are counted from it: 900 days from 16
    // December 2026 pass 29 February 2028 and end on 3 June 2029.
    r = RunBook({"stats", path, "--today", "2026-12-16"}, &password);
    ASSERT_EQ(r.status, 0) << r.err;
    // Sabah: 60 left at 2 in 30 days -> 900 days; at 3 in 365 days -> 7300 days.
    // Öğle: done. İkindi: 5 left, no pace.
    EXPECT_EQ(r.out,
              "{\"today\":\"2026-12-16\",\"owed\":[73,1,5,0,0,0],\"made_up\":[13,1,0,0,0,0],"
              "\"remaining\":[60,0,5,0,0,0],\"last30\":[2,1,0,0,0,0],"
              "\"last365\":[3,1,0,0,0,0],"
              "\"finish30\":[\"2029-06-03\",null,null,null,null,null],"
              "\"finish365\":[\"2046-12-11\",null,null,null,null,null]}\n");

    // The date has the right form but is not in the calendar. It is refused before any JSON is
    // written.
    r = RunBook({"stats", path, "--today", "2026-02-30"}, &password);
    EXPECT_EQ(r.status, 64);
    EXPECT_EQ(r.out, "");
}

// ---- export -------------------------------------------------------------------------

TEST(ExportCommand, CsvHoldsInitialValuesDebtAndTheTurkishSpreadsheetForm) {
    TempDir dir;
    const std::string path = dir.File("d.nmz");
    const std::string password = "p\n";
    WriteFile(path, Book("p", {1, 2, 3, 4, 5, 6}, {{{8, 7, 2004}, {1, 0, 0, 0, 0, 1}}}));
    // The debt is set first because its row is part of the expected output, between the initial
    // values and the days.
    ASSERT_EQ(RunBook({"owed", path, "--set", "7,7,7,7,7,7"}, &password).status, 0);
    RunResult r = RunBook({"export", path, "--csv"}, &password);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out,
              "tarih,sabah,ogle,ikindi,aksam,yatsi,vitir\n"
              "ilk,1,2,3,4,5,6\n"
              "borc,7,7,7,7,7,7\n"
              "2004-07-08,1,0,0,0,0,1\n");
    // The options are given with --semicolon first, so their order does not matter. This form also
    // begins with a byte order mark, which spreadsheets use to recognise UTF-8.
    r = RunBook({"export", path, "--semicolon", "--csv"}, &password);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out,
              "\xEF\xBB\xBFtarih;sabah;ogle;ikindi;aksam;yatsi;vitir\n"
              "ilk;1;2;3;4;5;6\n"
              "borc;7;7;7;7;7;7\n"
              "2004-07-08;1;0;0;0;0;1\n");
    // --semicolon only alters the CSV form, so without --csv it is a usage error.
    r = RunBook({"export", path, "--semicolon"}, &password);
    EXPECT_EQ(r.status, 64);
}

// ---- help and language --------------------------------------------------------------

TEST(BookHelp, EachCommandHasItsOwnHelpAndTheWholeHelpHasThemAll) {
    const char* commands[] = {"show",     "export",  "stats", "copy",   "new",
                              "password", "initial", "owed",  "backups"};
    RunResult all = RunBook({"--help"}, nullptr);
    ASSERT_EQ(all.status, 0);
    for (const char* c : commands) {
        SCOPED_TRACE(c);
        // The space after the name keeps one command's usage line from matching another whose name
        // merely begins the same way.
        const std::string line = std::string("  telvaro-book ") + c + " ";
        // Help can be asked for directly, after a file name, or through the help command. No
        // password is supplied, so none of these may need one.
        for (const auto& args : std::vector<std::vector<std::string>>{
                 {c, "--help"}, {c, "defter.nmz", "-h"}, {"help", c}}) {
            RunResult r = RunBook(args, nullptr);
            EXPECT_EQ(r.status, 0);
            EXPECT_EQ(r.err, "");
            EXPECT_EQ(r.out.rfind("Kullanım:\n" + line, 0), 0u) << r.out;
            // Only this command's.
            for (const char* other : commands) {
                if (std::string(other) != c) {
                    EXPECT_EQ(r.out.find(std::string("  telvaro-book ") + other + " "),
                              std::string::npos)
                        << other;
                }
            }
        }
        EXPECT_NE(all.out.find(line), std::string::npos);
    }
    // After "--" it is a file name.
    RunResult r = RunBook({"show", "--", "--help"}, nullptr);
    // Status 1 is that of a file that cannot be read. Had the name been taken as an option, the
    // run would have printed help and ended with 0.
    EXPECT_EQ(r.status, 1) << r.out;
}

// The environment of a run without any of the language variables, then with `set`.
RunResult RunWithLanguage(const std::vector<std::pair<const char*, const char*>>& set,
                          const std::vector<std::string>& args, const std::string* input) {
    // An empty optional means the variable was not set, which must be told apart from one set to
    // an empty text when the values are put back.
    std::vector<std::pair<std::string, std::optional<std::string>>> saved;
    for (const char* name : {"TELVARO_LANG", "LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(name);
        // The value is copied before unsetenv, after which the pointer from getenv may no longer
        // be used.
        saved.emplace_back(name, v ? std::optional<std::string>(v) : std::nullopt);
        ::unsetenv(name);
    }
    // Set only after all five are cleared, so nothing from the surrounding environment can outrank
    // the variables of the case.
    for (const auto& [name, value] : set) ::setenv(name, value, 1);
    RunResult r = RunBook(args, input);
    // Variables that were absent before are removed again, so a value added for this run does not
    // reach later tests.
    for (const auto& [name, value] : saved) {
        if (value) {
            ::setenv(name.c_str(), value->c_str(), 1);
        } else {
            ::unsetenv(name.c_str());
        }
    }
    return r;
}

TEST(BookLanguage, HelpAndMessagesFollowTheLocaleWhileTheOutputStaysTheSame) {
    // TELVARO_LANG outranks the rest. LANGUAGE comes before the locale but is ignored when the
    // locale is C; then LC_ALL, LC_MESSAGES and LANG follow in that order. English is the answer
    // when nothing is set, and "trk" shows that beginning with "tr" is not enough.
    const struct {
        const char* name;
        std::vector<std::pair<const char*, const char*>> env;
        bool english;
    } cases[] = {
        {"nothing set", {}, true},
        {"LANG Turkish", {{"LANG", "tr_TR.UTF-8"}}, false},
        {"LANG English", {{"LANG", "en_US.UTF-8"}}, true},
        {"LC_ALL over LANG", {{"LANG", "tr_TR.UTF-8"}, {"LC_ALL", "en_GB.UTF-8"}}, true},
        {"LC_MESSAGES over LANG", {{"LANG", "en_US.UTF-8"}, {"LC_MESSAGES", "tr_TR"}}, false},
        {"LANGUAGE first", {{"LANG", "en_US.UTF-8"}, {"LANGUAGE", "tr:en"}}, false},
        {"LANGUAGE not under C", {{"LC_ALL", "C"}, {"LANGUAGE", "tr"}}, true},
        {"TELVARO_LANG over all", {{"LC_ALL", "en_US.UTF-8"}, {"TELVARO_LANG", "tr"}}, false},
        {"trk is not Turkish", {{"LANG", "trk"}}, true},
    };
    TempDir dir;
    WriteFile(dir.File("d.nmz"), Book("p", {}));
    const std::string wrong = "q\n", right = "p\n";
    // The output of a run with no language set is the measure for all cases. The fixed --today
    // keeps it from changing with the day the tests run.
    const std::string json =
        RunWithLanguage({}, {"show", dir.File("d.nmz"), "--today", "2026-01-01"}, &right).out;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RunResult help = RunWithLanguage(c.env, {"show", "--help"}, nullptr);
        EXPECT_EQ(help.out.rfind(c.english ? "Usage:\n" : "Kullanım:\n", 0), 0u) << help.out;
        // The wrong password is used to bring out a message; its status stays 2 in either
        // language.
        RunResult r = RunWithLanguage(c.env, {"show", dir.File("d.nmz")}, &wrong);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.err,
                  c.english ? "telvaro-book: wrong password\n" : "telvaro-book: hatalı şifre\n");
        r = RunWithLanguage(c.env, {"show", dir.File("d.nmz"), "--today", "2026-01-01"}, &right);
        EXPECT_EQ(r.out, json);
    }
}

TEST(BookMessages, EveryMessageBeginsWithTheProgramsName) {
    TempDir dir;
    // Seven bytes hold the password's two, the day count's four and one byte of the first initial
    // value, so the book ends inside a number.
    WriteFile(dir.File("kesik.nmz"), Book("p", {}).substr(0, 7));
    const std::string right = "p\n";
    const std::vector<std::vector<std::string>> runs = {
        {},
        {"nope"},
        {"show"},
        {"show", dir.File("d.nmz"), "--bogus"},
        {"show", dir.File("yok.nmz")},
        {"show", dir.File("kesik.nmz")},
        {"copy", dir.File("yok.nmz"), dir.File("b.nmz")},
        {"export", dir.File("yok.nmz")},
        {"help", "nope"},
    };
    for (const auto& args : runs) {
        // Both languages are tried, since the program's name must lead the message whichever text
        // follows it.
        for (bool english : {false, true}) {
            RunResult r = RunWithLanguage({{"TELVARO_LANG", english ? "en" : "tr"}}, args, &right);
            EXPECT_NE(r.status, 0);
            EXPECT_EQ(r.err.rfind("telvaro-book: ", 0), 0u) << r.err;
            // A failed run leaves standard output empty, so a program reading it never gets a
            // message in place of data.
            EXPECT_EQ(r.out, "");
        }
    }
}

// A usage error is told in the run's language: its first line differs between a Turkish
// and an English run (the help after it is checked above).
TEST(BookMessages, UsageErrorsOfEveryCommandAreInTheRunsLanguage) {
    TempDir dir;
    const std::string book = dir.File("d.nmz");
    // The book exists and its password is supplied, so what fails in these runs is the arguments.
    WriteFile(book, Book("p", {}));
    const std::string right = "p\n";
    const std::vector<std::vector<std::string>> runs = {
        {"show"},
        {"copy", book},
        {"export", book},
        {"initial", book},
        {"owed", book},
        {"mark", book},
        {"mark", book, "--today"},
        {"mark", book, "--today", "--set", "Foo"},
        {"mark", book, "--today", "--set", "Sabah", "--clear", "Sabah"},
        {"merge", book},
        {"merge", book, book, "--base"},
        {"new"},
        {"password"},
        {"stats"},
        {"backups"},
    };
    for (const auto& args : runs) {
        SCOPED_TRACE(::testing::PrintToString(args));
        const RunResult tr = RunWithLanguage({{"TELVARO_LANG", "tr"}}, args, &right);
        const RunResult en = RunWithLanguage({{"TELVARO_LANG", "en"}}, args, &right);
        EXPECT_EQ(tr.status, 64);
        EXPECT_EQ(en.status, 64);
        // Only the first line is compared. The help after it differs by language anyway and would
        // hide a message left untranslated.
        const std::string trLine = tr.err.substr(0, tr.err.find('\n'));
        const std::string enLine = en.err.substr(0, en.err.find('\n'));
        EXPECT_EQ(enLine.rfind("telvaro-book: ", 0), 0u) << enLine;
        EXPECT_NE(trLine, enLine);
    }
}

// ---- backups under a folder whose name is not UTF-8 ---------------------------------

TEST(BookBackups, ANameThatIsNotUtf8GivesValidJsonWithItsBytesEscaped) {
    TempDir dir;
    // FF and FE never occur in UTF-8, and C3 opens a two-byte letter that is not completed here.
    // Creating the folder needs a file system that takes such bytes in names.
    const std::string data = dir.File("veri-\xFF\xFE-\xC3");
    ASSERT_TRUE(fs::create_directory(data));
    PrivateData keep;  // the data folder as it was, back at the end
    PrivateData::Point(data);
    const std::string password = "p\n";
    WriteFile(dir.File("a.nmz"), Book("p", {}));
    // The first copy only creates the book and replaces nothing. The second replaces it, which is
    // what leaves a backup to list.
    ASSERT_EQ(RunBook({"copy", dir.File("a.nmz"), dir.File("kitap.nmz")}, &password).status, 0);
    ASSERT_EQ(RunBook({"copy", dir.File("a.nmz"), dir.File("kitap.nmz")}, &password).status, 0);
    RunResult r = RunBook({"backups", dir.File("kitap.nmz")}, &password);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("veri-\\udcff\\udcfe-\\udcc3/"), std::string::npos) << r.out;
    // Nothing but ASCII and the escapes: no stray byte, so any JSON reader takes it.
    for (unsigned char c : r.out) EXPECT_LT(c, 0x80);
}

}  // namespace
