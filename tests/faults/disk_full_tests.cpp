// SPDX-License-Identifier: GPL-3.0-or-later
// Saves that run out of room or whose writes fail: the user is told why, the book
// on disk stays byte for byte what it was, no temporary file stays behind, and the book
// in memory keeps its changes, its path and its modified flag.
#include <gtest/gtest.h>
#include <sys/mount.h>

#include <cerrno>
#include <cstring>

#include "fault_support.h"
#include "frame/backups.h"
#include "frame/paths.h"

using namespace faults;

namespace {

constexpr const char* kDiskFull = "Disk full while accessing %1.";
constexpr const char* kHardIO = "A hardware I/O error was reported while accessing %1.";

// The new book: the largest one, with the password "gizli".
const BookContent& NewBook() {
    static const BookContent c = MakeContent(KAYIT_KAPASITE, 6);
    return c;
}
const std::int64_t kNewBookSize = static_cast<std::int64_t>(ExpectedBytes(NewBook()).size());

struct WriteFault {
    const char* name;
    FaultHooks hooks;
    const char* message;
};

void PrintTo(const WriteFault& f, std::ostream* os) { *os << f.name; }

const WriteFault kWriteFaults[] = {
    {"WriteAtTheFirstByte", WriteFailsAfter(0), kDiskFull},
    {"WriteAfterOneByte", WriteFailsAfter(1), kDiskFull},
    {"WriteInTheMiddle", WriteFailsAfter(900'000), kDiskFull},
    {"WriteAtTheLastByte", WriteFailsAfter(kNewBookSize - 1), kDiskFull},
    {"WriteOverQuota", WriteFailsAfter(70'000, EDQUOT), kDiskFull},
    {"WriteIOError", WriteFailsAfter(300'000, EIO), kHardIO},
    {"SyncNoSpace", SyncFails(ENOSPC), kDiskFull},
    {"SyncIOError", SyncFails(EIO), kHardIO},
    {"CloseNoSpace", CloseFails(ENOSPC), kDiskFull},
    {"CloseIOError", CloseFails(EIO), kHardIO},
};

// Each failure, both with a temporary file beside the target and written in place
// (no temporary file could be made), over an existing smaller book.
class FailingSave : public ::testing::TestWithParam<std::tuple<WriteFault, bool>> {};

TEST_P(FailingSave, TellsTheCauseAndLeavesTheOldBookAndNoTemporaryFile) {
    const auto& [fault, inPlace] = GetParam();
    TempDir dir;
    const std::string path = dir.File("defter.nmz");
    const Bytes oldBytes = ExpectedBytes(MakeContent(1000, 5));
    WriteFile(path, oldBytes);
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    const FileId before = IdOf(path);

    Book b;
    b.Load(NewBook());
    b.doc.SetPathName(path);
    b.doc.SetModifiedFlag(true);
    {
        FaultScope scope(fault.hooks, inPlace);
        EXPECT_FALSE(b.doc.DoFileSave());
    }
    EXPECT_EQ(b.port.messages, std::vector<std::string>{Message(fault.message, path)});
    EXPECT_TRUE(b.port.saveAsProposals.empty());
    EXPECT_EQ(ReadFile(path), oldBytes);
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"defter.nmz"});
    const FileId after = IdOf(path);
    EXPECT_EQ(after.ino, before.ino);
    EXPECT_EQ(after.mode, 0640u);
    EXPECT_TRUE(b.doc.IsModified());
    EXPECT_EQ(b.doc.GetPathName(), path);
    EXPECT_TRUE(b.Holds(NewBook()));

    // Once the disk is well again the same book saves, with nothing lost meanwhile.
    EXPECT_TRUE(b.doc.DoFileSave());
    EXPECT_EQ(ReadFile(path), ExpectedBytes(NewBook()));
    EXPECT_FALSE(b.doc.IsModified());
}
INSTANTIATE_TEST_SUITE_P(Faults, FailingSave,
                         ::testing::Combine(::testing::ValuesIn(kWriteFaults), ::testing::Bool()),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) ? "_InPlace" : "_TempFile");
                         });

// Save As to a name that does not exist yet: the file this save created goes again.
TEST(FailingSaveAs, RemovesTheFileItCreated) {
    TempDir dir;
    const std::string path = dir.File("yeni.nmz");
    Book b;
    b.Load(NewBook());
    b.port.saveAsAnswers.push_back(path);
    {
        FaultScope scope(WriteFailsAfter(900'000));
        EXPECT_FALSE(b.doc.DoFileSave());
    }
    EXPECT_EQ(b.port.messages, std::vector<std::string>{Message(kDiskFull, path)});
    EXPECT_TRUE(dir.Names().empty());
    EXPECT_TRUE(b.doc.IsModified());
    EXPECT_EQ(b.doc.GetPathName(), "");
    EXPECT_EQ(b.doc.GetTitle(), "adsız");
}

// ---- a real file system that fills up ---------------------------------------------

// A tmpfs of the given size mounted on a folder for the length of a test. Mounting
// needs privileges; where it is refused the tests that need it are skipped.
class SmallFileSystem {
public:
    SmallFileSystem(const std::string& where, const char* size) : m_where(where) {
        std::string opts = std::string("size=") + size + ",mode=0755";
        if (::mount("tmpfs", where.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, opts.c_str()) == 0) {
            m_mounted = true;
        } else {
            m_error = std::strerror(errno);
        }
    }
    ~SmallFileSystem() {
        if (m_mounted) ::umount2(m_where.c_str(), MNT_DETACH);
    }
    bool mounted() const { return m_mounted; }
    const std::string& error() const { return m_error; }

private:
    std::string m_where;
    bool m_mounted = false;
    std::string m_error;
};

#define MOUNT_OR_SKIP(fs)                                                          \
    if (!(fs).mounted()) {                                                         \
        GTEST_SKIP() << "no tmpfs could be mounted here (" << (fs).error() << ")"; \
    }

// A 3 MB file system holds the old 1.8 MB book but not a second copy beside it.
TEST(FullFileSystem, SaveThroughATemporaryFileRunsOutAndKeepsTheOldBook) {
    TempDir dir;
    SmallFileSystem fs(dir.path(), "3m");
    MOUNT_OR_SKIP(fs);
    const std::string path = dir.File("defter.nmz");
    const Bytes oldBytes = ExpectedBytes(MakeContent(KAYIT_KAPASITE, 5));
    WriteFile(path, oldBytes);
    ASSERT_EQ(ReadFile(path), oldBytes);

    Book b;
    b.Load(NewBook());
    b.doc.SetPathName(path);
    b.doc.SetModifiedFlag(true);
    EXPECT_FALSE(b.doc.DoFileSave());
    EXPECT_EQ(b.port.messages, std::vector<std::string>{Message(kDiskFull, path)});
    EXPECT_EQ(ReadFile(path), oldBytes);
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"defter.nmz"});
    EXPECT_TRUE(b.doc.IsModified());
}

// With no room for a temporary file the book is written in place; when the disk fills
// part-way, the old bytes are put back over the blocks they held.
TEST(FullFileSystem, InPlaceSaveRunsOutAndPutsTheOldBytesBack) {
    TempDir dir;
    SmallFileSystem fs(dir.path(), "1m");
    MOUNT_OR_SKIP(fs);
    const std::string path = dir.File("defter.nmz");
    const Bytes oldBytes = ExpectedBytes(MakeContent(1000, 5));
    WriteFile(path, oldBytes);

    Book b;
    b.Load(NewBook());
    b.doc.SetPathName(path);
    b.doc.SetModifiedFlag(true);
    {
        FaultScope scope({}, /*failTempCreation=*/true);
        EXPECT_FALSE(b.doc.DoFileSave());
    }
    EXPECT_EQ(b.port.messages, std::vector<std::string>{Message(kDiskFull, path)});
    EXPECT_EQ(ReadFile(path), oldBytes);
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"defter.nmz"});
    EXPECT_TRUE(b.doc.IsModified());
}

TEST(FullFileSystem, SaveAsToANewFileRunsOutAndLeavesNothing) {
    TempDir dir;
    SmallFileSystem fs(dir.path(), "1m");
    MOUNT_OR_SKIP(fs);
    const std::string path = dir.File("yeni.nmz");
    Book b;
    b.Load(NewBook());
    b.port.saveAsAnswers.push_back(path);
    EXPECT_FALSE(b.doc.DoFileSave());
    EXPECT_EQ(b.port.messages, std::vector<std::string>{Message(kDiskFull, path)});
    EXPECT_TRUE(dir.Names().empty());
    EXPECT_TRUE(b.doc.IsModified());
    EXPECT_EQ(b.doc.GetPathName(), "");
}

}  // namespace

namespace {

// Backups on a disk of their own that is full: the book (elsewhere) is saved all the
// same, the copy that did not fit leaves nothing behind, and the user is told why.
TEST(FullFileSystem, ABackupThatDoesNotFitLeavesTheSaveDone) {
    TempDir dir;
    PrivateData data;
    SmallFileSystem fs(data.path(), "256k");
    MOUNT_OR_SKIP(fs);
    const std::string path = dir.File("defter.nmz");
    const Bytes oldBytes = ExpectedBytes(MakeContent(KAYIT_KAPASITE, 5));
    WriteFile(path, oldBytes);

    Book b;
    b.Load(NewBook());
    b.doc.SetPathName(path);
    b.doc.SetModifiedFlag(true);
    EXPECT_TRUE(b.doc.DoFileSave());
    EXPECT_FALSE(b.doc.IsModified());
    EXPECT_TRUE(ReadFile(path) == ExpectedBytes(NewBook()));
    EXPECT_EQ(b.doc.LastBackup().status.Error(), ENOSPC);
    ASSERT_EQ(b.port.messages.size(), 1u);
    EXPECT_NE(b.port.messages[0].find("Diskte yer kalmadı"), std::string::npos)
        << b.port.messages[0];
    EXPECT_TRUE(telvaro::ListBackups(path).empty());
    std::vector<std::string> files;
    for (const auto& e : std::filesystem::recursive_directory_iterator(data.path())) {
        if (e.is_regular_file() && e.path().filename() != "book-path") {
            files.push_back(e.path().string());
        }
    }
    EXPECT_TRUE(files.empty()) << ::testing::PrintToString(files);
}

}  // namespace
