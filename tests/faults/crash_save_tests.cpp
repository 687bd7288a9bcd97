// SPDX-License-Identifier: GPL-3.0-or-later
// Saves of the largest book, and saves killed part-way: whatever moment the process
// dies at, the book on disk is the old one or the new one, or (written in place only) a
// mixture whose old book waits in a recovery copy that the next opening reports.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "fault_support.h"

using namespace faults;

namespace {

// Passwords of different lengths move the record bodies to different offsets against
// the archive's 64 KB buffer, so bodies straddle its refills and flushes in different
// places; the 300-byte one also takes the three-byte length prefix.
class LargestBook : public ::testing::TestWithParam<std::size_t> {};

TEST_P(LargestBook, IsSavedByteForByteAndReadBackWhole) {
    TempDir dir;
    const std::string path = dir.File("defter.nmz");
    BookContent c = MakeContent(KAYIT_KAPASITE, 3, CString(GetParam(), 'k'));

    Book writer;
    writer.Load(c);
    ASSERT_TRUE(writer.doc.OnSaveDocument(path)) << ::testing::PrintToString(writer.port.messages);
    EXPECT_EQ(ReadFile(path), ExpectedBytes(c));
    EXPECT_FALSE(writer.doc.IsModified());

    Book reader;
    reader.gate.answer = c.password;
    ASSERT_TRUE(reader.doc.OnOpenDocument(path));
    EXPECT_TRUE(reader.Holds(c));
    EXPECT_TRUE(reader.port.messages.empty());
}
INSTANTIATE_TEST_SUITE_P(PasswordLengths, LargestBook, ::testing::Values(0u, 5u, 300u));

// ---- saves killed at chosen moments ------------------------------------------------
//
// The save runs in a child process that the file layer kills (SIGKILL) at one chosen
// moment of the write. Whatever the moment, the book on disk must be the old one or the
// new one byte for byte; only a book written in place may be a mixture, and then a
// recovery copy equal to the old book must be there and the next opening must say so.

enum class SavePath { TempFile, LongName, NewBook, InPlace };

const char* Name(SavePath p) {
    switch (p) {
        case SavePath::TempFile:
            return "TempFile";
        case SavePath::LongName:
            return "LongName";
        case SavePath::NewBook:
            return "NewBook";
        case SavePath::InPlace:
            return "InPlace";
    }
    return "?";
}

struct KillPoint {
    const char* name;
    long long afterBytes;  // -1: not counted in bytes
    std::optional<telvaro::os::SavePoint> at;
    bool newBookExpected;  // the kill comes after the new book took the target's place
};

// The two books differ in length, initial values and marks, so any mixture shows.
const BookContent& OldBook() {
    static const BookContent c = MakeContent(3000, 1);
    return c;
}
const BookContent& NewBookContent() {
    static const BookContent c = MakeContent(2600, 2);
    return c;
}
const long long kNewSize = static_cast<long long>(ExpectedBytes(NewBookContent()).size());

// Saves the new book content to `path` in a child process under `hooks` (`inPlace`: no
// room for a temporary file), and returns the child's wait status; -1 when no child could
// be made.
int SaveInChild(const FaultHooks& hooks, const std::string& path, bool inPlace) {
    return WaitStatusOfChild([&] {
        Book b;
        b.Load(NewBookContent());
        FaultScope scope(hooks, inPlace);
        return b.doc.OnSaveDocument(path) ? 0 : 1;
    });
}

const KillPoint kReplaceKills[] = {
    {"AtTheFirstByte", 0, std::nullopt, false},
    {"AfterOneByte", 1, std::nullopt, false},
    {"MidWrite", kNewSize / 2, std::nullopt, false},
    {"BeforeTheLastByte", kNewSize - 1, std::nullopt, false},
    {"AfterTheDataSync", -1, telvaro::os::SavePoint::AfterDataSync, false},
    {"BeforeTheRename", -1, telvaro::os::SavePoint::BeforeRename, false},
    {"AfterTheRenameBeforeTheFolderSync", -1, telvaro::os::SavePoint::BeforeFolderSync, true},
};
const KillPoint kInPlaceKills[] = {
    {"AfterTheRecoveryCopy", -1, telvaro::os::SavePoint::AfterRecoveryCopy, false},
    // The header (password, count, initial values) is 34 bytes; past it the books differ.
    {"AfterTheHeader", 40, std::nullopt, false},
    {"MidWrite", kNewSize / 2, std::nullopt, false},
    {"AfterTheDataSync", -1, telvaro::os::SavePoint::AfterDataSync, true},
    {"BeforeTheCopyIsRemoved", -1, telvaro::os::SavePoint::BeforeRecoveryRemoval, true},
};

class KilledSave : public ::testing::TestWithParam<std::tuple<SavePath, KillPoint>> {};

TEST_P(KilledSave, LeavesTheOldOrTheNewBookOrAReportedRecoveryCopy) {
    const auto& [savePath, kill] = GetParam();
    TempDir dir;
    PrivateState state;
    // 250 bytes: the old ".<name>.XXXXXX" temporary name would not fit the file system.
    const std::string name =
        savePath == SavePath::LongName ? std::string(246, 'd') + ".nmz" : "defter.nmz";
    const std::string path = dir.File(name);
    const Bytes oldBytes = ExpectedBytes(OldBook());
    const Bytes newBytes = ExpectedBytes(NewBookContent());
    if (savePath != SavePath::NewBook) WriteFile(path, oldBytes);
    const FileId before = IdOf(path);

    FaultHooks hooks;
    hooks.killAfterBytes = kill.afterBytes;
    hooks.killAt = kill.at;
    const int status = SaveInChild(hooks, path, savePath == SavePath::InPlace);
    ASSERT_GE(status, 0);
    // The moment was reached: the save did not end on its own before it.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the save was not killed; exit status " << status;

    const bool exists = IdOf(path).ino != 0;
    const Bytes now = exists ? ReadFile(path) : Bytes{};
    const std::vector<std::string> copies = state.Copies();
    if (savePath != SavePath::InPlace) {
        if (kill.newBookExpected) {
            ASSERT_TRUE(exists);
            EXPECT_TRUE(now == newBytes) << "the new book is not whole, " << now.size() << " bytes";
        } else if (savePath == SavePath::NewBook) {
            EXPECT_FALSE(exists) << "a cut new book of " << now.size() << " bytes was left";
        } else {
            EXPECT_TRUE(now == oldBytes) << "the old book is not whole, " << now.size() << " bytes";
            EXPECT_EQ(IdOf(path).ino, before.ino);
        }
        EXPECT_TRUE(copies.empty());
        // At most the one temporary file of the killed save is left, and the next
        // opening in the folder removes it.
        EXPECT_LE(TempFilesIn(dir.path()).size(), 1u);
        if (exists) {
            Book reader;
            reader.gate.answer = OldBook().password;
            EXPECT_TRUE(reader.doc.OnOpenDocument(path));
            EXPECT_TRUE(reader.port.messages.empty())
                << ::testing::PrintToString(reader.port.messages);
        } else {
            // No book to open: the next save in the folder clears the leftover.
            Book again;
            again.Load(NewBookContent());
            EXPECT_TRUE(again.doc.OnSaveDocument(path));
            EXPECT_TRUE(ReadFile(path) == newBytes);
        }
        EXPECT_TRUE(TempFilesIn(dir.path()).empty());
        return;
    }

    // In place: the book keeps its identity; whatever its bytes, the old book is in its
    // recovery copy, and the opening says where.
    ASSERT_TRUE(exists);
    EXPECT_EQ(IdOf(path).ino, before.ino);
    if (kill.at == telvaro::os::SavePoint::AfterRecoveryCopy) {
        EXPECT_TRUE(now == oldBytes);
    }
    if (kill.newBookExpected) {
        EXPECT_TRUE(now == newBytes);
    }
    if (kill.afterBytes > 0) {
        EXPECT_TRUE(now != oldBytes && now != newBytes) << "expected a mixture at this moment";
    }
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_TRUE(ReadFile(copies[0]) == oldBytes);
    EXPECT_EQ(dir.Names(), std::vector<std::string>{name});

    Book reader;
    reader.gate.answer = OldBook().password;
    reader.doc.OnOpenDocument(path);  // a mixture may read as a book or fail; both are told
    ASSERT_FALSE(reader.port.messages.empty());
    EXPECT_EQ(reader.port.messages.front(), CTelvaroDoc::InterruptedSaveMessage(path, copies));
    EXPECT_NE(reader.port.messages.front().find(copies[0]), std::string::npos);
    // Both stay as they were found: the file and its copy.
    EXPECT_TRUE(ReadFile(path) == now);
    EXPECT_EQ(state.Copies(), copies);
    EXPECT_TRUE(ReadFile(copies[0]) == oldBytes);
}

std::string KillName(const ::testing::TestParamInfo<std::tuple<SavePath, KillPoint>>& info) {
    return std::string(Name(std::get<0>(info.param))) + "_" + std::get<1>(info.param).name;
}
INSTANTIATE_TEST_SUITE_P(
    Replace, KilledSave,
    ::testing::Combine(::testing::Values(SavePath::TempFile, SavePath::LongName, SavePath::NewBook),
                       ::testing::ValuesIn(kReplaceKills)),
    KillName);
INSTANTIATE_TEST_SUITE_P(InPlace, KilledSave,
                         ::testing::Combine(::testing::Values(SavePath::InPlace),
                                            ::testing::ValuesIn(kInPlaceKills)),
                         KillName);

// ---- the opening after an in-place save was cut off ----------------------------------
//
// The opening asks what to do with the copy. Keeping the book leaves the file as found;
// putting the copy back gives the old book again, and the file's mixture is kept among
// the backups. Either way the copy goes to the backups and leaves the recovery folder, so
// nothing is asked again. "Later" changes nothing and is asked again next time.

using InterruptedAnswer = telvaro::UserPort::InterruptedSaveAnswer;

const char* Name(InterruptedAnswer a) {
    switch (a) {
        case InterruptedAnswer::KeepBook:
            return "KeepBook";
        case InterruptedAnswer::RestoreCopy:
            return "RestoreCopy";
        case InterruptedAnswer::Later:
            return "Later";
    }
    return "?";
}

class CutInPlaceSave : public ::testing::TestWithParam<std::tuple<KillPoint, InterruptedAnswer>> {};

TEST_P(CutInPlaceSave, TheNextOpeningKeepsTheBookOrPutsTheCopyBackAndRetiresTheCopy) {
    const auto& [kill, answer] = GetParam();
    TempDir dir;
    PrivateState state;
    PrivateData data;
    const std::string path = dir.File("defter.nmz");
    const Bytes oldBytes = ExpectedBytes(OldBook());
    const Bytes newBytes = ExpectedBytes(NewBookContent());
    WriteFile(path, oldBytes);

    FaultHooks hooks;
    hooks.killAfterBytes = kill.afterBytes;
    hooks.killAt = kill.at;
    const int status = SaveInChild(hooks, path, true);
    ASSERT_GE(status, 0);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    const Bytes found = ReadFile(path);
    const std::vector<std::string> copies = state.Copies();
    ASSERT_EQ(copies.size(), 1u);
    // The password of what the file holds; a mixture may not open at all.
    const CString& foundPassword =
        found == newBytes ? NewBookContent().password : OldBook().password;

    Book reader;
    reader.gate.answer =
        answer == InterruptedAnswer::RestoreCopy ? OldBook().password : foundPassword;
    reader.port.interruptedAnswers.push_back(answer);
    const bool opened = reader.doc.OnOpenDocument(path);
    ASSERT_EQ(reader.port.interruptedQuestions.size(), 1u);
    EXPECT_NE(reader.port.interruptedQuestions[0].find(copies[0]), std::string::npos);

    std::vector<Bytes> backups;
    for (const auto& c : telvaro::ListBackups(path)) backups.push_back(ReadFile(c.path));
    const auto backedUp = [&](const Bytes& b) {
        return std::find(backups.begin(), backups.end(), b) != backups.end();
    };
    if (answer == InterruptedAnswer::Later) {
        EXPECT_TRUE(ReadFile(path) == found);
        EXPECT_EQ(state.Copies(), copies);
        Book again;
        again.gate.answer = foundPassword;
        again.port.interruptedAnswers.push_back(InterruptedAnswer::Later);
        again.doc.OnOpenDocument(path);
        EXPECT_EQ(again.port.interruptedQuestions.size(), 1u);
        return;
    }
    EXPECT_TRUE(state.Copies().empty()) << ::testing::PrintToString(state.Copies());
    EXPECT_TRUE(backedUp(oldBytes)) << "the copy is not among the backups";
    if (answer == InterruptedAnswer::KeepBook) {
        EXPECT_TRUE(ReadFile(path) == found);
        if (found == newBytes) {
            EXPECT_TRUE(opened);
            EXPECT_TRUE(reader.Holds(NewBookContent()));
        }
    } else {
        EXPECT_TRUE(ReadFile(path) == oldBytes);
        ASSERT_TRUE(opened) << ::testing::PrintToString(reader.port.messages);
        EXPECT_TRUE(reader.Holds(OldBook()));
        EXPECT_FALSE(reader.doc.IsModified());
        EXPECT_TRUE(backedUp(found)) << "what the file held is not among the backups";
    }
    // Settled: the next opening asks nothing and says nothing of a cut save.
    Book next;
    next.gate.answer =
        answer == InterruptedAnswer::RestoreCopy ? OldBook().password : foundPassword;
    next.port.interruptedAnswers.push_back(InterruptedAnswer::Later);
    next.doc.OnOpenDocument(path);
    EXPECT_TRUE(next.port.interruptedQuestions.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Answers, CutInPlaceSave,
    ::testing::Combine(::testing::ValuesIn(kInPlaceKills),
                       ::testing::Values(InterruptedAnswer::KeepBook,
                                         InterruptedAnswer::RestoreCopy, InterruptedAnswer::Later)),
    [](const ::testing::TestParamInfo<std::tuple<KillPoint, InterruptedAnswer>>& info) {
        return std::string(std::get<0>(info.param).name) + "_" + Name(std::get<1>(info.param));
    });

// Copies are trusted only from the program's own folder: a recovery folder that is a
// link to another folder is not taken for it, however much that folder holds.
TEST(CutInPlaceSave, CopiesBehindALinkedRecoveryFolderAreNeitherOfferedNorTouched) {
    TempDir dir;
    PrivateState state;
    PrivateData data;
    const std::string path = dir.File("defter.nmz");
    WriteFile(path, ExpectedBytes(OldBook()));
    FaultHooks hooks;
    hooks.killAt = telvaro::os::SavePoint::AfterRecoveryCopy;
    const int status = SaveInChild(hooks, path, true);
    ASSERT_GE(status, 0);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    ASSERT_EQ(state.Copies().size(), 1u);
    const std::string elsewhere = dir.File("elsewhere");
    ASSERT_EQ(::rename(state.Folder().c_str(), elsewhere.c_str()), 0);
    ASSERT_EQ(::symlink(elsewhere.c_str(), state.Folder().c_str()), 0);

    Book reader;
    reader.gate.answer = OldBook().password;
    reader.port.interruptedAnswers.push_back(InterruptedAnswer::RestoreCopy);
    EXPECT_TRUE(reader.doc.OnOpenDocument(path));
    EXPECT_TRUE(reader.port.interruptedQuestions.empty());
    EXPECT_TRUE(reader.Holds(OldBook()));
    EXPECT_EQ(state.Copies().size(), 1u);  // seen through the link, still there
}

}  // namespace
