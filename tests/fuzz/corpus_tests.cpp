// The fuzz target's checks on every seed of its corpus and every fixture file, and on
// every prefix of each (a file cut anywhere), with each of the three password answers.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "reader_check.h"

namespace fs = std::filesystem;

namespace {

std::vector<fs::path> Inputs() {
    std::vector<fs::path> files;
    for (const char* dir : {TELVARO_FUZZ_CORPUS, TELVARO_FIXTURES}) {
        if (!fs::is_directory(dir)) continue;
        for (const auto& e : fs::directory_iterator(dir)) {
            if (e.is_regular_file()) files.push_back(e.path());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

std::string Load(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

std::string Check(const std::string& bytes) {
    return CheckReaderInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

class Seed : public ::testing::TestWithParam<fs::path> {};

TEST_P(Seed, ReadsAsTheLayoutSaysCutAnywhere) {
    const std::string bytes = Load(GetParam());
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

std::string Name(const ::testing::TestParamInfo<fs::path>& info) {
    std::string n = info.param.parent_path().filename().string() + "_" + info.param.stem().string();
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
