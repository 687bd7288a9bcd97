// SPDX-License-Identifier: GPL-3.0-or-later
// Opening, saving and the save-changes prompt around the one book of the program.
#include <gtest/gtest.h>
#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#endif

#include <functional>

#include "book/telvaro_doc.h"
#include "frame/doc_template.h"
#include "frame/mirror_file.h"
#include "frame/os_file.h"
#include "res/strings.h"
#include "test_support.h"

using namespace telvaro;

namespace {

using A = UserPort::Answer;

struct Program {
    ProgramValues app;
    ScriptedGate gate;
    ScriptedPort port;
    CountingHost host;
    // The clock is fixed at December 2026, the same month the constructor selects, so no result
    // depends on the day the tests run.
    CTelvaroDoc doc{app, &gate, [] { return YearMonth{2026, 12}; }};
    CSingleDocTemplate tmpl{doc, host};
    Program() {
        // Port and host are attached before OnFileNew, so the New at start already reaches the
        // counting host. That is why initialUpdates stands at 1 before a test opens anything.
        doc.Attach(&port, &host);
        tmpl.OnFileNew();
        doc.KaydiSec(16, 12, 2026);  // what the form's initial update does
    }
    // Stands for a user edit: it raises the modified flag and writes six marks, the first one set.
    // A new book then holds one record with m_nSabah 1; after an open it changes the loaded
    // record, so the count stays at 1.
    void Tick() {
        doc.SetModifiedFlag(true);
        doc.IsaretleriYaz({true, false, false, false, false, false});
    }
};

// Builds the smallest book with content: the password, six zero initial values, then one record of
// nine 32-bit numbers, 1.12.2026 followed by six marks. The record comes last, so cutting bytes
// off the end damages the record and leaves the password readable.
Bytes OneRecordBook(const std::string& password) {
    Bytes b = BookBytes(ShortString(password), {0, 0, 0, 0, 0, 0}, {});
    // BookBytes was given no records, so the count has to be raised by hand to match the record
    // appended below. It follows the length byte and the password: for "a" that is index 2, for an
    // empty password index 1.
    b[password.size() + 1] = 1;
    for (std::int32_t v : {1, 12, 2026, 1, 1, 1, 0, 0, 0}) PutI32(b, v);
    return b;
}

TEST(Opening, ASuccessfulOpenTakesPathTitleAndRecentEntry) {
    TempDir dir;
    WriteFile(dir.File("kitap.nmz"), OneRecordBook("a"));
    Program p;
    // The gate hands this to the document when it asks for the file's password, so it has to match
    // the one the file was built with.
    p.gate.answer = CString("a");
    ASSERT_TRUE(p.tmpl.OpenDocumentFile(dir.File("kitap.nmz")));
    EXPECT_EQ(p.doc.GetPathName(), dir.File("kitap.nmz"));
    EXPECT_EQ(p.doc.GetTitle(), "kitap");
    EXPECT_FALSE(p.doc.IsModified());
    EXPECT_EQ(p.host.recent, std::vector<std::string>{dir.File("kitap.nmz")});
    EXPECT_EQ(p.host.initialUpdates, 2);  // New at start, then the open
    EXPECT_EQ(p.doc.RecordCount(), 1);
}

TEST(Opening, TheBooksOwnFileOnlyBringsTheWindowForward) {
    TempDir dir;
    WriteFile(dir.File("kitap.nmz"), OneRecordBook("a"));
    Program p;
    p.gate.answer = CString("a");
    ASSERT_TRUE(p.tmpl.OpenDocumentFile(dir.File("kitap.nmz")));
    p.Tick();
    // Opening the book may already have activated the window, so the test compares with the count
    // at this moment instead of a fixed number.
    int before = p.host.activations;
    // Another spelling of the same file: a relative path through "..".
    std::string other =
        dir.path() + "/../" + std::filesystem::path(dir.path()).filename().string() + "/kitap.nmz";
    // The two paths differ as text, so this passes only if the template recognises the file behind
    // them. The gate count staying at 1 shows that nothing was read again, and the empty message
    // list that the unsaved tick raised no prompt and was kept.
    ASSERT_TRUE(p.tmpl.OpenDocumentFile(other));
    EXPECT_EQ(p.gate.asked, 1);
    EXPECT_TRUE(p.port.messages.empty());
    EXPECT_TRUE(p.doc.IsModified());
    EXPECT_EQ(p.host.activations, before + 1);
}

// The prompt must be settled before the file is touched. Each block uses a fresh Program, so the
// counts and message lists start empty.
TEST(Opening, SaveChangesPromptDecidesWhetherTheOpenGoesOn) {
    TempDir dir;
    WriteFile(dir.File("b.nmz"), OneRecordBook(""));
    {
        Program p;
        p.Tick();
        p.port.answers = {A::Cancel};
        EXPECT_FALSE(p.tmpl.OpenDocumentFile(dir.File("b.nmz")));
        EXPECT_EQ(p.port.messages, std::vector<std::string>{"Save changes to adsız?"});
        EXPECT_TRUE(p.doc.IsModified());
        // The password was never asked for, so Cancel stopped the open before any reading began.
        EXPECT_EQ(p.gate.asked, 0);
    }
    {
        Program p;
        p.Tick();
        p.port.answers = {A::No};
        p.gate.answer = CString();
        EXPECT_TRUE(p.tmpl.OpenDocumentFile(dir.File("b.nmz")));
        EXPECT_EQ(p.doc.GetTitle(), "b");
    }
    {
        // Yes on a new book goes to Save As; cancelling it abandons the open.
        Program p;
        p.Tick();
        p.port.answers = {A::Yes};
        // No Save As answer is scripted, which the port treats as a cancelled dialog. The save
        // therefore fails, and the open must fail with it, or the unsaved marks would be lost.
        EXPECT_FALSE(p.tmpl.OpenDocumentFile(dir.File("b.nmz")));
        EXPECT_EQ(p.port.saveAsProposals, std::vector<std::string>{"adsız.nmz"});
        EXPECT_TRUE(p.doc.IsModified());
    }
}

// An empty file has no password or records to read, so the open succeeds without asking the gate
// and only the name changes. Password, initial values and records stay as they were in memory.
TEST(Opening, AZeroLengthFileKeepsTheBookUnderTheNewName) {
    TempDir dir;
    WriteFile(dir.File("bos.nmz"), {});
    Program p;
    p.app.m_strGecerliSifre = "kalsin";
    p.app.m_aIlkDegerler = {5, 0, 0, 0, 0, 0};
    p.Tick();
    // The tick left the book modified, so the prompt still comes up. No discards nothing here,
    // because the empty file brings no content to replace the book with.
    p.port.answers = {A::No};
    ASSERT_TRUE(p.tmpl.OpenDocumentFile(dir.File("bos.nmz")));
    EXPECT_EQ(p.gate.asked, 0);
    EXPECT_EQ(p.doc.RecordCount(), 1);
    EXPECT_EQ(p.doc.Records()[0].m_nSabah, 1);
    EXPECT_EQ(p.app.m_strGecerliSifre, "kalsin");
    EXPECT_EQ(p.app.m_aIlkDegerler[Sabah], 5);
    EXPECT_EQ(p.doc.GetTitle(), "bos");
    EXPECT_FALSE(p.doc.IsModified());
    // The next save writes that book into the file.
    ASSERT_TRUE(p.tmpl.OnFileSave());
    // The layout size depends on the password length and the record count, so this one number
    // shows that both the kept password and the single record were written.
    EXPECT_EQ(ReadFile(dir.File("bos.nmz")).size(), BookLayout("kalsin").Size(1));
}

TEST(Opening, AFileThatCannotBeOpenedLeavesTheBookAsItWas) {
    TempDir dir;
    Program p;
    p.Tick();
    // The prompt runs before the file is looked for, so it needs an answer even though the open is
    // bound to fail. It is also the first entry in messages, which is why the error is read from
    // the back.
    p.port.answers = {A::No};
    EXPECT_FALSE(p.tmpl.OpenDocumentFile(dir.File("yok.nmz")));
    EXPECT_EQ(p.port.messages.back(), dir.File("yok.nmz") + " was not found.");
    EXPECT_TRUE(p.doc.IsModified());  // the noted flag comes back
    EXPECT_EQ(p.doc.RecordCount(), 1);
    EXPECT_EQ(p.doc.GetTitle(), "adsız");
}

TEST(Opening, AFailedReadStartsANewBookAndKeepsThePasswordItReached) {
    TempDir dir;
    Bytes cut = OneRecordBook("dosya");
    // The record is 36 bytes. Without the last 5, its first seven numbers are whole and the eighth
    // has 3 of its 4 bytes, so the read fails inside the record, well after the password was
    // accepted.
    cut.resize(cut.size() - 5);
    WriteFile(dir.File("kesik.nmz"), cut);
    Program p;
    p.app.m_strGecerliSifre = "eski";
    p.gate.answer = CString("dosya");
    int updates = p.host.initialUpdates;
    EXPECT_FALSE(p.tmpl.OpenDocumentFile(dir.File("kesik.nmz")));
    // Exactly one message: the new book was unmodified, so no save prompt came before the error.
    EXPECT_EQ(p.port.messages, std::vector<std::string>{"Unexpected file format."});
    EXPECT_EQ(p.gate.asked, 1);
    EXPECT_EQ(p.doc.RecordCount(), 0);
    EXPECT_EQ(p.doc.GetTitle(), "adsız");
    EXPECT_TRUE(p.doc.GetPathName().empty());
    EXPECT_FALSE(p.doc.IsModified());
    // The password lives in the program values, not in the document, so starting a new book after
    // the failure does not bring "eski" back.
    EXPECT_EQ(p.app.m_strGecerliSifre, "dosya");
    EXPECT_EQ(p.host.initialUpdates, updates);  // no initial update after a failure
    EXPECT_TRUE(p.host.recent.empty());
}

// A read that fails part-way has already emptied the book and taken the other file's
// password: the book must not stay bound to the file it came from, or the next Save
// would write what is left of the failed file under the first book's name.
TEST(Opening, AFailedReadNeverLeavesItsRemainsUnderThePreviousBooksName) {
    TempDir dir;
    const Bytes first = OneRecordBook("ilk");
    WriteFile(dir.File("ilk.nmz"), first);
    Bytes cut = OneRecordBook("kesik");
    cut.resize(cut.size() - 5);
    WriteFile(dir.File("kesik.nmz"), cut);

    Program p;
    p.gate.answer = CString("ilk");
    ASSERT_TRUE(p.tmpl.OpenDocumentFile(dir.File("ilk.nmz")));
    ASSERT_FALSE(p.doc.IsModified());
    // The second file has its own password. The gate must give that one, so that the read gets
    // past it and breaks off in the record instead.
    p.gate.answer = CString("kesik");
    EXPECT_FALSE(p.tmpl.OpenDocumentFile(dir.File("kesik.nmz")));
    EXPECT_EQ(p.doc.GetPathName(), "");
    EXPECT_EQ(p.doc.GetTitle(), "adsız");

    // Save asks for a name; cancelled, nothing is written anywhere.
    EXPECT_FALSE(p.tmpl.OnFileSave());
    EXPECT_EQ(p.port.saveAsProposals, std::vector<std::string>{"adsız.nmz"});
    // Both files are compared byte for byte, since a stray save could have hit either the earlier
    // book or the one that failed to load.
    EXPECT_EQ(ReadFile(dir.File("ilk.nmz")), first);
    EXPECT_EQ(ReadFile(dir.File("kesik.nmz")), cut);
}

TEST(Opening, AFileLockedForWritingElsewhereIsASharingViolation) {
    TempDir dir;
    WriteFile(dir.File("k.nmz"), OneRecordBook(""));
    const telvaro::Outcome<telvaro::os::FileHandle> opened =
        telvaro::os::OpenFile(dir.File("k.nmz"), {});
    ASSERT_TRUE(opened.Ok());
    const telvaro::os::FileHandle other = *opened;
    // The lock is held through a second handle in this same process, so the test relies on locks
    // conflicting between two opens, not just between two processes. The handle must stay open
    // until the checks are done.
    ASSERT_TRUE(telvaro::os::LockFile(other, telvaro::os::Lock::Exclusive).Ok());
    Program p;
    EXPECT_FALSE(p.tmpl.OpenDocumentFile(dir.File("k.nmz")));
    EXPECT_EQ(p.port.messages.back(),
              telvaro::res::Format(telvaro::res::kBookInUse, {dir.File("k.nmz")}));
    telvaro::os::CloseQuietly(other);
}

TEST(Saving, TheFirstSaveOfANewBookAsksForANameAndCancelWritesNothing) {
    TempDir dir;
    Program p;
    p.Tick();
    // With no Save As answer scripted the dialog counts as cancelled. The book stays modified, so
    // the same Program can try again below with a real name.
    EXPECT_FALSE(p.tmpl.OnFileSave());
    EXPECT_EQ(p.port.saveAsProposals, std::vector<std::string>{"adsız.nmz"});
    EXPECT_TRUE(p.doc.IsModified());
    EXPECT_TRUE(dir.Names().empty());

    p.port.saveAsAnswers = {dir.File("yeni.nmz")};
    ASSERT_TRUE(p.tmpl.OnFileSave());
    EXPECT_FALSE(p.doc.IsModified());
    EXPECT_EQ(p.doc.GetTitle(), "yeni");
    EXPECT_EQ(p.host.recent.back(), dir.File("yeni.nmz"));
    EXPECT_EQ(ReadFile(dir.File("yeni.nmz")).size(), BookLayout("").Size(1));
}

TEST(Saving, TheProposedNameIsTheTitleCutAtTheFirstDubiousCharacter) {
    Program p;
    p.doc.SetTitle("kaza defteri#2");
    p.Tick();
    p.tmpl.OnFileSave();
    // The cut falls at the space, which comes before the '#': "kaza defteri#2" becomes "kaza", and
    // the extension is added after the cut.
    EXPECT_EQ(p.port.saveAsProposals, std::vector<std::string>{"kaza.nmz"});
}

TEST(Saving, SaveWritesEvenAnUnmodifiedBookAndAReadOnlyFileGoesToSaveAs) {
    TempDir dir;
    WriteFile(dir.File("k.nmz"), OneRecordBook(""));
    Program p;
    p.gate.answer = CString();
    ASSERT_TRUE(p.tmpl.OpenDocumentFile(dir.File("k.nmz")));
    p.app.m_strGecerliSifre = "yeni";  // as the change-password dialog would, without the flag
    ASSERT_FALSE(p.doc.IsModified());
    ASSERT_TRUE(p.tmpl.OnFileSave());
    // The file starts with the password's length, so 4 stands for "yeni". It was 0 when the book
    // was opened, which shows that the save wrote although the modified flag was down.
    EXPECT_EQ(ReadFile(dir.File("k.nmz"))[0], 4);

    std::filesystem::permissions(dir.File("k.nmz"), std::filesystem::perms::owner_read |
                                                        std::filesystem::perms::group_read |
                                                        std::filesystem::perms::others_read);
    EXPECT_FALSE(p.tmpl.OnFileSave());
    // A book that has a file proposes its full path, unlike a new book, whose proposal is made
    // from the title.
    EXPECT_EQ(p.port.saveAsProposals, std::vector<std::string>{dir.File("k.nmz")});
}

TEST(Saving, AFailedSaveLeavesTheOldFileAndNoTemporaryFile) {
    TempDir dir;
    Bytes old = OneRecordBook("");
    WriteFile(dir.File("k.nmz"), old);
    Program p;
    p.gate.answer = CString();
    ASSERT_TRUE(p.tmpl.OpenDocumentFile(dir.File("k.nmz")));
    p.Tick();
    for (int stage = 0; stage < 3; ++stage) {
        // The three faults hit successive steps of a save: writing, after 10 bytes, then syncing,
        // then closing. An error at any of them has to count as a failed save, even when all the
        // bytes were accepted.
        const FaultHooks faults[] = {WriteFailsAfter(10), SyncFails(EIO), CloseFails(ENOSPC)};
        bool saved = true;
        {
            // The scope ends before the checks, so the faults touch the save alone and not the
            // reads that inspect the folder.
            FaultScope scope(faults[stage]);
            saved = p.tmpl.OnFileSave();
        }
        EXPECT_FALSE(saved) << stage;
        EXPECT_EQ(ReadFile(dir.File("k.nmz")), old) << stage;
        EXPECT_EQ(dir.Names(), std::vector<std::string>{"k.nmz"}) << stage;
        // The book must stay modified and bound to its path, or the next round would not be
        // repeating the same save.
        EXPECT_TRUE(p.doc.IsModified());
        EXPECT_EQ(p.doc.GetPathName(), dir.File("k.nmz"));
    }
    EXPECT_EQ(p.port.messages,
              (std::vector<std::string>{
                  "Disk full while accessing " + dir.File("k.nmz") + ".",
                  "A hardware I/O error was reported while accessing " + dir.File("k.nmz") + ".",
                  "Disk full while accessing " + dir.File("k.nmz") + "."}));
}

#ifndef _WIN32  // checks POSIX file modes
TEST(Saving, WithoutRoomForATemporaryFileTheTargetIsWrittenInPlaceAndRestoredOnFailure) {
    TempDir dir;
    Bytes old = OneRecordBook("");
    WriteFile(dir.File("k.nmz"), old);
    ::chmod(dir.File("k.nmz").c_str(), 0640);
    Program p;
    p.gate.answer = CString();
    ASSERT_TRUE(p.tmpl.OpenDocumentFile(dir.File("k.nmz")));
    // Another day is selected before the tick, so the marks go into a second record. The new book
    // thus differs from the old one in length, and the later Size(2) check can tell them apart.
    p.doc.KaydiSec(2, 12, 2026);
    p.Tick();
    {
        // Without a temporary file the save writes over the book itself. Two records alone take 72
        // bytes, so a failure after 40 comes when part of the old content is already overwritten,
        // and the old bytes must be put back.
        FaultScope scope(WriteFailsAfter(40), /*failTempCreation=*/true);
        EXPECT_FALSE(p.tmpl.OnFileSave());
    }
    EXPECT_EQ(ReadFile(dir.File("k.nmz")), old);
    {
        // Empty hooks inject no fault, but temporary files are still refused, so this save
        // succeeds by the in-place route.
        FaultScope scope({}, /*failTempCreation=*/true);
        EXPECT_TRUE(p.tmpl.OnFileSave());
    }
    EXPECT_EQ(ReadFile(dir.File("k.nmz")).size(), BookLayout("").Size(2));
    struct stat st {};
    ::stat(dir.File("k.nmz").c_str(), &st);
    // The mask drops the file type bits and leaves the permissions. 0640 was set before the open
    // and must survive both the restore and the successful save.
    EXPECT_EQ(st.st_mode & 0777, 0640u);
}
#endif

#ifndef _WIN32  // checks POSIX file modes
TEST(Saving, ReplacingAFileKeepsItsRightsAndAFailedSaveAsRemovesOnlyWhatItCreated) {
    TempDir dir;
    WriteFile(dir.File("var.nmz"), {1, 2, 3});
    ::chmod(dir.File("var.nmz").c_str(), 0600);
    Program p;
    p.Tick();
    // The target already exists with content that is not a book. Save As replaces it, and the
    // result has to keep the 0600 of the old file rather than take the rights of a newly created
    // one.
    p.port.saveAsAnswers = {dir.File("var.nmz")};
    ASSERT_TRUE(p.tmpl.OnFileSave());
    struct stat st {};
    ::stat(dir.File("var.nmz").c_str(), &st);
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    Program q;
    q.Tick();
    // The two saves below use these answers in order: first a name that does not exist yet, then
    // the file saved by p. Cleaning up must remove the first and must not remove the second.
    q.port.saveAsAnswers = {dir.File("yeni.nmz"), dir.File("var.nmz")};
    {
        FaultScope scope(WriteFailsAfter(3));
        EXPECT_FALSE(q.tmpl.OnFileSave());  // created, failed: removed
        EXPECT_FALSE(q.tmpl.OnFileSave());  // replaced through a temporary file: left as it was
    }
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"var.nmz"});
    EXPECT_EQ(ReadFile(dir.File("var.nmz")).size(), BookLayout("").Size(1));
    EXPECT_EQ(q.doc.GetTitle(), "adsız");
}
#endif

TEST(Saving, ASaveWhileAnotherProgramReadsTheFileIsASharingViolation) {
    TempDir dir;
    Bytes old = OneRecordBook("");
    WriteFile(dir.File("k.nmz"), old);
    Program p;
    p.gate.answer = CString();
    ASSERT_TRUE(p.tmpl.OpenDocumentFile(dir.File("k.nmz")));
    const telvaro::Outcome<telvaro::os::FileHandle> opened =
        telvaro::os::OpenFile(dir.File("k.nmz"), {});
    ASSERT_TRUE(opened.Ok());
    const telvaro::os::FileHandle other = *opened;
    // Even a shared lock, as a reader holds it, must stop the save. The book was opened before the
    // lock was taken, so only the save runs into it.
    ASSERT_TRUE(telvaro::os::LockFile(other, telvaro::os::Lock::Shared).Ok());
    EXPECT_FALSE(p.tmpl.OnFileSave());
    telvaro::os::CloseQuietly(other);
    EXPECT_EQ(p.port.messages.back(),
              telvaro::res::Format(telvaro::res::kBookInUse, {dir.File("k.nmz")}));
    EXPECT_EQ(ReadFile(dir.File("k.nmz")), old);
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"k.nmz"});
}

TEST(Saving, PasswordsTravelOnlyThroughASave) {
    TempDir dir;
    WriteFile(dir.File("k.nmz"), OneRecordBook("ilk"));
    Program p;
    p.gate.answer = CString("ilk");
    ASSERT_TRUE(p.tmpl.OpenDocumentFile(dir.File("k.nmz")));
    // A new book started after reading a file is saved with that file's password.
    ASSERT_TRUE(p.tmpl.OnFileNew());
    p.port.saveAsAnswers = {dir.File("n.nmz")};
    p.Tick();
    ASSERT_TRUE(p.tmpl.OnFileSave());
    // Length byte 3 and then 'i' are the start of "ilk". New empties the book but leaves the
    // password in the program values, and the save takes it from there.
    EXPECT_EQ(ReadFile(dir.File("n.nmz"))[0], 3);
    EXPECT_EQ(ReadFile(dir.File("n.nmz"))[1], 'i');
}

// Another program wrote the book's file after it was read: Save asks before writing
// over that, and only Overwrite writes there.
TEST(ChangedOnDisk, SaveAsksAndOnlyOverwriteWritesOverTheOtherProgramsFile) {
    TempDir dir;
    const std::string path = dir.File("kitap.nmz");
    WriteFile(path, OneRecordBook("a"));
    const std::string question = path +
                                 ": “kitap.nmz” dosyası açıldıktan sonra başka bir program "
                                 "tarafından değiştirilmiş. Değişikliklerinizi bu dosyanın "
                                 "üzerine yazmak istiyor musunuz?";
    // Another book written over it (another length, so the check does not hang on the
    // clock's grain), a new file renamed over it, or only another modification time.
    Bytes theirs = OneRecordBook("bb");
    // One way for another program to change the file. The name appears in the trace of a failed
    // check, and apply runs in the middle of each round, once the book has been opened and saved.
    struct Change {
        const char* name;
        std::function<void()> apply;
    };
    const Change changes[] = {
        {"rewritten", [&] { WriteFile(path, theirs); }},
        {"replaced by a new file",
         [&] {
             WriteFile(dir.File("yeni"), theirs);
             std::filesystem::rename(dir.File("yeni"), path);
         }},
#ifndef _WIN32  // a time to the nanosecond, which only POSIX can set
        {"touched",
         [&] {
             // UTIME_OMIT leaves the access time alone; only the modification time is set. Content
             // and length stay the same, so the time is all that Save can notice here.
             struct timespec t[2] = {{0, UTIME_OMIT}, {1'700'000'000, 123}};
             ::utimensat(AT_FDCWD, path.c_str(), t, 0);
         }},
#endif
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        // Each round starts from the original file and a fresh Program, so the changes do not add
        // up and the question counts below start at zero.
        WriteFile(path, OneRecordBook("a"));
        Program p;
        p.gate.answer = CString("a");
        ASSERT_TRUE(p.tmpl.OpenDocumentFile(path));
        p.Tick();
        // Nothing changed yet: no question.
        ASSERT_TRUE(p.tmpl.OnFileSave());
        EXPECT_TRUE(p.port.changedQuestions.empty());
        p.Tick();
        change.apply();
        // Taken after the change, so the checks compare with what the other program left and not
        // with the book saved just before.
        const Bytes found = ReadFile(path);

        p.port.changedAnswers = {UserPort::ChangedFileAnswer::Cancel};
        EXPECT_FALSE(p.tmpl.OnFileSave());
        // One question so far. The list grows by one with each of the three answers, which gives
        // the 3 checked after Overwrite.
        EXPECT_EQ(p.port.changedQuestions, std::vector<std::string>{question});
        EXPECT_EQ(ReadFile(path), found);
        EXPECT_TRUE(p.doc.IsModified());

        // Save As offers the book's own path; cancelled there, nothing is written.
        p.port.changedAnswers = {UserPort::ChangedFileAnswer::SaveAs};
        EXPECT_FALSE(p.tmpl.OnFileSave());
        EXPECT_EQ(p.port.saveAsProposals, std::vector<std::string>{path});
        EXPECT_EQ(ReadFile(path), found);

        p.port.changedAnswers = {UserPort::ChangedFileAnswer::Overwrite};
        EXPECT_TRUE(p.tmpl.OnFileSave());
        // The other program's book has a password of two letters and is one byte longer, so the
        // size alone already tells the two apart.
        EXPECT_EQ(ReadFile(path).size(), BookLayout("a").Size(1));
        EXPECT_EQ(ReadFile(path)[1], 'a');  // our book, with its own password
        EXPECT_EQ(p.port.changedQuestions.size(), 3u);
        EXPECT_FALSE(p.doc.IsModified());
        // What we wrote is ours again: the next save asks nothing.
        EXPECT_TRUE(p.tmpl.OnFileSave());
        EXPECT_EQ(p.port.changedQuestions.size(), 3u);
    }
}

// A file that is gone is not a change to ask about: Save goes to Save As, proposing the
// book's path, as for any book without a file.
TEST(ChangedOnDisk, AFileThatVanishedGoesToSaveAsAndIsWrittenAgain) {
    TempDir dir;
    const std::string path = dir.File("kitap.nmz");
    WriteFile(path, OneRecordBook("a"));
    Program p;
    p.gate.answer = CString("a");
    ASSERT_TRUE(p.tmpl.OpenDocumentFile(path));
    ASSERT_TRUE(std::filesystem::remove(path));
    // The dialog is answered with the old path itself, so the book is written back to where it
    // was. The save goes ahead although the book was never modified.
    p.port.saveAsAnswers = {path};
    EXPECT_TRUE(p.tmpl.OnFileSave());
    EXPECT_TRUE(p.port.changedQuestions.empty());
    EXPECT_EQ(p.port.saveAsProposals, std::vector<std::string>{path});
    EXPECT_EQ(ReadFile(path).size(), BookLayout("a").Size(1));
}

TEST(NewBook, ThePromptComesFirstAndCancelKeepsTheBook) {
    Program p;
    p.Tick();
    p.port.answers = {A::Cancel};
    EXPECT_FALSE(p.tmpl.OnFileNew());
    EXPECT_EQ(p.doc.RecordCount(), 1);
    // Cancel left the book modified, so the second New asks again and needs its own answer. No
    // then drops the record.
    p.port.answers = {A::No};
    EXPECT_TRUE(p.tmpl.OnFileNew());
    EXPECT_EQ(p.doc.RecordCount(), 0);
    EXPECT_FALSE(p.doc.IsModified());
    EXPECT_EQ(p.doc.GetTitle(), "adsız");
}

}  // namespace
