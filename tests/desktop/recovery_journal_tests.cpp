// SPDX-License-Identifier: GPL-3.0-or-later
// The recovery journal's folder and files: what a journal holds and gives back, how two
// books are told apart, who may read it, and what a damaged or foreign file does.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <atomic>
#include <cstring>
#include <memory>
#include <set>
#include <system_error>
#include <thread>
#include <vector>

#include "book/book_image.h"
#include "desktop/journal_log.h"
#include "desktop/recovery_journal.h"
#include "desktop_test_support.h"
#include "frame/file.h"
#include "test_support.h"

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

// ---- the log of changed days, and a restore measured against the file ----------------

using telvaro::desktop::JournalKeeper;
using telvaro::desktop::RestoreKind;

// A book read from its file, as the window has it, with a keeper writing its journal.
struct OpenBook {
    ProgramValues values;
    ScriptedGate gate;
    CTelvaroDoc doc{values, &gate};
    explicit OpenBook(const std::string& path, const char* password = "gizli") {
        gate.answer = CString(password);
        EXPECT_TRUE(doc.OnOpenDocument(path));
        doc.SetPathName(path, false);
    }
    void Tick(std::int32_t index, int slot, bool on = true) {
        const GunlukKayit& k = doc.Records()[index];
        doc.KaydiSec(k.m_nGun, k.m_nAy, k.m_nYil);
        std::array<bool, kSlotCount> marks{};
        for (int v = 0; v < kSlotCount; ++v) marks[v] = k.IsMarked(static_cast<Vakit>(v));
        marks[slot] = on;
        doc.IsaretleriYaz(marks);
        doc.SetModifiedFlag(true);
    }
};

std::vector<std::vector<std::int32_t>> Days(int n) {
    std::vector<std::vector<std::int32_t>> out;
    for (int i = 0; i < n; ++i)
        out.push_back({i % 28 + 1, i / 28 % 12 + 1, 1990 + i / 336, 0, 0, 0, 0, 0, 0});
    return out;
}

qint64 SizeOf(const QString& file) { return QFileInfo(file).size(); }

// A tick writes an entry of its own days; the snapshot stays as it was, and everything
// comes back from snapshot and log together.
TEST_F(RecoveryJournalTest, TicksAreAppendedAsTheirOwnDaysAndComeBack) {
    TempDir dir;
    const std::string path = dir.File("defter.nmz");
    WriteFile(path, BookBytes(ShortString("gizli"), {1, 2, 3, 4, 5, 6}, Days(3000)));
    OpenBook b(path);
    JournalKeeper keeper(*journal, b.doc);
    b.Tick(10, Sabah);
    ASSERT_TRUE(keeper.WriteNow());
    const QString file = keeper.Current();
    const QString log = RecoveryJournal::LogFor(file);
    const qint64 snapshot = SizeOf(file);
    EXPECT_GT(snapshot, 2 * 3000 * 36) << "the snapshot carries the book and its base";
    qint64 logSize = SizeOf(log);
    for (int i = 0; i < 5; ++i) {
        b.Tick(100 + i, Ogle);
        b.Tick(2000 + i, Vitir);
        ASSERT_TRUE(keeper.WriteNow());
        const qint64 grown = SizeOf(log) - logSize;
        logSize = SizeOf(log);
        // Two days: 8 bytes of entry head, 16 of payload head, 2 * (4 + 36).
        EXPECT_EQ(grown, 8 + 16 + 2 * 40);
        EXPECT_EQ(SizeOf(file), snapshot);
    }
    b.doc.KaydiSec(1, 1, 2030);  // a new day
    b.doc.SetModifiedFlag(true);
    ASSERT_TRUE(keeper.WriteNow());
    EXPECT_EQ(SizeOf(file), snapshot);

    Book back;
    ASSERT_TRUE(journal->Restore(*journal->Peek(file), back.doc, nullptr));
    ASSERT_EQ(back.doc.RecordCount(), 3001);
    EXPECT_EQ(back.doc.Records()[10].m_nSabah, 1);
    EXPECT_EQ(back.doc.Records()[104].m_nOgle, 1);
    EXPECT_EQ(back.doc.Records()[2004].m_nVitir, 1);
    EXPECT_EQ(back.doc.Records()[3000].m_nYil, 2030);
    EXPECT_EQ(back.values.m_aIlkDegerler, (SixCounts{1, 2, 3, 4, 5, 6}));

    // A change beside the days (the initial values) folds the log into a new snapshot.
    b.values.m_aIlkDegerler[Aksam] = 99;
    b.doc.SetModifiedFlag(true);
    ASSERT_TRUE(keeper.WriteNow());
    EXPECT_GT(SizeOf(file), snapshot);
    EXPECT_EQ(SizeOf(log), 12) << "a new log holds only its header";
    Book again;
    ASSERT_TRUE(journal->Restore(*journal->Peek(file), again.doc, nullptr));
    EXPECT_EQ(again.values.m_aIlkDegerler[Aksam], 99);
    EXPECT_EQ(again.doc.Records()[2004].m_nVitir, 1);

    // The save's end removes snapshot and log.
    keeper.Discarded();
    EXPECT_FALSE(QFileInfo::exists(file));
    EXPECT_FALSE(QFileInfo::exists(log));
}

// Ticks closer together than the keeper's delay, on and on: the journal is written while
// they go on, every delay or so, and not only once the ticking stops.
TEST_F(RecoveryJournalTest, SteadyTickingDoesNotPutTheJournalOff) {
    TempDir dir;
    const std::string path = dir.File("defter.nmz");
    WriteFile(path, BookBytes(ShortString("gizli"), {1, 2, 3, 4, 5, 6}, Days(40)));
    OpenBook b(path);
    JournalKeeper keeper(*journal, b.doc);
    // Twelve delays' worth of ticks, five to a delay.
    const int ticks = 60;
    int writesSeen = 0;
    qint64 lastSize = -1;
    for (int i = 0; i < ticks; ++i) {
        // Every tick changes a day: on for the first round of days, off for the next.
        b.Tick(i % 40, Sabah, i / 40 % 2 == 0);
        keeper.Changed();
        QTest::qWait(JournalKeeper::kDelayMs / 5);
        if (keeper.Current().isEmpty()) continue;
        const QString file = keeper.Current();
        const qint64 size = SizeOf(file) + SizeOf(RecoveryJournal::LogFor(file));
        if (size != lastSize) ++writesSeen;
        lastSize = size;
    }
    EXPECT_GE(writesSeen, 3) << "the journal waited for the ticking to stop";
    keeper.Discarded();
}

// The journal after a process ended at chosen points: a cut entry is left out and all
// before it kept; a compaction killed before or after its rename gives all the ticks.
TEST_F(RecoveryJournalTest, EveryTickComesBackAfterAKillAtEachPointOfTheJournal) {
    enum class Kill { AfterEntry, TornEntry, BeforeSnapshotRename, AfterSnapshotRename };
    for (Kill kill : {Kill::AfterEntry, Kill::TornEntry, Kill::BeforeSnapshotRename,
                      Kill::AfterSnapshotRename}) {
        SCOPED_TRACE(static_cast<int>(kill));
        QDir(journal->Folder()).removeRecursively();
        TempDir dir;
        const std::string path = dir.File("defter.nmz");
        WriteFile(path, BookBytes(ShortString("gizli"), {0, 0, 0, 0, 0, 0}, Days(500)));
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            OpenBook b(path);
            JournalKeeper keeper(*journal, b.doc);
            for (int i = 0; i < 20; ++i) {
                b.Tick(i * 7, i % kSlotCount);
                keeper.WriteNow();
            }
            if (kill == Kill::AfterEntry || kill == Kill::TornEntry) telvaro::os::EndProcessNow();
            static CFile::FaultHooks hooks;
            if (kill == Kill::BeforeSnapshotRename) hooks.killAt = CFile::CrashPoint::BeforeRename;
            if (kill == Kill::AfterSnapshotRename)
                hooks.killAt = CFile::CrashPoint::BeforeFolderSync;
            CFile::s_pFaults = &hooks;
            b.values.m_aIlkDegerler[Sabah] = 7;  // folds into a snapshot
            b.Tick(300, Yatsi);
            keeper.WriteNow();
            telvaro::os::EndProcessNow();
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFSIGNALED(status)) << status;
        const QString file = journal->FileFor(path);
        if (kill == Kill::TornEntry) {
            // Half of a further entry, as a kill in the middle of its write leaves it.
            const auto entry = telvaro::desktop::EncodeLogEntry(500, 0, {});
            QFile log(RecoveryJournal::LogFor(file));
            ASSERT_TRUE(log.open(QIODevice::Append));
            log.write(reinterpret_cast<const char*>(entry.data()), 10);
        }
        const auto info = journal->Peek(file);
        ASSERT_TRUE(info);
        Book back;
        ASSERT_TRUE(journal->Restore(*info, back.doc, nullptr));
        ASSERT_EQ(back.doc.RecordCount(), 500);
        for (int i = 0; i < 20; ++i) {
            EXPECT_TRUE(back.doc.Records()[i * 7].IsMarked(static_cast<Vakit>(i % kSlotCount)))
                << "tick " << i;
        }
        const bool folded = kill != Kill::BeforeSnapshotRename;
        if (kill == Kill::AfterSnapshotRename) {
            // The new snapshot holds the last changes; the old log is refused for it.
            EXPECT_EQ(back.values.m_aIlkDegerler[Sabah], 7);
            EXPECT_EQ(back.doc.Records()[300].m_nYatsi, 1);
        } else if (!folded) {
            EXPECT_EQ(back.values.m_aIlkDegerler[Sabah], 0);
        }
        // The book's file is never touched by the journal.
        EXPECT_EQ(ReadFile(path), BookBytes(ShortString("gizli"), {0, 0, 0, 0, 0, 0}, Days(500)));
    }
}

// A restore compares the file with what it was when the journal's book was read.
TEST_F(RecoveryJournalTest, ARestoreMeetsTheFileAsItIsNow) {
    struct Case {
        const char* name;
        // What happens to the file after the journal was written.
        std::function<void(const std::string&)> change;
        std::optional<telvaro::ConflictChoice> answer;
        RestoreKind kind;
        bool asked;
    };
    const auto otherWriter = [](std::function<void(OpenBook&)> edit) {
        return [edit](const std::string& path) {
            OpenBook o(path);
            edit(o);
            ASSERT_TRUE(o.doc.OnSaveDocument(path));
        };
    };
    const Case cases[] = {
        {"Unchanged", [](const std::string&) {}, std::nullopt, RestoreKind::AsWritten, false},
        {"OwedSetElsewhere", otherWriter([](OpenBook& o) {
             o.doc.SetDebt(SixCounts{5, 5, 5, 5, 5, 5});
         }),
         std::nullopt, RestoreKind::Merged, false},
        {"OtherDayTickedElsewhere", otherWriter([](OpenBook& o) { o.Tick(3, Ikindi); }),
         std::nullopt, RestoreKind::Merged, false},
        {"InitialChangedBothWaysKeepFile",
         otherWriter([](OpenBook& o) { o.values.m_aIlkDegerler[Sabah] = 5; }),
         telvaro::ConflictChoice::Theirs, RestoreKind::Merged, true},
        {"InitialChangedBothWaysCancelled",
         otherWriter([](OpenBook& o) { o.values.m_aIlkDegerler[Sabah] = 5; }), std::nullopt,
         RestoreKind::Cancelled, true},
        {"AnotherBook",
         [](const std::string& path) {
             WriteFile(path, BookBytes(ShortString("baska"), {9, 9, 9, 9, 9, 9}, Days(2)));
         },
         std::nullopt, RestoreKind::OtherBook, false},
        {"NoBookAtAll",
         [](const std::string& path) {
             WriteFile(path, Bytes{'a', ',', 'b'});
         },
         std::nullopt, RestoreKind::OtherBook, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(journal->Folder()).removeRecursively();
        TempDir dir;
        const std::string path = dir.File("defter.nmz");
        WriteFile(path, BookBytes(ShortString("gizli"), {0, 0, 0, 0, 0, 0}, Days(10)));
        QString file;
        {
            OpenBook b(path);
            JournalKeeper keeper(*journal, b.doc);
            b.Tick(1, Sabah);
            if (std::string(c.name).find("Initial") != std::string::npos) {
                b.values.m_aIlkDegerler[Sabah] = 7;
            }
            ASSERT_TRUE(keeper.WriteNow());
            file = keeper.Current();
            keeper.Freeze();  // a kill: the journal stays
        }
        c.change(path);
        const Bytes fileBefore = ReadFile(path);

        ProgramValues values;
        values.m_strGecerliSifre = "onceki";
        ScriptedGate gate;
        CTelvaroDoc doc(values, &gate);
        doc.KaydiSec(5, 5, 2005);
        bool asked = false;
        QString error;
        const auto result = journal->RestoreOnto(
            *journal->Peek(file), doc, &gate,
            [&](const std::vector<telvaro::MergeConflict>& conflicts) {
                asked = true;
                EXPECT_EQ(conflicts.size(), 1u);
                return c.answer;
            },
            &error);
        EXPECT_EQ(result.kind, c.kind) << error.toStdString();
        EXPECT_EQ(asked, c.asked);
        EXPECT_EQ(ReadFile(path), fileBefore) << "a restore never writes the file";
        switch (c.kind) {
            case RestoreKind::Cancelled:
                EXPECT_EQ(doc.RecordCount(), 1);
                EXPECT_EQ(values.m_strGecerliSifre, "onceki");
                break;
            case RestoreKind::OtherBook:
                // The journal's book, with its own password: never the other file's.
                EXPECT_EQ(values.m_strGecerliSifre, "gizli");
                EXPECT_EQ(doc.Records()[1].m_nSabah, 1);
                EXPECT_FALSE(result.fileStamp);
                break;
            default:
                ASSERT_EQ(doc.RecordCount(), 10);
                EXPECT_EQ(doc.Records()[1].m_nSabah, 1) << "the journal's tick";
                EXPECT_EQ(values.m_strGecerliSifre, "gizli");
                EXPECT_EQ(result.fileStamp, telvaro::StampOf(path));
                break;
        }
        if (std::string(c.name) == "OwedSetElsewhere") {
            EXPECT_EQ(doc.Debt(), std::optional<SixCounts>(SixCounts{5, 5, 5, 5, 5, 5}));
        }
        if (std::string(c.name) == "OtherDayTickedElsewhere") {
            EXPECT_EQ(doc.Records()[3].m_nIkindi, 1);
        }
        if (std::string(c.name) == "InitialChangedBothWaysKeepFile") {
            EXPECT_EQ(values.m_aIlkDegerler[Sabah], 5);
        }
    }
}

// The writer's thread starts with the first job: a start that changes nothing has none.
TEST(JournalWriter, StartsItsThreadWithTheFirstJob) {
    const auto threads = [] {
        return QDir(QStringLiteral("/proc/self/task"))
            .entryList(QDir::Dirs | QDir::NoDotAndDotDot)
            .size();
    };
    const qsizetype before = threads();
    telvaro::desktop::JournalWriter writer;
    EXPECT_EQ(threads(), before);
    std::atomic<bool> ran = false;
    writer.Post([&] {
        ran = true;
        return QString();
    });
    writer.Drain();
    EXPECT_TRUE(ran);
    EXPECT_EQ(threads(), before + 1);
}

// Where no thread can be started (the user's limit of processes reached), the jobs run
// on the caller's thread, in order, their errors kept and told as the thread would.
TEST(JournalWriter, WithoutAThreadTheJobsRunOnTheCaller) {
    if (::geteuid() != 0) GTEST_SKIP() << "becoming a user with a limit of processes needs root";
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // "nobody", allowed no further process or thread.
        const rlimit none{0, 0};
        if (::setgid(65534) != 0 || ::setuid(65534) != 0 || ::setrlimit(RLIMIT_NPROC, &none) != 0)
            ::_exit(2);
        try {
            std::thread([] {}).join();
            ::_exit(3);  // the limit did not hold: nothing would be shown
        } catch (const std::system_error&) {
        }
        const auto caller = std::this_thread::get_id();
        std::vector<int> order;
        bool onCaller = true, told = false;
        {
            telvaro::desktop::JournalWriter writer;
            writer.OnError([&] { told = true; });
            for (int job = 1; job <= 3; ++job) {
                writer.Post([&, job] {
                    order.push_back(job);
                    onCaller = onCaller && std::this_thread::get_id() == caller;
                    return job == 2 ? QStringLiteral("disk dolu") : QString();
                });
            }
            writer.Drain();
            if (writer.TakeError() != QStringLiteral("disk dolu")) ::_exit(4);
        }
        ::_exit(order == std::vector<int>{1, 2, 3} && onCaller && told ? 0 : 5);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
