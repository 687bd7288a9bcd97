// The password line of telvaro-book: letters the book's code page lacks, an endless
// line, and the terminal's echo across a stop and a continue.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "cli_runner.h"

namespace {

// A folder of its own for each test, removed after it.
struct TempDir {
    TempDir() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "telvaro-pw-XXXXXX").string();
        path = ::mkdtemp(tmpl.data());
    }
    ~TempDir() { std::filesystem::remove_all(path); }
    std::string File(const std::string& name) const { return path + "/" + name; }
    std::string path;
};

// An empty book whose password is `cp1254` (shorter than 255 bytes).
std::string BookWithPassword(const TempDir& dir, const std::string& cp1254) {
    const std::string path = dir.File("defter.nmz");
    std::ofstream f(path, std::ios::binary);
    f << static_cast<char>(cp1254.size()) << cp1254 << std::string(28, '\0');
    return path;
}

TEST(PasswordLine, LettersTheCodePageLacksAreAWrongPasswordNotAQuestionMark) {
    TempDir dir;
    const std::string path = BookWithPassword(dir, "??");
    struct Case {
        std::string typed;
        int status;
    };
    for (const Case& c : {Case{"αβ\n", 2}, Case{"中文\n", 2}, Case{"?β\n", 2}, Case{"??\n", 0}}) {
        RunResult r = RunBook({"show", path}, &c.typed);
        EXPECT_EQ(r.status, c.status) << c.typed << r.err;
    }
}

}  // namespace
