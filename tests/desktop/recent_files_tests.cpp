// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

#include "desktop/recent_files.h"
#include "desktop_test_support.h"

using telvaro::desktop::OpenUserProfile;
using telvaro::desktop::Profile;
using telvaro::desktop::RecentFileList;
using telvaro::desktop::RemoveUserProfile;

namespace {

class RecentFiles : public ::testing::Test {
protected:
    void SetUp() override {
        desktop_test::ResetFolders();
        ASSERT_TRUE(m_dir.isValid());
    }
    // Creates an empty book file and returns its full path.
    QString Book(const QString& name) {
        const QString path = m_dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        return path;
    }
    QString ProfileFile() const {
        return desktop_test::Dirs().config + QStringLiteral("/Ruvank/Telvaro.conf");
    }
    QTemporaryDir m_dir;
};

TEST_F(RecentFiles, FiveBooksLeaveTheLastFourNewestFirst) {
    RecentFileList list;
    EXPECT_TRUE(list.IsEmpty());
    const QString a = Book("a.nmz"), b = Book("b.nmz"), c = Book("c.nmz"), d = Book("d.nmz"),
                  e = Book("e.nmz");
    for (const QString& p : {a, b, c, d, e}) list.Add(p);
    EXPECT_EQ(list.Entries(), (QStringList{e, d, c, b}));
    EXPECT_FALSE(list.IsEmpty());
}

TEST_F(RecentFiles, ReopeningMovesToTheTopWithoutASecondEntry) {
    RecentFileList list;
    const QString a = Book("a.nmz"), b = Book("b.nmz"), c = Book("c.nmz");
    for (const QString& p : {a, b, c}) list.Add(p);
    list.Add(a);
    EXPECT_EQ(list.Entries(), (QStringList{a, c, b, QString()}));
    list.Add(a);  // already at the top
    EXPECT_EQ(list.Entries(), (QStringList{a, c, b, QString()}));

    // Another name for the same file on disk is the same entry; the new name is kept.
    const QString link = m_dir.filePath("link-to-c.nmz");
    ASSERT_TRUE(QFile::link(c, link));
    list.Add(link);
    EXPECT_EQ(list.Entries(), (QStringList{link, a, b, QString()}));

    // A file that is gone is matched by its path text.
    const QString gone = m_dir.filePath("gone.nmz");
    list.Add(gone);
    list.Add(gone);
    EXPECT_EQ(list.Entries(), (QStringList{gone, link, a, b}));
}

TEST_F(RecentFiles, LetterCaseCountsOnLinux) {
    RecentFileList list;
    const QString lower = Book("kitap.nmz"), upper = Book("KITAP.nmz");
    list.Add(lower);
    list.Add(upper);
    EXPECT_EQ(list.Entries(), (QStringList{upper, lower, QString(), QString()}));
}

TEST_F(RecentFiles, RemovedEntryLetsTheOnesBelowMoveUp) {
    RecentFileList list;
    const QString a = Book("a.nmz"), b = Book("b.nmz"), c = Book("c.nmz"), d = Book("d.nmz");
    for (const QString& p : {a, b, c, d}) list.Add(p);  // d c b a
    list.Remove(1);
    EXPECT_EQ(list.Entries(), (QStringList{d, b, a, QString()}));
    list.Remove(7);  // out of range: nothing happens
    list.Remove(-1);
    EXPECT_EQ(list.Entries(), (QStringList{d, b, a, QString()}));
    list.Remove(0);
    list.Remove(0);
    list.Remove(0);
    EXPECT_TRUE(list.IsEmpty());
}

TEST_F(RecentFiles, MenuLabels) {
    RecentFileList list;
    const QString here = Book("Kaza Defteri.nmz");
    const QString amp = Book("Ali & Veli.nmz");
    const QString far =
        QStringLiteral("/home/kullanici/Belgeler/Namaz Kayıtları/2024/yedek/defter.nmz");
    list.Add(far);
    list.Add(amp);
    list.Add(here);
    const QStringList labels = list.MenuLabels(m_dir.path());
    ASSERT_EQ(labels.size(), 3);
    EXPECT_EQ(labels[0], QStringLiteral("&1 Kaza Defteri"));
    EXPECT_EQ(labels[1], QStringLiteral("&2 Ali && Veli"));
    ASSERT_TRUE(labels[2].startsWith(QStringLiteral("&3 ")));
    const QString shortName = labels[2].mid(3);
    EXPECT_LE(shortName.size(), 30);
    EXPECT_TRUE(shortName.endsWith(QStringLiteral("defter.nmz")) ||
                shortName.endsWith(QStringLiteral("defter")))
        << shortName.toStdString();
    EXPECT_NE(shortName, far);

    EXPECT_TRUE(RecentFileList().MenuLabels(m_dir.path()).isEmpty());
}

TEST_F(RecentFiles, ProfileLivesUnderRuvankTelvaroAndRoundTrips) {
    const auto settings = OpenUserProfile();
    EXPECT_EQ(settings->fileName(), ProfileFile());

    Profile first;
    first.Load(*settings);
    EXPECT_TRUE(first.recentFiles.IsEmpty());
    EXPECT_EQ(first.previewPages, 0);
    // The profile exists from the first start on.
    EXPECT_TRUE(QFileInfo::exists(ProfileFile()));

    const QString a = Book("a.nmz"), b = Book("b.nmz"), c = Book("c.nmz"), d = Book("d.nmz");
    for (const QString& p : {a, b, c, d}) first.recentFiles.Add(p);
    ASSERT_TRUE(first.Save(*settings));

    {
        QSettings raw(ProfileFile(), QSettings::IniFormat);
        EXPECT_EQ(raw.value("Recent File List/File1").toString(), d);
        EXPECT_EQ(raw.value("Recent File List/File4").toString(), a);
        // PreviewPages is 0: not written.
        EXPECT_FALSE(raw.contains("Settings/PreviewPages"));
    }

    // A shorter list rewrites the group: no stale File3 and File4 stay behind.
    first.recentFiles.Remove(0);
    first.recentFiles.Remove(0);
    ASSERT_TRUE(first.Save(*settings));
    {
        QSettings raw(ProfileFile(), QSettings::IniFormat);
        raw.beginGroup("Recent File List");
        EXPECT_EQ(raw.childKeys(), (QStringList{"File1", "File2"}));
    }

    const auto again = OpenUserProfile();
    Profile second;
    second.Load(*again);
    EXPECT_EQ(second.recentFiles.Entries(), (QStringList{b, a, QString(), QString()}));
}

// Another running copy writes the profile between this run's reading and its end (the
// file is written behind QSettings' back, as another process does). The end keeps that
// copy's books, puts this run's own in front, and never lists a file twice.
TEST_F(RecentFiles, AnEndKeepsWhatAnotherCopyWroteMeanwhile) {
    const QString x0 = Book("x0.nmz"), x1 = Book("x1.nmz"), x2 = Book("x2.nmz"),
                  x3 = Book("x3.nmz"), x4 = Book("x4.nmz");
    const auto writeRaw = [&](const QStringList& entries) {
        QDir().mkpath(QFileInfo(ProfileFile()).absolutePath());
        QByteArray text = "[Recent%20File%20List]\n";
        for (int i = 0; i < entries.size(); ++i)
            text += "File" + QByteArray::number(i + 1) + "=" + entries[i].toUtf8() + "\n";
        QFile f(ProfileFile());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
    };
    struct Case {
        const char* what;
        QStringList atStart;     // the profile when this run read it
        QStringList otherWrote;  // what the other copy wrote before this run ended
        QStringList added;       // books this run opened, in order
        int removedIndex;        // an entry this run took off (-1: none)
        QStringList expected;
    } const cases[] = {
        {"the other copy's book is kept", {x0}, {x2, x0}, {x1}, -1, {x1, x2, x0, ""}},
        {"both opened the same book", {x0}, {x1, x0}, {x1}, -1, {x1, x0, "", ""}},
        {"this run's books first, newest first", {}, {x3, x2}, {x0, x1}, -1, {x1, x0, x3, x2}},
        {"an entry taken off does not come back",
         {x0, x4},
         {x2, x0, x4},
         {x1},
         1,
         {x1, x2, x4, ""}},
        {"nothing changed here: the other copy's list stands",
         {x0},
         {x3, x2, x0},
         {},
         -1,
         {x3, x2, x0, ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        desktop_test::ResetFolders();
        writeRaw(c.atStart);
        const auto settings = OpenUserProfile();
        Profile p;
        p.Load(*settings);
        ASSERT_EQ(p.recentFiles.Entries().mid(0, c.atStart.size()), c.atStart);
        for (const QString& path : c.added) p.recentFiles.Add(path);
        if (c.removedIndex >= 0) p.recentFiles.Remove(c.removedIndex);
        writeRaw(c.otherWrote);
        ASSERT_TRUE(p.Save(*settings));

        // Read as bytes: a QSettings of this process would share the cache under test.
        QFile f(ProfileFile());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        QStringList onDisk(4, QString());
        for (const QByteArray& line : f.readAll().split('\n')) {
            for (int i = 1; i <= 4; ++i) {
                const QByteArray key = "File" + QByteArray::number(i) + "=";
                if (line.startsWith(key)) onDisk[i - 1] = QString::fromUtf8(line.mid(key.size()));
            }
        }
        EXPECT_EQ(onDisk, c.expected);
    }
}

// An end that opened nothing leaves a profile in the program's own form as it is (no
// write, no lock); any other form is written afresh, packed and without stray keys.
TEST_F(RecentFiles, AnEndThatChangedNothingRewritesOnlyAListInAnotherForm) {
    struct Case {
        const char* what;
        QByteArray text;
        bool untouched;
        QStringList keys;  // the group's keys afterwards
    } const cases[] = {
        {"the program's own form",
         "[Recent%20File%20List]\nFile1=/a/x.nmz\nFile2=/a/y.nmz\n",
         true,
         {"File1", "File2"}},
        {"no list yet", "", true, {}},
        {"a gap left by hand", "[Recent%20File%20List]\nFile2=/a/y.nmz\n", false, {"File1"}},
        {"a key beyond the list",
         "[Recent%20File%20List]\nFile1=/a/x.nmz\nFile7=/a/z.nmz\n",
         false,
         {"File1"}},
    };
    const QDateTime old = QDateTime::currentDateTime().addDays(-30);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        desktop_test::ResetFolders();
        QDir().mkpath(QFileInfo(ProfileFile()).absolutePath());
        {
            QFile f(ProfileFile());
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(c.text);
            f.close();
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            ASSERT_TRUE(f.setFileTime(old, QFileDevice::FileModificationTime));
        }
        {
            const auto settings = OpenUserProfile();
            Profile p;
            p.Load(*settings);
            ASSERT_TRUE(p.Save(*settings));
        }
        EXPECT_EQ(QFileInfo(ProfileFile()).lastModified() == old, c.untouched);
        QSettings raw(ProfileFile(), QSettings::IniFormat);
        raw.beginGroup("Recent File List");
        EXPECT_EQ(raw.childKeys(), c.keys);
        EXPECT_EQ(raw.value("File1").toString(),
                  c.keys.isEmpty()
                      ? QString()
                      : QString::fromUtf8(c.text.contains("File1=/a/x") ? "/a/x.nmz" : "/a/y.nmz"));
    }
}

TEST_F(RecentFiles, PreviewPagesIsKeptWhenNotZero) {
    {
        QDir().mkpath(QFileInfo(ProfileFile()).absolutePath());
        QSettings raw(ProfileFile(), QSettings::IniFormat);
        raw.setValue("Settings/PreviewPages", 3);
        raw.setValue("Recent File List/File2", "/only/second.nmz");  // a gap left by hand
    }
    const auto settings = OpenUserProfile();
    Profile p;
    p.Load(*settings);
    EXPECT_EQ(p.previewPages, 3);
    // The entry does not hide behind the empty first place.
    EXPECT_EQ(p.recentFiles.At(0), "/only/second.nmz");
    ASSERT_TRUE(p.Save(*settings));
    QSettings raw(ProfileFile(), QSettings::IniFormat);
    EXPECT_EQ(raw.value("Settings/PreviewPages").toInt(), 3);
    EXPECT_EQ(raw.value("Recent File List/File1").toString(), "/only/second.nmz");

    // Not a number: the default.
    raw.setValue("Settings/PreviewPages", "çok");
    raw.sync();
    Profile q;
    const auto reread = OpenUserProfile();
    q.Load(*reread);
    EXPECT_EQ(q.previewPages, 0);
}

TEST_F(RecentFiles, RemovingTheProfileTakesTheRuvankFolderWhenEmpty) {
    const QString ruvank = desktop_test::Dirs().config + "/Ruvank";
    {
        const auto settings = OpenUserProfile();
        Profile p;
        p.Load(*settings);
        p.recentFiles.Add(Book("a.nmz"));
        ASSERT_TRUE(p.Save(*settings));
    }
    ASSERT_TRUE(QFileInfo::exists(ProfileFile()));
    EXPECT_TRUE(RemoveUserProfile());
    EXPECT_FALSE(QFileInfo::exists(ProfileFile()));
    EXPECT_FALSE(QFileInfo::exists(ruvank));

    // Another program of the organisation keeps the folder.
    {
        const auto settings = OpenUserProfile();
        Profile p;
        p.Load(*settings);
        ASSERT_TRUE(p.Save(*settings));
    }
    QFile other(ruvank + "/Baska.conf");
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.close();
    EXPECT_TRUE(RemoveUserProfile());
    EXPECT_FALSE(QFileInfo::exists(ProfileFile()));
    EXPECT_TRUE(QFileInfo::exists(ruvank + "/Baska.conf"));

    // Nothing to remove is no failure.
    EXPECT_TRUE(RemoveUserProfile());
}

}  // namespace
