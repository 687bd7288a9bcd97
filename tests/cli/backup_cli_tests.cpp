// SPDX-License-Identifier: GPL-3.0-or-later
// telvaro-book and the backups of the books it saves: `copy` over a book keeps the
// version it replaced, `backups` lists them, and a backup that cannot be taken leaves
// the copy done and says why on standard error.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "cli_runner.h"
#include "spelled_bytes.h"
#include "temp_dir.h"

namespace fs = std::filesystem;

namespace {

// A book of password "defter" whose days are the 1st, 2nd... of January 2026, with the
// first `marks[i]` prayer times of day i ticked.
std::string Book(const std::vector<int>& marks) {
    std::string s = std::string(1, '\x06') + "defter" + Le(static_cast<std::int32_t>(marks.size()));
    for (int i = 0; i < 6; ++i) s += Le(0);
    for (std::size_t d = 0; d < marks.size(); ++d) {
        s += Le(static_cast<std::int32_t>(d + 1)) + Le(1) + Le(2026);
        for (int v = 0; v < 6; ++v) s += Le(v < marks[d] ? 1 : 0);
    }
    return s;
}

struct Listed {
    std::string path, time, days, marks, error, reason;
};

// The entries of `backups`' output, one a line, each field found by its name.
std::vector<Listed> Entries(const std::string& out) {
    std::vector<Listed> found;
    static const std::regex kEntry(
        R"re(^\{"path":"([^"]*)","time":"([0-9T:.\-]+Z)","days":(\d+|null),"marks":(\d+|null)(?:,"error":"([^"]*)","reason":"(password|unreadable)")?\},?$)re");
    std::size_t start = 0;
    while (start < out.size()) {
        std::size_t end = out.find('\n', start);
        if (end == std::string::npos) end = out.size();
        const std::string line = out.substr(start, end - start);
        std::smatch m;
        if (std::regex_match(line, m, kEntry)) {
            found.push_back({m[1], m[2], m[3], m[4], m[5], m[6]});
        }
        start = end + 1;
    }
    return found;
}

TEST(BookBackups, CopiesOverABookAreListedNewestFirstWithTheirDaysAndMarks) {
    TempDir dir;
    PrivateData data;  // also the data folder of the programs started meanwhile
    const std::string password = "defter\n";
    const std::string small = Book({1}), large = Book({2, 3});
    WriteFile(dir.File("small.nmz"), small);
    WriteFile(dir.File("large.nmz"), large);
    // A book with no backups: nothing to read, no password asked.
    RunResult none = RunBook({"backups", dir.File("kitap.nmz")}, nullptr);
    EXPECT_EQ(none.status, 0) << none.err;
    EXPECT_EQ(none.out, "[]\n");

    for (const char* from : {"small.nmz", "large.nmz", "small.nmz"}) {
        RunResult r = RunBook({"copy", dir.File(from), dir.File("kitap.nmz")}, &password);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err, "");
    }
    RunResult r = RunBook({"backups", dir.File("kitap.nmz")}, &password);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.front(), '[');
    EXPECT_EQ(r.out.substr(r.out.size() - 2), "]\n");
    const std::vector<Listed> e = Entries(r.out);
    ASSERT_EQ(e.size(), 2u) << r.out;
    EXPECT_GT(e[0].time, e[1].time);
    EXPECT_EQ(e[0].days, "2");
    EXPECT_EQ(e[0].marks, "5");
    EXPECT_EQ(e[1].days, "1");
    EXPECT_EQ(e[1].marks, "1");
    EXPECT_EQ(*ReadFile(e[0].path), large);
    EXPECT_EQ(*ReadFile(e[1].path), small);
    EXPECT_EQ(e[0].path.rfind(data.Root() + "/kitap-", 0), 0u) << e[0].path;
    // The copy's name is its time.
    std::string stamp = e[0].time;
    std::replace(stamp.begin(), stamp.end(), ':', '-');
    EXPECT_EQ(fs::path(e[0].path).filename().string(), stamp + ".nmz");
    EXPECT_EQ(r.out.find("defter\""), std::string::npos);

    // Another password reads neither; the listing still shows them, and why.
    const std::string other = "baska\n";
    RunResult wrong = RunBook({"backups", dir.File("kitap.nmz")}, &other);
    ASSERT_EQ(wrong.status, 0) << wrong.err;
    const std::vector<Listed> w = Entries(wrong.out);
    ASSERT_EQ(w.size(), 2u) << wrong.out;
    EXPECT_EQ(w[0].days, "null");
    EXPECT_EQ(w[0].marks, "null");
    EXPECT_EQ(w[0].error, "başka şifre");
    EXPECT_EQ(w[0].reason, "password");
    // The book gone, its backups are still there to list.
    fs::remove(dir.File("kitap.nmz"));
    EXPECT_EQ(Entries(RunBook({"backups", dir.File("kitap.nmz")}, &password).out).size(), 2u);
}

TEST(BookBackups, ACopyWhoseBackupFailsIsDoneAndSaysWhyOnStandardError) {
    TempDir dir;
    PrivateData data;
    const std::string password = "defter\n";
    WriteFile(dir.File("in.nmz"), Book({4}));
    WriteFile(dir.File("out.nmz"), Book({1, 1}));
    WriteFile(dir.File("data-file"), "x");
    PrivateData::Point(dir.File("data-file"));
    RunResult r = RunBook({"copy", dir.File("in.nmz"), dir.File("out.nmz")}, &password);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(*ReadFile(dir.File("out.nmz")), Book({4}));
    EXPECT_NE(r.err.find("“out.nmz” kaydedildi, ancak önceki hâlinin yedeği alınamadı"),
              std::string::npos)
        << r.err;
    EXPECT_NE(r.err.find("Bu bir klasör değil"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("defter"), std::string::npos);
}

}  // namespace
