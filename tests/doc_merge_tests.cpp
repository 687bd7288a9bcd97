// SPDX-License-Identifier: GPL-3.0-or-later
// A book meets what its file became since it was read: the check under the save's lock,
// "Birleştir" in the changed-on-disk question, conflicts asked, and the merge base kept
// in the state folder.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "book/book_image.h"
#include "book/telvaro_doc.h"
#include "frame/book_bytes.h"
#include "frame/doc_template.h"
#include "test_support.h"

using namespace telvaro;

namespace {

struct Program {
    ProgramValues app;
    ScriptedGate gate;
    ScriptedPort port;
    CountingHost host;
    CTelvaroDoc doc{app, &gate, [] { return YearMonth{2026, 12}; }};
    Program() {
        doc.Attach(&port, &host);
        doc.OnNewDocument();
        gate.answer = CString("pw");
    }
    void Open(const std::string& path) {
        ASSERT_TRUE(doc.OnOpenDocument(path));
        doc.SetPathName(path, false);
    }
    void Tick(std::int32_t day, Vakit v) {
        doc.KaydiSec(day, 12, 2026);
        std::array<bool, kSlotCount> marks{};
        for (int s = 0; s < kSlotCount; ++s)
            marks[s] = doc.SelectedRecord()->IsMarked(static_cast<Vakit>(s));
        marks[v] = true;
        doc.IsaretleriYaz(marks);
        doc.SetModifiedFlag(true);
    }
    // As the Save command: the changed-on-disk question answered `answer`.
    bool Save(UserPort::ChangedFileAnswer answer) {
        port.changedAnswers = {answer};
        return doc.DoFileSave();
    }
};

Bytes EmptyBook(const std::string& password = "pw") {
    return BookBytes(ShortString(password), {0, 0, 0, 0, 0, 0}, {});
}

BookImage Read(const std::string& path) {
    const telvaro::Outcome<BookImage, ImageError> image = ReadBookImage(ReadFile(path));
    EXPECT_TRUE(image);
    return image.ValueOr(BookImage{});
}

std::string Marks(const BookImage& b) {
    std::string s;
    for (const GunlukKayit& k : b.records) {
        s += std::to_string(k.m_nGun) + ":";
        for (int v = 0; v < kSlotCount; ++v) s += std::to_string(k.Mark(static_cast<Vakit>(v)));
        s += " ";
    }
    return s;
}

TEST(SaveUnderLock, AFileChangedSinceReadingIsNotWritten) {
    TempDir dir;
    PrivateData data;
    const std::string path = dir.File("b.nmz");
    WriteFile(path, EmptyBook());
    Program a, b;
    a.Open(path);
    b.Open(path);
    b.Tick(1, Ogle);
    ASSERT_TRUE(b.doc.OnSaveDocument(path));
    const Bytes theirs = ReadFile(path);
    a.Tick(1, Sabah);
    EXPECT_EQ(a.doc.SaveIfUnchanged(path, a.doc.GetDiskStamp()),
              CDocument::SaveOutcome::ChangedOnDisk);
    EXPECT_EQ(ReadFile(path), theirs);
    EXPECT_TRUE(a.port.messages.empty());
    EXPECT_TRUE(a.doc.IsModified());

    // Saving back takes the other's tick in first.
    const DiskMerge m = a.doc.SaveMerging(path);
    EXPECT_EQ(m.status, DiskMergeStatus::Done);
    EXPECT_TRUE(m.merged);
    EXPECT_EQ(Marks(Read(path)), "1:110000 ");
    EXPECT_FALSE(a.doc.IsModified());
    // And the book's own file is now what it wrote: the next save asks nothing.
    a.Tick(2, Vitir);
    EXPECT_EQ(a.doc.SaveIfUnchanged(path, a.doc.GetDiskStamp()), CDocument::SaveOutcome::Saved);
}

TEST(ChangedOnDisk, MergeIsTheDefaultAndTellsWhatCame) {
    TempDir dir;
    PrivateData data;
    const std::string path = dir.File("b.nmz");
    WriteFile(path, EmptyBook());
    Program a, b;
    a.Open(path);
    b.Open(path);
    b.Tick(1, Ogle);
    b.Tick(3, Yatsi);
    ASSERT_TRUE(b.doc.OnSaveDocument(path));
    a.Tick(1, Sabah);
    a.Tick(2, Vitir);
    ASSERT_TRUE(a.Save(UserPort::ChangedFileAnswer::Merge));
    EXPECT_EQ(a.port.changedQuestions.size(), 1u);
    EXPECT_EQ(Marks(Read(path)), "1:110000 2:000001 3:000010 ");
    ASSERT_EQ(a.port.merged.size(), 1u);
    EXPECT_EQ(a.port.merged[0], "Diğer kopyadan 1 gün ve 2 işaret alındı.");
    // The book in memory is the file's.
    EXPECT_EQ(Marks(ImageOfDoc(a.doc)), Marks(Read(path)));
    EXPECT_FALSE(a.doc.IsModified());
    // The replaced version is among the backups.
    EXPECT_TRUE(a.doc.LastBackup().ok());
}

TEST(ChangedOnDisk, AConflictIsAskedAndCancelWritesNothing) {
    TempDir dir;
    PrivateData data;
    const std::string path = dir.File("b.nmz");
    WriteFile(path, EmptyBook());
    Program a, b;
    a.Open(path);
    b.Open(path);
    b.doc.SetDebt(SixCounts{1, 2, 3, 4, 5, 6});
    b.Tick(4, Sabah);
    ASSERT_TRUE(b.doc.OnSaveDocument(path));
    const Bytes theirs = ReadFile(path);
    a.doc.SetDebt(SixCounts{1, 2, 9, 4, 5, 6});
    a.Tick(5, Aksam);

    a.port.conflictAnswers = {UserPort::ConflictAnswer::Cancel};
    EXPECT_FALSE(a.Save(UserPort::ChangedFileAnswer::Merge));
    ASSERT_EQ(a.port.conflictQuestions.size(), 1u);
    EXPECT_NE(a.port.conflictQuestions[0].find("Kaza borcu: İkindi"), std::string::npos)
        << a.port.conflictQuestions[0];
    EXPECT_EQ(ReadFile(path), theirs);
    EXPECT_TRUE(a.doc.IsModified());

    a.port.conflictAnswers = {UserPort::ConflictAnswer::KeepOurs};
    ASSERT_TRUE(a.Save(UserPort::ChangedFileAnswer::Merge));
    const BookImage saved = Read(path);
    EXPECT_EQ(Marks(saved), "5:000100 4:100000 ");
    ProgramValues values;
    CTelvaroDoc check(values);
    PutImageInDoc(saved, check);
    EXPECT_EQ(check.Debt(), (SixCounts{1, 2, 9, 4, 5, 6}));
}

TEST(ChangedOnDisk, AnotherBookWithAnotherPasswordIsNotTakenIn) {
    TempDir dir;
    PrivateData data;
    const std::string path = dir.File("b.nmz");
    WriteFile(path, EmptyBook());
    Program a;
    a.Open(path);
    a.Tick(1, Sabah);
    const Bytes other =
        BookBytes(ShortString("baska"), {0, 0, 0, 0, 0, 0}, {{9, 9, 2020, 1, 1, 1, 1, 1, 1}});
    WriteFile(path, other);
    EXPECT_FALSE(a.Save(UserPort::ChangedFileAnswer::Merge));
    EXPECT_EQ(ReadFile(path), other);
    ASSERT_EQ(a.port.messages.size(), 1u);
    EXPECT_NE(a.port.messages[0].find("şifresi"), std::string::npos);

    // Not a book at all: the same.
    WriteFile(path, Bytes{'n', 'o'});
    EXPECT_FALSE(a.Save(UserPort::ChangedFileAnswer::Merge));
    EXPECT_EQ(ReadFile(path), (Bytes{'n', 'o'}));
    EXPECT_TRUE(a.doc.IsModified());
}

TEST(MergeBase, KeptAtEverySaveAndAtAnOpeningThatFindsNone) {
    TempDir dir;
    TempDir state;
    PrivateData data;
    // A state folder of this test's own, given back at the end.
#ifdef _WIN32
    static constexpr const char* kStateVariable = "LOCALAPPDATA";
    const auto put = [](const char* value) { _putenv_s(kStateVariable, value ? value : ""); };
#else
    static constexpr const char* kStateVariable = "XDG_STATE_HOME";
    const auto put = [](const char* value) {
        value ? ::setenv(kStateVariable, value, 1) : ::unsetenv(kStateVariable);
    };
#endif
    const char* had = std::getenv(kStateVariable);
    const std::string old = had ? had : "";
    struct Restore {
        std::string value;
        bool had;
        void (*put)(const char*);
        ~Restore() { put(had ? value.c_str() : nullptr); }
    } restore{old, had != nullptr, put};
    put(state.path().c_str());
    const std::string path = dir.File("b.nmz");
    WriteFile(path, EmptyBook());
    Program a;
    a.doc.SetKeepMergeBase(true);
    a.Open(path);
    ASSERT_TRUE(ReadMergeBase(path));
    EXPECT_EQ(*ReadMergeBase(path), ReadFile(path));
    a.Tick(1, Sabah);
    ASSERT_TRUE(a.doc.OnSaveDocument(path));
    const Bytes saved = ReadFile(path);
    EXPECT_EQ(*ReadMergeBase(path), saved);
#ifndef _WIN32  // there the folder's access list closes it to others
    EXPECT_EQ(
        std::filesystem::status(MergeBasePath(path)).permissions() & std::filesystem::perms::all,
        std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
#endif

    // Another program changes the book; opening it again keeps the base this program
    // last wrote, which a restart's unsaved marks were made on.
    Program other;
    other.Open(path);
    other.Tick(2, Ogle);
    ASSERT_TRUE(other.doc.OnSaveDocument(path));
    Program again;
    again.doc.SetKeepMergeBase(true);
    again.Open(path);
    EXPECT_EQ(*ReadMergeBase(path), saved);
}

}  // namespace

// The base is what the file held when read or written, whatever the book in memory
// does afterwards: marks on a day read, days added, records put in from a merge, and
// another file read in its place.
TEST(MergeBase, StaysTheFileAsReadWhateverTheBookDoes) {
    TempDir dir;
    PrivateData data;
    const std::string path = dir.File("b.nmz");
    WriteFile(path, BookBytes(ShortString("pw"), {0, 0, 0, 0, 0, 0},
                              {{1, 12, 2026, 1, 0, 0, 0, 0, 0}, {2, 12, 2026, 0, 0, 0, 0, 0, 1}}));
    Program a;
    a.Open(path);
    ASSERT_TRUE(a.doc.MergeBase());
    EXPECT_EQ(Marks(*a.doc.MergeBase()), "1:100000 2:000001 ");

    // A day added, and then a mark on a day read: neither is the file's.
    a.Tick(3, Ogle);
    a.Tick(1, Yatsi);
    EXPECT_EQ(Marks(ImageOfDoc(a.doc)), "1:100010 2:000001 3:010000 ");
    EXPECT_EQ(Marks(*a.doc.MergeBase()), "1:100000 2:000001 ");

    // Looked at only after the change: the same.
    a.Open(path);
    a.Tick(2, Sabah);
    a.Tick(4, Vitir);
    EXPECT_EQ(Marks(*a.doc.MergeBase()), "1:100000 2:000001 ");

    // Records put in place of the book's.
    a.Open(path);
    BookImage fewer = ImageOfDoc(a.doc);
    fewer.records.resize(1);
    fewer.records[0].Mark(Ikindi) = 1;
    PutImageInDoc(fewer, a.doc);
    EXPECT_EQ(Marks(*a.doc.MergeBase()), "1:100000 2:000001 ");

    // Another file read into the book: its base is that file, even once it is changed.
    const std::string other = dir.File("c.nmz");
    WriteFile(other,
              BookBytes(ShortString("pw"), {0, 0, 0, 0, 0, 0}, {{5, 12, 2026, 0, 1, 0, 0, 0, 0}}));
    a.Open(path);
    a.Open(other);
    a.Tick(5, Sabah);
    EXPECT_EQ(Marks(*a.doc.MergeBase()), "5:010000 ");

    // A new book: the table starts over, and the base of the last file stays.
    a.Open(path);
    ASSERT_TRUE(a.doc.OnNewDocument());
    a.Tick(7, Sabah);
    EXPECT_EQ(Marks(*a.doc.MergeBase()), "1:100000 2:000001 ");

    // A save: its bytes are the base from then on.
    a.Open(path);
    a.Tick(2, Ogle);
    ASSERT_TRUE(a.doc.OnSaveDocument(path));
    a.Tick(2, Sabah);
    EXPECT_EQ(Marks(*a.doc.MergeBase()), "1:100000 2:010001 ");
}
