// SPDX-License-Identifier: GPL-3.0-or-later
// The file layer on Windows (run under Wine here): names the classic calls cannot reach,
// what a save keeps of the book it replaces, and sharing decided when a file is opened,
// where another program meets it as well.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "frame/exceptions.h"
#include "frame/file.h"
#include "frame/mirror_file.h"
#include "frame/os_file.h"
#include "frame/save_support.h"
#include "frame/win32/win32_support.h"
#include "test_support.h"

namespace os = telvaro::os;
using telvaro::os::win32::WidePath;

namespace {

std::string ReadWhole(const std::string& path) {
    CFile file;
    file.Open(path, CFile::modeRead | CFile::shareDenyWrite);
    std::string bytes(4096, '\0');
    bytes.resize(file.Read(bytes.data(), bytes.size()));
    file.Close();
    return bytes;
}

FILETIME CreationTime(const std::string& path) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    EXPECT_TRUE(::GetFileAttributesExW(WidePath(path).c_str(), GetFileExInfoStandard, &data));
    return data.ftCreationTime;
}

CFileException::Cause SaveFails(const std::string& path, const std::string& bytes) {
    try {
        telvaro::SaveWholeFile(path, bytes);
    } catch (const CFileException& e) {
        return e.m_cause;
    }
    return CFileException::none;
}

// Another program's handle on the file, opened as most programs open one.
HANDLE ForeignOpen(const std::string& path, DWORD access) {
    return ::CreateFileW(WidePath(path).c_str(), access,
                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

// The names in `folder`; a folder that cannot be listed fails the test.
std::vector<std::string> NamesIn(const std::string& folder) {
    const telvaro::Outcome<std::vector<std::string>> names = os::ListFolder(folder);
    EXPECT_TRUE(names.Ok()) << folder << ": " << names.Error();
    return names.ValueOr({});
}

// A book in a folder with spaces and Turkish letters, so deep that its path is longer
// than the 260 characters the classic calls take; removed again through the same calls.
class DeepFolder {
public:
    explicit DeepFolder(const std::string& root) {
        m_folders.push_back(root + "/Kaza Defterlerim ğüşıöç");
        while (m_folders.back().size() < 320)
            m_folders.push_back(m_folders.back() + "/Uzun Bir Klasör Adı İçinde Boşluklar");
    }
    ~DeepFolder() {
        for (const std::string& file : m_files) (void)os::RemoveFile(file);
        for (auto it = m_folders.rbegin(); it != m_folders.rend(); ++it)
            ::RemoveDirectoryW(WidePath(*it).c_str());
    }
    const std::string& path() const { return m_folders.back(); }
    std::string File(const std::string& name) {
        m_files.push_back(path() + "/" + name);
        return m_files.back();
    }

private:
    std::vector<std::string> m_folders;
    std::vector<std::string> m_files;
};

TEST(WindowsFiles, ABookBeyondTheClassicPathLimitIsMadeReadAndReplaced) {
    TempDir dir;
    DeepFolder deep(dir.path());
    ASSERT_TRUE(os::EnsurePrivateFolder(deep.path(), true).Ok());
    const std::string book = deep.File("Kaza Defterim ğüşıöç.nmz");
    ASSERT_GT(book.size(), static_cast<std::size_t>(MAX_PATH));

    telvaro::SaveWholeFile(book, "ilk hali");
    EXPECT_EQ(ReadWhole(book), "ilk hali");
    telvaro::SaveWholeFile(book, "ikinci hali, biraz daha uzun");
    EXPECT_EQ(ReadWhole(book), "ikinci hali, biraz daha uzun");

    // The name comes back whole from the system, and nothing of the saves is left.
    const std::string real = os::RealPath(book);
    const std::string name = "/Kaza Defterim ğüşıöç.nmz";
    ASSERT_GT(real.size(), name.size());
    EXPECT_EQ(real.substr(real.size() - name.size()), name);
    std::vector<std::string> names;
    names = NamesIn(deep.path());
    EXPECT_EQ(names, std::vector<std::string>{"Kaza Defterim ğüşıöç.nmz"});
}

TEST(WindowsFiles, ASaveKeepsTheBooksAttributesAndCreationTime) {
    TempDir dir;
    const std::string book = dir.File("Kaza Defterim.nmz");
    telvaro::SaveWholeFile(book, "eski");
    // Hidden by the user, and made long ago.
    ASSERT_TRUE(::SetFileAttributesW(WidePath(book).c_str(), FILE_ATTRIBUTE_HIDDEN));
    FILETIME made{};
    made.dwHighDateTime = 29400000;  // in 2001
    {
        HANDLE h = ::CreateFileW(WidePath(book).c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr,
                                 OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(h, INVALID_HANDLE_VALUE);
        ASSERT_TRUE(::SetFileTime(h, &made, nullptr, nullptr));
        ::CloseHandle(h);
    }
    // Some file systems keep no creation time (Wine's on Linux among them): there the
    // time set above never shows, and only the attributes can be looked at.
    const FILETIME before = CreationTime(book);
    const bool keepsCreationTime = before.dwHighDateTime == made.dwHighDateTime;

    telvaro::SaveWholeFile(book, "yeni");
    EXPECT_EQ(ReadWhole(book), "yeni");
    EXPECT_TRUE(::GetFileAttributesW(WidePath(book).c_str()) & FILE_ATTRIBUTE_HIDDEN);
    if (!keepsCreationTime) GTEST_SKIP() << "this file system keeps no creation time";
    const FILETIME after = CreationTime(book);
    EXPECT_EQ(after.dwHighDateTime, made.dwHighDateTime);
    EXPECT_EQ(after.dwLowDateTime, made.dwLowDateTime);
}

TEST(WindowsFiles, SharingStandsForTheLocksAgainstEveryProgram) {
    TempDir dir;
    const std::string book = dir.File("defter.nmz");
    telvaro::SaveWholeFile(book, "eski");
    {
        // While the book is read, nobody may change or replace it...
        CFile reading;
        reading.Open(book, CFile::modeRead | CFile::shareDenyWrite);
        EXPECT_EQ(ForeignOpen(book, GENERIC_WRITE), INVALID_HANDLE_VALUE);
        EXPECT_EQ(::GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
        EXPECT_EQ(SaveFails(book, "yeni"), CFileException::sharingViolation);
        // ...but others may read it.
        HANDLE reader = ForeignOpen(book, GENERIC_READ);
        EXPECT_NE(reader, INVALID_HANDLE_VALUE);
        ::CloseHandle(reader);
    }
    EXPECT_EQ(ReadWhole(book), "eski");

    // Another program writing the book: it is neither read nor replaced meanwhile.
    HANDLE writer = ForeignOpen(book, GENERIC_READ | GENERIC_WRITE);
    ASSERT_NE(writer, INVALID_HANDLE_VALUE);
    try {
        CFile reading;
        reading.Open(book, CFile::modeRead | CFile::shareDenyWrite);
        ADD_FAILURE() << "the book was opened while another program wrote it";
    } catch (const CFileException& e) {
        EXPECT_EQ(e.m_cause, CFileException::sharingViolation);
    }
    EXPECT_EQ(SaveFails(book, "yeni"), CFileException::sharingViolation);
    ::CloseHandle(writer);

    // Written in place (a book that cannot be replaced), it cannot even be read.
    {
        CFile writing;
        writing.Open(book, CFile::modeReadWrite | CFile::shareExclusive);
        EXPECT_EQ(ForeignOpen(book, GENERIC_READ), INVALID_HANDLE_VALUE);
    }
    telvaro::SaveWholeFile(book, "yeni");
    EXPECT_EQ(ReadWhole(book), "yeni");
}

// A book marked read-only (as books on a read-only share or medium are shown): no save
// touches it, and what the user is told is that access was refused.
TEST(WindowsFiles, AReadOnlyBookIsNeverWritten) {
    TempDir dir;
    const std::string book = dir.File("salt okunur.nmz");
    telvaro::SaveWholeFile(book, "eski");
    ASSERT_TRUE(::SetFileAttributesW(WidePath(book).c_str(), FILE_ATTRIBUTE_READONLY));
    EXPECT_TRUE(telvaro::IsReadOnlyFile(book));
    EXPECT_EQ(SaveFails(book, "yeni"), CFileException::accessDenied);
    EXPECT_TRUE(::SetFileAttributesW(WidePath(book).c_str(), FILE_ATTRIBUTE_NORMAL));
    EXPECT_EQ(ReadWhole(book), "eski");
    std::vector<std::string> names;
    names = NamesIn(dir.path());
    EXPECT_EQ(names, std::vector<std::string>{"salt okunur.nmz"});
}

// A book of this user's is replaced whole by a new file; one that cannot be (no room
// beside it for a new file) is written in place, closed to every other program meanwhile,
// and gets its old bytes back from its recovery copy when the write fails.
TEST(WindowsFiles, ABookIsReplacedWholeOrWrittenInPlaceClosedToOthers) {
    TempDir dir;
    PrivateData data;  // the recovery copies' folder
    const std::string book = dir.File("Kaza Defterim ğüşıöç.nmz");
    telvaro::SaveWholeFile(book, "eski");
    {
        CMirrorFile file;
        file.Open(book, CFile::modeCreate | CFile::modeWrite);
        // The new version goes into a temporary file beside the book.
        std::vector<std::string> beside;
        beside = NamesIn(dir.path());
        EXPECT_EQ(
            std::count_if(beside.begin(), beside.end(),
                          [](const std::string& n) { return telvaro::IsTemporaryFileName(n); }),
            1);
        file.Write("yeni", 4);
        file.Close();
    }
    EXPECT_EQ(ReadWhole(book), "yeni");

    {
        FaultScope scope({}, /*failTempCreation=*/true);
        CMirrorFile file;
        file.Open(book, CFile::modeCreate | CFile::modeWrite);
        // No temporary file: the book itself is written.
        std::vector<std::string> beside;
        beside = NamesIn(dir.path());
        ASSERT_EQ(beside, std::vector<std::string>{"Kaza Defterim ğüşıöç.nmz"});
        HANDLE reader = ForeignOpen(book, GENERIC_READ);
        EXPECT_EQ(reader, INVALID_HANDLE_VALUE);
        if (reader != INVALID_HANDLE_VALUE) ::CloseHandle(reader);
        file.Write("yerinde", 7);
        file.Close();
    }
    EXPECT_EQ(ReadWhole(book), "yerinde");

    {
        FaultHooks hooks;
        hooks.failWriteAfterBytes = 3;
        FaultScope scope(hooks, /*failTempCreation=*/true);
        EXPECT_EQ(SaveFails(book, "yarıda kesilen uzun bir yazı"), CFileException::diskFull);
    }
    EXPECT_EQ(ReadWhole(book), "yerinde");
    std::vector<std::string> names;
    names = NamesIn(dir.path());
    EXPECT_EQ(names, std::vector<std::string>{"Kaza Defterim ğüşıöç.nmz"});
    names.clear();
    names = os::ListFolder(data.path() + "/Ruvank/Telvaro/recovery").ValueOr({});
    EXPECT_TRUE(names.empty()) << names.front();
}

}  // namespace
