// SPDX-License-Identifier: GPL-3.0-or-later
// telvaro-book and the make-up fasts: "mark --set/--clear Oruç" and the "fasts" part of
// "show", on files whose bytes are spelled out here.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "cli_runner.h"
#include "spelled_bytes.h"
#include "temp_dir.h"

namespace fs = std::filesystem;

namespace {

std::string Block(const std::string& sections) {
    // Takes the sections already spelled out and adds only the frame: the tag of eight characters,
    // version 1 and the sections' length in bytes.
    std::string b = std::string("TVEXT\r\n\x1A", 8) + Le(1) +
                    Le(static_cast<std::uint32_t>(sections.size())) + sections;
    // Covers the frame as well as the sections, so it must be computed once both are in place.
    return b + Le(Crc32(b));
}

// Days are numbers of the form year, month, day: 5 March 2026 is 20260305. They are written in the
// order given, so callers list them ascending, as the program is expected to store them.
std::string FastSection(bool hasDebt, std::uint32_t debt, const std::vector<std::uint32_t>& days) {
    // The debt is written even when the flag is 0, so the days always start at the same place in
    // the body.
    std::string body = Le(hasDebt ? 1 : 0) + Le(debt) + Le(static_cast<std::uint32_t>(days.size()));
    for (std::uint32_t d : days) body += Le(d);
    // The length counts the body alone, without the FAST tag and the length field.
    return "FAST" + Le(static_cast<std::uint32_t>(body.size())) + body;
}

// The password "sifre", one day (16 December 2026, Sabah), no initial values.
const std::string kRecords = std::string(1, '\x05') + "sifre" + Le(1) + std::string(24, '\0') +
                             Le(16) + Le(12) + Le(2026) + Le(1) + std::string(20, '\0');
const std::string kPassword = "sifre\n";

void Write(const fs::path& p, const std::string& bytes) {
    // The temporary stream closes at the end of this statement, so the bytes are in the file
    // before the program is run on it.
    std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

std::string Read(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    // A file that cannot be opened reads as an empty string, which never equals kRecords.
    return std::string(std::istreambuf_iterator<char>(f), {});
}

TEST(FastCommand, MarkSetsAndClearsAndShowCountsThem) {
    TempDir dir;
    const std::string book = dir.File("d.nmz");
    Write(book, kRecords);
    // A book without fasts shows none.
    RunResult r = RunBook({"show", book, "--today", "2026-12-16"}, &kPassword);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.find("fasts"), std::string::npos);

    struct Step {
        std::vector<std::string> args;
        std::string tail;  // the file after the records
    };
    // The steps build on each other. January is set after March but must be stored before it, and
    // "Oruc" without the cedilla marks the same fast as "Oruç". Clearing March leaves January;
    // clearing that too removes the whole block.
    const Step steps[] = {
        {{"--date", "2026-03-05", "--set", "Oruç"}, Block(FastSection(false, 0, {20260305}))},
        {{"--date=2026-01-05", "--set=Oruc"}, Block(FastSection(false, 0, {20260105, 20260305}))},
        // Set again: nothing changes, nothing is written.
        {{"--set", "Oruç", "--date", "2026-01-05"},
         Block(FastSection(false, 0, {20260105, 20260305}))},
        {{"--date", "2026-03-05", "--clear", "Oruç"}, Block(FastSection(false, 0, {20260105}))},
        // The last one cleared: the old format again, byte for byte.
        {{"--date", "2026-01-05", "--clear", "Oruç"}, ""},
    };
    for (const Step& s : steps) {
        std::vector<std::string> args{"mark", book};
        args.insert(args.end(), s.args.begin(), s.args.end());
        r = RunBook(args, &kPassword);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(Read(book), kRecords + s.tail) << s.args[1];
    }

    // With an owed count: owed, made and remaining.
    Write(book, kRecords + Block(FastSection(true, 30, {20260105, 20260305})));
    r = RunBook({"show", book, "--today", "2026-12-16"}, &kPassword);
    ASSERT_EQ(r.status, 0) << r.err;
    // The closing braces and newline in the searched text also pin "fasts" as the last part of the
    // output.
    EXPECT_NE(r.out.find(",\"fasts\":{\"owed\":30,\"made\":2,\"remaining\":28}}\n"),
              std::string::npos)
        << r.out;
    // With the flag at 0 there is no owed count, so "owed" and "remaining" must be null, not 0,
    // while the one day made is still counted.
    Write(book, kRecords + Block(FastSection(false, 0, {20260105})));
    r = RunBook({"show", book}, &kPassword);
    EXPECT_NE(r.out.find(",\"fasts\":{\"owed\":null,\"made\":1,\"remaining\":null}}\n"),
              std::string::npos)
        << r.out;
}

TEST(FastCommand, MistakesChangeNothing) {
    TempDir dir;
    const std::string book = dir.File("d.nmz");
    Write(book, kRecords);
    struct Case {
        std::vector<std::string> args;
        const std::string* input;
        int status;
    };
    const std::string wrong = "yanlis\n";
    // The first six are usage errors: an unknown name, no date, 30 February, the same name both
    // set and cleared, no action, and no book. The last two have valid arguments and fail later,
    // on the password with 2 and on the missing book with 1.
    const Case cases[] = {
        {{"mark", book, "--date", "2026-03-05", "--set", "Cuma"}, &kPassword, 64},
        {{"mark", book, "--set", "Oruç"}, &kPassword, 64},
        {{"mark", book, "--date", "2026-02-30", "--set", "Oruç"}, &kPassword, 64},
        {{"mark", book, "--date", "2026-03-05", "--set", "Oruç", "--clear", "Oruç"},
         &kPassword,
         64},
        {{"mark", book, "--date", "2026-03-05"}, &kPassword, 64},
        {{"mark", "--date", "2026-03-05", "--set", "Oruç"}, &kPassword, 64},
        {{"mark", book, "--date", "2026-03-05", "--set", "Oruç"}, &wrong, 2},
        {{"mark", dir.File("yok.nmz"), "--date", "2026-03-05", "--set", "Oruç"}, &kPassword, 1},
    };
    for (const Case& c : cases) {
        const RunResult r = RunBook(c.args, c.input);
        EXPECT_EQ(r.status, c.status) << c.args.back() << ": " << r.err;
        // The book is compared after each case, so a mistake that wrote something is caught at the
        // case that made it.
        EXPECT_EQ(Read(book), kRecords);
    }
}

}  // namespace
