// SPDX-License-Identifier: GPL-3.0-or-later
// Who may read a book after a save: owner, group, mode, ACL and extended attributes stay
// as they were, a shared book stays its owner's, hard links stay one file, and a book
// the program creates is its owner's alone. Run on the real file system as throwaway
// users and groups made for the test (root is needed to make them; elsewhere the tests
// are skipped with a message).
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "fault_support.h"
#include "frame/backups.h"

using namespace faults;

namespace {

int Shell(const std::string& command) {
    const int rc = std::system((command + " >/dev/null 2>&1").c_str());
    return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
}

// Two users and a group, removed again at the end: `owner` and `member`, both in
// `group`; each also has a private group of its own.
class ThrowawayUsers {
public:
    ThrowawayUsers() {
        const std::string tag = std::to_string(::getpid());
        group = "tvg" + tag;
        owner = "tva" + tag;
        member = "tvb" + tag;
        m_ok = Shell("groupadd " + group) == 0 &&
               Shell("useradd -M -s /usr/sbin/nologin -U -G " + group + " " + owner) == 0 &&
               Shell("useradd -M -s /usr/sbin/nologin -U -G " + group + " " + member) == 0;
    }
    ~ThrowawayUsers() {
        Shell("userdel " + owner);
        Shell("userdel " + member);
        Shell("groupdel " + group);
    }
    bool ok() const { return m_ok; }
    static uid_t Uid(const std::string& name) { return ::getpwnam(name.c_str())->pw_uid; }
    static gid_t PrimaryGid(const std::string& name) { return ::getpwnam(name.c_str())->pw_gid; }
    static gid_t Gid(const std::string& name) { return ::getgrnam(name.c_str())->gr_gid; }

    std::string group, owner, member;

private:
    bool m_ok = false;
};

struct Owner {
    uid_t uid = 0;
    gid_t gid = 0;
    mode_t mode = 0;
    ino_t ino = 0;
    nlink_t links = 0;
};
Owner OwnerOf(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return {};
    return {st.st_uid, st.st_gid, st.st_mode & 07777, st.st_ino, st.st_nlink};
}

std::string Output(const std::string& command) {
    std::string out;
    if (std::FILE* p = ::popen(command.c_str(), "r")) {
        char buf[512];
        while (std::size_t n = std::fread(buf, 1, sizeof buf, p)) out.append(buf, n);
        ::pclose(p);
    }
    return out;
}

class Ownership : public ::testing::Test {
protected:
    void SetUp() override {
        if (::geteuid() != 0) GTEST_SKIP() << "needs root to make throwaway users and groups";
        ASSERT_TRUE(m_users.ok()) << "useradd/groupadd failed";
        ASSERT_EQ(::chmod(m_dir.path().c_str(), 0755), 0);
    }

    // Runs `body` as `user` (with its groups, umask 022 and a state folder of its own);
    // its result is the exit code.
    int As(const std::string& user, const std::function<int()>& body) {
        const std::string state = m_dir.File("state-" + user);
        const std::string data = m_dir.File("data-" + user);  // the backups of its saves
        for (const std::string& folder : {state, data}) {
            ::mkdir(folder.c_str(), 0700);
            ::chown(folder.c_str(), ThrowawayUsers::Uid(user), ThrowawayUsers::PrimaryGid(user));
        }
        return RunInChild([&] {
            const gid_t gid = ThrowawayUsers::PrimaryGid(user);
            if (::initgroups(user.c_str(), gid) != 0 || ::setgid(gid) != 0 ||
                ::setuid(ThrowawayUsers::Uid(user)) != 0) {
                return 90;
            }
            ::umask(022);
            ::setenv("XDG_STATE_HOME", state.c_str(), 1);
            ::setenv("XDG_DATA_HOME", data.c_str(), 1);
            return body();
        });
    }
    // `user` opens the book at `path` and saves it with its first day ticked; 0 when the
    // save went through without a message.
    int OpenTickAndSave(const std::string& user, const std::string& path) {
        return As(user, [&] {
            Book b;
            b.gate.answer = m_old.password;
            if (!b.doc.OnOpenDocument(path)) return 2;
            b.doc.SetPathName(path);
            b.doc.KaydiSec(1, 1, 1890);
            b.doc.IsaretleriYaz({true, true, true, true, true, true});
            if (!b.doc.DoFileSave()) return 3;
            for (const auto& m : b.port.messages) std::fprintf(stderr, "%s\n", m.c_str());
            return b.port.messages.empty() ? 0 : 4;
        });
    }
    // 0 when `user` can open the book and finds the first day ticked.
    int ReadsTheTickedBook(const std::string& user, const std::string& path) {
        return As(user, [&] {
            Book b;
            b.gate.answer = m_old.password;
            if (!b.doc.OnOpenDocument(path)) return 2;
            return b.doc.RecordCount() > 0 && b.doc.Records()[0].m_nSabah == 1 &&
                           b.doc.Records()[0].m_nVitir == 1
                       ? 0
                       : 5;
        });
    }
    std::string MakeBookFile(const std::string& folder, const std::string& owner,
                             const std::string& group, mode_t mode) {
        const std::string path = folder + "/defter.nmz";
        WriteFile(path, ExpectedBytes(m_old));
        EXPECT_EQ(::chown(path.c_str(), ThrowawayUsers::Uid(owner), ThrowawayUsers::Gid(group)), 0);
        EXPECT_EQ(::chmod(path.c_str(), mode), 0);
        return path;
    }
    std::vector<std::string> RecoveryLeft(const std::string& user) const {
        std::vector<std::string> out;
        std::error_code ec;
        for (const auto& e :
             std::filesystem::recursive_directory_iterator(m_dir.File("state-" + user), ec)) {
            if (e.is_regular_file()) out.push_back(e.path().string());
        }
        return out;
    }

    ThrowawayUsers m_users;
    TempDir m_dir;
    const BookContent m_old = [] {
        BookContent c = MakeContent(400, 5);
        for (int v = 0; v < telvaro::kSlotCount; ++v) c.records[0].Mark(static_cast<Vakit>(v)) = 0;
        return c;
    }();
};

// Owner A, group G, 0660, in a folder of the group: member B saves. A new file would be
// B's; the book is written in place instead and stays A's and G's.
TEST_F(Ownership, ASharedBookSavedByAGroupMemberStaysItsOwnersAndItsGroups) {
    const std::string folder = m_dir.File("ortak");
    ASSERT_EQ(::mkdir(folder.c_str(), 02770), 0);
    ASSERT_EQ(::chown(folder.c_str(), ThrowawayUsers::Uid(m_users.owner),
                      ThrowawayUsers::Gid(m_users.group)),
              0);
    ASSERT_EQ(::chmod(folder.c_str(), 02770), 0);
    const std::string path = MakeBookFile(folder, m_users.owner, m_users.group, 0660);
    const Owner before = OwnerOf(path);

    ASSERT_EQ(OpenTickAndSave(m_users.member, path), 0);
    const Owner after = OwnerOf(path);
    EXPECT_EQ(after.uid, ThrowawayUsers::Uid(m_users.owner));
    EXPECT_EQ(after.gid, ThrowawayUsers::Gid(m_users.group));
    EXPECT_EQ(after.mode, 0660u);
    EXPECT_EQ(after.ino, before.ino);
    EXPECT_EQ(ReadsTheTickedBook(m_users.owner, path), 0);
    EXPECT_TRUE(RecoveryLeft(m_users.member).empty());
    EXPECT_TRUE(TempFilesIn(folder).empty());
}

// The saver owns the book but its group is another one the saver belongs to: the new
// file gets that group (a member may give it), so the book is replaced as usual.
TEST_F(Ownership, TheGroupAloneIsCarriedOverByItsMember) {
    const std::string folder = m_dir.File("kendi");
    ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
    ASSERT_EQ(::chown(folder.c_str(), ThrowawayUsers::Uid(m_users.member),
                      ThrowawayUsers::PrimaryGid(m_users.member)),
              0);
    const std::string path = MakeBookFile(folder, m_users.member, m_users.group, 0640);
    const Owner before = OwnerOf(path);

    ASSERT_EQ(OpenTickAndSave(m_users.member, path), 0);
    const Owner after = OwnerOf(path);
    EXPECT_NE(after.ino, before.ino);  // replaced through a temporary file
    EXPECT_EQ(after.uid, ThrowawayUsers::Uid(m_users.member));
    EXPECT_EQ(after.gid, ThrowawayUsers::Gid(m_users.group));
    EXPECT_EQ(after.mode, 0640u);
    EXPECT_EQ(ReadsTheTickedBook(m_users.owner, path), 0);  // through the group
}

// A 0600 book with an ACL that lets one other user read it: after the save that user
// still reads it, and nobody else gained anything.
TEST_F(Ownership, AnAccessAclAndOtherAttributesSurviveTheSave) {
    const std::string folder = m_dir.File("acl");
    ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
    ASSERT_EQ(::chown(folder.c_str(), ThrowawayUsers::Uid(m_users.member),
                      ThrowawayUsers::PrimaryGid(m_users.member)),
              0);
    const std::string path = MakeBookFile(folder, m_users.member, m_users.member, 0600);
    if (Shell("setfacl -m u:" + m_users.owner + ":r " + path) != 0) {
        GTEST_SKIP() << "the file system here takes no ACLs (setfacl failed)";
    }
    ASSERT_EQ(::setxattr(path.c_str(), "user.telvaro.not", "bir not", 7, 0), 0)
        << "no user attributes here";
    const std::string aclBefore = Output("getfacl -cp " + path);
    ASSERT_NE(aclBefore.find("user:" + m_users.owner + ":r--"), std::string::npos) << aclBefore;
    const Owner before = OwnerOf(path);

    ASSERT_EQ(OpenTickAndSave(m_users.member, path), 0);
    EXPECT_EQ(Output("getfacl -cp " + path), aclBefore);
    EXPECT_EQ(OwnerOf(path).mode, before.mode);
    char value[32] = {};
    EXPECT_EQ(::getxattr(path.c_str(), "user.telvaro.not", value, sizeof value), 7);
    EXPECT_STREQ(value, "bir not");
    EXPECT_EQ(ReadsTheTickedBook(m_users.owner, path), 0);
    // The owner's private group is no more let in than before.
    EXPECT_EQ(OwnerOf(path).mode & 0007, 0u);
}

// A book with a second name is written in place: both names still show one book.
TEST_F(Ownership, AHardLinkedBookStaysOneFile) {
    const std::string folder = m_dir.File("bagli");
    ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
    ASSERT_EQ(::chown(folder.c_str(), ThrowawayUsers::Uid(m_users.member),
                      ThrowawayUsers::PrimaryGid(m_users.member)),
              0);
    const std::string path = MakeBookFile(folder, m_users.member, m_users.member, 0644);
    const std::string other = folder + "/ikinci-ad.nmz";
    ASSERT_EQ(::link(path.c_str(), other.c_str()), 0);
    const Owner before = OwnerOf(path);

    ASSERT_EQ(OpenTickAndSave(m_users.member, path), 0);
    EXPECT_EQ(OwnerOf(path).ino, before.ino);
    EXPECT_EQ(OwnerOf(path).links, 2u);
    EXPECT_EQ(ReadFile(other), ReadFile(path));
    EXPECT_EQ(ReadsTheTickedBook(m_users.member, other), 0);
    EXPECT_TRUE(RecoveryLeft(m_users.member).empty());
}

// Under the usual umask 022, a book the program creates is its owner's alone, while an
// existing book keeps its mode.
TEST_F(Ownership, NewBooksAreTheOwnersAloneAndExistingOnesKeepTheirMode) {
    const std::string folder = m_dir.File("yeni");
    ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
    ASSERT_EQ(::chown(folder.c_str(), ThrowawayUsers::Uid(m_users.member),
                      ThrowawayUsers::PrimaryGid(m_users.member)),
              0);
    const std::string existing = MakeBookFile(folder, m_users.member, m_users.member, 0644);
    EXPECT_EQ(As(m_users.member,
                 [&] {
                     Book b;
                     b.Load(m_old);
                     b.port.saveAsAnswers.push_back(folder + "/farkli.nmz");  // Save As
                     const bool saveAs = b.doc.DoFileSave();
                     Book c;
                     c.Load(m_old);
                     // telvaro-book copy saves the same way, to a name given to it.
                     const bool copy = c.doc.OnSaveDocument(folder + "/kopya.nmz");
                     const bool over = c.doc.OnSaveDocument(existing);
                     return saveAs && copy && over ? 0 : 1;
                 }),
              0);
    EXPECT_EQ(OwnerOf(folder + "/farkli.nmz").mode, 0600u);
    EXPECT_EQ(OwnerOf(folder + "/kopya.nmz").mode, 0600u);
    EXPECT_EQ(OwnerOf(folder + "/kopya.nmz").uid, ThrowawayUsers::Uid(m_users.member));
    EXPECT_EQ(OwnerOf(existing).mode, 0644u);
}

// Records the mode of the save's temporary file, a backup let go in `folder`, at two
// moments: when it has just been taken (it still holds older bytes), and once the new
// book is synced in it.
class TempModes : public telvaro::os::FileCalls {
public:
    explicit TempModes(std::string folder) : m_folder(std::move(folder)) {}
    void Reached(telvaro::os::SavePoint point) override {
        if (point == telvaro::os::SavePoint::SpareTaken) taken = ModeOfTheTempFile();
        if (point == telvaro::os::SavePoint::AfterDataSync) synced = ModeOfTheTempFile();
    }
    int taken = -1, synced = -1;

private:
    int ModeOfTheTempFile() const {
        const std::vector<std::string> names = TempFilesIn(m_folder);
        return names.size() == 1 ? static_cast<int>(OwnerOf(m_folder + "/" + names[0]).mode) : -2;
    }
    std::string m_folder;
};

// An ordinary user's saves write over a backup let go only while the book is of that
// file's group, and the file is closed to others until the new book is in it; a book
// given another group of the user's gets a new file with that group, as always.
TEST_F(Ownership, ABackupLetGoIsWrittenOverOnlyForABookOfItsOwnGroup) {
    const std::string folder = m_dir.File("yedekten");
    ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
    ASSERT_EQ(::chown(folder.c_str(), ThrowawayUsers::Uid(m_users.member),
                      ThrowawayUsers::PrimaryGid(m_users.member)),
              0);
    const std::string path = MakeBookFile(folder, m_users.member, m_users.member, 0644);
    const gid_t own = ThrowawayUsers::PrimaryGid(m_users.member);
    const gid_t other = ThrowawayUsers::Gid(m_users.group);
    const auto save = [&](std::uint32_t seed) {
        Book b;
        b.Load(MakeContent(300, seed));
        return b.doc.OnSaveDocument(path) && b.port.messages.empty();
    };
    // The spare's file, held open here too so that its inode number is not given to a
    // new file meanwhile.
    const auto openSpare = [&] {
        const std::string backups = telvaro::BackupFolderOf(path, false).ValueOr({});
        const std::vector<std::string> names = TempFilesIn(backups);
        return names.size() == 1 ? ::open((backups + "/" + names[0]).c_str(), O_RDONLY) : -1;
    };
    const auto inodeOf = [](int fd) {
        struct stat st {};
        return ::fstat(fd, &st) == 0 ? st.st_ino : 0;
    };
    const int rc = As(m_users.member, [&] {
        // Saves enough for the policy to let the first copy go: it is held.
        for (std::uint32_t k = 1; k <= telvaro::kNewestCopies + 1; ++k) {
            if (!save(k)) return 2;
        }
        const int first = openSpare();
        if (first < 0) return 3;
        // The book now of another group of the user's: a new file, with that group.
        if (::chown(path.c_str(), static_cast<uid_t>(-1), other) != 0) return 4;
        if (::chmod(path.c_str(), 0640) != 0) return 4;
        if (!save(20)) return 5;
        Owner now = OwnerOf(path);
        if (now.ino == inodeOf(first) || now.gid != other || now.mode != 0640) return 6;
        struct stat let {};
        if (::fstat(first, &let) != 0 || let.st_nlink != 0) return 7;  // it was let go
        // Back in the user's own group, the next backup let go is written over.
        const int second = openSpare();
        if (second < 0) return 8;
        if (::chown(path.c_str(), static_cast<uid_t>(-1), own) != 0) return 9;
        TempModes modes(telvaro::BackupFolderOf(path, false).ValueOr({}));
        {
            telvaro::os::ScopedFileCalls door(modes);
            if (!save(21)) return 10;
        }
        now = OwnerOf(path);
        if (now.ino != inodeOf(second)) return 11;
        if (now.mode != 0640 || now.uid != ThrowawayUsers::Uid(m_users.member) || now.gid != own) {
            return 12;
        }
        if (modes.taken != 0600 || modes.synced != 0640) return 13;
        return ReadFile(path) == ExpectedBytes(MakeContent(300, 21)) ? 0 : 14;
    });
    EXPECT_EQ(rc, 0);
    EXPECT_TRUE(TempFilesIn(folder).empty());
}

// A book in a folder its user may no longer add names to is written in place, as it
// always was: a backup let go could not take its place from the backup folder.
TEST_F(Ownership, ABookInAFolderClosedToNewNamesIsWrittenInPlaceThoughABackupIsLetGo) {
    const std::string folder = m_dir.File("kapali");
    ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
    ASSERT_EQ(::chown(folder.c_str(), ThrowawayUsers::Uid(m_users.member),
                      ThrowawayUsers::PrimaryGid(m_users.member)),
              0);
    const std::string path = MakeBookFile(folder, m_users.member, m_users.member, 0600);
    const int rc = As(m_users.member, [&] {
        for (std::uint32_t k = 1; k <= telvaro::kNewestCopies + 1; ++k) {
            Book b;
            b.Load(MakeContent(300, k));
            if (!b.doc.OnSaveDocument(path)) return 2;
        }
        if (TempFilesIn(telvaro::BackupFolderOf(path, false).ValueOr({})).size() != 1) return 3;
        if (::chmod(folder.c_str(), 0555) != 0) return 4;
        const ino_t before = OwnerOf(path).ino;
        Book b;
        b.Load(MakeContent(200, 30));
        if (!b.doc.OnSaveDocument(path)) return 5;
        if (!b.port.messages.empty()) return 6;
        if (OwnerOf(path).ino != before) return 7;
        return ReadFile(path) == ExpectedBytes(MakeContent(200, 30)) ? 0 : 8;
    });
    EXPECT_EQ(rc, 0);
    EXPECT_TRUE(TempFilesIn(folder).empty());
    EXPECT_TRUE(RecoveryLeft(m_users.member).empty());
}

// A data folder others can reach: another user made the program's backups folder there,
// open to all. Every folder under the root is checked, so no backup goes inside it; the
// save itself goes through and says why there is no backup.
TEST_F(Ownership, BackupsNeverGoIntoAFolderAnotherUserMadeOnTheWay) {
    const std::string shared = m_dir.File("shared");
    ASSERT_EQ(::mkdir(shared.c_str(), 0777), 0);
    ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);
    for (const char* below : {"Ruvank", "Ruvank/Telvaro", "Ruvank/Telvaro/backups"}) {
        const std::string f = shared + "/" + below;
        ASSERT_EQ(::mkdir(f.c_str(), 0777), 0);
        ASSERT_EQ(::chmod(f.c_str(), 0777), 0);
        ASSERT_EQ(::chown(f.c_str(), ThrowawayUsers::Uid(m_users.member),
                          ThrowawayUsers::PrimaryGid(m_users.member)),
                  0);
    }
    const std::string own = m_dir.File("own");
    ASSERT_EQ(::mkdir(own.c_str(), 0755), 0);
    ASSERT_EQ(::chown(own.c_str(), ThrowawayUsers::Uid(m_users.owner),
                      ThrowawayUsers::PrimaryGid(m_users.owner)),
              0);
    const std::string path = MakeBookFile(own, m_users.owner, m_users.owner, 0600);
    const int rc = As(m_users.owner, [&] {
        ::setenv("XDG_DATA_HOME", shared.c_str(), 1);
        Book b;
        b.gate.answer = m_old.password;
        if (!b.doc.OnOpenDocument(path)) return 2;
        b.doc.SetPathName(path);
        b.doc.KaydiSec(1, 1, 1890);
        b.doc.IsaretleriYaz({true, true, true, true, true, true});
        if (!b.doc.DoFileSave()) return 3;
        // Saved; the backup refused, and said so.
        return b.doc.LastBackup().failed() && b.doc.LastBackup().status.Error() == EACCES ? 0 : 4;
    });
    EXPECT_EQ(rc, 0);
    std::error_code ec;
    for (const auto& e : std::filesystem::recursive_directory_iterator(shared, ec)) {
        EXPECT_FALSE(e.is_regular_file()) << e.path();
    }
    EXPECT_EQ(ReadsTheTickedBook(m_users.owner, path), 0);
}

}  // namespace
