// SPDX-License-Identifier: GPL-3.0-or-later
// telvaro-book against record files written byte by byte here. Nothing in this file
// uses the program's own writer: every expected byte is spelled out from the layout
// (a length-prefixed password, N, six initial values, N bodies of nine numbers, all
// 32-bit little-endian).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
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

// ---- bytes of a record file -------------------------------------------------------

constexpr Six kZero{0, 0, 0, 0, 0, 0};

// `password` is the prefix and the text exactly as they stand in the file.
std::string Book(const std::string& password, std::int32_t n, Six initial,
                 const std::vector<std::string>& bodies) {
    // The count is written as given and not compared with the number of bodies, so a case can
    // announce more records than it holds, or fewer. Sizes add up as prefix and text, 4 bytes for
    // the count, 24 for the initial values and 36 for each body.
    std::string s = password + Le(n);
    for (auto v : initial) s += Le(v);
    for (const auto& b : bodies) s += b;
    return s;
}

// Taking unsigned values lets bytes above 0x7F be listed without a narrowing error where char is
// signed. Appending one char at a time also keeps zero bytes, at which a C string would end.
std::string B(std::initializer_list<unsigned> bytes) {
    std::string s;
    for (unsigned b : bytes) s += static_cast<char>(b);
    return s;
}

// A one-byte length of 0, a count of 0 and six zero initial values: 1 + 4 + 24 = 29 bytes.
const std::string kEmpty29 = std::string(29, '\0');
// 8 July 2004, Sabah and Vitir.
const std::string kBody8July2004 =
    B({0x08, 0, 0, 0, 0x07, 0, 0, 0, 0xD4, 0x07, 0, 0, 0x01, 0, 0,    0, 0, 0,
       0,    0, 0, 0, 0,    0, 0, 0, 0,    0,    0, 0, 0,    0, 0x01, 0, 0, 0});
// Length 0, a count of 1 as 01 00 00 00, 24 bytes of zero initial values and one body: 1 + 4 + 24
// + 36 = 65.
const std::string kBook65 = B({0x00, 0x01, 0, 0, 0}) + std::string(24, '\0') + kBody8July2004;

const std::string kPassword = B({0x05}) + "sifre";
// "şifre" as UTF-16LE behind the FF FE FF marker, with a one-byte count of units.
const std::string kPasswordUtf16 =
    B({0xFF, 0xFE, 0xFF, 0x05, 0x5F, 0x01, 'i', 0, 'f', 0, 'r', 0, 'e', 0});
// The same text as the Turkish code page keeps it ("ş" is 0xFE).
const std::string kPasswordCp1254 = B({0x05, 0xFE, 'i', 'f', 'r', 'e'});

std::string Pw(std::size_t n) { return std::string(n, 'p'); }
// 254 is the largest length that one byte can hold, because 0xFF there announces a wider count.
const std::string kPrefix254 = B({0xFE}) + Pw(254);
// 255 no longer fits in that byte: 0xFF comes first, then the length in 16 bits as FF 00.
const std::string kPrefix255 = B({0xFF, 0xFF, 0x00}) + Pw(255);
// A 16-bit count of 65534 would give the bytes FF FE FF, which are the UTF-16 marker. So this
// length takes the next form: 0xFF, then 0xFFFF, then 32 bits as FE FF 00 00.
const std::string kPrefix65534 = B({0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00}) + Pw(65534);

const std::string kJsonEmpty =
    "{\"initial\":[0,0,0,0,0,0],\"records\":[],\"this_month\":[0,0,0,0,0,0],\"total\":[0,0,0,0,0,0]"
    "}"
    "\n";
// Only the month column depends on the day the program is given, so the caller passes it; the
// total stays the same.
std::string Json8July(const std::string& month) {
    return std::string(
               "{\"initial\":[0,0,0,0,0,0],\"records\":[{\"day\":8,\"month\":7,"
               "\"year\":2004,\"marks\":[1,0,0,0,0,1]}],\"this_month\":") +
           month + ",\"total\":[1,0,0,0,0,1]}\n";
}

const char* kWrong = "telvaro-book: hatalı şifre\n";
const char* kNotGiven = "telvaro-book: şifre girilmedi\n";
const char* kFormat = "telvaro-book: Unexpected file format.\n";

// The password must never appear in anything the program prints.
void ExpectPasswordNotShown(const RunResult& r, const std::string* input) {
    if (!input) return;
    // Without a newline, find returns npos and substr takes the whole input. For "sifre\r\n" the
    // text searched for becomes "sifre".
    std::string line = input->substr(0, input->find('\n'));
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.size() < 4) return;  // too short to tell apart from ordinary text
    EXPECT_EQ(r.out.find(line), std::string::npos) << "password on standard output";
    EXPECT_EQ(r.err.find(line), std::string::npos) << "password on standard error";
}

// ---- show -----------------------------------------------------------------------

struct ShowCase {
    // Becomes the last part of the test's name, so it must be unique within the list and made of
    // letters, digits or underscores.
    const char* name;
    std::string file;
    std::optional<std::string> input;  // nullopt: no standard input at all
    std::vector<std::string> extra;    // arguments after FILE
    int status;
    std::string out;  // exact standard output
    std::string err;  // exact standard error
};

// GoogleTest finds this by argument-dependent lookup when it describes a parameter; without it a
// failure would show the raw bytes of the struct.
void PrintTo(const ShowCase& c, std::ostream* os) { *os << c.name; }

class Show : public ::testing::TestWithParam<ShowCase> {};

TEST_P(Show, PrintsTheBookOrTheReason) {
    const ShowCase& c = GetParam();
    TempDir dir;
    std::string path = dir.File("defter.nmz");
    WriteFile(path, c.file);
    std::vector<std::string> args{"show", path};
    args.insert(args.end(), c.extra.begin(), c.extra.end());
    // A missing optional becomes nullptr, so RunBook gives the child /dev/null; an empty string
    // gives it a pipe that ends at once. The pointer refers into the parameter, which outlives the
    // run.
    const std::string* input = c.input ? &*c.input : nullptr;
    RunResult r = RunBook(args, input);
    EXPECT_EQ(r.signal, 0);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.out, c.out);
    EXPECT_EQ(r.err, c.err);
    ExpectPasswordNotShown(r, input);
    // Reading never touches the file.
    EXPECT_EQ(ReadFile(path), c.file);
}

// The record of 8 July counts when --today lies in July 2004. The next month, and July of the next
// year, both give the row of zeros.
const std::string kMonthJuly = "[1,0,0,0,0,1]";
const std::string kMonthNone = "[0,0,0,0,0,0]";

// The failing cases fix the order in which a file is judged. A bad length or count is reported
// even with no standard input, so it is found before the password is needed. A record table that
// ends early is reported only after the right password; a wrong one gives the password message
// instead.
std::vector<ShowCase> ShowCases() {
    // With the three records below, the first column gives -3 + 1 + 1 = -1 and the second 5 + 1 =
    // 6. No record marks the sixth, so its largest 32-bit value passes through without overflow.
    // The June record counts in the total but not in the month.
    const Six initial{-3, 5, 0, 0, 0, 2147483647};
    // Only a mark of exactly 1 is counted. In OddMarksShownButNotCounted the marks 2, 7, -1, 1, 0,
    // 0 add to the fourth column alone. The record with month 13 and year -5 adds 1 to each total
    // but lies outside July 2004, which gives 0,0,0,1,0,0 for the month and 1,1,1,2,1,1 in total.
    // Among the bad lengths, 00 00 00 80 is a negative 32-bit number, and 0x3FFFFFFF units of two
    // bytes would need 0x7FFFFFFE bytes.
    return {
        {"EmptyBook29Bytes", kEmpty29, "\n", {"--today", "2004-07-08"}, 0, kJsonEmpty, ""},
        {"Book65BytesInItsMonth",
         kBook65,
         "\n",
         {"--today", "2004-07-31"},
         0,
         Json8July(kMonthJuly),
         ""},
        {"Book65BytesNextMonth",
         kBook65,
         "\n",
         {"--today", "2004-08-01"},
         0,
         Json8July(kMonthNone),
         ""},
        {"Book65BytesSameMonthNextYear",
         kBook65,
         "\n",
         {"--today=2005-07-08"},
         0,
         Json8July(kMonthNone),
         ""},
        {"ZeroLengthFileIsAnEmptyBookWithoutPassword",
         "",
         std::nullopt,
         {"--today", "2004-07-08"},
         0,
         kJsonEmpty,
         ""},
        {"Prefix254",
         Book(kPrefix254, 0, kZero, {}),
         Pw(254) + "\n",
         {"--today", "2004-07-08"},
         0,
         kJsonEmpty,
         ""},
        {"Prefix255",
         Book(kPrefix255, 0, kZero, {}),
         Pw(255) + "\n",
         {"--today", "2004-07-08"},
         0,
         kJsonEmpty,
         ""},
        {"Prefix65534",
         Book(kPrefix65534, 0, kZero, {}),
         Pw(65534) + "\n",
         {"--today", "2004-07-08"},
         0,
         kJsonEmpty,
         ""},
        {"LongerPrefixThanNeeded",
         Book(B({0xFF, 0x05, 0x00}) + "sifre", 0, kZero, {}),
         "sifre\n",
         {"--today", "2004-07-08"},
         0,
         kJsonEmpty,
         ""},
        {"ThirtyTwoBitPrefixForShortText",
         Book(B({0xFF, 0xFF, 0xFF, 0x05, 0, 0, 0}) + "sifre", 0, kZero, {}),
         "sifre\n",
         {"--today", "2004-07-08"},
         0,
         kJsonEmpty,
         ""},
        {"Utf16PasswordMatchesTypedTurkish",
         Book(kPasswordUtf16, 0, kZero, {}),
         "şifre\n",
         {"--today", "2004-07-08"},
         0,
         kJsonEmpty,
         ""},
        {"Utf16PasswordWithSixteenBitCount",
         Book(B({0xFF, 0xFE, 0xFF, 0xFF, 0x02, 0x00, 'o', 0, 'k', 0}), 0, kZero, {}),
         "ok\n",
         {"--today", "2004-07-08"},
         0,
         kJsonEmpty,
         ""},
        {"Utf16PasswordEndsAtFirstZeroUnit",
         Book(B({0xFF, 0xFE, 0xFF, 0x04, 'a', 0, 'b', 0, 0, 0, 'c', 0}), 0, kZero, {}),
         "ab\n",
         {"--today", "2004-07-08"},
         0,
         kJsonEmpty,
         ""},
        {"Cp1254PasswordMatchesTypedTurkish",
         Book(kPasswordCp1254, 0, kZero, {}),
         "şifre\n",
         {"--today", "2004-07-08"},
         0,
         kJsonEmpty,
         ""},
        {"CrLfLineEnd",
         Book(kPassword, 0, kZero, {}),
         "sifre\r\n",
         {"--today", "2004-07-08"},
         0,
         kJsonEmpty,
         ""},
        {"LastLineWithoutNewline",
         Book(kPassword, 0, kZero, {}),
         "sifre",
         {"--today", "2004-07-08"},
         0,
         kJsonEmpty,
         ""},
        {"OnlyTheFirstLineIsThePassword",
         Book(kPassword, 0, kZero, {}),
         "sifre\nbaska\n",
         {"--today", "2004-07-08"},
         0,
         kJsonEmpty,
         ""},
        {"InitialValuesAddedAsTheyStand",
         Book(B({0}), 3, initial,
              {Body(1, 7, 2004, {1, 0, 0, 0, 0, 0}), Body(1, 7, 2004, {1, 0, 0, 0, 0, 0}),
               Body(2, 6, 2004, {0, 1, 0, 0, 0, 0})}),
         "\n",
         {"--today", "2004-07-08"},
         0,
         "{\"initial\":[-3,5,0,0,0,2147483647],\"records\":["
         "{\"day\":1,\"month\":7,\"year\":2004,\"marks\":[1,0,0,0,0,0]},"
         "{\"day\":1,\"month\":7,\"year\":2004,\"marks\":[1,0,0,0,0,0]},"
         "{\"day\":2,\"month\":6,\"year\":2004,\"marks\":[0,1,0,0,0,0]}],"
         "\"this_month\":[2,0,0,0,0,0],\"total\":[-1,6,0,0,0,2147483647]}\n",
         ""},
        {"OddMarksShownButNotCounted",
         Book(B({0}), 2, kZero,
              {Body(3, 7, 2004, {2, 7, -1, 1, 0, 0}), Body(40, 13, -5, {1, 1, 1, 1, 1, 1})}),
         "\n",
         {"--today", "2004-07-08"},
         0,
         "{\"initial\":[0,0,0,0,0,0],\"records\":["
         "{\"day\":3,\"month\":7,\"year\":2004,\"marks\":[2,7,-1,1,0,0]},"
         "{\"day\":40,\"month\":13,\"year\":-5,\"marks\":[1,1,1,1,1,1]}],"
         "\"this_month\":[0,0,0,1,0,0],\"total\":[1,1,1,2,1,1]}\n",
         ""},
        // Password outcomes: nothing on standard output, the message on standard error.
        {"WrongPasswordLetterCase",
         Book(kPassword, 1, kZero, {kBody8July2004}),
         "Sifre\n",
         {},
         2,
         "",
         kWrong},
        {"WrongPasswordTrailingSpace",
         Book(kPassword, 1, kZero, {kBody8July2004}),
         "sifre \n",
         {},
         2,
         "",
         kWrong},
        {"EmptyLineIsAnEmptyPassword",
         Book(kPassword, 1, kZero, {kBody8July2004}),
         "\n",
         {},
         2,
         "",
         kWrong},
        {"NoLineMeansNotGiven",
         Book(kPassword, 1, kZero, {kBody8July2004}),
         std::nullopt,
         {},
         2,
         "",
         kNotGiven},
        {"NoLineEvenForAnEmptyPassword", kBook65, "", {}, 2, "", kNotGiven},
        {"EndInsideRecordsFailsOnlyAfterThePassword",
         Book(kPassword, 2, kZero, {kBody8July2004}),
         "yanlis\n",
         {},
         2,
         "",
         kWrong},
        // Files that are not books.
        {"EndInsideRecords",
         Book(kPassword, 2, kZero, {kBody8July2004}),
         "sifre\n",
         {},
         1,
         "",
         kFormat},
        {"EndInsideInitialValues", kBook65.substr(0, 20), "\n", {}, 1, "", kFormat},
        {"EndInsidePassword", B({0x05}) + "sif", "sifre\n", {}, 1, "", kFormat},
        {"CountMinusOne",
         Book(B({0}), -1, kZero, {kBody8July2004}),
         std::nullopt,
         {},
         1,
         "",
         kFormat},
        {"CountAboveCapacity",
         Book(B({0}), 50001, kZero, {kBody8July2004}),
         std::nullopt,
         {},
         1,
         "",
         kFormat},
        {"NegativeThirtyTwoBitLength",
         Book(B({0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x80}), 0, kZero, {}),
         std::nullopt,
         {},
         1,
         "",
         kFormat},
        {"HugeLengthInASmallFile",
         Book(B({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}), 0, kZero, {}),
         std::nullopt,
         {},
         1,
         "",
         kFormat},
        {"Utf16MarkerTwice",
         Book(B({0xFF, 0xFE, 0xFF, 0xFF, 0xFE, 0xFF, 0x00}), 0, kZero, {}),
         std::nullopt,
         {},
         1,
         "",
         kFormat},
        {"Utf16CountBeyondTheFile",
         Book(B({0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x3F}), 0, kZero, {}),
         std::nullopt,
         {},
         1,
         "",
         kFormat},
    };
}

INSTANTIATE_TEST_SUITE_P(Files, Show, ::testing::ValuesIn(ShowCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ShowClock, WithoutTodayTheMonthIsTheSystemClocks) {
    // A record dated today counts in the month column when no --today is given.
    std::time_t now = std::time(nullptr);
    std::tm local{};
    // Local time, not UTC, gives the date. tm_mon counts from 0 and tm_year from 1900, so July
    // 2004 arrives as 6 and 104 and needs + 1 and + 1900 below.
    localtime_r(&now, &local);
    TempDir dir;
    std::string path = dir.File("bugun.nmz");
    WriteFile(
        path,
        Book(B({0}), 1, kZero,
             {Body(local.tm_mday, local.tm_mon + 1, local.tm_year + 1900, {0, 0, 1, 0, 0, 0})}));
    std::string input = "\n";
    RunResult r = RunBook({"show", path}, &input);
    ASSERT_EQ(r.status, 0) << r.err;
    // A run across midnight at the month's end could see another month; that is rare
    // enough not to matter here.
    EXPECT_NE(r.out.find("\"this_month\":[0,0,1,0,0,0]"), std::string::npos) << r.out;
}

// ---- export --csv ----------------------------------------------------------------

TEST(Export, OneLinePerRecordInTableOrderWithValuesAsTheyStand) {
    TempDir dir;
    std::string path = dir.File("defter.nmz");
    // The table is out of date order, holds 8 July twice and ends with a month 13, so sorting,
    // merging or checking dates would each change the output.
    WriteFile(path,
              Book(kPassword, 4, {9, 9, 9, 9, 9, 9},
                   {Body(8, 7, 2004, {1, 0, 0, 0, 0, 1}), Body(1, 1, 2004, {0, 1, 1, 0, 0, 0}),
                    Body(8, 7, 2004, {0, 0, 0, 0, 0, 0}), Body(2, 13, 5, {2, 7, 0, 0, 0, -1})}));
    std::string input = "sifre\n";
    RunResult r = RunBook({"export", path, "--csv"}, &input);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    // The initial values come first under "ilk" and nothing is summed. A year is padded to four
    // digits, so 5 becomes 0005, and marks such as 7 and -1 are written as numbers.
    EXPECT_EQ(r.out,
              "tarih,sabah,ogle,ikindi,aksam,yatsi,vitir\n"
              "ilk,9,9,9,9,9,9\n"
              "2004-07-08,1,0,0,0,0,1\n"
              "2004-01-01,0,1,1,0,0,0\n"
              "2004-07-08,0,0,0,0,0,0\n"
              "0005-13-02,2,7,0,0,0,-1\n");
}

TEST(Export, PasswordAndFileFailuresAsForShow) {
    TempDir dir;
    std::string path = dir.File("defter.nmz");
    WriteFile(path, Book(kPassword, 0, kZero, {}));
    std::string wrong = "SIFRE\n";
    RunResult r = RunBook({"export", path, "--csv"}, &wrong);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, kWrong);

    // The same wrong password goes in, yet the missing file decides the result: status 1, not 2.
    RunResult missing = RunBook({"export", dir.File("yok.nmz"), "--csv"}, &wrong);
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err, "telvaro-book: " + (dir.File("yok.nmz")) + " was not found.\n");
}

// ---- copy ------------------------------------------------------------------------

struct CopyCase {
    const char* name;
    std::string file;
    std::string input;
    std::string expected;  // the bytes a save of that book gives
};

void PrintTo(const CopyCase& c, std::ostream* os) { *os << c.name; }

class Copy : public ::testing::TestWithParam<CopyCase> {};

TEST_P(Copy, WritesTheCanonicalBytes) {
    const CopyCase& c = GetParam();
    TempDir dir;
    WriteFile(dir.File("in.nmz"), c.file);
    RunResult r = RunBook({"copy", dir.File("in.nmz"), dir.File("out.nmz")}, &c.input);
    EXPECT_EQ(r.signal, 0);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "");
    ExpectPasswordNotShown(r, &c.input);
    EXPECT_EQ(ReadFile(dir.File("out.nmz")), c.expected);
    EXPECT_EQ(ReadFile(dir.File("in.nmz")), c.file);
    // A temporary file left beside the target would show up as a third name.
    EXPECT_EQ(dir.Names(), (std::vector<std::string>{"in.nmz", "out.nmz"}));
}

// Each case pairs an input with its canonical form: the shortest prefix for the length, the
// password in the Turkish code page, exactly as many bodies as the count says and nothing after
// them.
std::vector<CopyCase> CopyCases() {
    // `a` is dated later than `b`, so the table a, b, a, odd is not sorted and repeats a date;
    // both traits must survive the copy.
    const std::string a = Body(8, 7, 2004, {1, 0, 0, 0, 0, 1});
    const std::string b = Body(1, 1, 2003, {0, 1, 1, 1, 1, 0});
    const std::string odd = Body(31, 2, 2004, {2, 7, -1, 1, 0, 0x7FFFFFFF});
    // FF 05 00 shrinks to 05, two bytes less; FF FF FF 05 00 00 00 also becomes 05, six less. The
    // UTF-16 password goes from 14 bytes to 6, as the marker goes and each two-byte unit becomes
    // one byte. With a count of 0 and one body behind it, the body is ignored and 29 bytes remain.
    return {
        {"EmptyBook29Bytes", kEmpty29, "\n", kEmpty29},
        // An empty file is opened without a password, as an empty book; saving it gives
        // the empty book.
        {"ZeroLengthInputGivesEmptyBook", "", "", kEmpty29},
        {"Book65Bytes", kBook65, "\n", kBook65},
        {"TrailingBytesDropped", kBook65 + "artik baytlar", "\n", kBook65},
        {"RecordBeyondCountDropped", Book(B({0}), 0, kZero, {a}), "\n", Book(B({0}), 0, kZero, {})},
        {"OddValuesKept", Book(kPassword, 1, {-3, 0, 0, 0, 0, 7}, {odd}), "sifre\n",
         Book(kPassword, 1, {-3, 0, 0, 0, 0, 7}, {odd})},
        {"TableOrderAndDuplicateDatesKept", Book(kPassword, 4, kZero, {a, b, a, odd}), "sifre\n",
         Book(kPassword, 4, kZero, {a, b, a, odd})},
        {"LongerPrefixWrittenShortest", Book(B({0xFF, 0x05, 0x00}) + "sifre", 1, kZero, {a}),
         "sifre\n", Book(kPassword, 1, kZero, {a})},
        {"ThirtyTwoBitPrefixWrittenShortest",
         Book(B({0xFF, 0xFF, 0xFF, 0x05, 0, 0, 0}) + "sifre", 1, kZero, {a}), "sifre\n",
         Book(kPassword, 1, kZero, {a})},
        {"Utf16PasswordWrittenAsBytes", Book(kPasswordUtf16, 1, kZero, {a}), "şifre\n",
         Book(kPasswordCp1254, 1, kZero, {a})},
        {"Prefix254Kept", Book(kPrefix254, 1, kZero, {a}), Pw(254) + "\n",
         Book(kPrefix254, 1, kZero, {a})},
        {"Prefix255Kept", Book(kPrefix255, 1, kZero, {a}), Pw(255) + "\n",
         Book(kPrefix255, 1, kZero, {a})},
        {"Prefix65534Kept", Book(kPrefix65534, 1, kZero, {a}), Pw(65534) + "\n",
         Book(kPrefix65534, 1, kZero, {a})},
    };
}

INSTANTIATE_TEST_SUITE_P(Files, Copy, ::testing::ValuesIn(CopyCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// 50000 is the largest count accepted; CountAboveCapacity has 50001 refused.
TEST(CopyFullBook, AllFiftyThousandRecordsArrive) {
    std::vector<std::string> bodies;
    for (int i = 0; i < 50000; ++i) {
        // The day runs from 1 to 28, the month moves on every 28 records and the year every 28 *
        // 12 = 336, so no date repeats and a misplaced record shows. The last one, i = 49999, is
        // 20 October 2048. The fifth mark cycles through 0, 1 and 2, so a value that show does not
        // count is among them.
        bodies.push_back(Body(1 + i % 28, 1 + i / 28 % 12, 1900 + i / 336, {1, 0, 1, 0, i % 3, 1}));
    }
    const std::string book = Book(B({0x03}) + "abc", 50000, {1, 2, 3, 4, 5, 6}, bodies);
    // 4 is the one-byte length with "abc", 28 the count and the initial values: 1,800,032 bytes
    // together.
    ASSERT_EQ(book.size(), 4u + 28u + 36u * 50000u);
    TempDir dir;
    WriteFile(dir.File("in.nmz"), book);
    std::string input = "abc\n";
    RunResult r = RunBook({"copy", dir.File("in.nmz"), dir.File("out.nmz")}, &input);
    ASSERT_EQ(r.status, 0) << r.err;
    // EXPECT_TRUE on the comparison reports a mismatch briefly; EXPECT_EQ would print the contents
    // of strings of 1.8 MB.
    EXPECT_TRUE(ReadFile(dir.File("out.nmz")) == book);
}

TEST(CopyOntoExisting, KeepsTheModeAndLeavesNoTemporaryFile) {
    TempDir dir;
    WriteFile(dir.File("in.nmz"), kBook65 + "xyz");
    // Longer than the 65 bytes to come, so leftovers of the old content would be seen.
    WriteFile(dir.File("out.nmz"), std::string(1000, 'x'));
    // 0640 differs both from 0600, the mode of a mkstemp file, and from the common default 0644,
    // so a lost mode shows.
    ASSERT_EQ(::chmod((dir.File("out.nmz")).c_str(), 0640), 0);
    std::string input = "\n";
    RunResult r = RunBook({"copy", dir.File("in.nmz"), dir.File("out.nmz")}, &input);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(ReadFile(dir.File("out.nmz")), kBook65);
    struct stat st {};
    ASSERT_EQ(::stat((dir.File("out.nmz")).c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(dir.Names(), (std::vector<std::string>{"in.nmz", "out.nmz"}));
}

// Source and target are one file, so the whole book must be read before the target is touched;
// otherwise there would be nothing left to save.
TEST(CopyOntoExisting, SameFileIsRewrittenCanonically) {
    TempDir dir;
    WriteFile(dir.File("in.nmz"), kBook65 + "xyz");
    std::string input = "\n";
    RunResult r = RunBook({"copy", dir.File("in.nmz"), dir.File("in.nmz")}, &input);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(ReadFile(dir.File("in.nmz")), kBook65);
    EXPECT_EQ(dir.Names(), (std::vector<std::string>{"in.nmz"}));
}

// When the copy cannot happen, an existing target keeps its bytes and nothing else is
// left in the folder.
struct FailedCopy {
    const char* name;
    std::optional<std::string> input;
    std::string inFile;
    int status;
    std::string err;
};

void PrintTo(const FailedCopy& c, std::ostream* os) { *os << c.name; }

class CopyFails : public ::testing::TestWithParam<FailedCopy> {};

TEST_P(CopyFails, LeavesTheTargetAlone) {
    const FailedCopy& c = GetParam();
    TempDir dir;
    const std::string old = "eski defter";
    WriteFile(dir.File("in.nmz"), c.inFile);
    WriteFile(dir.File("out.nmz"), old);
    const std::string* input = c.input ? &*c.input : nullptr;
    RunResult r = RunBook({"copy", dir.File("in.nmz"), dir.File("out.nmz")}, input);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.err, c.err);
    EXPECT_EQ(ReadFile(dir.File("out.nmz")), old);
    EXPECT_EQ(dir.Names(), (std::vector<std::string>{"in.nmz", "out.nmz"}));
}

// Password failures give status 2, format failures 1. TruncatedInput announces 3 records, 108
// bytes, but carries 36, and its password is right; a save started before the last record was read
// would already have touched the target.
INSTANTIATE_TEST_SUITE_P(
    Cases, CopyFails,
    ::testing::Values(FailedCopy{"WrongPassword", "yanlis\n",
                                 Book(kPassword, 1, kZero, {kBody8July2004}), 2, kWrong},
                      FailedCopy{"NoPassword", std::nullopt,
                                 Book(kPassword, 1, kZero, {kBody8July2004}), 2, kNotGiven},
                      FailedCopy{"TruncatedInput", "sifre\n",
                                 Book(kPassword, 3, kZero, {kBody8July2004}), 1, kFormat},
                      FailedCopy{"NotABook", "\n", Book(B({0}), -7, kZero, {}), 1, kFormat}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CopyFailsToo, WhenTheInputIsMissingNothingIsCreated) {
    TempDir dir;
    std::string input = "\n";
    RunResult r = RunBook({"copy", dir.File("yok.nmz"), dir.File("out.nmz")}, &input);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "telvaro-book: " + (dir.File("yok.nmz")) + " was not found.\n");
    // An empty listing means that neither the target nor a temporary file was left behind.
    EXPECT_TRUE(dir.Names().empty());
}

// Renaming over a file needs write permission on the folder, not on the file, so mode 0444 by
// itself would not stop a save that replaces the target. The test requires that the target's own
// mode decides.
TEST(CopyFailsToo, ReadOnlyTargetIsRefusedAndKept) {
    TempDir dir;
    WriteFile(dir.File("in.nmz"), kBook65);
    WriteFile(dir.File("out.nmz"), "eski");
    ASSERT_EQ(::chmod((dir.File("out.nmz")).c_str(), 0444), 0);
    std::string input = "\n";
    RunResult r = RunBook({"copy", dir.File("in.nmz"), dir.File("out.nmz")}, &input);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "telvaro-book: Access to " + (dir.File("out.nmz")) + " was denied.\n");
    EXPECT_EQ(ReadFile(dir.File("out.nmz")), "eski");
    EXPECT_EQ(dir.Names(), (std::vector<std::string>{"in.nmz", "out.nmz"}));
}

TEST(CopyFailsToo, TargetFolderMissing) {
    TempDir dir;
    WriteFile(dir.File("in.nmz"), kBook65);
    std::string input = "\n";
    std::string out = dir.File("yok/out.nmz");
    RunResult r = RunBook({"copy", dir.File("in.nmz"), out}, &input);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "telvaro-book: " + out + " was not found.\n");
    EXPECT_EQ(dir.Names(), (std::vector<std::string>{"in.nmz"}));
}

// ---- files held by others and things that are not files ---------------------------

TEST(Locks, ReadingAFileBeingWrittenIsASharingViolation) {
    TempDir dir;
    std::string path = dir.File("defter.nmz");
    WriteFile(path, kBook65);
    int fd = ::open(path.c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    // A flock lock belongs to the open file description, so it stands against the child's own open
    // of the same path. It needs no write access, which is why a read-only descriptor can hold the
    // exclusive lock.
    ASSERT_EQ(::flock(fd, LOCK_EX), 0);
    std::string input = "\n";
    RunResult r = RunBook({"show", path}, &input);
    ::close(fd);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    // The holder is named when it can be found (here, this test program).
    EXPECT_EQ(r.err.rfind(
                  "telvaro-book: “" + path + "” dosyasını şu anda başka bir program kullanıyor", 0),
              0u)
        << r.err;
}

TEST(Locks, SavingOverAFileBeingReadIsASharingViolationAndKeepsIt) {
    TempDir dir;
    WriteFile(dir.File("in.nmz"), kBook65);
    WriteFile(dir.File("out.nmz"), kEmpty29);
    int fd = ::open((dir.File("out.nmz")).c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    // A shared lock is what a reader holds: others may read along, but a writer has to be refused.
    ASSERT_EQ(::flock(fd, LOCK_SH), 0);
    std::string input = "\n";
    RunResult r = RunBook({"copy", dir.File("in.nmz"), dir.File("out.nmz")}, &input);
    ::close(fd);
    EXPECT_EQ(r.status, 1);
    // rfind with position 0 can match only at the start, so this tests the beginning of the
    // message and leaves the rest, which may name the holder, open.
    EXPECT_EQ(r.err.rfind("telvaro-book: “" + (dir.File("out.nmz")) +
                              "” dosyasını şu anda başka bir program kullanıyor",
                          0),
              0u)
        << r.err;
    EXPECT_EQ(ReadFile(dir.File("out.nmz")), kEmpty29);
    EXPECT_EQ(dir.Names(), (std::vector<std::string>{"in.nmz", "out.nmz"}));
}

TEST(NotAFile, AFolderIsRefused) {
    TempDir dir;
    std::string input = "\n";
    // Opening a folder for reading succeeds on Linux, so the refusal cannot rest on a failed open
    // alone.
    RunResult r = RunBook({"show", dir.File("")}, &input);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("was denied."), std::string::npos) << r.err;
}

// ---- a file cut anywhere ------------------------------------------------------------

// Every prefix of a good file is either the empty file (an empty book, no password
// asked) or a file that ends early: "Unexpected file format.", never a crash.
TEST(CutFiles, EveryOffsetReadsAsUnexpectedFormatOrOpens) {
    // The four books cover different prefixes: one byte, UTF-16 with a one-byte count, 32 bits,
    // and UTF-16 with a 16-bit count. Each comes with its right password, so a cut inside the
    // records also gives the format message instead of the password one.
    const std::vector<std::pair<std::string, std::string>> books = {
        {kBook65, "\n"},
        {Book(kPasswordUtf16, 2, {1, 2, 3, 4, 5, 6},
              {kBody8July2004, Body(9, 7, 2004, {0, 1, 0, 1, 0, 1})}),
         "şifre\n"},
        {Book(B({0xFF, 0xFF, 0xFF, 0x03, 0, 0, 0}) + "abc", 1, kZero, {kBody8July2004}), "abc\n"},
        {Book(B({0xFF, 0xFE, 0xFF, 0xFF, 0x02, 0x00, 'o', 0, 'k', 0}), 1, kZero, {kBody8July2004}),
         "ok\n"},
    };
    TempDir dir;
    std::string path = dir.File("kesik.nmz");
    for (const auto& [book, input] : books) {
        // Both ends are included: 0 gives the empty file and size() the whole book. The books have
        // 65, 114, 74 and 74 bytes, which makes 66 + 115 + 75 + 75 = 331 runs.
        for (std::size_t cut = 0; cut <= book.size(); ++cut) {
            WriteFile(path, book.substr(0, cut));
            RunResult r = RunBook({"show", path, "--today", "2004-07-08"}, &input);
            SCOPED_TRACE("cut at " + std::to_string(cut) + " of " + std::to_string(book.size()));
            ASSERT_EQ(r.signal, 0);
            if (cut == 0 || cut == book.size()) {
                ASSERT_EQ(r.status, 0) << r.err;
                ASSERT_EQ(r.err, "");
                ASSERT_EQ(r.out.rfind("{\"initial\":", 0), 0u) << r.out;
            } else {
                ASSERT_EQ(r.status, 1);
                ASSERT_EQ(r.err, kFormat);
                ASSERT_EQ(r.out, "");
            }
        }
    }
}

// ---- the terminal -----------------------------------------------------------------

TEST(Terminal, PasswordIsAskedWithoutEcho) {
    TempDir dir;
    std::string path = dir.File("defter.nmz");
    // 0x0B is the length of "gizli-sifre", 11 characters.
    WriteFile(path, Book(B({0x0B}) + "gizli-sifre", 1, kZero, {kBody8July2004}));
    RunResult r =
        RunBookOnTerminal({"show", path, "--today", "2004-07-08"}, "Şifre: ", "gizli-sifre\n");
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(r.out.find("gizli-sifre"), std::string::npos) << r.out;
    // A search instead of an equality, because `out` also holds the prompt and the terminal turns
    // each newline into CR LF.
    EXPECT_NE(r.out.find("\"records\":[{\"day\":8,\"month\":7,\"year\":2004"), std::string::npos)
        << r.out;
}

// ---- usage --------------------------------------------------------------------------

class Usage : public ::testing::TestWithParam<std::vector<std::string>> {};

// None of the files named in the arguments is created here, so status 64 rather than 1 shows that
// the arguments are judged before a file is opened.
TEST_P(Usage, IsRefusedWithTheUsageText) {
    RunResult r = RunBook(GetParam(), nullptr);
    EXPECT_EQ(r.status, 64);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("Kullanım:"), std::string::npos) << r.err;
}

// --today belongs to show and --csv to export, which also requires it. The dates fail in three
// ways: a day the month does not have, a month 13, and text that is no date. With no name
// generator, the cases are numbered from 0.
INSTANTIATE_TEST_SUITE_P(
    Arguments, Usage,
    ::testing::Values(std::vector<std::string>{}, std::vector<std::string>{"sil", "a.nmz"},
                      std::vector<std::string>{"show"},
                      std::vector<std::string>{"show", "a.nmz", "b.nmz"},
                      std::vector<std::string>{"show", "a.nmz", "--today"},
                      std::vector<std::string>{"show", "a.nmz", "--today", "2004-02-30"},
                      std::vector<std::string>{"show", "a.nmz", "--today", "2004-13-01"},
                      std::vector<std::string>{"show", "a.nmz", "--today", "dun"},
                      std::vector<std::string>{"show", "a.nmz", "--csv"},
                      std::vector<std::string>{"export", "a.nmz"},
                      std::vector<std::string>{"export", "a.nmz", "--today", "2004-01-01"},
                      std::vector<std::string>{"copy", "a.nmz"},
                      std::vector<std::string>{"copy", "a.nmz", "b.nmz", "c.nmz"}));

// Asking for help is no error, so the usage heading goes to the other stream here and the status
// is 0.
TEST(Usage, HelpGoesToStandardOutput) {
    RunResult r = RunBook({"--help"}, nullptr);
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("Kullanım:"), std::string::npos);
    EXPECT_NE(r.out.find("64"), std::string::npos);
    EXPECT_EQ(r.err, "");
}

// 29 February is a date in the years the Gregorian calendar makes leap years: every
// fourth, but not a century unless it divides by 400.
TEST(Usage, TheTwentyNinthOfFebruaryIsADateInLeapYearsOnly) {
    TempDir dir;
    WriteFile(dir.File("a.nmz"), kEmpty29);
    // 2000 divides by 400 and counts. A check by fours alone would also let 1900 and 2100 through.
    const struct {
        const char* date;
        bool dateOk;
    } cases[] = {{"2024-02-29", true},  {"2000-02-29", true},  {"2004-02-29", true},
                 {"2023-02-29", false}, {"2100-02-29", false}, {"1900-02-29", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.date);
        // An empty password still needs a line; only a zero-length file opens without one, and
        // this book has 29 bytes.
        std::string input = "\n";
        RunResult r = RunBook({"show", dir.File("a.nmz"), "--today", c.date}, &input);
        if (c.dateOk) {
            EXPECT_EQ(r.status, 0) << r.err;
            EXPECT_EQ(r.out, kJsonEmpty);
        } else {
            EXPECT_EQ(r.status, 64);
            EXPECT_EQ(r.out, "");
            EXPECT_NE(r.err.find(std::string("geçersiz tarih: ") + c.date), std::string::npos)
                << r.err;
        }
    }
}

}  // namespace
