// SPDX-License-Identifier: GPL-3.0-or-later
// The framework layer's pieces that stand on their own: text conversion, error causes,
// outcomes, paths.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <type_traits>
#include <vector>

#include "frame/archive.h"
#include "frame/cp1254.h"
#include "frame/document.h"
#include "frame/error_text.h"
#include "frame/exceptions.h"
#include "frame/file.h"
#include "frame/little_endian.h"
#include "frame/os_file.h"
#include "frame/outcome.h"
#include "frame/paths.h"
#include "res/strings.h"
#include "res/text.h"
#include "test_support.h"

namespace {

TEST(Cp1254, TurkishLettersBothWays) {
    const std::string utf8 = "ĞÜŞİÖÇğüşıöç €";
    const std::string bytes = "\xD0\xDC\xDE\xDD\xD6\xC7\xF0\xFC\xFE\xFD\xF6\xE7 \x80";
    EXPECT_EQ(telvaro::Utf8ToCp1254(utf8), bytes);
    EXPECT_EQ(telvaro::Cp1254ToUtf8(bytes), utf8);
    // Every byte survives a trip through Unicode and back.
    std::string all;
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    EXPECT_EQ(telvaro::Utf8ToCp1254(telvaro::Cp1254ToUtf8(all)), all);
}

TEST(Cp1254, TypedTextHasAnExactFormOrNone) {
    EXPECT_EQ(telvaro::Utf8ToCp1254Exact("şifre €"),
              "\xFE"
              "ifre \x80");
    EXPECT_EQ(telvaro::Utf8ToCp1254Exact("??"), "??");  // a real question mark is one
    EXPECT_EQ(telvaro::Utf8ToCp1254Exact(""), "");
    for (const char* none : {"αβ", "中文", "a😀", "Ж", "\xC3", "\xFF", "\xC0\xBF", "\xED\xA0\x80"}) {
        EXPECT_EQ(telvaro::Utf8ToCp1254Exact(none), std::nullopt) << none;
    }
}

TEST(Cp1254, WhatTheCodePageLacksBecomesAQuestionMark) {
    EXPECT_EQ(telvaro::Utf8ToCp1254("Ж😀a"), "??a");
    EXPECT_EQ(telvaro::Utf8ToCp1254("\xC3"), "?");  // cut short
    EXPECT_EQ(telvaro::Utf8ToCp1254("\xFF"
                                    "b"),
              "?b");  // not UTF-8 at all
    const char16_t units[] = {u'a', 0xD83D, 0xDE00, 0x0130, 0, u'b'};
    EXPECT_EQ(telvaro::Utf16ToCp1254(units, 6), "a?\xDD");
}

// The least significant byte comes first at every width, whatever the machine; a high
// byte with its top bit set shows that no sign is carried into the wider number.
TEST(LittleEndian, EachWidthReadsAndWritesTheFilesByteOrder) {
    const unsigned char bytes[8] = {0x01, 0x82, 0x03, 0x84, 0x05, 0x86, 0x07, 0xF8};
    EXPECT_EQ(telvaro::GetU16(bytes), 0x8201u);
    EXPECT_EQ(telvaro::GetU32(bytes), 0x84038201u);
    EXPECT_EQ(telvaro::GetU64(bytes), 0xF807860584038201ull);
    EXPECT_EQ(telvaro::GetU32(bytes + 1), 0x05840382u);  // any alignment

    unsigned char out[8] = {};
    telvaro::PutU64(out, 0xF807860584038201ull);
    EXPECT_TRUE(std::equal(out, out + 8, bytes));
    std::fill(out, out + 8, 0);
    telvaro::PutU32(out + 1, 0x05840382u);
    telvaro::PutU16(out + 5, 0x0786u);
    const unsigned char placed[8] = {0, 0x82, 0x03, 0x84, 0x05, 0x86, 0x07, 0};
    EXPECT_TRUE(std::equal(out, out + 8, placed));

    std::vector<unsigned char> appended = {0xAA};
    telvaro::PutU16(appended, 0x8201u);
    telvaro::PutU32(appended, 0x86058403u);
    EXPECT_EQ(appended, (std::vector<unsigned char>{0xAA, 0x01, 0x82, 0x03, 0x84, 0x05, 0x86}));
}

TEST(FileException, CausesAndMessages) {
    struct Case {
        int err;
        CFileException::Cause cause;
        const char* message;
    };
    const Case cases[] = {
        {ENOENT, CFileException::fileNotFound, "/k/a.nmz was not found."},
        {ENOTDIR, CFileException::badPath, "/k/a.nmz contains an invalid path."},
        {EMFILE, CFileException::tooManyOpenFiles,
         "/k/a.nmz could not be opened because there are too many open files."},
        {EACCES, CFileException::accessDenied, "Access to /k/a.nmz was denied."},
        {EROFS, CFileException::accessDenied, "Access to /k/a.nmz was denied."},
        {EBADF, CFileException::invalidFile,
         "An invalid file handle was associated with /k/a.nmz."},
        {EWOULDBLOCK, CFileException::sharingViolation,
         "A sharing violation occurred while accessing /k/a.nmz."},
        {ENOLCK, CFileException::lockViolation,
         "A locking violation occurred while accessing /k/a.nmz."},
        {ENOSPC, CFileException::diskFull, "Disk full while accessing /k/a.nmz."},
#ifdef EDQUOT  // no quotas on Windows
        {EDQUOT, CFileException::diskFull, "Disk full while accessing /k/a.nmz."},
#endif
        {EIO, CFileException::hardIO,
         "A hardware I/O error was reported while accessing /k/a.nmz."},
        {ESPIPE, CFileException::badSeek, "Seek failed on /k/a.nmz"},
        {EPROTO, CFileException::generic, "An unknown error occurred while accessing /k/a.nmz."},
    };
    for (const auto& c : cases) {
        CFileException e = CFileException::FromErrno(c.err, "/k/a.nmz");
        EXPECT_EQ(e.m_cause, c.cause) << c.err;
        EXPECT_EQ(e.GetErrorMessage(), c.message) << c.err;
    }
    // The causes no errno maps to still have their texts.
    EXPECT_EQ(CFileException(CFileException::removeCurrentDir, 0, "x").GetErrorMessage(),
              "x could not be removed because it is the current directory.");
    EXPECT_EQ(CFileException(CFileException::directoryFull, 0, "x").GetErrorMessage(),
              "x could not be created because the directory is full.");
    EXPECT_EQ(CFileException(CFileException::endOfFile, 0, "x").GetErrorMessage(),
              "An attempt was made to access x past its end.");
}

// An errno value is never taken for a handle or a count, and an outcome that was given
// no value is never a success.
static_assert(!std::is_constructible_v<telvaro::Outcome<telvaro::os::FileHandle>, int>);
static_assert(!std::is_constructible_v<telvaro::Outcome<std::size_t>, int>);
static_assert(!std::is_convertible_v<int, telvaro::Status>);

TEST(Outcome, AFailureWithoutACodeIsStillAFailure) {
    const telvaro::Outcome<std::size_t> empty{telvaro::Status()};
    EXPECT_FALSE(empty.Ok());
    EXPECT_EQ(empty.Error(), EIO);

    const telvaro::Outcome<std::size_t> full{telvaro::Status(ENOSPC)};
    EXPECT_FALSE(full.Ok());
    EXPECT_EQ(full.Error(), ENOSPC);
    EXPECT_EQ(full.ValueOr(7), 7u);

    const telvaro::Outcome<std::size_t> done{std::size_t{0}};
    ASSERT_TRUE(done.Ok());
    EXPECT_EQ(*done, 0u);
    EXPECT_TRUE(done.Failure().Ok());
}

// A test's faults end with its scope, and a scope inside another gives the outer one's
// back: a fault left behind would fail the saves of every test after it, or hide them.
TEST(FileCalls, FaultsLastAsLongAsTheirScope) {
    TempDir dir;
    PrivateData data;
    const std::string path = dir.File("k.nmz");
    const auto saves = [&](const std::string& bytes) {
        try {
            telvaro::SaveWholeFile(path, bytes);
            return true;
        } catch (const CFileException&) {
            return false;
        }
    };
    {
        const FaultScope failing(SyncFails(EIO));
        EXPECT_FALSE(saves("bir"));
        {
            const FaultScope none;
            EXPECT_TRUE(saves("iki"));
        }
        EXPECT_FALSE(saves("üç"));
    }
    EXPECT_TRUE(saves("dört"));
    EXPECT_EQ(ReadFile(path), Bytes({'d', 0xC3, 0xB6, 'r', 't'}));
}

TEST(ResourceText, FormatPutsEachArgumentInItsPlaceOnce) {
    using telvaro::res::Format;
    EXPECT_EQ(Format("“%1” ve %2", {"a.nmz", "b"}), "“a.nmz” ve b");
    EXPECT_EQ(Format("%2%1", {"x", "y"}), "yx");
    // An argument that itself holds "%1" is not expanded again.
    EXPECT_EQ(Format("%1 - %2", {"%2", "son"}), "%2 - son");
    // A place without an argument, and a lone percent sign, stay as written.
    EXPECT_EQ(Format("%1 %3 100%", {"a"}), "a %3 100%");
}

// The system's reasons in the run's language: the common ones from the program's own
// texts (Turkish as written, English through the lookup), any other as the system says it.
std::string English(const char* source, int) { return std::string("en:") + source; }

TEST(SystemErrorText, CommonReasonsInTheRunsLanguageOthersAsTheSystemSaysThem) {
    EXPECT_EQ(telvaro::SystemErrorText(EACCES), "İzin verilmedi");
    EXPECT_EQ(telvaro::SystemErrorText(ENOSPC), "Diskte yer kalmadı");
    EXPECT_EQ(telvaro::SystemErrorText(EROFS), "Dosya sistemi yalnızca okunabilir");
    EXPECT_EQ(telvaro::SystemErrorText(EDOM), std::strerror(EDOM));
    telvaro::res::SetTextLookup(&English);
    EXPECT_EQ(telvaro::SystemErrorText(EACCES), "en:İzin verilmedi");
    EXPECT_EQ(telvaro::SystemErrorText(EDOM), std::strerror(EDOM));
    telvaro::res::SetTextLookup(nullptr);
}

TEST(Paths, FullPathDisplayNameAndShortForm) {
#ifndef _WIN32  // there, "/a" is a folder of the current drive, and gets its letter
    EXPECT_EQ(telvaro::FullPath("\"/a/b/../c.nmz\""), "/a/c.nmz");
    EXPECT_EQ(telvaro::FullPath("/a/./b/"), "/a/b");
#endif
    EXPECT_EQ(telvaro::DisplayName("/a/Kitap.nmz"), "Kitap");
    EXPECT_EQ(telvaro::DisplayName("/a/Kitap.NMZ"), "Kitap");
    EXPECT_EQ(telvaro::DisplayName("/a/notlar.txt"), "notlar.txt");
    EXPECT_EQ(telvaro::DisplayName("/a/.nmz"), ".nmz");

    EXPECT_EQ(telvaro::AbbreviatePath("/ev/kitap.nmz", 30, "/ev"), "kitap");
    EXPECT_EQ(telvaro::AbbreviatePath("/ev/belgeler/kitap.nmz", 30, "/tmp"),
              "/ev/belgeler/kitap.nmz");
    EXPECT_EQ(telvaro::AbbreviatePath("/home/kullanici/belgeler/namaz/2026/kitap.nmz", 30, "/tmp"),
              "/.../namaz/2026/kitap.nmz");
    EXPECT_EQ(telvaro::AbbreviatePath("/a/cok-uzun-bir-dosya-adi-olan-defter.nmz", 30, "/tmp"),
              "cok-uzun-bir-dosya-adi-olan-defter.nmz");
    // Characters, not bytes: Turkish letters count once.
    std::string s = telvaro::AbbreviatePath("/ev/öğüşçı/öğüşçı/öğüşçı/kitap.nmz", 30, "/tmp");
    EXPECT_EQ(s, "/.../öğüşçı/öğüşçı/kitap.nmz");
}

TEST(Paths, SameFileMeansTheSameFileOnDisk) {
    TempDir dir;
    WriteFile(dir.File("a.nmz"), {1});
    WriteFile(dir.File("A.nmz"), {2});
    std::error_code ec;
    std::filesystem::create_hard_link(dir.File("a.nmz"), dir.File("bag.nmz"), ec);
    ASSERT_FALSE(ec) << ec.message();
    EXPECT_TRUE(telvaro::SameFile(dir.File("a.nmz"), dir.File("bag.nmz")));
#ifndef _WIN32  // Windows' file systems take both spellings for one name
    EXPECT_FALSE(telvaro::SameFile(dir.File("a.nmz"), dir.File("A.nmz")));
#endif
    EXPECT_TRUE(telvaro::SameFile(dir.File("yok.nmz"), dir.path() + "/./yok.nmz"));
    EXPECT_FALSE(telvaro::SameFile(dir.File("yok.nmz"), dir.File("Yok.nmz")));
}

// Opening with modeCreate makes a missing file and never empties one that exists: the
// journal's lock file is opened this way while another copy of the program may hold it,
// and books are only ever written through the safe save.
TEST(File, CreateMakesAMissingFileAndKeepsAnExistingOne) {
    TempDir dir;
    const std::string made = dir.File("yeni.lock");
    {
        CFile f;
        f.Open(made, CFile::modeCreate | CFile::modeReadWrite | CFile::shareExclusive);
        f.Close();
    }
    EXPECT_EQ(ReadFile(made), Bytes{});

    const std::string kept = dir.File("eski.lock");
    WriteFile(kept, {1, 2, 3});
    {
        CFile f;
        f.Open(kept, CFile::modeCreate | CFile::modeReadWrite | CFile::shareExclusive);
        f.Close();
    }
    EXPECT_EQ(ReadFile(kept), (Bytes{1, 2, 3}));
}

// Reading runs of fixed-size blocks straight into memory: from the buffer, past it
// from the file, and with the file ending inside a block, whose bytes must still be
// there for the next read.
struct BlockReadCase {
    const char* name;
    std::size_t fileSize;
    std::size_t readFirst;  // bytes taken with Read before the blocks
    std::size_t blockSize;
    std::size_t maxBlocks;
    std::size_t expectedBlocks;
};

class BlockReads : public testing::TestWithParam<BlockReadCase> {};

TEST_P(BlockReads, WholeBlocksArriveAndACutBlockStaysForTheNextRead) {
    const BlockReadCase& c = GetParam();
    TempDir dir;
    Bytes file(c.fileSize);
    for (std::size_t i = 0; i < file.size(); ++i)
        file[i] = static_cast<unsigned char>(i * 7 + i / 251);
    WriteFile(dir.File("b"), file);

    CFile f;
    f.Open(dir.File("b"), CFile::modeRead);
    CArchive ar(&f, CArchive::load);
    Bytes first(c.readFirst);
    ar.Read(first.data(), first.size());
    Bytes blocks(c.blockSize * c.maxBlocks, 0xEE);
    ASSERT_EQ(ar.ReadBlocks(blocks.data(), c.blockSize, c.maxBlocks), c.expectedBlocks);
    const std::size_t got = c.expectedBlocks * c.blockSize;
    EXPECT_TRUE(std::equal(blocks.begin(), blocks.begin() + static_cast<std::ptrdiff_t>(got),
                           file.begin() + static_cast<std::ptrdiff_t>(c.readFirst)));
    // Everything after the whole blocks is read next, in order, and then the end.
    const std::size_t at = c.readFirst + got;
    Bytes rest(c.fileSize - at);
    ar.Read(rest.data(), rest.size());
    EXPECT_TRUE(
        std::equal(rest.begin(), rest.end(), file.begin() + static_cast<std::ptrdiff_t>(at)));
    unsigned char more;
    EXPECT_THROW(ar.Read(&more, 1), CArchiveException);
}

constexpr std::size_t kBuf = CArchive::kBufferSize;

INSTANTIATE_TEST_SUITE_P(
    Archive, BlockReads,
    testing::Values(
        BlockReadCase{"AllInTheBuffer", 1000, 29, 36, 20, 20},
        BlockReadCase{"NoBlocksAsked", 1000, 29, 36, 0, 0},
        BlockReadCase{"PastTheBufferFromTheFile", 29 + 36 * 5000, 29, 36, 5000, 5000},
        BlockReadCase{"FileEndsInsideABlockInTheBuffer", 29 + 36 * 3 + 10, 29, 36, 5, 3},
        BlockReadCase{"FileEndsInsideABlockReadFromTheFile", 29 + 36 * 4000 + 17, 29, 36, 4001,
                      4000},
        BlockReadCase{"FileEndsInsideTheFirstBlock", 40, 29, 36, 1, 0},
        BlockReadCase{"BufferEmptiedExactlyThenTheFile", 2 * kBuf + 64, kBuf - 64, 64, 40, 40},
        BlockReadCase{"FewerAskedThanTheFileHolds", 29 + 36 * 5000, 29, 36, 1821, 1821}),
    [](const testing::TestParamInfo<BlockReadCase>& i) { return std::string(i.param.name); });

}  // namespace

// The messages the frame composes read, in Turkish, exactly as they always have; a name
// that holds a placeholder is never filled in itself.
TEST(FrameMessages, ComposedTextsStayAsWrittenAndArgumentsAreNotReparsed) {
    const std::string copies =
        CDocument::InterruptedSaveMessage("/d/kitap.nmz", {"/r/a.nmz", "/r/b.nmz"});
    EXPECT_EQ(copies,
              "“kitap.nmz” dosyasının bir kaydı yarıda kesilmiş: dosya yerinde yazılırken "
              "program durdu. Dosya şimdi bulunduğu gibi açılıyor; içinde eski ve yeni "
              "kayıtlar karışmış olabilir.\n\nKaydın başlamasından önceki hâlinin tam "
              "bir kopyası şurada duruyor:\n/r/a.nmz\n/r/b.nmz\n\nKopya da bir kayıt "
              "dosyasıdır; açıp karşılaştırabilirsiniz. Program kopyayı "
              "silmez: işiniz bitince kendiniz silebilirsiniz.");
    EXPECT_EQ(CDocument::ChangedOnDiskQuestion("/d/%2 %1.nmz"),
              "“%2 %1.nmz” dosyası açıldıktan sonra başka bir program tarafından "
              "değiştirilmiş. Değişikliklerinizi bu dosyanın üzerine yazmak istiyor musunuz?");
    struct Case {
        const char* format;
        std::vector<std::string> args;
        const char* expected;
    };
    const Case cases[] = {
        {"%1 ve %2", {"a", "b"}, "a ve b"},
        {"%2 önce %1", {"a", "b"}, "b önce a"},
        {"%1", {"%2"}, "%2"},           // an argument is put in as it is
        {"%3 yok", {"a"}, "%3 yok"},    // a marker without its argument stays
        {"yüzde %", {"a"}, "yüzde %"},  // a lone percent sign at the end
        {"%1%1", {"x"}, "xx"},
    };
    for (const Case& c : cases) {
        std::string got;
        switch (c.args.size()) {
            case 1:
                got = telvaro::res::Format(c.format, {c.args[0]});
                break;
            default:
                got = telvaro::res::Format(c.format, {c.args[0], c.args[1]});
                break;
        }
        EXPECT_EQ(got, c.expected) << c.format;
    }
}
