// SPDX-License-Identifier: GPL-3.0-or-later
// Backups of the versions a save replaces: which copies the policy keeps, how copies
// and books' folders are named, and what a save leaves in the backup folder, also when
// the backup cannot be taken.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <tuple>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>
#endif

#include "book/backup_reading.h"
#include "book/telvaro_doc.h"
#include "frame/backups.h"
#include "frame/recovery.h"
#include "frame/save_support.h"
#include "test_support.h"

using namespace telvaro;

using telvaro::BackupTime;
using telvaro::kMicrosPerDay;

namespace {

constexpr BackupTime kHour = kMicrosPerDay / 24;

// Midnight UTC of a civil date, from the date's own arithmetic (not the code's).
BackupTime Day(int y, int m, int d) {
    // Days from 1970-01-01 by counting whole years and months.
    auto leap = [](int yr) { return (yr % 4 == 0 && yr % 100 != 0) || yr % 400 == 0; };
    static const int kLen[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    std::int64_t days = 0;
    for (int yr = 1970; yr < y; ++yr) days += leap(yr) ? 366 : 365;
    for (int mo = 1; mo < m; ++mo) days += kLen[mo - 1] + (mo == 2 && leap(y) ? 1 : 0);
    days += d - 1;
    return days * kMicrosPerDay;
}

// ---- the policy --------------------------------------------------------------------

struct PolicyCase {
    const char* name;
    BackupTime now;
    std::vector<BackupTime> times;
    std::vector<bool> kept;
    // Five saves of the last minute are added, which are always kept, so that the case
    // shows what its own band keeps.
    bool withRecentSaves = true;
};

// 2026-12-16 (a Wednesday), noon.
const BackupTime kNow = Day(2026, 12, 16) + 12 * kHour;

TEST(BackupPolicy, KeepsWhatEachAgeBandAllows) {
    const PolicyCase cases[] = {
        {"the last five saves, however close together",
         kNow,
         {kNow - 1, kNow - 2, kNow - 3, kNow - 4, kNow - 5, kNow - 6},
         {true, true, true, true, true, false},
         false},
        {"the last day beyond those: the newest of each hour",
         kNow,
         {kNow - 1, kNow - 2, kNow - 3, kNow - 4, kNow - 5, kNow - kHour, kNow - 3 * kHour / 2,
          kNow - 2 * kHour, kNow - 23 * kHour},
         {true, true, true, true, true, false, true, false, true},
         false},
        {"the last week: the newest of each day",
         kNow,
         {kNow - 1, kNow - 2, kNow - 3, kNow - 4, kNow - 3 * kMicrosPerDay,
          kNow - 3 * kMicrosPerDay - kHour, kNow - 6 * kMicrosPerDay - 11 * kHour,
          kNow - 6 * kMicrosPerDay - 13 * kHour},
         {true, true, true, true, true, false, true, true},
         false},
        {"two copies of one calendar week, six weeks back: the newer stays",
         kNow,
         {kNow - 40 * kMicrosPerDay, kNow - 41 * kMicrosPerDay},  // Friday, Thursday
         {true, false}},
        {"two copies of one calendar week, three weeks back: the newer stays",
         kNow,
         {Day(2026, 11, 23) + kHour, Day(2026, 11, 25) + kHour},  // Monday, Wednesday
         {false, true}},
        {"Sunday and the Monday after are different weeks",
         kNow,
         {Day(2026, 11, 22) + 23 * kHour, Day(2026, 11, 23) + kHour},
         {true, true}},
        {"two copies of one month, five months back: the newer stays",
         kNow,
         {Day(2026, 7, 3), Day(2026, 7, 28), Day(2026, 8, 1)},
         {false, true, true}},
        {"two copies of one year, three years back: the newer stays; other years stay too",
         kNow,
         {Day(2023, 2, 1), Day(2023, 11, 30), Day(2022, 5, 5)},
         {false, true, true}},
        {"of the copies from a clock put back (in the future), the newest stays",
         kNow,
         {kNow + 30 * kMicrosPerDay, kNow + 5 * kMicrosPerDay, kNow + 4 * kMicrosPerDay,
          kNow + 3 * kMicrosPerDay, kNow + 2 * kMicrosPerDay, kNow + kMicrosPerDay,
          kNow - 20 * kMicrosPerDay},
         {true, true, true, true, true, false, true},
         false},
        {"years beyond the last ten that have a copy go",
         kNow,
         {Day(2000, 6, 1), Day(2001, 6, 1), Day(2010, 6, 1), Day(2011, 6, 1), Day(2012, 6, 1),
          Day(2013, 6, 1), Day(2014, 6, 1), Day(2015, 6, 1), Day(2016, 6, 1), Day(2017, 6, 1),
          Day(2018, 6, 1), Day(2019, 6, 1)},
         {false, false, true, true, true, true, true, true, true, true, true, true}},
        {"the band edges: just under 7 days, just over",
         kNow,
         {kNow - 7 * kMicrosPerDay + 1, kNow - 7 * kMicrosPerDay - 1},
         {true, true}},
        // A copy exactly at a band's edge belongs to the older band: beside one a moment
        // newer, in the same hour, day, week or month, both stay. Moved by a moment either
        // way, the edge puts the two in one band, which keeps only the newer.
        {"exactly one day old: the days' band, not the hours'",
         kNow,
         {kNow - kMicrosPerDay + 1, kNow - kMicrosPerDay},
         {true, true}},
        {"exactly seven days old: the weeks' band, not the days'",
         kNow,
         {kNow - 7 * kMicrosPerDay + 1, kNow - 7 * kMicrosPerDay},
         {true, true}},
        {"exactly thirteen weeks old: the months' band, not the weeks'",
         kNow,
         {kNow - 91 * kMicrosPerDay + 1, kNow - 91 * kMicrosPerDay},
         {true, true}},
        {"exactly a year old: the years' band, not the months'",
         kNow,
         {kNow - 365 * kMicrosPerDay + 1, kNow - 365 * kMicrosPerDay},
         {true, true}},
        {"no copies", kNow, {}, {}, false},
    };
    for (PolicyCase c : cases) {
        if (c.withRecentSaves) {
            for (BackupTime ago = 1; ago <= 5; ++ago) {
                c.times.insert(c.times.begin(), c.now - ago * 1000000);
                c.kept.insert(c.kept.begin(), true);
            }
        }
        EXPECT_EQ(telvaro::CopiesToKeep(c.times, c.now), c.kept) << c.name;
    }
}

// Saves every day (and some days twice) for ten years, pruning after each save as the
// program does: the copies stay few, and each band holds what the policy promises.
TEST(BackupPolicy, TenYearsOfDailySavesKeepAFewDozen) {
    const BackupTime start = Day(2016, 12, 16) + 20 * kHour;
    std::vector<BackupTime> kept;
    BackupTime now = start;
    for (int day = 0; day < 3653; ++day) {
        now = start + day * kMicrosPerDay;
        kept.push_back(now);
        if (day % 3 == 0) kept.push_back(now + kHour);
        now = kept.back();
        const std::vector<bool> keep = telvaro::CopiesToKeep(kept, now);
        std::vector<BackupTime> next;
        for (std::size_t i = 0; i < kept.size(); ++i) {
            if (keep[i]) next.push_back(kept[i]);
        }
        kept = next;
    }
    EXPECT_GE(kept.size(), 30u);
    EXPECT_LE(kept.size(), 50u);

    auto countBetween = [&](BackupTime from, BackupTime to) {
        return std::count_if(kept.begin(), kept.end(),
                             [&](BackupTime t) { return t > now - to && t <= now - from; });
    };
    // Every save of the last week is there.
    const auto lastWeek = countBetween(0, 7 * kMicrosPerDay);
    EXPECT_GE(lastWeek, 7);
    // One a week up to three months back: every 7-day stretch holds one or two (a stretch
    // may cross a calendar week's border), never none.
    for (int w = 1; w < 12; ++w) {
        const auto n = countBetween(w * 7 * kMicrosPerDay + 1, (w + 1) * 7 * kMicrosPerDay);
        EXPECT_GE(n, 1) << "week " << w;
        EXPECT_LE(n, 2) << "week " << w;
    }
    // At most one for each calendar month beyond that, one for each year beyond a year.
    std::set<std::int64_t> months, years;
    for (BackupTime t : kept) {
        const BackupTime age = now - t;
        const std::string name = telvaro::BackupFileName(t);
        if (age >= 365 * kMicrosPerDay) {
            EXPECT_TRUE(years.insert(std::stoi(name.substr(0, 4))).second) << name;
        } else if (age >= 91 * kMicrosPerDay) {
            EXPECT_TRUE(
                months.insert(std::stoi(name.substr(0, 4)) * 12 + std::stoi(name.substr(5, 2)))
                    .second)
                << name;
        }
    }
    EXPECT_GE(months.size(), 8u);
    EXPECT_GE(years.size(), 9u);  // the first nine years each keep one
}

// However a book is saved (every few minutes for weeks, every hour for decades), the
// copies never pass the bound, the newest is always there, and each band holds at most
// one copy of each of its periods.
TEST(BackupPolicy, AnySavePatternStaysWithinTheBound) {
    struct Pattern {
        const char* name;
        BackupTime every;
        int saves;
    } patterns[] = {
        {"every five minutes for three weeks", 5 * 60 * kMicrosPerSecond, 3 * 7 * 24 * 12},
        {"every six hours for thirty years", 6 * kHour, 30 * 365 * 4},
        {"three times a day for two years", 8 * kHour + 1234567, 2 * 365 * 3},
    };
    for (const Pattern& p : patterns) {
        std::vector<BackupTime> kept;
        std::size_t most = 0;
        BackupTime now = Day(1996, 1, 1);
        for (int i = 0; i < p.saves; ++i) {
            now += p.every;
            kept.push_back(now);
            const std::vector<bool> keep = telvaro::CopiesToKeep(kept, now);
            std::vector<BackupTime> next;
            for (std::size_t k = 0; k < kept.size(); ++k) {
                if (keep[k]) next.push_back(kept[k]);
            }
            kept = next;
            most = std::max(most, kept.size());
            ASSERT_FALSE(kept.empty()) << p.name;
            ASSERT_EQ(kept.back(), now) << p.name << ": the newest went";
        }
        EXPECT_LE(most, telvaro::kMaxKeptCopies) << p.name;
        std::set<BackupTime> hours, days;
        // Beyond the five newest, which stay whatever their times.
        for (std::size_t k = 0; k + telvaro::kNewestCopies < kept.size(); ++k) {
            const BackupTime t = kept[k];
            if (now - t < kMicrosPerDay) {
                EXPECT_TRUE(hours.insert(t / kHour).second) << p.name;
            } else if (now - t < 7 * kMicrosPerDay) {
                EXPECT_TRUE(days.insert(t / kMicrosPerDay).second) << p.name;
            }
        }
        // Frequent saves leave one in every hour of the last day (the five newest aside).
        if (p.every < kHour) {
            EXPECT_GE(hours.size(), 23u) << p.name;
        }
    }
}

TEST(BackupPolicy, TheCopiesTogetherStayWithinTheSizeBound) {
    const std::int64_t mb = std::int64_t{1} << 20;
    // Newest first: 10 MB each, one a day.
    std::vector<BackupTime> times;
    std::vector<std::int64_t> sizes;
    for (int i = 0; i < 7; ++i) {
        times.push_back(kNow - i * kMicrosPerDay);
        sizes.push_back(10 * mb);
    }
    const std::vector<bool> keep = telvaro::CopiesToKeep(times, kNow, sizes);
    EXPECT_EQ(keep, (std::vector<bool>{true, true, true, true, true, true, false}));
    // The newest stays even when it alone is over the bound; nothing else does.
    EXPECT_EQ(telvaro::CopiesToKeep({kNow - 1, kNow}, kNow, {mb, 100 * mb}),
              (std::vector<bool>{false, true}));
    // Without sizes, the count alone decides.
    EXPECT_EQ(telvaro::CopiesToKeep(times, kNow), std::vector<bool>(7, true));
}

// ---- names -------------------------------------------------------------------------

TEST(BackupNames, CopyNamesSortAsTimesAndParseBack) {
    const BackupTime times[] = {Day(2026, 12, 16) + 11 * kHour + 7 * 60000000 + 9123456,
                                Day(2000, 2, 29), Day(1999, 12, 31) + 24 * kHour - 1,
                                Day(2026, 12, 16) + 11 * kHour + 7 * 60000000 + 9123457};
    EXPECT_EQ(telvaro::BackupFileName(times[0]), "2026-12-16T11-07-09.123456Z.nmz");
    EXPECT_EQ(telvaro::BackupFileName(times[2]), "1999-12-31T23-59-59.999999Z.nmz");
    std::vector<std::pair<std::string, BackupTime>> named;
    for (BackupTime t : times) {
        const std::string name = telvaro::BackupFileName(t);
        EXPECT_EQ(telvaro::ParseBackupFileName(name), t) << name;
        named.emplace_back(name, t);
    }
    std::sort(named.begin(), named.end());
    EXPECT_TRUE(std::is_sorted(named.begin(), named.end(),
                               [](const auto& a, const auto& b) { return a.second < b.second; }));
}

TEST(BackupNames, NamesThatAreNoCopysAreNotTakenForOne) {
    for (const char* name :
         {"2026-12-16T11-07-09.123456Z.nmz.tmp", ".telvaro-AbC123.tmp", "book-path",
          "2026-12-16T11-07-09.123456Z", "2026-02-30T11-07-09.123456Z.nmz",
          "2100-02-29T11-07-09.123456Z.nmz", "2026-13-01T11-07-09.123456Z.nmz",
          "2026-12-16T24-00-00.000000Z.nmz", "2026-12-16 11-07-09.123456Z.nmz",
          "2026-12-16T11-07-09.12345xZ.nmz", ""}) {
        EXPECT_FALSE(telvaro::ParseBackupFileName(name).has_value()) << name;
    }
}

TEST(BackupNames, EachBookHasAFolderOfItsOwnWithAReadableName) {
    using telvaro::BackupFolderName;
    // The same file name in two folders never shares a folder.
    EXPECT_NE(BackupFolderName("/home/a/kayit.nmz"), BackupFolderName("/home/b/kayit.nmz"));
    EXPECT_EQ(BackupFolderName("/home/a/kayit.nmz"), BackupFolderName("/home/a/kayit.nmz"));
    struct Case {
        const char* path;
        const char* stem;
    } cases[] = {
        {"/home/a/kayit.nmz", "kayit-"},
        {"/home/a/Kayıt Defteri Şükrü.NMZ", "Kayıt_Defteri_Şükrü-"},
        {"/home/a/.gizli.nmz", "_gizli-"},
        {"/home/a/a:b*c?.nmz", "a_b_c_-"},
        {"/home/a/.nmz", "_nmz-"},
    };
    for (const Case& c : cases) {
        const std::string name = BackupFolderName(c.path);
        EXPECT_EQ(name.rfind(c.stem, 0), 0u) << c.path << " -> " << name;
        EXPECT_EQ(name.size(), std::string(c.stem).size() + 16) << name;
        EXPECT_EQ(name.find('/'), std::string::npos);
        EXPECT_EQ(name.find(' '), std::string::npos);
    }
    // A long name is cut at a character's border, never inside one.
    const std::string longName = "/x/" + std::string(63, 'a') + "ğğğ.nmz";
    const std::string folder = BackupFolderName(longName);
    EXPECT_EQ(folder.rfind(std::string(63, 'a') + "-", 0), 0u) << folder;
}

// ---- saves and their backups -------------------------------------------------------

struct SavedBook {
    SavedBook() : doc(app, &gate) { doc.Attach(&port, &host); }
    // Puts one day with `marks` ticks in the book and saves it to `path`.
    bool SaveWith(const std::string& path, int day) {
        doc.KaydiSec(day, 1, 2026);
        doc.IsaretleriYaz({true, false, false, false, false, false});
        doc.SetModifiedFlag(true);
        return doc.OnSaveDocument(path);
    }
    ProgramValues app;
    ScriptedGate gate;
    ScriptedPort port;
    CountingHost host;
    CTelvaroDoc doc;
};

TEST(Backups, EachSaveKeepsTheVersionItReplaced) {
    PrivateData data;
    TempDir dir;
    const std::string path = dir.File("kayit defteri.nmz");
    SavedBook b;
    ASSERT_TRUE(b.SaveWith(path, 1));
    // A new book replaced nothing.
    EXPECT_FALSE(b.doc.LastBackup().attempted);
    EXPECT_TRUE(telvaro::ListBackups(path).empty());
    const Bytes first = ReadFile(path);
    ASSERT_TRUE(b.SaveWith(path, 2));
    const Bytes second = ReadFile(path);
    ASSERT_TRUE(b.SaveWith(path, 3));
    EXPECT_TRUE(b.port.messages.empty()) << ::testing::PrintToString(b.port.messages);
    EXPECT_TRUE(b.doc.LastBackup().ok());

    const auto copies = telvaro::ListBackups(path);
    ASSERT_EQ(copies.size(), 2u);
    EXPECT_GT(copies[0].time, copies[1].time);  // newest first
    EXPECT_TRUE(ReadFile(copies[0].path) == second);
    EXPECT_TRUE(ReadFile(copies[1].path) == first);
    EXPECT_EQ(copies[0].path, b.doc.LastBackup().copy);
    EXPECT_EQ(telvaro::FolderOf(copies[0].path).rfind(data.Root() + "/kayit_defteri-", 0), 0u)
        << copies[0].path;
    // Nothing else is left in the folder but the note naming the book.
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(telvaro::FolderOf(copies[0].path)))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    ASSERT_EQ(names.size(), 3u);
    EXPECT_EQ(names[2], "book-path");
#ifndef _WIN32
    Bytes note(path.begin(), path.end());
    note.push_back('\n');
    EXPECT_TRUE(ReadFile(telvaro::FolderOf(copies[0].path) + "/book-path") == note);
    struct stat st {};
    ASSERT_EQ(::stat(copies[0].path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    EXPECT_EQ(st.st_nlink, 1u);
    for (const std::string& folder : {data.Root(), telvaro::FolderOf(copies[0].path)}) {
        ASSERT_EQ(::stat(folder.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, 0700u) << folder;
    }
#endif
}

#ifndef _WIN32
// The copy is the old book's own file under a second name: no byte was copied.
TEST(Backups, TheReplacedFileItselfBecomesTheCopy) {
    PrivateData data;
    TempDir dir;
    const std::string path = dir.File("defter.nmz");
    SavedBook b;
    ASSERT_TRUE(b.SaveWith(path, 1));
    ASSERT_EQ(::chmod(path.c_str(), 0644), 0);
    struct stat before {};
    ASSERT_EQ(::stat(path.c_str(), &before), 0);
    ASSERT_TRUE(b.SaveWith(path, 2));
    const auto copies = telvaro::ListBackups(path);
    ASSERT_EQ(copies.size(), 1u);
    struct stat copy {
    }, book{};
    ASSERT_EQ(::stat(copies[0].path.c_str(), &copy), 0);
    ASSERT_EQ(::stat(path.c_str(), &book), 0);
    EXPECT_EQ(copy.st_ino, before.st_ino);
    EXPECT_EQ(copy.st_mode & 07777, 0600u);  // the book's 0644 is not the copy's
    EXPECT_EQ(book.st_mode & 07777, 0644u);
}

// How many of the file's pages the system holds in memory.
std::size_t PagesInMemory(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return static_cast<std::size_t>(-1);
    struct stat st {};
    ::fstat(fd, &st);
    const auto size = static_cast<std::size_t>(st.st_size);
    const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    std::size_t resident = 0;
    // Mapping a file and asking which pages are in memory reads none of them.
    void* map = ::mmap(nullptr, size, PROT_READ, MAP_SHARED, fd, 0);
    std::vector<unsigned char> in((size + page - 1) / page);
    if (map != MAP_FAILED && ::mincore(map, size, in.data()) == 0) {
        resident = static_cast<std::size_t>(
            std::count_if(in.begin(), in.end(), [](unsigned char c) { return (c & 1) != 0; }));
    } else {
        resident = static_cast<std::size_t>(-1);
    }
    if (map != MAP_FAILED) ::munmap(map, size);
    ::close(fd);
    return resident;
}

// A copy is on the disk already and read again only if the user looks for it: the
// memory caching the old book goes when it becomes the copy, not when the policy lets the
// copy go many saves later, after it has long left the processor's caches.
TEST(Backups, ACopyLeavesNoneOfItsPagesInMemory) {
    PrivateData data;
    TempDir dir;
    struct statfs fs {};
    ASSERT_EQ(::statfs(dir.path().c_str(), &fs), 0);
    if (fs.f_type == 0x01021994) GTEST_SKIP() << "tmpfs holds every file in memory";
    const std::string path = dir.File("defter.nmz");
    SavedBook b;
    for (int day = 1; day <= 300; ++day) {
        b.doc.KaydiSec(day % 28 + 1, day / 28 % 12 + 1, 2000 + day);
        b.doc.IsaretleriYaz({true, true, false, false, false, true});
    }
    ASSERT_TRUE(b.SaveWith(path, 1));
    ASSERT_GT(PagesInMemory(path), 0u);  // just written: the book is in memory
    ASSERT_TRUE(b.SaveWith(path, 2));
    const auto copies = telvaro::ListBackups(path);
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(PagesInMemory(copies[0].path), 0u);
    EXPECT_GT(PagesInMemory(path), 0u);  // the new book is not touched
}
#endif

#ifndef _WIN32
// A save killed after taking its copy leaves that copy, unnamed, as a second name of the
// book. The next save clears it first, so the book is replaced by a new file as usual
// (not written in place as a book with two names would be); a book with one name leaves
// the backup folder alone until its copy is taken.
TEST(Backups, ALeftoverSecondNameOfTheBookIsClearedBeforeTheNextSave) {
    PrivateData data;
    TempDir dir;
    const std::string path = dir.File("defter.nmz");
    SavedBook b;
    ASSERT_TRUE(b.SaveWith(path, 1));
    ASSERT_TRUE(b.SaveWith(path, 2));
    const std::string folder = telvaro::BackupFolderOf(path, false).ValueOr({});
    ASSERT_FALSE(folder.empty());
    const std::string leftover = folder + "/.telvaro-Kil1ed.tmp";
    ASSERT_EQ(::link(path.c_str(), leftover.c_str()), 0);
    struct stat before {};
    ASSERT_EQ(::stat(path.c_str(), &before), 0);
    ASSERT_EQ(before.st_nlink, 2u);

    ASSERT_TRUE(b.SaveWith(path, 3));
    struct stat after {};
    ASSERT_EQ(::stat(path.c_str(), &after), 0);
    EXPECT_NE(after.st_ino, before.st_ino);  // a new file took the name
    EXPECT_EQ(after.st_nlink, 1u);
    EXPECT_FALSE(telvaro::FileExists(leftover));
    const auto copies = telvaro::ListBackups(path);
    ASSERT_EQ(copies.size(), 2u);
    struct stat newest {};
    ASSERT_EQ(::stat(copies[0].path.c_str(), &newest), 0);
    EXPECT_EQ(newest.st_ino, before.st_ino);  // the replaced book is the newest copy
}

// A run checks the folders above a book's backup folder at its first backup, and again
// whenever the folder is no longer the one it checked. Each case puts something else
// in the place of the folder, or of a folder above it, between two saves of one run:
// the copy goes only into a folder of this user's own, closed to everyone else.
struct Replacement {
    const char* name;
    // Given the backups root and the book's folder in it, changes them.
    std::function<void(const std::string& root, const std::string& folder)> change;
    int error;  // of the backup after the change; 0: it was kept
};

void PrintTo(const Replacement& r, std::ostream* os) { *os << r.name; }

constexpr uid_t kSomeoneElse = 65534;

void MakeFolder(const std::string& path, mode_t mode, uid_t owner) {
    ASSERT_EQ(::mkdir(path.c_str(), mode), 0) << path;
    ASSERT_EQ(::chmod(path.c_str(), mode), 0);
    ASSERT_EQ(::chown(path.c_str(), owner, static_cast<gid_t>(-1)), 0);
}

const Replacement kReplacements[] = {
    {"TheFoldersOwnerChanged",
     [](const std::string&, const std::string& folder) {
         ASSERT_EQ(::chown(folder.c_str(), kSomeoneElse, static_cast<gid_t>(-1)), 0);
     },
     EACCES},
    {"AnotherUsersFolderInItsPlace",
     [](const std::string&, const std::string& folder) {
         ASSERT_EQ(::rename(folder.c_str(), (folder + ".moved").c_str()), 0);
         MakeFolder(folder, 0700, kSomeoneElse);
     },
     EACCES},
    // The book's folder is this user's own and closed, but the one above it is not:
    // whoever owns that could take the folder away with every copy in it.
    {"AFolderAboveMadeByAnotherUser",
     [](const std::string& root, const std::string& folder) {
         ASSERT_EQ(::rename(root.c_str(), (root + ".moved").c_str()), 0);
         MakeFolder(root, 0755, kSomeoneElse);
         MakeFolder(folder, 0700, ::geteuid());
     },
     EACCES},
    {"ALinkInItsPlace",
     [](const std::string&, const std::string& folder) {
         ASSERT_EQ(::rename(folder.c_str(), (folder + ".moved").c_str()), 0);
         ASSERT_EQ(::symlink((folder + ".moved").c_str(), folder.c_str()), 0);
     },
     EACCES},
    // The user's own folder opened to others is closed again, and takes the copy.
    {"OpenedToOthers",
     [](const std::string&, const std::string& folder) {
         ASSERT_EQ(::chmod(folder.c_str(), 0777), 0);
     },
     0},
};

class ReplacedBackupFolder : public ::testing::TestWithParam<Replacement> {};

TEST_P(ReplacedBackupFolder, IsCheckedAgainBeforeItTakesACopy) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to give a folder to another user";
    PrivateData data;
    TempDir dir;
    const std::string path = dir.File("defter.nmz");
    SavedBook b;
    ASSERT_TRUE(b.SaveWith(path, 1));
    ASSERT_TRUE(b.SaveWith(path, 2));
    ASSERT_TRUE(b.doc.LastBackup().ok());
    const std::string folder = b.doc.LastBackup().folder;
    ASSERT_EQ(telvaro::FolderOf(folder), data.Root());
    GetParam().change(data.Root(), folder);
    if (::testing::Test::HasFatalFailure()) return;

    ASSERT_TRUE(b.SaveWith(path, 3));
    EXPECT_EQ(b.doc.LastBackup().status.Error(), GetParam().error);
    // Every copy under the data folder, wherever the change put it (links not followed).
    std::vector<std::string> copies;
    for (const auto& e : std::filesystem::recursive_directory_iterator(data.path())) {
        if (e.path().extension() == ".nmz") copies.push_back(e.path().string());
    }
    EXPECT_EQ(copies.size(), GetParam().error == 0 ? 2u : 1u) << ::testing::PrintToString(copies);
    if (GetParam().error == 0) {
        struct stat st {};
        ASSERT_EQ(::lstat(folder.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0700u);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ReplacedBackupFolder, ::testing::ValuesIn(kReplacements),
                         [](const auto& info) { return std::string(info.param.name); });
#endif

TEST(Backups, ABookWrittenInPlaceIsBackedUpToo) {
    PrivateData data;
    TempDir dir;
    const std::string path = dir.File("defter.nmz");
    SavedBook b;
    ASSERT_TRUE(b.SaveWith(path, 1));
    const Bytes first = ReadFile(path);
    {
        FaultScope inPlace({}, true);
        ASSERT_TRUE(b.SaveWith(path, 2));
    }
    const auto copies = telvaro::ListBackups(path);
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_TRUE(ReadFile(copies[0].path) == first);
    EXPECT_TRUE(telvaro::RecoveryCopiesOf(path).empty());
}

TEST(Backups, OnlyTheBooksSavesAreBackedUpNotOtherSafeWrites) {
    PrivateData data;
    TempDir dir;
    const std::string path = dir.File("gunluk.nmz");
    WriteFile(path, Bytes{1, 2, 3});
    CMirrorFile f;
    f.Open(path, CFile::modeCreate | CFile::modeWrite);
    f.Write("abc", 3);
    f.Close();
    EXPECT_FALSE(f.Backup().attempted);
    EXPECT_TRUE(telvaro::ListBackups(path).empty());

    SavedBook b;
    b.doc.SetKeepBackups(false);
    ASSERT_TRUE(b.SaveWith(path, 1));
    EXPECT_TRUE(telvaro::ListBackups(path).empty());
}

// A backup that cannot be taken never fails the save; the user is told why.
TEST(Backups, AFailedBackupLeavesTheSaveDoneAndSaysWhy) {
    PrivateData data;
    TempDir dir;
    const std::string path = dir.File("defter.nmz");
    SavedBook b;
    ASSERT_TRUE(b.SaveWith(path, 1));
    // The data folder is a file: no folder can be made under it, not even by root.
    const std::string blocker = dir.File("not-a-folder");
    WriteFile(blocker, Bytes{'x'});
    PrivateData::Point(blocker);
    ASSERT_TRUE(b.SaveWith(path, 2));
    EXPECT_FALSE(b.doc.IsModified());
    EXPECT_TRUE(b.doc.LastBackup().failed());
#ifndef _WIN32
    EXPECT_EQ(b.doc.LastBackup().status.Error(), ENOTDIR);
#endif
    ASSERT_EQ(b.port.messages.size(), 1u);
    EXPECT_EQ(b.port.messages[0], telvaro::BackupFailedMessage(path, b.doc.LastBackup()));
    EXPECT_NE(b.port.messages[0].find("defter.nmz"), std::string::npos);
    EXPECT_NE(b.port.messages[0].find("yedeği alınamadı"), std::string::npos);
    // The book holds the second save.
    SavedBook reader;
    reader.gate.answer = "";
    ASSERT_TRUE(reader.doc.OnOpenDocument(path));
    EXPECT_EQ(reader.doc.RecordCount(), 2);
}

// Old copies go as the policy says, at the save that makes them too many.
// Copies of five saves of the last hours, one an hour: they are the five newest the policy
// always keeps, so that older ones go by their own band's rule.
void AddSavesOfTheLastHours(const std::string& folder) {
    for (int h = 1; h <= 5; ++h) {
        WriteFile(folder + "/" + telvaro::BackupFileName(telvaro::BackupNow() - h * kHour),
                  Bytes{4});
    }
}

TEST(Backups, ASavePrunesOldCopies) {
    PrivateData data;
    TempDir dir;
    const std::string path = dir.File("defter.nmz");
    SavedBook b;
    ASSERT_TRUE(b.SaveWith(path, 1));
    ASSERT_TRUE(b.SaveWith(path, 2));
    const auto first = telvaro::ListBackups(path);
    ASSERT_EQ(first.size(), 1u);
    const std::string folder = telvaro::FolderOf(first[0].path);
    AddSavesOfTheLastHours(folder);
    // Two copies of one week, a month before the next save.
    const BackupTime monthAgo = telvaro::BackupNow() - 30 * kMicrosPerDay;
    const BackupTime midnight = monthAgo / kMicrosPerDay * kMicrosPerDay;
    const BackupTime weekStart = midnight - (monthAgo / kMicrosPerDay + 3) % 7 * kMicrosPerDay;
    const std::string older = folder + "/" + telvaro::BackupFileName(weekStart + kHour);
    const std::string newer = folder + "/" + telvaro::BackupFileName(weekStart + 2 * kHour);
    WriteFile(older, Bytes{1});
    WriteFile(newer, Bytes{2});
    // A half-made copy under the temporary pattern, left by a killed save.
    WriteFile(folder + "/.telvaro-AbCdEf.tmp", Bytes{3});
    ASSERT_TRUE(b.SaveWith(path, 3));
    std::vector<std::string> listed;
    for (const auto& c : telvaro::ListBackups(path)) listed.push_back(c.path);
    EXPECT_EQ(std::count(listed.begin(), listed.end(), older), 0);
    EXPECT_EQ(std::count(listed.begin(), listed.end(), newer), 1);
    EXPECT_EQ(listed.size(), 3u + 5u);
    EXPECT_FALSE(telvaro::FileExists(folder + "/.telvaro-AbCdEf.tmp"));
}

#ifndef _WIN32
// The bound on the copies' bytes is reckoned from the files as they are: five copies of
// the last hours, 20 MiB each (sparse: no disk is used), after the book's own two.
TEST(Backups, ASaveKeepsTheCopiesWithinTheSizeBound) {
    PrivateData data;
    TempDir dir;
    const std::string path = dir.File("defter.nmz");
    SavedBook b;
    ASSERT_TRUE(b.SaveWith(path, 1));
    ASSERT_TRUE(b.SaveWith(path, 2));
    const std::string folder = b.doc.LastBackup().folder;
    std::vector<std::string> large;
    for (int h = 1; h <= 5; ++h) {
        large.push_back(folder + "/" + telvaro::BackupFileName(telvaro::BackupNow() - h * kHour));
        WriteFile(large.back(), Bytes{});
        std::filesystem::resize_file(large.back(), std::uintmax_t{20} << 20);
    }
    ASSERT_TRUE(b.SaveWith(path, 3));
    std::vector<std::string> listed;
    for (const auto& c : telvaro::ListBackups(path)) listed.push_back(c.path);
    // Newest first: the two of the book, then three of 20 MiB make 60 MiB and a few
    // bytes; a fourth would pass 64 MiB. Each is the newest of its hour, so the time
    // alone would have kept them all.
    ASSERT_EQ(listed.size(), 5u) << ::testing::PrintToString(listed);
    EXPECT_EQ(std::vector<std::string>(listed.begin() + 2, listed.end()),
              std::vector<std::string>(large.begin(), large.begin() + 3));
    EXPECT_FALSE(telvaro::FileExists(large[3]));
    EXPECT_FALSE(telvaro::FileExists(large[4]));
}
#endif

// ---- what the backups window shows of a copy -----------------------------------------

// The difference between two books, reckoned the plain way: a map of each book's dates
// (the first record of a date wins), day by day and mark by mark.
telvaro::BookDifference DifferenceByMaps(const std::vector<GunlukKayit>& then,
                                         const std::vector<GunlukKayit>& now) {
    using Key = std::tuple<int, int, int>;
    auto byDate = [](const std::vector<GunlukKayit>& records) {
        std::map<Key, const GunlukKayit*> out;
        for (const GunlukKayit& k : records) out.emplace(Key{k.m_nYil, k.m_nAy, k.m_nGun}, &k);
        return out;
    };
    const auto before = byDate(then), after = byDate(now);
    telvaro::BookDifference d;
    auto marked = [](const GunlukKayit* k, int v) {
        return k != nullptr && k->IsMarked(static_cast<Vakit>(v));
    };
    for (const auto& [date, k] : after) {
        const auto it = before.find(date);
        const GunlukKayit* old = it == before.end() ? nullptr : it->second;
        d.daysAdded += old == nullptr;
        for (int v = 0; v < kSlotCount; ++v) {
            d.marksAdded += marked(k, v) && !marked(old, v);
            d.marksRemoved += marked(old, v) && !marked(k, v);
        }
    }
    for (const auto& [date, k] : before) {
        if (after.count(date) != 0) continue;
        ++d.daysRemoved;
        for (int v = 0; v < kSlotCount; ++v) d.marksRemoved += marked(k, v);
    }
    return d;
}

// Books at random: out of date order, dates given twice, marks other than 0 and 1, and
// dates far outside the calendar.
TEST(BackupComparison, OnePassInDateOrderAgreesWithComparingDayByDay) {
    std::uint32_t x = 99;
    auto next = [&x](std::uint32_t n) {
        x = x * 1103515245u + 12345u;
        return static_cast<std::int32_t>((x >> 8) % n);
    };
    auto book = [&](int n, bool inOrder) {
        std::vector<GunlukKayit> records;
        for (int i = 0; i < n; ++i) {
            GunlukKayit k;
            k.m_nYil = inOrder ? 2000 + i / 300 : 2000 + next(3);
            k.m_nAy = inOrder ? 1 + i / 28 % 12 : next(14);
            k.m_nGun = inOrder ? 1 + i % 28 : next(30);
            if (next(50) == 0) k.m_nYil = -next(1 << 19) * 4096;
            for (int v = 0; v < kSlotCount; ++v) k.Mark(static_cast<Vakit>(v)) = next(7) / 3;
            records.push_back(k);
        }
        return records;
    };
    for (int round = 0; round < 40; ++round) {
        const bool inOrder = round % 2 == 0;
        const std::vector<GunlukKayit> a = book(next(600), inOrder);
        std::vector<GunlukKayit> b = round % 4 == 0 ? a : book(next(600), inOrder);
        // A book and its own later version: a few days changed, some added.
        for (int i = 0; i < 20 && !b.empty(); ++i) {
            b[static_cast<std::size_t>(next(static_cast<std::uint32_t>(b.size())))].m_nSabah ^= 1;
        }
        EXPECT_EQ(telvaro::Compare(a, b), DifferenceByMaps(a, b)) << "round " << round;
        EXPECT_EQ(telvaro::Compare(b, a), DifferenceByMaps(b, a)) << "round " << round;
    }
    EXPECT_EQ(telvaro::Compare({}, {}), telvaro::BookDifference{});
}

#ifndef _WIN32
// A summary beside a copy is only a listing's shortcut: a damaged one, one of another
// file or one that says what the copy does not hold is never what the report shows,
// and it is made again from the copy.
TEST(BackupSummaries, ACopysOwnBytesWinOverItsSummary) {
    PrivateData data;
    TempDir dir;
    const std::string path = dir.File("defter.nmz");
    SavedBook b;
    ASSERT_TRUE(b.SaveWith(path, 1));
    ASSERT_TRUE(b.SaveWith(path, 2));  // the copy holds day 1, one mark
    auto copies = telvaro::ListBackups(path);
    ASSERT_EQ(copies.size(), 1u);
    const telvaro::BackupCopy copy = copies[0];
    const std::string summaryPath = telvaro::BackupSummaryPath(copy.path);
    EXPECT_FALSE(telvaro::KeptSummary(copy).has_value());

    ProgramValues values;
    CTelvaroDoc scratch(values);
    const telvaro::DatedMarks now(b.doc.Records());
    const std::vector<CString> passwords{"yanlis", ""};
    auto report = [&] { return telvaro::ReportOnCopy(copy, passwords, now, scratch); };
    const telvaro::CopyReport first = report();
    ASSERT_TRUE(first.read == telvaro::ReadOutcome::Read);
    EXPECT_EQ(first.size.days, 1);
    EXPECT_EQ(first.size.marks, 1);
    EXPECT_EQ(first.difference, (telvaro::BookDifference{1, 0, 1, 0}));
    std::optional<telvaro::CopySummary> kept = telvaro::KeptSummary(copy);
    ASSERT_TRUE(kept.has_value());
    EXPECT_EQ(kept->size.days, 1);
    EXPECT_EQ(kept->size.marks, 1);
    EXPECT_EQ(kept->passwordCheck, telvaro::PasswordCheck(""));
    EXPECT_NE(kept->passwordCheck, telvaro::PasswordCheck("yanlis"));

    // What a summary says is never taken over what the copy holds.
    telvaro::KeepSummary(copy, {{7, 40}, telvaro::PasswordCheck("")});
    ASSERT_EQ(telvaro::KeptSummary(copy)->size.days, 7);
    EXPECT_EQ(report().size.days, 1);
    EXPECT_EQ(telvaro::KeptSummary(copy)->size.days, 1);

    // A byte changed anywhere in it: not used.
    Bytes bytes = ReadFile(summaryPath);
    for (std::size_t i : {std::size_t{0}, std::size_t{20}, bytes.size() - 1}) {
        Bytes damaged = bytes;
        damaged[i] ^= 0x10;
        WriteFile(summaryPath, damaged);
        EXPECT_FALSE(telvaro::KeptSummary(copy).has_value()) << i;
    }
    // Cut short: not used either.
    WriteFile(summaryPath, Bytes(bytes.begin(), bytes.begin() + 30));
    EXPECT_FALSE(telvaro::KeptSummary(copy).has_value());
    WriteFile(summaryPath, bytes);
    ASSERT_TRUE(telvaro::KeptSummary(copy).has_value());

    // The copy changed since the summary was made (another size, another last write).
    WriteFile(copy.path, ReadFile(path));
    copies = telvaro::ListBackups(path);
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_FALSE(telvaro::KeptSummary(copies[0]).has_value());
}

// A summary goes with its copy, and one whose copy is gone goes at the next save.
TEST(BackupSummaries, PruningTakesSummariesWithTheirCopies) {
    PrivateData data;
    TempDir dir;
    const std::string path = dir.File("defter.nmz");
    SavedBook b;
    ASSERT_TRUE(b.SaveWith(path, 1));
    ASSERT_TRUE(b.SaveWith(path, 2));
    const std::string folder = telvaro::FolderOf(telvaro::ListBackups(path)[0].path);
    AddSavesOfTheLastHours(folder);
    // Two copies of one week a month back: the older goes, and its summary with it.
    const BackupTime monthAgo = telvaro::BackupNow() - 30 * kMicrosPerDay;
    const BackupTime midnight = monthAgo / kMicrosPerDay * kMicrosPerDay;
    const BackupTime weekStart = midnight - (monthAgo / kMicrosPerDay + 3) % 7 * kMicrosPerDay;
    const std::string older = folder + "/" + telvaro::BackupFileName(weekStart + kHour);
    const std::string newer = folder + "/" + telvaro::BackupFileName(weekStart + 2 * kHour);
    const std::string orphan =
        telvaro::BackupSummaryPath(folder + "/" + telvaro::BackupFileName(weekStart + 3 * kHour));
    for (const std::string& f : {older, newer, telvaro::BackupSummaryPath(older),
                                 telvaro::BackupSummaryPath(newer), orphan}) {
        WriteFile(f, Bytes{1});
    }
    const std::string stranger = folder + "/notes.summary";
    WriteFile(stranger, Bytes{2});
    ASSERT_TRUE(b.SaveWith(path, 3));
    EXPECT_FALSE(telvaro::FileExists(older));
    EXPECT_FALSE(telvaro::FileExists(telvaro::BackupSummaryPath(older)));
    EXPECT_TRUE(telvaro::FileExists(newer));
    EXPECT_TRUE(telvaro::FileExists(telvaro::BackupSummaryPath(newer)));
    EXPECT_FALSE(telvaro::FileExists(orphan));
    EXPECT_TRUE(telvaro::FileExists(stranger));  // not a name of ours
}
#endif

}  // namespace

// ---- the password gate around a reading ---------------------------------------------

// However a reading of a copy ends, the book gets back the gate it had: a book left
// without one would end the program without a word at its next opening.
TEST(BackupReading, EveryWayAReadingEndsLeavesTheBooksGateAsItWas) {
    TempDir dir;
    const std::string good = dir.File("good.nmz");
    WriteFile(good,
              BookBytes(ShortString("pw"), {1, 2, 3, 4, 5, 6}, {{4, 1, 2027, 1, 0, 0, 0, 0, 0}}));
    const std::string damaged = dir.File("damaged.nmz");
    WriteFile(damaged, BookBytes(ShortString("pw"), {0, 0, 0, 0, 0, 0}, {}, 60'000));
    struct Case {
        const char* name;
        std::string path;
        std::optional<TypedPassword> answer;
        std::optional<ReadOutcome> outcome;  // none: the file cannot be read
    };
    const Case cases[] = {
        {"read", good, TypedPassword("pw"), ReadOutcome::Read},
        {"missing file", dir.File("missing.nmz"), TypedPassword("pw"), std::nullopt},
        {"damaged count", damaged, TypedPassword("pw"), std::nullopt},
        {"wrong password", good, TypedPassword("other"), ReadOutcome::OtherPassword},
        {"question cancelled", good, std::nullopt, ReadOutcome::OtherPassword},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramValues values;
        ScriptedGate own;
        own.answer = TypedPassword("pw");
        CTelvaroDoc doc(values, &own);
        ScriptedGate asked;
        asked.answer = c.answer;
        const telvaro::Outcome<ReadOutcome> read = ReadBookFile(c.path, doc, asked);
        ASSERT_EQ(read.Ok(), c.outcome.has_value());
        if (c.outcome) {
            EXPECT_EQ(*read, *c.outcome);
        } else {
            EXPECT_FALSE(read.Failure().Message().empty());
        }
        EXPECT_EQ(doc.GetPasswordGate(), &own);

        // The next opening asks the book's own gate again.
        CFile f;
        f.Open(good, CFile::modeRead | CFile::shareDenyWrite);
        CArchive ar(&f, CArchive::load);
        EXPECT_NO_THROW(doc.Serialize(ar));
        EXPECT_EQ(own.asked, 1);
        EXPECT_TRUE(own.endText.empty());
    }
}
