// SPDX-License-Identifier: GPL-3.0-or-later
// Backups under faults: a save killed at any moment of its backup step leaves the old
// or the new book and never lists a partial copy; a backup folder the user may not
// write to, or a full disk under it, leaves the save done and says why.
#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <set>

#include "fault_support.h"
#include "frame/backups.h"

using namespace faults;

namespace {

const BookContent& OldBook() {
    static const BookContent c = MakeContent(3000, 1);
    return c;
}
const BookContent& NewBook() {
    static const BookContent c = MakeContent(2600, 2);
    return c;
}

std::vector<std::string> TempNamesIn(const std::string& folder) {
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) return {};
    return TempFilesIn(folder);
}

struct BackupKill {
    const char* name;
    std::optional<telvaro::os::SavePoint> at;
    bool inPlace;
    bool newBook;     // the new book has the book's name when the process dies
    bool copyListed;  // the backup has its name when the process dies
};

const BackupKill kKills[] = {
    {"CopyTakenBookNotRenamed", telvaro::os::SavePoint::BeforeRename, false, false, false},
    {"BookRenamedFolderNotSynced", telvaro::os::SavePoint::BeforeFolderSync, false, true, false},
    {"BookRenamedCopyUnnamed", telvaro::os::SavePoint::BeforeBackupNamed, false, true, false},
    {"CopyNamedNotPruned", telvaro::os::SavePoint::AfterBackupNamed, false, true, true},
    {"InPlaceCopyTaken", telvaro::os::SavePoint::AfterRecoveryCopy, true, false, false},
    {"InPlaceBookWrittenCopyUnnamed", telvaro::os::SavePoint::BeforeBackupNamed, true, true, false},
    {"InPlaceCopyNamed", telvaro::os::SavePoint::AfterBackupNamed, true, true, true},
};

class KilledBackup : public ::testing::TestWithParam<BackupKill> {};

TEST_P(KilledBackup, LeavesTheOldOrTheNewBookAndListsOnlyWholeCopies) {
    const BackupKill& kill = GetParam();
    TempDir dir;
    PrivateState state;
    PrivateData data;
    const std::string path = dir.File("defter.nmz");
    const Bytes oldBytes = ExpectedBytes(OldBook()), newBytes = ExpectedBytes(NewBook());
    WriteFile(path, oldBytes);

    FaultHooks hooks;
    hooks.killAt = kill.at;
    const int status = WaitStatusOfChild([&] {
        Book b;
        b.Load(NewBook());
        FaultScope scope(hooks, kill.inPlace);
        return b.doc.OnSaveDocument(path) ? 0 : 1;
    });
    ASSERT_GE(status, 0);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the save was not killed; exit status " << status;

    const Bytes now = ReadFile(path);
    EXPECT_TRUE(now == (kill.newBook ? newBytes : oldBytes)) << now.size() << " bytes";
    const auto listed = telvaro::ListBackups(path);
    ASSERT_EQ(listed.size(), kill.copyListed ? 1u : 0u);
    for (const auto& c : listed) EXPECT_TRUE(ReadFile(c.path) == oldBytes) << c.path;
    const std::string folder = telvaro::BackupFolderOf(path, false).ValueOr({});
    // A copy not yet named is under the temporary pattern, never listed.
    EXPECT_LE(TempNamesIn(folder).size(), 1u);

    // The next opening already clears a copy left as a second name of the book: it would
    // make the book look hard-linked, and its next save would go in place. A copy that is
    // another file waits for the next save, which clears it (below).
    {
        struct stat before {};
        ASSERT_EQ(::stat(path.c_str(), &before), 0);
        Book reader;
        reader.gate.answer = (kill.newBook ? NewBook() : OldBook()).password;
        EXPECT_TRUE(reader.doc.OnOpenDocument(path));
        struct stat st {};
        ASSERT_EQ(::stat(path.c_str(), &st), 0);
        EXPECT_EQ(st.st_nlink, 1u);
        if (before.st_nlink > 1) {
            EXPECT_TRUE(TempNamesIn(folder).empty());
        }
        EXPECT_TRUE(ReadFile(path) == now);
    }

    // The next save clears what the killed one left and backs up the book it finds.
    Book again;
    again.Load(NewBook());
    ASSERT_TRUE(again.doc.OnSaveDocument(path)) << ::testing::PrintToString(again.port.messages);
    EXPECT_TRUE(ReadFile(path) == newBytes);
    EXPECT_TRUE(TempNamesIn(telvaro::BackupFolderOf(path, false).ValueOr({})).empty());
    const auto after = telvaro::ListBackups(path);
    ASSERT_EQ(after.size(), listed.size() + 1);
    EXPECT_TRUE(ReadFile(after[0].path) == now);
    for (const auto& c : after) {
        const Bytes b = ReadFile(c.path);
        EXPECT_TRUE(b == oldBytes || b == newBytes) << c.path;
    }
}

INSTANTIATE_TEST_SUITE_P(Moments, KilledBackup, ::testing::ValuesIn(kKills),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- a backup folder its user may not write to --------------------------------------

int Shell(const std::string& command) {
    const int rc = std::system((command + " >/dev/null 2>&1").c_str());
    return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
}

// Root may write anywhere: the refusal is only seen as an ordinary user, made for the
// test and removed after it.
TEST(ReadOnlyBackupFolder, TheSaveGoesThroughAndTheUserIsToldWhy) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to make a throwaway user";
    const std::string user = "tvbk" + std::to_string(::getpid());
    ASSERT_EQ(Shell("useradd -M -s /usr/sbin/nologin -U " + user), 0);
    struct Remove {
        std::string name;
        ~Remove() { Shell("userdel " + name); }
    } remove{user};
    const passwd* pw = ::getpwnam(user.c_str());
    ASSERT_NE(pw, nullptr);
    const uid_t uid = pw->pw_uid;
    const gid_t gid = pw->pw_gid;

    TempDir dir;
    ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
    const std::string books = dir.File("books"), state = dir.File("state"), data = dir.File("data");
    for (const std::string& f : {books, state, data}) {
        ASSERT_EQ(::mkdir(f.c_str(), 0700), 0);
        ASSERT_EQ(::chown(f.c_str(), uid, gid), 0);
    }
    // The user's backups folder exists but is closed to writing.
    const std::string root = data + "/Ruvank/Telvaro/backups";
    ASSERT_EQ(Shell("mkdir -p " + root), 0);
    ASSERT_EQ(Shell("chown -R " + user + ":" + user + " " + data), 0);
    ASSERT_EQ(::chmod(root.c_str(), 0500), 0);
    const std::string path = books + "/defter.nmz";

    const int rc = RunInChild([&] {
        if (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0) return 90;
        ::setenv("XDG_STATE_HOME", state.c_str(), 1);
        ::setenv("XDG_DATA_HOME", data.c_str(), 1);
        {
            Book first;
            first.Load(OldBook());
            if (!first.doc.OnSaveDocument(path)) return 2;
        }
        Book b;
        b.Load(NewBook());
        if (!b.doc.OnSaveDocument(path)) return 3;
        if (b.doc.IsModified()) return 4;
        if (!b.doc.LastBackup().failed() || b.doc.LastBackup().status.Error() != EACCES) return 5;
        if (b.port.messages.size() != 1) return 6;
        if (b.port.messages[0] != telvaro::BackupFailedMessage(path, b.doc.LastBackup())) return 7;
        if (b.port.messages[0].find("İzin verilmedi") == std::string::npos) return 8;
        return 0;
    });
    EXPECT_EQ(rc, 0);
    EXPECT_TRUE(ReadFile(path) == ExpectedBytes(NewBook()));
    std::vector<std::string> left;
    for (const auto& e : std::filesystem::recursive_directory_iterator(root)) {
        left.push_back(e.path().string());
    }
    EXPECT_TRUE(left.empty()) << ::testing::PrintToString(left);
}

// ---- two programs saving one book ---------------------------------------------------

// Two processes save their own version of one book in turns as fast as they can: a
// save goes through or is refused as a sharing violation, every save that went through
// left exactly one backup, and every backup is one whole version.
TEST(TwoSavers, EverySaveLeavesOneWholeBackup) {
    TempDir dir;
    PrivateState state;
    PrivateData data;
    const std::string path = dir.File("defter.nmz");
    const BookContent versions[3] = {MakeContent(400, 1), MakeContent(500, 2), MakeContent(600, 3)};
    WriteFile(path, ExpectedBytes(versions[0]));
    const std::string busy =
        "“" + path +
        "” dosyasını şu anda başka bir program kullanıyor. Biraz bekleyip yeniden "
        "deneyin; dosyaya dokunulmadı.";
    constexpr int kSaves = 25;

    pid_t pids[2];
    for (int w = 0; w < 2; ++w) {
        pids[w] = ::fork();
        ASSERT_GE(pids[w], 0);
        if (pids[w] == 0) {
            Book b;
            b.Load(versions[w + 1]);
            int saved = 0;
            for (int i = 0; i < kSaves; ++i) {
                b.port.messages.clear();
                if (b.doc.OnSaveDocument(path)) {
                    if (!b.port.messages.empty()) ::_exit(100);  // a backup failed
                    ++saved;
                } else if (b.port.messages != std::vector<std::string>{busy}) {
                    for (const auto& m : b.port.messages)
                        std::fprintf(stderr, "MSG: %s\n", m.c_str());
                    ::_exit(101);
                }
            }
            // The backup this process held for its next save goes as the program's own
            // end lets it go.
            telvaro::ReleaseSpareFile();
            ::_exit(saved);
        }
    }
    int saved = 0;
    for (pid_t pid : pids) {
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        ASSERT_TRUE(WIFEXITED(status));
        ASSERT_LE(WEXITSTATUS(status), kSaves) << "exit " << WEXITSTATUS(status);
        saved += WEXITSTATUS(status);
    }
    ASSERT_GT(saved, 0);
    const auto listed = telvaro::ListBackups(path);
    // Every save made a backup; all saves fall in one hour, so the retention keeps the
    // newest few of them, each one whole.
    EXPECT_EQ(listed.size(),
              std::min<std::size_t>(static_cast<std::size_t>(saved), telvaro::kNewestCopies));
    std::set<telvaro::BackupTime> times;
    for (const auto& c : listed) {
        times.insert(c.time);
        const Bytes b = ReadFile(c.path);
        EXPECT_TRUE(b == ExpectedBytes(versions[0]) || b == ExpectedBytes(versions[1]) ||
                    b == ExpectedBytes(versions[2]))
            << c.path;
    }
    EXPECT_EQ(times.size(), listed.size());
    EXPECT_TRUE(TempNamesIn(telvaro::BackupFolderOf(path, false).ValueOr({})).empty());
}

}  // namespace
