// SPDX-License-Identifier: GPL-3.0-or-later
// telvaro-book and the owed counts: "show" with and without them, "owed --set/--clear",
// on files whose bytes, the block after the records included, are spelled out here.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "cli_runner.h"
#include "spelled_bytes.h"
#include "temp_dir.h"

namespace fs = std::filesystem;

namespace {

// The password "sifre", its count, initial values and bodies.
std::string Book(Six initial, const std::vector<std::string>& bodies) {
    // The first byte is the password's length, 5 for "sifre", so another password needs another
    // byte here. The count comes from the bodies passed in, so the header always agrees with what
    // follows it.
    std::string s = std::string(1, '\x05') + "sifre" + Le(static_cast<std::int32_t>(bodies.size()));
    for (auto v : initial) s += Le(v);
    for (const auto& b : bodies) s += b;
    return s;
}

// The block after the last body: tag, version 1, length, the OWED section, checksum.
std::string DebtBlock(Six debt) {
    // 24 is the payload length: six counts of four bytes each. It does not cover the OWED tag or
    // the length field itself.
    std::string section = "OWED" + Le(std::uint32_t{24});
    for (auto v : debt) section += Le(v);
    // The explicit 8 fixes the tag at its eight characters, control bytes included. The length
    // written after the version covers the whole section, its OWED tag and own length field too.
    std::string b = std::string("TVEXT\r\n\x1A", 8) + Le(std::uint32_t{1}) +
                    Le(static_cast<std::uint32_t>(section.size())) + section;
    // The checksum runs over everything before it, from the tag on, so it has to be appended last.
    return b + Le(Crc32(b));
}

// Given to the program as its input; the newline ends the password line.
const std::string kPassword = "sifre\n";
// Standard error is compared whole, so the line break in the middle and the final newline count.
// This text goes with exit status 0: the book still opens.
const std::string kUnreadable =
    "telvaro-book: kaza borcu bilgisi okunamadı (dosyanın sonundaki borç bölümü bozuk ya da\n"
    "eksik); defter borç bilgisi olmadan açıldı.\n";

// Two days of December 2026 and initial values; totals [1+10, 1, 1, 0, 0, 1+2].
const std::string kRecords = Book({10, 0, 0, 0, 0, 2}, {Body(16, 12, 2026, {1, 1, 0, 0, 0, 0}),
                                                        Body(1, 11, 2026, {0, 0, 1, 0, 0, 1})});
// Left without its closing brace so that each case can add its own ending. The tests pass 16
// December 2026 as today, so "this_month" holds only the first record; the November one shows up
// in "total" alone.
const std::string kJsonHead =
    "{\"initial\":[10,0,0,0,0,2],\"records\":[{\"day\":16,\"month\":12,\"year\":2026,"
    "\"marks\":[1,1,0,0,0,0]},{\"day\":1,\"month\":11,\"year\":2026,\"marks\":[0,0,1,0,0,1]}],"
    "\"this_month\":[1,1,0,0,0,0],\"total\":[11,1,1,0,0,3]";

// One book tail and the exact output and error text that "show" must give for it.
struct ShowCase {
    const char* name;
    std::string tail;  // after the last body
    std::string json;  // after kJsonHead
    std::string err;
};

TEST(ShowDebt, DebtAndRemainingFollowTheTotalsWhenTheBookHasThem) {
    // A whole block, kept so that a case below can drop its last byte and leave the checksum one
    // byte short.
    const std::string cut = DebtBlock({1, 2, 3, 4, 5, 6});
    // With totals [11,1,1,0,0,3], the owed case gives 100-11=89, 1-1=0, 0-1=-1, 2147483647-0,
    // 7-0=7 and 2-3=-1. A tail that begins like a block but is cut earns the warning, while bytes
    // without the tag are passed over in silence.
    const ShowCase cases[] = {
        {"no block", "", "}\n", ""},
        // Remaining is owed less the total column: 0 and below mean made up in full.
        {"owed", DebtBlock({100, 1, 0, 2147483647, 7, 2}),
         ",\"owed\":[100,1,0,2147483647,7,2],\"remaining\":[89,0,-1,2147483647,7,-1]}\n", ""},
        {"cut block", cut.substr(0, cut.size() - 1), "}\n", kUnreadable},
        {"someone else's bytes", "artik baytlar", "}\n", ""},
    };
    TempDir dir;
    for (const ShowCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.File("defter.nmz");
        WriteFile(path, kRecords + c.tail);
        // A fixed --today keeps "this_month" from depending on the day the test runs.
        RunResult r = RunBook({"show", path, "--today", "2026-12-16"}, &kPassword);
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.out, kJsonHead + c.json);
        EXPECT_EQ(r.err, c.err);
        // Checked by itself so that it still holds if the expected JSON is edited: the book's
        // password must not reach the output.
        EXPECT_EQ(r.out.find("sifre"), std::string::npos);
        EXPECT_EQ(ReadFile(path), kRecords + c.tail);  // showing never writes
    }
}

TEST(DebtCommand, SetReplacesAndClearRemovesThroughTheSafeSave) {
    TempDir dir;
    const std::string path = dir.File("defter.nmz");
    // The book starts with foreign bytes after its records, so the first --set must replace them,
    // not write its block behind them.
    WriteFile(path, kRecords + "artik");
    // The steps share one file and run in order, each starting from what the last one left. The
    // second --clear therefore meets a book with no block and must still succeed, and the final
    // sevens are what the copy below expects.
    const struct {
        std::vector<std::string> options;
        // Puts the path after the options, where it must not be taken for part of the --set value.
        bool optionsFirst;
        std::string after;
    } steps[] = {
        {{"--set", "1,2,3,4,5,6"}, false, kRecords + DebtBlock({1, 2, 3, 4, 5, 6})},
        {{"--set=0,0,0,0,0,2147483647"}, false, kRecords + DebtBlock({0, 0, 0, 0, 0, 2147483647})},
        {{"--clear"}, false, kRecords},
        {{"--clear"}, false, kRecords},
        {{"--set", "7,7,7,7,7,7"}, true, kRecords + DebtBlock({7, 7, 7, 7, 7, 7})},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.options[0]);
        std::vector<std::string> args{"owed"};
        if (!s.optionsFirst) args.push_back(path);
        args.insert(args.end(), s.options.begin(), s.options.end());
        if (s.optionsFirst) args.push_back(path);
        RunResult r = RunBook(args, &kPassword);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(ReadFile(path), s.after);
        // Whatever a save puts beside the book must be gone when the command ends.
        EXPECT_EQ(dir.Names(), (std::vector<std::string>{"defter.nmz"}));
    }
    // The block travels with a copy.
    RunResult r = RunBook({"copy", path, dir.File("kopya.nmz")}, &kPassword);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(ReadFile(dir.File("kopya.nmz")), kRecords + DebtBlock({7, 7, 7, 7, 7, 7}));
}

TEST(DebtCommand, ADamagedBlockIsReportedAndReplaced) {
    TempDir dir;
    const std::string path = dir.File("defter.nmz");
    std::string damaged = kRecords + DebtBlock({1, 2, 3, 4, 5, 6});
    // Flips one bit of the stored checksum. The length and the counts stay intact, so only the
    // checksum comparison can tell that the block is damaged.
    damaged.back() = static_cast<char>(damaged.back() ^ 0x10);
    WriteFile(path, damaged);
    RunResult r = RunBook({"owed", path, "--set", "9,9,9,9,9,9"}, &kPassword);
    EXPECT_EQ(r.status, 0);
    // The old block is read before the new one is saved, so the warning appears even though the
    // command succeeds.
    EXPECT_EQ(r.err, kUnreadable);
    EXPECT_EQ(ReadFile(path), kRecords + DebtBlock({9, 9, 9, 9, 9, 9}));
}

TEST(DebtCommand, FailuresLeaveTheFileAsItWas) {
    const std::string withDebt = kRecords + DebtBlock({1, 2, 3, 4, 5, 6});
    const std::string wrong = "yanlis\n";
    // Each case gives the file's bytes, the input and the expected failure. Losing three bytes of
    // the last record is an error with status 1, unlike a damaged block after the records, which
    // only brings a warning.
    const struct {
        const char* name;
        std::string file;
        // Null means that no password is given at all, which has its own message.
        const std::string* input;
        int status;
        std::string err;
    } cases[] = {
        {"wrong password", withDebt, &wrong, 2, "telvaro-book: hatalı şifre\n"},
        {"no password", withDebt, nullptr, 2, "telvaro-book: şifre girilmedi\n"},
        {"cut inside the records", kRecords.substr(0, kRecords.size() - 3), &kPassword, 1,
         "telvaro-book: Unexpected file format.\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string path = dir.File("defter.nmz");
        WriteFile(path, c.file);
        // Both writing options are tried, since each must fail before it touches the file.
        for (const char* option : {"--set=5,5,5,5,5,5", "--clear"}) {
            RunResult r = RunBook({"owed", path, option}, c.input);
            EXPECT_EQ(r.status, c.status) << option;
            EXPECT_EQ(r.err, c.err) << option;
            EXPECT_EQ(ReadFile(path), c.file) << option;
            EXPECT_EQ(dir.Names(), (std::vector<std::string>{"defter.nmz"})) << option;
        }
    }
    // A missing book is not created.
    TempDir dir;
    // The directory is new and empty, so the listing below would show a book or any helper file
    // left behind.
    RunResult r = RunBook({"owed", dir.File("yok.nmz"), "--set", "1,1,1,1,1,1"}, &kPassword);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "telvaro-book: " + (dir.File("yok.nmz")) + " was not found.\n");
    EXPECT_TRUE(dir.Names().empty());
}

TEST(DebtCommand, ArgumentsOutsideTheRulesAreUsageErrors) {
    TempDir dir;
    const std::string path = dir.File("defter.nmz");
    WriteFile(path, kRecords);
    // Each list breaks the rules in its own way: no action or two, a missing value, five or seven
    // counts, an empty item, a sign, a space, a fraction or a word. 2147483648 is one more than
    // the largest count accepted above. The last ones give two paths, none, or an option of "owed"
    // to another command.
    const std::vector<std::vector<std::string>> cases = {
        {"owed", path},
        {"owed", path, "--set", "1,2,3,4,5,6", "--clear"},
        {"owed", path, "--set"},
        {"owed", path, "--set", "1,2,3,4,5"},
        {"owed", path, "--set", "1,2,3,4,5,6,7"},
        {"owed", path, "--set", "1,2,3,4,5,6,"},
        {"owed", path, "--set", "1,,3,4,5,6"},
        {"owed", path, "--set", "-1,2,3,4,5,6"},
        {"owed", path, "--set", "+1,2,3,4,5,6"},
        {"owed", path, "--set", " 1,2,3,4,5,6"},
        {"owed", path, "--set", "2147483648,0,0,0,0,0"},
        {"owed", path, "--set", "99999999999,0,0,0,0,0"},
        {"owed", path, "--set", "1.5,2,3,4,5,6"},
        {"owed", path, "--set", "bir,2,3,4,5,6"},
        {"owed", path, path, "--clear"},
        {"owed", "--clear"},
        {"show", path, "--set", "1,2,3,4,5,6"},
        {"copy", path, dir.File("b.nmz"), "--clear"},
    };
    for (const auto& args : cases) {
        std::string line;
        for (const auto& a : args) line += a + " ";
        SCOPED_TRACE(line);
        // The password is right, so only the arguments can be the cause of the failure.
        RunResult r = RunBook(args, &kPassword);
        // 64 keeps usage errors apart from the 1 and 2 of the failures above.
        EXPECT_EQ(r.status, 64);
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find("Kullanım:"), std::string::npos) << r.err;
        EXPECT_EQ(ReadFile(path), kRecords);
        EXPECT_EQ(dir.Names(), (std::vector<std::string>{"defter.nmz"}));
    }
}

TEST(DebtCommand, HelpNamesTheCommand) {
    // No password is passed: help must not need one. It goes to standard output, while the usage
    // text after a mistake goes to standard error.
    RunResult r = RunBook({"--help"}, nullptr);
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("telvaro-book owed DOSYA --set A,B,C,D,E,F"), std::string::npos);
    EXPECT_NE(r.out.find("telvaro-book owed DOSYA --clear"), std::string::npos);
}

}  // namespace
