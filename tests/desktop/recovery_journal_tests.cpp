// SPDX-License-Identifier: GPL-3.0-or-later
// The recovery journal's folder and files: what a journal holds and gives back, how two
// books are told apart, who may read it, and what a damaged or foreign file does.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstring>
#include <memory>
#include <set>

#include "desktop/recovery_journal.h"
#include "desktop_test_support.h"
#include "frame/file.h"
#include "tests/test_support.h"

using namespace telvaro;

namespace {

using telvaro::desktop::JournalInfo;
using telvaro::desktop::RecoveryJournal;

struct Book {
    ProgramValues values;
    CTelvaroDoc doc{values};
};

class RecoveryJournalTest : public ::testing::Test {
protected:
    void SetUp() override {
        state = desktop_test::Dirs().root + "/state";
        QDir(state).removeRecursively();
        journal = std::make_unique<RecoveryJournal>(state + "/Ruvank/Telvaro/journal");
    }
    // A book with a password, initial values and two days, as a run would leave it.
    std::unique_ptr<Book> Marked(const std::string& path) {
        auto b = std::make_unique<Book>();
        b->doc.OnNewDocument();
        if (!path.empty()) b->doc.SetPathName(path, false);
        b->values.m_strGecerliSifre =
            "\xFE"
            "ifre";  // "şifre" in the book's code page
        b->values.m_aIlkDegerler = {10, 20, 30, 40, 50, 60};
        b->doc.KaydiSec(8, 7, 2004);
        b->doc.IsaretleriYaz({true, false, false, false, false, true});
        b->doc.KaydiSec(1, 1, 2024);
        b->doc.IsaretleriYaz({false, true, true, true, true, false});
        b->doc.SetModifiedFlag(true);
        return b;
    }
    QString state;
    std::unique_ptr<RecoveryJournal> journal;
};

TEST_F(RecoveryJournalTest, WhatIsWrittenComesBackWholeAndTheBookIsNotTouched) {
    auto b = Marked("/kitaplar/kayit.nmz");
    b->doc.SetPassword("eski");  // as last read from its file
    const auto file = journal->Write(b->doc);
    ASSERT_TRUE(file);
    EXPECT_EQ(*file, journal->FileFor("/kitaplar/kayit.nmz"));
    // Keeping a journal is no save: the password as last written stays.
    EXPECT_EQ(b->doc.Password(), "eski");
    EXPECT_TRUE(b->doc.IsModified());

    const auto info = journal->Peek(*file);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->bookPath, "/kitaplar/kayit.nmz");
    EXPECT_EQ(info->title, "kayit");
    EXPECT_LE(std::abs(info->written.secsTo(QDateTime::currentDateTime())), 60);

    Book back;
    back.doc.KaydiSec(3, 3, 2003);  // whatever it held before goes
    ASSERT_TRUE(journal->Restore(*info, back.doc, nullptr));
    EXPECT_EQ(back.values.m_strGecerliSifre,
              "\xFE"
              "ifre");
    EXPECT_EQ(back.values.m_aIlkDegerler, (SixCounts{10, 20, 30, 40, 50, 60}));
    ASSERT_EQ(back.doc.RecordCount(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(std::memcmp(&back.doc.Records()[i], &b->doc.Records()[i], sizeof(GunlukKayit)), 0)
            << i;
    }
}

TEST_F(RecoveryJournalTest, EachBookHasItsOwnJournalAndANewBookIsAdsiz) {
    const QString a = journal->FileFor("/bir/kayit.nmz");
    const QString b = journal->FileFor("/iki/kayit.nmz");
    EXPECT_NE(a, b);
    EXPECT_EQ(QFileInfo(journal->FileFor("")).fileName(), QString::fromUtf8("adsız.journal"));
    // A path longer than a file name may be still names a journal that can be made.
    const std::string deep = "/" + std::string(3000, 'k') + ".nmz";
    EXPECT_LT(QFileInfo(journal->FileFor(deep)).fileName().size(), 100);

    auto first = Marked("/bir/kayit.nmz");
    auto second = Marked("/iki/kayit.nmz");
    second->doc.IsaretleriYaz({true, true, true, true, true, true});
    auto fresh = Marked("");
    ASSERT_TRUE(journal->Write(first->doc));
    ASSERT_TRUE(journal->Write(second->doc));
    ASSERT_TRUE(journal->Write(fresh->doc));
    const std::vector<JournalInfo> all = journal->List();
    ASSERT_EQ(all.size(), 3u);
    std::set<std::string> paths;
    for (const JournalInfo& j : all) paths.insert(j.bookPath);
    EXPECT_EQ(paths, (std::set<std::string>{"", "/bir/kayit.nmz", "/iki/kayit.nmz"}));
    Book back;
    ASSERT_TRUE(journal->Restore(*journal->Peek(a), back.doc, nullptr));
    EXPECT_EQ(back.doc.Records()[1].m_nSabah, 0);  // the first book's, not the second's

    journal->Remove(a);
    EXPECT_FALSE(QFile::exists(a));
    EXPECT_EQ(journal->List().size(), 2u);
}

TEST_F(RecoveryJournalTest, OnlyTheOwnerMayReachIt) {
    // Even under a umask that gives everything away, and with the folders already there
    // and open to all.
    const mode_t old = ::umask(0);
    QDir().mkpath(journal->Folder());
    for (const QString& d : {state + "/Ruvank", state + "/Ruvank/Telvaro", journal->Folder()}) {
        ::chmod(QFile::encodeName(d).constData(), 0777);
    }
    auto b = Marked("/kayit.nmz");
    const auto file = journal->Write(b->doc);
    auto lock = journal->Lock(*file);
    ::umask(old);
    ASSERT_TRUE(file);
    ASSERT_TRUE(lock);
    auto mode = [](const QString& p) {
        struct stat st {};
        ::stat(QFile::encodeName(p).constData(), &st);
        return st.st_mode & 07777;
    };
    EXPECT_EQ(mode(state + "/Ruvank"), 0700u);
    EXPECT_EQ(mode(state + "/Ruvank/Telvaro"), 0700u);
    EXPECT_EQ(mode(journal->Folder()), 0700u);
    EXPECT_EQ(mode(*file), 0600u);
    EXPECT_EQ(mode(*file + ".lock"), 0600u);
}

TEST_F(RecoveryJournalTest, AFolderThatIsALinkIsRefused) {
    QDir().mkpath(state + "/Ruvank/Telvaro");
    QDir().mkpath(state + "/elsewhere");
    ASSERT_TRUE(QFile::link(state + "/elsewhere", journal->Folder()));
    auto b = Marked("/kayit.nmz");
    QString error;
    EXPECT_FALSE(journal->Write(b->doc, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(QDir(state + "/elsewhere").isEmpty());
}

TEST_F(RecoveryJournalTest, ADamagedJournalLeavesTheBookAsItWasAndForeignFilesAreNotListed) {
    auto b = Marked("/kayit.nmz");
    const QString file = *journal->Write(b->doc);
    const auto info = journal->Peek(file);
    ASSERT_TRUE(info);
    // Cut inside the last record.
    QFile f(file);
    ASSERT_TRUE(f.resize(f.size() - 10));

    Book current;
    current.values.m_strGecerliSifre = "benim";
    current.values.m_aIlkDegerler = {1, 1, 1, 1, 1, 1};
    current.doc.KaydiSec(5, 5, 2005);
    current.doc.IsaretleriYaz({true, true, true, true, true, true});
    QString error;
    EXPECT_FALSE(journal->Restore(*info, current.doc, nullptr, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(current.values.m_strGecerliSifre, "benim");
    EXPECT_EQ(current.values.m_aIlkDegerler, (SixCounts{1, 1, 1, 1, 1, 1}));
    ASSERT_EQ(current.doc.RecordCount(), 1);
    EXPECT_EQ(current.doc.Records()[0].m_nGun, 5);

    // A plain book, or anything else, in the folder is no journal.
    WriteFile(QFile::encodeName(journal->Folder() + "/baska.journal").toStdString(),
              BookBytes(ShortString("x"), {0, 0, 0, 0, 0, 0}, {}));
    EXPECT_FALSE(journal->Peek(journal->Folder() + "/baska.journal"));
    for (const JournalInfo& j : journal->List())
        EXPECT_NE(QFileInfo(j.file).fileName(), "baska.journal");
}

TEST_F(RecoveryJournalTest, AJournalARunningCopyHoldsIsNotOffered) {
    auto b = Marked("/kayit.nmz");
    const QString file = *journal->Write(b->doc);
    {
        auto held = journal->Lock(file);
        ASSERT_TRUE(held);
        EXPECT_TRUE(journal->IsHeldElsewhere(file));
        EXPECT_TRUE(journal->List().empty());
        EXPECT_FALSE(journal->Lock(file));
    }
    // The copy ended: its journal is offered.
    EXPECT_FALSE(journal->IsHeldElsewhere(file));
    EXPECT_EQ(journal->List().size(), 1u);
}

}  // namespace
