// SPDX-License-Identifier: GPL-3.0-or-later
// Books that may not be written, folders where no temporary file can be made, and
// books reached through a symbolic link: a read-only book opens and its Save goes to
// Save As; a book in a folder without room for a temporary file is written in place; a
// linked book is saved where the link points; nothing is lost in any of them.
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

#include "fault_support.h"

using namespace faults;

namespace {

// `c` with its first day's marks all set, as after a few ticks in the form.
BookContent Ticked(BookContent c) {
    for (int v = 0; v < telvaro::kSlotCount; ++v) c.records[0].Mark(static_cast<Vakit>(v)) = 1;
    return c;
}

void TickFirstDay(Book& b) {
    const GunlukKayit& first = b.doc.Records()[0];
    b.doc.KaydiSec(first.m_nGun, first.m_nAy, first.m_nYil);
    b.doc.IsaretleriYaz({true, true, true, true, true, true});
    b.doc.SetModifiedFlag(true);
}

TEST(ReadOnlyBook, OpensAndItsSaveGoesToSaveAs) {
    TempDir dir;
    const std::string path = dir.File("defter.nmz");
    const BookContent old = MakeContent(1000, 5);
    const Bytes oldBytes = ExpectedBytes(old);
    WriteFile(path, oldBytes);
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);

    Book b;
    b.gate.answer = old.password;
    ASSERT_TRUE(b.doc.OnOpenDocument(path));
    b.doc.SetPathName(path);
    EXPECT_TRUE(b.Holds(old));
    TickFirstDay(b);

    // Save asks for a name, proposing the book's own path; cancelling writes nothing.
    EXPECT_FALSE(b.doc.DoFileSave());
    EXPECT_EQ(b.port.saveAsProposals, std::vector<std::string>{path});
    EXPECT_TRUE(b.port.messages.empty());
    EXPECT_EQ(ReadFile(path), oldBytes);
    EXPECT_TRUE(b.doc.IsModified());
    EXPECT_EQ(b.doc.GetPathName(), path);

    // Another name: the book goes there and takes that name; the read-only one stays.
    const std::string copy = dir.File("kopya.nmz");
    b.port.saveAsAnswers.push_back(copy);
    EXPECT_TRUE(b.doc.DoFileSave());
    EXPECT_EQ(ReadFile(copy), ExpectedBytes(Ticked(old)));
    EXPECT_EQ(ReadFile(path), oldBytes);
    EXPECT_EQ(IdOf(path).mode, 0444u);
    EXPECT_EQ(b.doc.GetPathName(), copy);
    EXPECT_FALSE(b.doc.IsModified());
    EXPECT_TRUE(b.port.messages.empty());
}

// Choosing the read-only book itself in Save As: refused, with nothing written.
TEST(ReadOnlyBook, ReplacingItIsRefused) {
    TempDir dir;
    const std::string path = dir.File("defter.nmz");
    const Bytes oldBytes = ExpectedBytes(MakeContent(1000, 5));
    WriteFile(path, oldBytes);
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);

    Book b;
    b.Load(MakeContent(KAYIT_KAPASITE, 6));
    b.port.saveAsAnswers.push_back(path);
    EXPECT_FALSE(b.doc.DoFileSave());
    EXPECT_EQ(b.port.messages, std::vector<std::string>{Message("Access to %1 was denied.", path)});
    EXPECT_EQ(ReadFile(path), oldBytes);
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"defter.nmz"});
    EXPECT_TRUE(b.doc.IsModified());
    EXPECT_EQ(b.doc.GetPathName(), "");
}

// No temporary file can be made: the book is written over the file itself, which keeps
// its identity and its rights, and a shorter book leaves no tail of the longer one.
TEST(NoTemporaryFile, SaveWritesInPlace) {
    TempDir dir;
    const std::string path = dir.File("defter.nmz");
    WriteFile(path, ExpectedBytes(MakeContent(KAYIT_KAPASITE, 5)));
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    const FileId before = IdOf(path);
    const BookContent shorter = MakeContent(1000, 6);

    Book b;
    b.Load(shorter);
    b.doc.SetPathName(path);
    {
        FaultScope scope({}, /*failTempCreation=*/true);
        EXPECT_TRUE(b.doc.DoFileSave());
    }
    EXPECT_TRUE(b.port.messages.empty());
    EXPECT_EQ(ReadFile(path), ExpectedBytes(shorter));
    EXPECT_EQ(IdOf(path).ino, before.ino);
    EXPECT_EQ(IdOf(path).mode, 0640u);
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"defter.nmz"});
    EXPECT_FALSE(b.doc.IsModified());
}

// Saving through a link replaces the book the link points to, both through a
// temporary file (made beside the real book) and in place; the link stays a link. A
// failed save leaves the real book as it was.
TEST(LinkedBook, IsSavedWhereTheLinkPoints) {
    TempDir dir;
    ASSERT_EQ(::mkdir(dir.File("gercek").c_str(), 0755), 0);
    const std::string real = dir.File("gercek/defter.nmz");
    const std::string link = dir.File("defter.nmz");
    WriteFile(real, ExpectedBytes(MakeContent(1000, 5)));
    ASSERT_EQ(::symlink("gercek/defter.nmz", link.c_str()), 0);
    auto linkIsALink = [&] {
        struct stat st {};
        return ::lstat(link.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
    };
    auto onlyTheBooks = [&] {
        std::vector<std::string> inReal;
        for (const auto& e : std::filesystem::directory_iterator(dir.File("gercek")))
            inReal.push_back(e.path().filename().string());
        std::vector<std::string> top = dir.Names();
        std::sort(top.begin(), top.end());
        return inReal == std::vector<std::string>{"defter.nmz"} &&
               top == std::vector<std::string>{"defter.nmz", "gercek"};
    };

    for (bool inPlace : {false, true}) {
        SCOPED_TRACE(inPlace ? "in place" : "temporary file");
        const BookContent c = MakeContent(2000, inPlace ? 7 : 6);
        Book b;
        b.Load(c);
        b.doc.SetPathName(link);
        {
            FaultScope scope({}, inPlace);
            EXPECT_TRUE(b.doc.DoFileSave());
        }
        EXPECT_TRUE(b.port.messages.empty());
        EXPECT_TRUE(linkIsALink());
        EXPECT_EQ(ReadFile(real), ExpectedBytes(c));
        EXPECT_TRUE(onlyTheBooks());

        const Bytes saved = ReadFile(real);
        b.Load(MakeContent(KAYIT_KAPASITE, 8));
        FaultHooks hooks;
        hooks.failWriteAfterBytes = 900'000;
        {
            FaultScope scope(hooks, inPlace);
            EXPECT_FALSE(b.doc.DoFileSave());
        }
        EXPECT_EQ(b.port.messages,
                  std::vector<std::string>{Message("Disk full while accessing %1.", link)});
        EXPECT_TRUE(linkIsALink());
        EXPECT_EQ(ReadFile(real), saved);
        EXPECT_TRUE(onlyTheBooks());
    }
}

// A real folder its user may not write to. As root the saves run in a child process
// that has given up root for an ordinary user id, since root may write anywhere.
class LockedFolder : public ::testing::Test {
protected:
    static constexpr uid_t kUser = 65534;  // "nobody"

    void SetUp() override {
        m_folder = m_dir.File("kitaplar");
        m_path = m_folder + "/defter.nmz";
        ASSERT_EQ(::mkdir(m_folder.c_str(), 0755), 0);
        WriteFile(m_path, ExpectedBytes(m_old));
        ASSERT_EQ(::chmod(m_path.c_str(), 0644), 0);
        // The saving user's own state folder, where a book written in place is first
        // copied.
        m_state = m_dir.File("state");
        ASSERT_EQ(::mkdir(m_state.c_str(), 0700), 0);
        if (::geteuid() == 0) {
            ASSERT_EQ(::chown(m_state.c_str(), kUser, kUser), 0);
            ASSERT_EQ(::chmod(m_dir.path().c_str(), 0711), 0);
            ASSERT_EQ(::chown(m_folder.c_str(), kUser, kUser), 0);
            ASSERT_EQ(::chown(m_path.c_str(), kUser, kUser), 0);
        }
        ASSERT_EQ(::chmod(m_folder.c_str(), 0555), 0);
    }
    void TearDown() override { ::chmod(m_folder.c_str(), 0755); }

    // Runs `body` as a user who cannot write to the folder; its result is the exit code.
    int AsOrdinaryUser(const std::function<int()>& body) const {
        return RunInChild([&] {
            if (::geteuid() == 0 &&
                (::setgroups(0, nullptr) != 0 || ::setgid(kUser) != 0 || ::setuid(kUser) != 0)) {
                return 90;
            }
            ::setenv("XDG_STATE_HOME", m_state.c_str(), 1);
            ::setenv("XDG_DATA_HOME", (m_state + "/data").c_str(), 1);  // and its backups
            return body();
        });
    }
    std::vector<std::string> FolderNames() const {
        std::vector<std::string> out;
        for (const auto& e : std::filesystem::directory_iterator(m_folder))
            out.push_back(e.path().filename().string());
        return out;
    }

    // Recovery copies left in the state folder (none once a save is through or undone).
    std::vector<std::string> RecoveryCopies() const {
        std::vector<std::string> out;
        std::error_code ec;
        for (const auto& e :
             std::filesystem::recursive_directory_iterator(m_state + "/Ruvank/Telvaro", ec)) {
            if (e.is_regular_file()) out.push_back(e.path().filename().string());
        }
        return out;
    }

    TempDir m_dir;
    std::string m_folder, m_path, m_state;
    const BookContent m_old = MakeContent(KAYIT_KAPASITE, 5);
    const BookContent m_new = MakeContent(KAYIT_KAPASITE - 10, 6);
};

TEST_F(LockedFolder, BookOpensAndSavesInPlaceAndAFailedWriteIsUndone) {
    // The folder really refuses new files to that user.
    EXPECT_EQ(AsOrdinaryUser([&] {
                  std::FILE* f = std::fopen((m_folder + "/probe").c_str(), "w");
                  if (f) std::fclose(f);
                  return f ? 1 : 0;
              }),
              0);

    // Opening is not affected.
    EXPECT_EQ(AsOrdinaryUser([&] {
                  Book b;
                  b.gate.answer = m_old.password;
                  return b.doc.OnOpenDocument(m_path) && b.Holds(m_old) ? 0 : 1;
              }),
              0);

    // Saving goes in place.
    EXPECT_EQ(AsOrdinaryUser([&] {
                  Book b;
                  b.Load(m_new);
                  b.doc.SetPathName(m_path);
                  bool ok = b.doc.DoFileSave();
                  for (const auto& m : b.port.messages) std::fprintf(stderr, "%s\n", m.c_str());
                  return ok && b.port.messages.empty() && !b.doc.IsModified() ? 0 : 1;
              }),
              0);
    EXPECT_EQ(ReadFile(m_path), ExpectedBytes(m_new));
    EXPECT_EQ(FolderNames(), std::vector<std::string>{"defter.nmz"});
    EXPECT_TRUE(RecoveryCopies().empty());

    // A save whose write fails half-way puts the bytes that were there back.
    EXPECT_EQ(AsOrdinaryUser([&] {
                  Book b;
                  b.Load(m_old);
                  b.doc.SetPathName(m_path);
                  FaultHooks hooks;
                  hooks.failWriteAfterBytes = 900'000;
                  FaultScope scope(hooks);
                  bool ok = b.doc.DoFileSave();
                  return !ok &&
                                 b.port.messages == std::vector<std::string>{Message(
                                                        "Disk full while accessing %1.", m_path)} &&
                                 b.doc.IsModified()
                             ? 0
                             : 1;
              }),
              0);
    EXPECT_EQ(ReadFile(m_path), ExpectedBytes(m_new));
    EXPECT_EQ(FolderNames(), std::vector<std::string>{"defter.nmz"});
    EXPECT_TRUE(RecoveryCopies().empty());
}

// What killed saves left in a book's folder goes at the next save and at the next
// opening there; files of another pattern, a leftover held by a live save, one owned by
// someone else and a link are never touched.
TEST(Leftovers, OnlyOurOwnUnheldTemporaryFilesGo) {
    TempDir dir;
    PrivateState state;
    const std::string path = dir.File("defter.nmz");
    const BookContent c = MakeContent(100, 5);
    WriteFile(path, ExpectedBytes(c));
    const std::vector<std::string> kept = {
        ".telvaro-abc.tmp",      // too short for the pattern
        ".telvaro-abcdef.tmpx",  // another ending
        ".defter.nmz.Ab12Cd",    // the pattern of older versions: not recognisably ours
        "telvaro-abcdef.tmp",    // not hidden
        ".telvaro-HELD01.tmp",   // held by a save that is still running
        ".telvaro-LINK01.tmp",   // a link
        ".telvaro-OTHER1.tmp",   // someone else's (only as root can the test make one)
    };
    for (const std::string& n : kept) {
        if (n != ".telvaro-LINK01.tmp") WriteFile(dir.File(n), {1, 2, 3});
    }
    ASSERT_EQ(::symlink("defter.nmz", dir.File(".telvaro-LINK01.tmp").c_str()), 0);
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(dir.File(".telvaro-OTHER1.tmp").c_str(), 65534, 65534), 0);
    }
    int held = ::open(dir.File(".telvaro-HELD01.tmp").c_str(), O_RDONLY);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    auto expectKeptAnd = [&](std::vector<std::string> more) {
        std::vector<std::string> want = kept;
        want.push_back("defter.nmz");
        want.insert(want.end(), more.begin(), more.end());
        if (::geteuid() != 0) {  // the "other" file is ours then, and goes
            want.erase(std::find(want.begin(), want.end(), ".telvaro-OTHER1.tmp"));
        }
        std::vector<std::string> names = dir.Names();
        std::sort(names.begin(), names.end());
        std::sort(want.begin(), want.end());
        EXPECT_EQ(names, want);
    };

    WriteFile(dir.File(".telvaro-Stale1.tmp"), ExpectedBytes(c));
    Book saver;
    saver.Load(c);
    ASSERT_TRUE(saver.doc.OnSaveDocument(path));
    expectKeptAnd({});

    WriteFile(dir.File(".telvaro-Stale2.tmp"), ExpectedBytes(c));
    Book reader;
    reader.gate.answer = c.password;
    ASSERT_TRUE(reader.doc.OnOpenDocument(path));
    expectKeptAnd({});

    // Once its save is over, the held one is a leftover too.
    ::close(held);
    ASSERT_TRUE(reader.doc.OnOpenDocument(path));
    const std::vector<std::string> after = dir.Names();
    EXPECT_EQ(std::count(after.begin(), after.end(), ".telvaro-HELD01.tmp"), 0);
}

// A link to a book that does not exist yet: the save creates the book where the link
// points, as editors do, and the link stays a link. A failed save leaves neither a
// partial book nor a temporary file, and never removes the link.
TEST(DanglingLink, TheSaveCreatesTheTargetAndAFailureLeavesTheLinkAlone) {
    TempDir dir;
    ASSERT_EQ(::mkdir(dir.File("gercek").c_str(), 0755), 0);
    const std::string link = dir.File("defter.nmz");
    const std::string real = dir.File("gercek/defter.nmz");
    ASSERT_EQ(::symlink("gercek/defter.nmz", link.c_str()), 0);
    auto linkIsALink = [&] {
        struct stat st {};
        return ::lstat(link.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
    };
    const BookContent c = MakeContent(KAYIT_KAPASITE, 7);

    Book failing;
    failing.Load(c);
    failing.port.saveAsAnswers.push_back(link);
    {
        FaultHooks hooks;
        hooks.failWriteAfterBytes = 900'000;
        FaultScope scope(hooks);
        EXPECT_FALSE(failing.doc.DoFileSave());
    }
    EXPECT_EQ(failing.port.messages,
              std::vector<std::string>{Message("Disk full while accessing %1.", link)});
    EXPECT_TRUE(linkIsALink());
    EXPECT_EQ(IdOf(real).ino, 0u);
    EXPECT_TRUE(std::filesystem::is_empty(dir.File("gercek")));
    EXPECT_EQ(dir.Names().size(), 2u);  // the link and the folder

    Book b;
    b.Load(c);
    b.port.saveAsAnswers.push_back(link);
    EXPECT_TRUE(b.doc.DoFileSave());
    EXPECT_TRUE(b.port.messages.empty());
    EXPECT_TRUE(linkIsALink());
    EXPECT_EQ(ReadFile(real), ExpectedBytes(c));
    EXPECT_EQ(IdOf(real).mode, 0600u);

    // A link into a folder that does not exist: refused, the link left as it was.
    const std::string nowhere = dir.File("hicbir.nmz");
    ASSERT_EQ(::symlink("yok/defter.nmz", nowhere.c_str()), 0);
    Book lost;
    lost.Load(c);
    lost.port.saveAsAnswers.push_back(nowhere);
    EXPECT_FALSE(lost.doc.DoFileSave());
    EXPECT_EQ(lost.port.messages, std::vector<std::string>{Message("%1 was not found.", nowhere)});
    struct stat st {};
    EXPECT_TRUE(::lstat(nowhere.c_str(), &st) == 0 && S_ISLNK(st.st_mode));
}

}  // namespace
