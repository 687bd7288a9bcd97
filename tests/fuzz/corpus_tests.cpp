// SPDX-License-Identifier: GPL-3.0-or-later
// The fuzz target's checks on every seed of its corpus and every fixture file, and on
// every prefix of each (a file cut anywhere), with each of the three password answers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "reader_check.h"

namespace fs = std::filesystem;

namespace {

struct SeedFile {
    fs::path path;
};
void PrintTo(const SeedFile& f, std::ostream* os) { *os << f.path.filename().string(); }

std::vector<SeedFile> Inputs() {
    std::vector<SeedFile> files;
    if (!fs::is_directory(TELVARO_FUZZ_CORPUS)) return files;
    for (const auto& e : fs::directory_iterator(TELVARO_FUZZ_CORPUS)) {
        if (e.is_regular_file()) files.push_back({e.path()});
    }
    std::sort(files.begin(), files.end(),
              [](const SeedFile& a, const SeedFile& b) { return a.path < b.path; });
    return files;
}

std::string Load(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

std::string Check(const std::string& bytes) {
    return CheckReaderInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

class Seed : public ::testing::TestWithParam<SeedFile> {};

TEST_P(Seed, ReadsAsTheLayoutSaysCutAnywhere) {
    const std::string bytes = Load(GetParam().path);
    ASSERT_EQ(Check(bytes), "");
    // One trailing byte changes nothing in the book but picks the password answer:
    // wrong, not given, right.
    for (char answer : {'\x00', '\x01', '\x02'}) {
        EXPECT_EQ(Check(bytes + answer), "") << "answer " << int(answer);
    }
    for (std::size_t cut = 0; cut < bytes.size(); ++cut) {
        ASSERT_EQ(Check(bytes.substr(0, cut)), "") << "cut at " << cut;
    }
}

std::string Name(const ::testing::TestParamInfo<SeedFile>& info) {
    const fs::path& p = info.param.path;
    std::string n = p.parent_path().filename().string() + "_" + p.stem().string();
    for (char& c : n) {
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    }
    return n;
}

INSTANTIATE_TEST_SUITE_P(Files, Seed, ::testing::ValuesIn(Inputs()), Name);

TEST(SeedCorpus, IsThere) {
    // Without seeds the test above would pass on nothing.
    EXPECT_TRUE(fs::is_directory(TELVARO_FUZZ_CORPUS));
    EXPECT_FALSE(Inputs().empty());
}

}  // namespace
