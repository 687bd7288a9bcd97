// SPDX-License-Identifier: GPL-3.0-or-later
// Backups of the versions a save replaces: which copies the policy keeps, how copies
// and books' folders are named, and what a save leaves in the backup folder, also when
// the backup cannot be taken.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#ifndef _WIN32
#include <sys/stat.h>
#endif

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
};

// 2026-12-16 (a Wednesday), noon.
const BackupTime kNow = Day(2026, 12, 16) + 12 * kHour;

TEST(BackupPolicy, KeepsWhatEachAgeBandAllows) {
    const PolicyCase cases[] = {
        {"every copy of the last seven days, several a day",
         kNow,
         {kNow - 1, kNow - kHour, kNow - 2 * kHour, kNow - 3 * kMicrosPerDay,
          kNow - 6 * kMicrosPerDay - 23 * kHour},
         {true, true, true, true, true}},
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
        {"a copy from a clock put back (in the future) stays",
         kNow,
         {kNow + 30 * kMicrosPerDay, kNow - 20 * kMicrosPerDay},
         {true, true}},
        {"the band edges: just under 7 days, just over",
         kNow,
         {kNow - 7 * kMicrosPerDay + 1, kNow - 7 * kMicrosPerDay - 1},
         {true, true}},
        {"no copies", kNow, {}, {}},
    };
    for (const PolicyCase& c : cases) {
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
          "2026-13-01T11-07-09.123456Z.nmz", "2026-12-16T24-00-00.000000Z.nmz",
          "2026-12-16 11-07-09.123456Z.nmz", "2026-12-16T11-07-09.12345xZ.nmz", ""}) {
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
    EXPECT_EQ(b.doc.LastBackup().error, ENOTDIR);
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
    EXPECT_EQ(listed.size(), 3u);
    EXPECT_FALSE(telvaro::FileExists(folder + "/.telvaro-AbCdEf.tmp"));
}

}  // namespace
