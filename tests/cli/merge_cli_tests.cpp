// SPDX-License-Identifier: GPL-3.0-or-later
// telvaro-book's merge and mark, and every writing command checking, under the save's
// lock, that the book is still what it read: two programs marking one book at once
// lose nothing.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "cli_runner.h"
#include "spelled_bytes.h"
#include "temp_dir.h"

namespace fs = std::filesystem;

namespace {

// A book of password `password` with these bodies and no initial values.
std::string Book(const std::vector<std::string>& bodies, const std::string& password = "pw") {
    std::string s = std::string(1, static_cast<char>(password.size())) + password +
                    Le(static_cast<std::int32_t>(bodies.size()));
    for (int i = 0; i < 6; ++i) s += Le(0);
    for (const auto& b : bodies) s += b;
    return s;
}

const std::string kPw = "pw\n";

RunResult Tool(const std::vector<std::string>& args, const std::string& input = kPw) {
    return RunBook(args, &input);
}

// The records of the book as "show" gives them.
std::string Records(const std::string& path) {
    const RunResult r = Tool({"show", path, "--today", "2026-12-16"});
    EXPECT_EQ(r.status, 0) << r.err;
    const std::size_t at = r.out.find("\"records\":");
    const std::size_t end = r.out.find("],\"this_month\"");
    return at == std::string::npos || end == std::string::npos
               ? r.out
               : r.out.substr(at + 10, end - at - 9);
}

std::string Day(int d, int m, int y, Six marks) {
    std::string s = "{\"day\":" + std::to_string(d) + ",\"month\":" + std::to_string(m) +
                    ",\"year\":" + std::to_string(y) + ",\"marks\":[";
    for (int v = 0; v < 6; ++v) s += (v ? "," : "") + std::to_string(marks[v]);
    return s + "]}";
}

TEST(MarkCommand, SetsAndClearsOneDaysPrayers) {
    TempDir dir;
    WriteFile(dir.File("b.nmz"), Book({Body(1, 12, 2026, {0, 0, 0, 0, 0, 1})}));
    ASSERT_EQ(Tool({"mark", dir.File("b.nmz"), "--date", "2026-12-01", "--set", "Sabah,öğle",
                    "--clear", "VITIR"})
                  .status,
              0);
    ASSERT_EQ(Tool({"mark", dir.File("b.nmz"), "--date=2026-12-03", "--set=ikindi,Akşam"}).status,
              0);
    EXPECT_EQ(Records(dir.File("b.nmz")), "[" + Day(1, 12, 2026, {1, 1, 0, 0, 0, 0}) + "," +
                                              Day(3, 12, 2026, {0, 0, 1, 1, 0, 0}) + "]");

    // Nothing to do writes nothing: a day already so, or clearing a day the book has not.
    const std::string before = ReadFile(dir.File("b.nmz")).value();
    EXPECT_EQ(Tool({"mark", dir.File("b.nmz"), "--date", "2026-12-01", "--set", "sabah"}).status,
              0);
    EXPECT_EQ(Tool({"mark", dir.File("b.nmz"), "--date", "2026-12-09", "--clear", "sabah"}).status,
              0);
    EXPECT_EQ(ReadFile(dir.File("b.nmz")), before);

    // A wrong password writes nothing either.
    EXPECT_EQ(Tool({"mark", dir.File("b.nmz"), "--today", "--set", "sabah"}, "yanlis\n").status, 2);
    EXPECT_EQ(ReadFile(dir.File("b.nmz")), before);

    struct Bad {
        std::vector<std::string> args;
    };
    const Bad bad[] = {
        {{"mark", dir.File("b.nmz"), "--set", "sabah"}},
        {{"mark", dir.File("b.nmz"), "--date", "2026-12-01"}},
        {{"mark", dir.File("b.nmz"), "--date", "2026-02-30", "--set", "sabah"}},
        {{"mark", dir.File("b.nmz"), "--today", "--set", "sabah,ogle,teheccüd"}},
        {{"mark", dir.File("b.nmz"), "--today", "--set", "sabah", "--clear", "Sabah"}},
        {{"merge", dir.File("b.nmz")}},
        {{"merge", dir.File("b.nmz"), dir.File("b.nmz"), "--base"}},
    };
    for (const Bad& b : bad) {
        const RunResult r = Tool(b.args);
        EXPECT_EQ(r.status, 64) << b.args[2] << " " << r.err;
    }
    EXPECT_EQ(ReadFile(dir.File("b.nmz")), before);
}

TEST(MergeCommand, ThreeWayTakesEverySidesChanges) {
    TempDir dir;
    const std::string base = Book({Body(1, 12, 2026, {1, 1, 0, 0, 0, 0})});
    WriteFile(dir.File("base.nmz"), base);
    // Ours unticked Öğle and ticked a new day; theirs ticked Yatsı of the same day and
    // another new day.
    WriteFile(dir.File("ours.nmz"),
              Book({Body(1, 12, 2026, {1, 0, 0, 0, 0, 0}), Body(2, 12, 2026, {0, 0, 0, 0, 0, 1})}));
    WriteFile(dir.File("theirs.nmz"),
              Book({Body(1, 12, 2026, {1, 1, 0, 0, 1, 0}), Body(5, 11, 2026, {1, 0, 0, 0, 0, 0})}));
    const RunResult r = Tool(
        {"merge", dir.File("ours.nmz"), dir.File("theirs.nmz"), "--base", dir.File("base.nmz")});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("1 gün ve 2 işaret"), std::string::npos) << r.out;
    EXPECT_EQ(Records(dir.File("ours.nmz")), "[" + Day(1, 12, 2026, {1, 0, 0, 0, 1, 0}) + "," +
                                                 Day(2, 12, 2026, {0, 0, 0, 0, 0, 1}) + "," +
                                                 Day(5, 11, 2026, {1, 0, 0, 0, 0, 0}) + "]");

    // Without the base, nobody can tell who unticked Öğle: both copies' marks stay.
    WriteFile(dir.File("ours.nmz"), Book({Body(1, 12, 2026, {1, 0, 0, 0, 0, 0})}));
    const RunResult two = Tool({"merge", dir.File("ours.nmz"), dir.File("base.nmz")});
    ASSERT_EQ(two.status, 0) << two.err;
    EXPECT_EQ(Records(dir.File("ours.nmz")), "[" + Day(1, 12, 2026, {1, 1, 0, 0, 0, 0}) + "]");

    // A copy that adds nothing leaves the book's bytes alone.
    const std::string before = ReadFile(dir.File("ours.nmz")).value();
    EXPECT_EQ(Tool({"merge", dir.File("ours.nmz"), dir.File("base.nmz")}).status, 0);
    EXPECT_EQ(ReadFile(dir.File("ours.nmz")), before);
}

// What a merge took, with its nouns in the form of their numbers: "1 day" in English.
TEST(MergeCommand, SaysWhatItTookInTheRunsLanguage) {
    const std::string ours = Book({Body(1, 12, 2026, {1, 0, 0, 0, 0, 0})});
    const struct {
        const char* language;
        std::vector<std::string> theirs;
        const char* said;
    } cases[] = {
        {"en",
         {Body(1, 12, 2026, {1, 0, 0, 0, 0, 0}), Body(3, 12, 2026, {0, 1, 0, 0, 0, 0})},
         "Took 1 day and 1 mark from the other copy."},
        {"en",
         {Body(4, 12, 2026, {1, 1, 0, 0, 0, 0}), Body(5, 12, 2026, {1, 0, 0, 0, 0, 0})},
         "Took 2 days and 3 marks from the other copy."},
        {"tr",
         {Body(1, 12, 2026, {1, 0, 0, 0, 0, 0}), Body(3, 12, 2026, {0, 1, 0, 0, 0, 0})},
         "Diğer kopyadan 1 gün ve 1 işaret alındı."},
    };
    const std::string language = std::getenv("TELVARO_LANG");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.said);
        TempDir dir;
        WriteFile(dir.File("ours.nmz"), ours);
        WriteFile(dir.File("theirs.nmz"), Book(c.theirs));
        ::setenv("TELVARO_LANG", c.language, 1);
        const RunResult r = Tool({"merge", dir.File("ours.nmz"), dir.File("theirs.nmz")});
        ::setenv("TELVARO_LANG", language.c_str(), 1);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_NE(r.out.find(c.said), std::string::npos) << r.out;
    }
}

TEST(MergeCommand, ConflictsAndHostileCopiesWriteNothing) {
    TempDir dir;
    WriteFile(dir.File("base.nmz"), Book({Body(1, 12, 2026, {0, 0, 0, 0, 0, 0})}));
    WriteFile(dir.File("ours.nmz"), Book({Body(1, 12, 2026, {1, 0, 0, 0, 0, 0})}));
    WriteFile(dir.File("theirs.nmz"), Book({Body(1, 12, 2026, {7, 0, 0, 0, 0, 0})}));
    const std::string before = ReadFile(dir.File("ours.nmz")).value();
    const RunResult conflict = Tool(
        {"merge", dir.File("ours.nmz"), dir.File("theirs.nmz"), "--base", dir.File("base.nmz")});
    EXPECT_EQ(conflict.status, 1);
    EXPECT_NE(conflict.err.find("2026-12-01, Sabah"), std::string::npos) << conflict.err;
    EXPECT_EQ(ReadFile(dir.File("ours.nmz")), before);

    const std::string good = Book({Body(2, 12, 2026, {0, 1, 0, 0, 0, 0})});
    WriteFile(dir.File("cut.nmz"), good.substr(0, good.size() - 3));
    WriteFile(dir.File("empty.nmz"), "");
    WriteFile(dir.File("text.nmz"), "Bu bir defter değil.\n");
    for (const char* name : {"cut.nmz", "empty.nmz", "text.nmz", "missing.nmz"}) {
        // The good copy first: nothing is written unless every copy merges.
        WriteFile(dir.File("good.nmz"), good);
        const RunResult r =
            Tool({"merge", dir.File("ours.nmz"), dir.File("good.nmz"), dir.File(name)});
        EXPECT_EQ(r.status, 1) << name;
        EXPECT_FALSE(r.err.empty()) << name;
        EXPECT_EQ(ReadFile(dir.File("ours.nmz")), before) << name;
    }

    // A copy with another password is merged only with that password, asked on the
    // next line.
    WriteFile(dir.File("other.nmz"), Book({Body(3, 12, 2026, {0, 0, 1, 0, 0, 0})}, "baska"));
    EXPECT_EQ(Tool({"merge", dir.File("ours.nmz"), dir.File("other.nmz")}, "pw\nyanlis\n").status,
              2);
    EXPECT_EQ(Tool({"merge", dir.File("ours.nmz"), dir.File("other.nmz")}).status, 2);
    EXPECT_EQ(ReadFile(dir.File("ours.nmz")), before);
    // The two passwords differ: that is a conflict of its own, settled by nobody here.
    const RunResult pw =
        Tool({"merge", dir.File("ours.nmz"), dir.File("other.nmz")}, "pw\nbaska\n");
    EXPECT_EQ(pw.status, 1);
    EXPECT_NE(pw.err.find("Şifre"), std::string::npos) << pw.err;
    EXPECT_EQ(ReadFile(dir.File("ours.nmz")), before);
}

TEST(MergeCommand, AMergePastTheCapacityIsRefused) {
    TempDir dir;
    std::string full = std::string(1, '\x02') + "pw" + Le(50000);
    for (int i = 0; i < 6; ++i) full += Le(0);
    for (int i = 0; i < 50000; ++i)
        full += Body(1 + i % 28, 1 + (i / 28) % 12, 1900 + i / 336, {0, 0, 0, 0, 0, 0});
    WriteFile(dir.File("full.nmz"), full);
    WriteFile(dir.File("one.nmz"), Book({Body(1, 1, 2999, {1, 0, 0, 0, 0, 0})}));
    const RunResult r = Tool({"merge", dir.File("full.nmz"), dir.File("one.nmz")});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("50.000"), std::string::npos) << r.err;
    EXPECT_EQ(ReadFile(dir.File("full.nmz")), full);
}

// Two programs mark one book at the same time, each its own prayer on the same days:
// each reads, then saves; without the check under the save's lock, one would save over
// what the other saved in between.
TEST(WritingCommands, TwoProgramsAtOnceLoseNoMark) {
    TempDir dir;
    // Many years of days before December: each program takes a while between its reading
    // and its save, as with a real book.
    std::vector<std::string> years;
    for (int i = 0; i < 20000; ++i)
        years.push_back(Body(1 + i % 28, 1 + (i / 28) % 11, 1900 + i / 308, {1, 1, 1, 1, 1, 0}));
    WriteFile(dir.File("b.nmz"), Book(years));
    constexpr int kDays = 25;
    auto marker = [&](const char* slot, std::vector<std::string>* failures) {
        for (int d = 1; d <= kDays; ++d) {
            const std::string date =
                "2026-12-" + std::string(d < 10 ? "0" : "") + std::to_string(d);
            // A program that finds the book locked by the other gives up at once, having
            // written nothing; it is run again, as a script would.
            bool done = false;
            std::string err;
            for (int attempt = 0; attempt < 200 && !done; ++attempt) {
                const RunResult r =
                    Tool({"mark", dir.File("b.nmz"), "--date", date, "--set", slot});
                done = r.status == 0;
                err = r.err;
                if (!done && r.err.find("başka bir program kullanıyor") == std::string::npos) break;
            }
            if (!done) failures->push_back(date + ": " + err);
        }
    };
    std::vector<std::string> failedA, failedB;
    std::thread a(marker, "sabah", &failedA);
    std::thread b(marker, "ogle", &failedB);
    a.join();
    b.join();
    EXPECT_TRUE(failedA.empty()) << failedA.front();
    EXPECT_TRUE(failedB.empty()) << failedB.front();
    const std::string records = Records(dir.File("b.nmz"));
    for (int d = 1; d <= kDays; ++d) {
        EXPECT_NE(records.find(Day(d, 12, 2026, {1, 1, 0, 0, 0, 0})), std::string::npos)
            << "day " << d;
    }
}

}  // namespace
