// SPDX-License-Identifier: GPL-3.0-or-later
// A save that writes over a backup the retention policy let go (the spare) instead of
// into a new file: the book comes out byte for byte, never with the older book's tail,
// with its own mode, and only where that is as safe as a new file; a save killed at any
// moment leaves the old or the new book and nothing the next save does not clear, and
// no older bytes ever come beside the book.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include "fault_support.h"
#include "frame/backups.h"

using namespace faults;

namespace {

// The first book, whose file becomes the spare: longer than the one written over it by
// more than the page-aligned cut the spare gets, so a tail left over would show.
const BookContent& FirstBook() {
    static const BookContent c = MakeContent(10000, 1);
    return c;
}
// The versions saved after it, each replacing the last.
BookContent Version(int k) { return MakeContent(1000 + k, static_cast<std::uint32_t>(10 + k)); }
constexpr int kVersions = static_cast<int>(telvaro::kNewestCopies) + 1;
const BookContent& ShortBook() {
    static const BookContent c = MakeContent(2600, 2);
    return c;
}

std::string BackupFolder(const std::string& book) {
    return telvaro::BackupFolderOf(book, false).ValueOr({});
}

std::vector<std::string> TempNamesIn(const std::string& folder) {
    std::error_code ec;
    if (folder.empty() || !std::filesystem::is_directory(folder, ec)) return {};
    return TempFilesIn(folder);
}

// The inode of the one file under a temporary name in `folder`; 0 when there is none or
// more than one.
ino_t OnlyTempFile(const std::string& folder) {
    const std::vector<std::string> names = TempNamesIn(folder);
    return names.size() == 1 ? IdOf(folder + "/" + names[0]).ino : 0;
}

// Whether one of the files under a temporary name in `folder` is the file `ino`.
bool HoldsTempFile(const std::string& folder, ino_t ino) {
    for (const std::string& name : TempNamesIn(folder)) {
        if (IdOf(folder + "/" + name).ino == ino) return true;
    }
    return false;
}

// Writes the first book at `path` and saves the versions over it, each from a book of
// its own: the last save lets the first book's file go, and the process holds it.
// Returns its inode.
// With `summary`, the first copy gets a summary beside it, named here.
ino_t SaveUntilASpareIsHeld(const std::string& path, std::string* summary = nullptr) {
    WriteFile(path, ExpectedBytes(FirstBook()));
    const ino_t first = IdOf(path).ino;
    for (int k = 1; k <= kVersions; ++k) {
        Book b;
        b.Load(Version(k));
        if (!b.doc.OnSaveDocument(path)) return 0;
        if (k == 1 && summary) {
            *summary = telvaro::BackupSummaryPath(telvaro::ListBackups(path).at(0).path);
            WriteFile(*summary, Bytes{1});
        }
    }
    return first;
}

bool IsKnownVersion(const Bytes& bytes) {
    if (bytes == ExpectedBytes(FirstBook()) || bytes == ExpectedBytes(ShortBook())) return true;
    for (int k = 1; k <= kVersions; ++k) {
        if (bytes == ExpectedBytes(Version(k))) return true;
    }
    return false;
}

class SpareFile : public ::testing::Test {
protected:
    // What an earlier test of this process let go is not this test's.
    void SetUp() override { telvaro::ReleaseSpareFile(); }
    void TearDown() override { telvaro::ReleaseSpareFile(); }

    TempDir m_dir;
    PrivateState m_state;
    PrivateData m_data;
    const std::string m_path = m_dir.File("defter.nmz");
};

TEST_F(SpareFile, TheNextSaveWritesOverItAndLeavesNoneOfItsBytes) {
    std::string summary;
    const ino_t spare = SaveUntilASpareIsHeld(m_path, &summary);
    ASSERT_NE(spare, 0u);
    const std::string backups = BackupFolder(m_path);
    // Held under a temporary name, owner-only, in the private backup folder; no longer a
    // copy, so its summary went.
    ASSERT_EQ(OnlyTempFile(backups), spare);
    EXPECT_EQ(IdOf(backups + "/" + TempNamesIn(backups)[0]).mode, 0600u);
    EXPECT_FALSE(std::filesystem::exists(summary)) << summary;
    // The book's mode is not the spare's: it is given only once the new bytes are in.
    ASSERT_EQ(::chmod(m_path.c_str(), 0640), 0);

    Book b;
    b.Load(ShortBook());
    ASSERT_TRUE(b.doc.OnSaveDocument(m_path)) << ::testing::PrintToString(b.port.messages);
    EXPECT_TRUE(b.port.messages.empty()) << ::testing::PrintToString(b.port.messages);
    const FileId book = IdOf(m_path);
    EXPECT_EQ(book.ino, spare);
    EXPECT_EQ(book.mode, 0640u);
    EXPECT_TRUE(ReadFile(m_path) == ExpectedBytes(ShortBook())) << ReadFile(m_path).size();
    EXPECT_TRUE(TempFilesIn(m_dir.path()).empty());

    // The version it replaced was kept, and every copy listed is one whole version.
    const auto copies = telvaro::ListBackups(m_path);
    ASSERT_EQ(copies.size(), telvaro::kNewestCopies);
    EXPECT_TRUE(ReadFile(copies[0].path) == ExpectedBytes(Version(kVersions)));
    for (const auto& c : copies) EXPECT_TRUE(IsKnownVersion(ReadFile(c.path))) << c.path;
    // This save let another copy go, which is held in its turn.
    const ino_t next = OnlyTempFile(backups);
    EXPECT_NE(next, 0u);
    EXPECT_NE(next, spare);

    Book reader;
    reader.gate.answer = ShortBook().password;
    ASSERT_TRUE(reader.doc.OnOpenDocument(m_path));
    EXPECT_TRUE(reader.Holds(ShortBook()));
}

// Where the spare would not be as safe as a new file, or cannot serve, the save goes as
// it always did: the book is not the spare's file afterwards.
struct NotWrittenOver {
    const char* name;
    // Changes the book or the save before it; false when the system cannot (skipped).
    bool (*arrange)(Book& b, const std::string& path, std::string& savedTo);
    bool spareStaysHeld;  // the spare waits for another save
};

const NotWrittenOver kNotWrittenOver[] = {
    {"ABookKeptWithoutBackups",
     [](Book& b, const std::string&, std::string&) {
         b.doc.SetKeepBackups(false);
         return true;
     },
     true},
    {"ABookOnAnotherFileSystem",
     [](Book&, const std::string&, std::string& savedTo) {
         struct stat shm {
         }, tmp{};
         if (::stat("/dev/shm", &shm) != 0 ||
             ::stat(std::filesystem::temp_directory_path().c_str(), &tmp) != 0 ||
             shm.st_dev == tmp.st_dev) {
             return false;
         }
         char name[] = "/dev/shm/telvaro-spare-XXXXXX";
         if (::mkdtemp(name) == nullptr) return false;
         savedTo = std::string(name) + "/defter.nmz";
         WriteFile(savedTo, ExpectedBytes(FirstBook()));
         return true;
     },
     true},
    {"ABookWithAnExtendedAttribute",
     [](Book&, const std::string& path, std::string&) {
         return ::setxattr(path.c_str(), "user.telvaro", "1", 1, 0) == 0;
     },
     false},
    {"ABookOfAnotherGroup",
     [](Book&, const std::string& path, std::string&) {
         return ::getegid() != 12345 && ::chown(path.c_str(), static_cast<uid_t>(-1), 12345) == 0;
     },
     false},
    {"ABookOfAnotherUser",
     [](Book&, const std::string& path, std::string&) {
         return ::geteuid() == 0 && ::chown(path.c_str(), 12345, static_cast<gid_t>(-1)) == 0;
     },
     false},
    {"AHardLinkedBook",
     [](Book&, const std::string& path, std::string&) {
         return ::link(path.c_str(), (path + ".link").c_str()) == 0;
     },
     true},
};

class SpareNotUsed : public ::testing::TestWithParam<NotWrittenOver> {
protected:
    void SetUp() override { telvaro::ReleaseSpareFile(); }
    void TearDown() override { telvaro::ReleaseSpareFile(); }
};

TEST_P(SpareNotUsed, TheSaveMakesANewFileOrWritesInPlaceAsAlways) {
    const NotWrittenOver& c = GetParam();
    TempDir dir;
    PrivateState state;
    PrivateData data;
    const std::string path = dir.File("defter.nmz");
    const ino_t spare = SaveUntilASpareIsHeld(path);
    ASSERT_NE(spare, 0u);
    const std::string backups = BackupFolder(path);
    ASSERT_EQ(OnlyTempFile(backups), spare);
    // Held open here too, so that its inode number is not given to a new file meanwhile.
    const int spareFd = ::open((backups + "/" + TempNamesIn(backups)[0]).c_str(), O_RDONLY);
    ASSERT_GE(spareFd, 0);
    struct CloseFd {
        int fd;
        ~CloseFd() { ::close(fd); }
    } closeFd{spareFd};
    std::string savedTo = path;
    Book b;
    b.Load(ShortBook());
    if (!c.arrange(b, path, savedTo)) GTEST_SKIP() << "the system cannot arrange this case";
    struct stat before {};
    ASSERT_EQ(::stat(savedTo.c_str(), &before), 0);

    ASSERT_TRUE(b.doc.OnSaveDocument(savedTo)) << ::testing::PrintToString(b.port.messages);
    struct stat after {};
    ASSERT_EQ(::stat(savedTo.c_str(), &after), 0);
    EXPECT_NE(after.st_ino, spare);
    EXPECT_TRUE(ReadFile(savedTo) == ExpectedBytes(ShortBook()));
    // Who may read it is what it was.
    EXPECT_EQ(after.st_uid, before.st_uid);
    EXPECT_EQ(after.st_gid, before.st_gid);
    EXPECT_EQ(after.st_mode & 07777, before.st_mode & 07777);
    EXPECT_TRUE(TempFilesIn(telvaro::FolderOf(savedTo)).empty());
    // A spare that cannot serve this book may serve another; one that may not be
    // written over for it is let go.
    struct stat held {};
    ASSERT_EQ(::fstat(spareFd, &held), 0);
    if (c.spareStaysHeld) {
        EXPECT_EQ(held.st_nlink, 1u);
        EXPECT_EQ(OnlyTempFile(backups), spare);
    } else {
        EXPECT_EQ(held.st_nlink, 0u);
    }
    if (savedTo != path) std::filesystem::remove_all(telvaro::FolderOf(savedTo));
}

INSTANTIATE_TEST_SUITE_P(Books, SpareNotUsed, ::testing::ValuesIn(kNotWrittenOver),
                         [](const auto& info) { return std::string(info.param.name); });

// A process saving two books in turn: the spare follows the newest pruning, so that
// the saves of the book at hand keep writing over one; one of another book is never used.
TEST_F(SpareFile, OneOfAnotherBookGivesWayToTheNewest) {
    ASSERT_NE(SaveUntilASpareIsHeld(m_path), 0u);
    const std::string backups = BackupFolder(m_path);
    const int firstFd = ::open((backups + "/" + TempNamesIn(backups).at(0)).c_str(), O_RDONLY);
    ASSERT_GE(firstFd, 0);
    struct CloseFd {
        int fd;
        ~CloseFd() { ::close(fd); }
    } closeFd{firstFd};
    const ino_t first = IdOf(backups + "/" + TempNamesIn(backups).at(0)).ino;

    const std::string other = m_dir.File("ikinci.nmz");
    WriteFile(other, ExpectedBytes(FirstBook()));
    {
        Book b;
        b.Load(Version(1));
        ASSERT_TRUE(b.doc.OnSaveDocument(other));
    }
    EXPECT_NE(IdOf(other).ino, first);
    EXPECT_EQ(OnlyTempFile(backups), first);  // still held for its own book

    const ino_t second = SaveUntilASpareIsHeld(other);
    ASSERT_NE(second, 0u);
    struct stat held {};
    ASSERT_EQ(::fstat(firstFd, &held), 0);
    EXPECT_EQ(held.st_nlink, 0u);  // let go
    Book b;
    b.Load(ShortBook());
    ASSERT_TRUE(b.doc.OnSaveDocument(other));
    EXPECT_EQ(IdOf(other).ino, second);
    EXPECT_TRUE(ReadFile(other) == ExpectedBytes(ShortBook()));
}

// A copy the user gave a name of their own elsewhere is theirs too: letting it go removes
// only the backup's name, and no save ever writes over it.
TEST_F(SpareFile, ACopyWithAnotherNameIsNeverWrittenOver) {
    WriteFile(m_path, ExpectedBytes(FirstBook()));
    const std::string kept = m_dir.File("saklanan.nmz");
    for (int k = 1; k <= kVersions; ++k) {
        Book b;
        b.Load(Version(k));
        ASSERT_TRUE(b.doc.OnSaveDocument(m_path));
        // The oldest copy is the first book's file.
        if (k == 1) {
            ASSERT_EQ(::link(telvaro::ListBackups(m_path)[0].path.c_str(), kept.c_str()), 0);
        }
    }
    EXPECT_TRUE(TempNamesIn(BackupFolder(m_path)).empty());
    Book b;
    b.Load(ShortBook());
    ASSERT_TRUE(b.doc.OnSaveDocument(m_path));
    EXPECT_TRUE(ReadFile(m_path) == ExpectedBytes(ShortBook()));
    EXPECT_TRUE(ReadFile(kept) == ExpectedBytes(FirstBook()));
    EXPECT_NE(IdOf(m_path).ino, IdOf(kept).ino);
}

// The book's mode is given only once the bytes are in; should that fail, the book is
// written in place from what went into the spare, as when a new file cannot take the
// book's access, and nothing is left of the spare.
TEST_F(SpareFile, WhenTheModeCannotBeGivenTheBookIsWrittenInPlace) {
    const ino_t spare = SaveUntilASpareIsHeld(m_path);
    ASSERT_NE(spare, 0u);
    const ino_t own = IdOf(m_path).ino;
    Book b;
    b.Load(ShortBook());
    FaultHooks hooks;
    hooks.failCarryAccess = true;
    {
        FaultScope scope(hooks);
        ASSERT_TRUE(b.doc.OnSaveDocument(m_path)) << ::testing::PrintToString(b.port.messages);
    }
    EXPECT_EQ(IdOf(m_path).ino, own);
    EXPECT_TRUE(ReadFile(m_path) == ExpectedBytes(ShortBook())) << ReadFile(m_path).size();
    EXPECT_TRUE(TempFilesIn(m_dir.path()).empty());
    EXPECT_TRUE(m_state.Copies().empty());
    const auto copies = telvaro::ListBackups(m_path);
    ASSERT_FALSE(copies.empty());
    EXPECT_TRUE(ReadFile(copies[0].path) == ExpectedBytes(Version(kVersions)));
}

// A process that ends as the program does leaves no spare behind; one that is killed
// leaves it to the next save of that book (below).
TEST_F(SpareFile, GoesWhenTheProcessEnds) {
    const int rc = RunInChild([&] {
        if (SaveUntilASpareIsHeld(m_path) == 0) return 2;
        if (OnlyTempFile(BackupFolder(m_path)) == 0) return 3;
        std::exit(0);
    });
    ASSERT_EQ(rc, 0);
    EXPECT_TRUE(TempNamesIn(BackupFolder(m_path)).empty());
}

// ---- saves killed while they write over a spare ----------------------------------------

struct SpareKill {
    const char* name;
    long long afterBytes;  // -1: not counted in bytes
    std::optional<telvaro::os::SavePoint> at;
    bool newBook;  // the new book has the book's name when the process dies
};

const long long kShortSize = static_cast<long long>(ExpectedBytes(ShortBook()).size());

const SpareKill kSpareKills[] = {
    {"TakenNothingWritten", -1, telvaro::os::SavePoint::SpareTaken, false},
    {"AtTheFirstByte", 0, std::nullopt, false},
    {"MidWrite", kShortSize / 2, std::nullopt, false},
    {"BeforeTheLastByte", kShortSize - 1, std::nullopt, false},
    {"AfterTheDataSync", -1, telvaro::os::SavePoint::AfterDataSync, false},
    {"BeforeTheRename", -1, telvaro::os::SavePoint::BeforeRename, false},
    {"BeforeTheFolderSync", -1, telvaro::os::SavePoint::BeforeFolderSync, true},
    {"BeforeTheBackupIsNamed", -1, telvaro::os::SavePoint::BeforeBackupNamed, true},
    {"WhileTheNextSpareIsHeld", -1, telvaro::os::SavePoint::SpareHeld, true},
};

class KilledSpareSave : public ::testing::TestWithParam<SpareKill> {
protected:
    void SetUp() override { telvaro::ReleaseSpareFile(); }
    void TearDown() override { telvaro::ReleaseSpareFile(); }
};

TEST_P(KilledSpareSave, LeavesTheOldOrTheNewBookAndTheNextSaveClearsTheRest) {
    const SpareKill& kill = GetParam();
    TempDir dir;
    PrivateState state;
    PrivateData data;
    const std::string path = dir.File("defter.nmz");
    // The first book's file is the one the killed save writes over.
    WriteFile(path, ExpectedBytes(FirstBook()));
    const ino_t spare = IdOf(path).ino;
    FaultHooks hooks;
    hooks.killAfterBytes = kill.afterBytes;
    hooks.killAt = kill.at;
    const int status = WaitStatusOfChild([&] {
        if (SaveUntilASpareIsHeld(path) != spare) return 2;
        Book b;
        b.Load(ShortBook());
        FaultScope scope(hooks);
        return b.doc.OnSaveDocument(path) ? 0 : 1;
    });
    ASSERT_GE(status, 0);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the save was not killed; exit status " << status;

    const Bytes now = ReadFile(path);
    EXPECT_TRUE(now == ExpectedBytes(kill.newBook ? ShortBook() : Version(kVersions)))
        << now.size() << " bytes";
    if (kill.newBook) {
        EXPECT_EQ(IdOf(path).ino, spare);
    } else {
        // What the save wrote into is the spare, still in the private backup folder
        // under its temporary name; nothing of it ever came beside the book.
        EXPECT_TRUE(HoldsTempFile(BackupFolder(path), spare));
    }
    EXPECT_TRUE(TempFilesIn(dir.path()).empty());
    for (const auto& c : telvaro::ListBackups(path)) {
        EXPECT_TRUE(IsKnownVersion(ReadFile(c.path))) << c.path;
    }

    // The next save clears what the killed process left, beside the book and among the
    // backups, and saves as usual.
    {
        Book again;
        again.Load(ShortBook());
        ASSERT_TRUE(again.doc.OnSaveDocument(path))
            << ::testing::PrintToString(again.port.messages);
        EXPECT_TRUE(again.port.messages.empty()) << ::testing::PrintToString(again.port.messages);
    }
    EXPECT_TRUE(ReadFile(path) == ExpectedBytes(ShortBook()));
    EXPECT_TRUE(TempFilesIn(dir.path()).empty());
    telvaro::ReleaseSpareFile();  // this process's own, from the save just made
    EXPECT_TRUE(TempNamesIn(BackupFolder(path)).empty());
    for (const auto& c : telvaro::ListBackups(path)) {
        EXPECT_TRUE(IsKnownVersion(ReadFile(c.path))) << c.path;
    }
}

INSTANTIATE_TEST_SUITE_P(Moments, KilledSpareSave, ::testing::ValuesIn(kSpareKills),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
