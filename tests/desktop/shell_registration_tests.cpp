// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "desktop/shell_registration.h"
#include "desktop_test_support.h"

using namespace telvaro::desktop;

namespace {

// Placeholders for the two icons: a plain square in a colour each.
QImage Square(int size, QColor color) {
    QImage img(size, size, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.fillRect(img.rect().adjusted(1, 1, -1, -1), color);
    return img;
}
const QColor kGreen(0x2e, 0x8b, 0x3c);
const QColor kBlue(0x1f, 0x5f, 0xbf);

QByteArray ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool WriteText(const QString& path, const QByteArray& text) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(text) == text.size();
}

class Registration : public ::testing::Test {
protected:
    void SetUp() override { desktop_test::ResetFolders(); }

    ShellRegistration Reg() const {
        ShellRegistration reg;
        reg.executablePath = QStringLiteral("/opt/Telvaro Programı/bin/telvaro");
        reg.appIcon = [](int s) { return Square(s, kGreen); };
        reg.documentIcon = [](int s) { return Square(s, kBlue); };
        return reg;  // data home and data dirs: the XDG defaults, pointed at temp folders
    }
    QString Data(const QString& rel) const { return desktop_test::Dirs().data + u'/' + rel; }
    QString DesktopFile() const { return Data("applications/io.github.ruvank.telvaro.desktop"); }
    QString MimePackage() const { return Data("mime/packages/telvaro-document.xml"); }
    QString AppIcon(int s) const {
        return Data(QStringLiteral("icons/hicolor/%1x%1/apps/io.github.ruvank.telvaro.png").arg(s));
    }
    QString DocIcon(int s) const {
        return Data(
            QStringLiteral("icons/hicolor/%1x%1/mimetypes/application-x-telvaro-document.png")
                .arg(s));
    }
};

TEST(DesktopEntry, ExecQuoting) {
    struct {
        QString path;
        QString quoted;
    } const cases[] = {
        // No reserved character: no quotes, which launchers that take the first word of
        // Exec as it stands would keep in the program's name.
        {"/usr/bin/telvaro", "/usr/bin/telvaro"},
        {QStringLiteral("/home/ayşe/Masaüstü/build-1.1_x+y=z,@/telvaro"),
         QStringLiteral("/home/ayşe/Masaüstü/build-1.1_x+y=z,@/telvaro")},
        {"/opt/My Apps/telvaro", R"("/opt/My Apps/telvaro")"},
        // Inside the quotes ", `, $ and \ take a backslash, and every backslash is then
        // doubled as in any desktop-entry string: a literal \ becomes four.
        {R"(/o/a"b`c$d\e)", R"("/o/a\\"b\\`c\\$d\\\\e")"},
        // A literal % is %%, so it is never taken for a field code; it needs no quotes.
        {"/o/100%f/telvaro", R"(/o/100%%f/telvaro)"},
        {"/o/a\nb", R"("/o/a\nb")"},
        // Each reserved character alone makes the quotes needed.
        {"/o/a'b", R"("/o/a'b")"},
        {"/o/a\tb", R"("/o/a\tb")"},
        {"/o/a>b", R"("/o/a>b")"},
        {"/o/a<b", R"("/o/a<b")"},
        {"/o/~a", R"("/o/~a")"},
        {"/o/a|b", R"("/o/a|b")"},
        {"/o/a&b", R"("/o/a&b")"},
        {"/o/a;b", R"("/o/a;b")"},
        {"/o/a$b", R"("/o/a\\$b")"},
        {"/o/a*b", R"("/o/a*b")"},
        {"/o/a?b", R"("/o/a?b")"},
        {"/o/a#b", R"("/o/a#b")"},
        {"/o/a(b)", R"x("/o/a(b)")x"},
        {"/o/a`b", R"("/o/a\\`b")"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        EXPECT_EQ(DesktopExecQuoted(c.path), c.quoted);
    }
}

TEST_F(Registration, WritesEntryTypeAndIconsPerUser) {
    ASSERT_EQ(EffectiveDataHome(ShellRegistration{}), desktop_test::Dirs().data);
    ASSERT_TRUE(RegisterShellFileTypes(Reg()));

    const QString entry = QString::fromUtf8(ReadAll(DesktopFile()));
    EXPECT_TRUE(entry.startsWith("[Desktop Entry]\n"));
    EXPECT_TRUE(entry.contains("\nExec=\"/opt/Telvaro Programı/bin/telvaro\" %f\n"))
        << entry.toStdString();
    EXPECT_TRUE(entry.contains("\nMimeType=application/x-telvaro-document;\n"));
    EXPECT_TRUE(entry.contains("\nIcon=io.github.ruvank.telvaro\n"));
    EXPECT_TRUE(entry.contains("\nName=Telvaro\n"));
    EXPECT_TRUE(entry.contains("\nType=Application\n"));

    const QByteArray xml = ReadAll(MimePackage());
    EXPECT_TRUE(xml.contains("<mime-type type=\"application/x-telvaro-document\">"));
    EXPECT_TRUE(xml.contains("<comment>Telvar Document</comment>"));
    EXPECT_TRUE(xml.contains("<icon name=\"application-x-telvaro-document\"/>"));
    EXPECT_TRUE(xml.contains("<glob pattern=\"*.nmz\"/>"));

    for (int s : kIconSizes) {
        SCOPED_TRACE(s);
        const QImage app(AppIcon(s)), doc(DocIcon(s));
        ASSERT_EQ(app.size(), QSize(s, s));
        ASSERT_EQ(doc.size(), QSize(s, s));
        EXPECT_EQ(app.pixelColor(s / 2, s / 2), kGreen);
        EXPECT_EQ(doc.pixelColor(s / 2, s / 2), kBlue);
    }
}

TEST_F(Registration, UnchangedFilesAreNotRewritten) {
    ASSERT_TRUE(RegisterShellFileTypes(Reg()));
    const QDateTime old = QDateTime::currentDateTime().addDays(-3);
    for (const QString& p : {DesktopFile(), MimePackage(), AppIcon(48), DocIcon(48)}) {
        QFile f(p);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(old, QFileDevice::FileModificationTime));
    }
    ASSERT_TRUE(RegisterShellFileTypes(Reg()));
    for (const QString& p : {DesktopFile(), MimePackage(), AppIcon(48), DocIcon(48)}) {
        EXPECT_LT(QFileInfo(p).lastModified(), QDateTime::currentDateTime().addDays(-2))
            << p.toStdString();
    }

    // A moved program is registered again at its new place.
    ShellRegistration moved = Reg();
    moved.executablePath = "/usr/local/bin/telvaro";
    ASSERT_TRUE(RegisterShellFileTypes(moved));
    EXPECT_TRUE(ReadAll(DesktopFile()).contains("\nExec=/usr/local/bin/telvaro %f\n"));
}

TEST_F(Registration, GlobStaysWithAnotherTypeThatOwnsIt) {
    // Another program's type, compiled in the system's MIME database, already claims *.nmz.
    ASSERT_TRUE(WriteText(desktop_test::Dirs().sysData + "/mime/globs2",
                          "# comment\n50:text/plain:*.txt\n50:application/x-baska-kayit:*.NMZ\n"));
    EXPECT_EQ(GlobOwner({desktop_test::Dirs().sysData}, "*.nmz"), "application/x-baska-kayit");

    ASSERT_TRUE(RegisterShellFileTypes(Reg()));
    const QByteArray xml = ReadAll(MimePackage());
    EXPECT_TRUE(xml.contains("<comment>Telvar Document</comment>"));
    EXPECT_FALSE(xml.contains("<glob")) << xml.toStdString();
    EXPECT_TRUE(QFileInfo::exists(DesktopFile()));

    // Our own type listed with the glob does not count as another owner.
    ASSERT_TRUE(WriteText(desktop_test::Dirs().sysData + "/mime/globs2",
                          "50:application/x-telvaro-document:*.nmz\n"));
    EXPECT_TRUE(GlobOwner({desktop_test::Dirs().sysData}, "*.nmz").isEmpty());
    ASSERT_TRUE(RegisterShellFileTypes(Reg()));
    EXPECT_TRUE(ReadAll(MimePackage()).contains("<glob pattern=\"*.nmz\"/>"));
}

// The compiled glob lists as the desktop's tools write them, and the odd lines a hand
// or another tool may leave there.
TEST_F(Registration, GlobOwnerReadsEveryLineFormOfTheCompiledLists) {
    const struct {
        const char* name;
        QByteArray globs2;
        QString glob;
        QString owner;
    } cases[] = {
        {"flags after the glob", "50:application/x-a:*.nmz:cs\n", "*.nmz", "application/x-a"},
        {"Windows line ends", "50:text/plain:*.txt\r\n50:application/x-b:*.nmz\r\n", "*.nmz",
         "application/x-b"},
        {"last line without its end", "50:application/x-c:*.nmz", "*.nmz", "application/x-c"},
        {"blank lines and spaces around", "\n   \n  50:application/x-d:*.NmZ  \n", "*.nmz",
         "application/x-d"},
        {"comments and short lines", "#50:application/x-e:*.nmz\n50:*.nmz\n*.nmz\n", "*.nmz", ""},
        {"a longer glob is another glob", "50:application/x-f:*.nmzx\n50:application/x-g:x*.nmz\n",
         "*.nmz", ""},
        {"the first owner counts", "50:application/x-h:*.nmz\n40:application/x-i:*.nmz\n", "*.nmz",
         "application/x-h"},
        {"letters beyond ASCII in either case", "50:application/x-j:*.ÇÖZ\n", "*.çöz",
         "application/x-j"},
        {"beyond ASCII, not the same", "50:application/x-k:*.çız\n", "*.ciz", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(WriteText(desktop_test::Dirs().sysData + "/mime/globs2", c.globs2));
        EXPECT_EQ(GlobOwner({desktop_test::Dirs().sysData}, c.glob), c.owner);
    }
    // Folders without a list are passed over; the next folder's list still counts.
    ASSERT_TRUE(
        WriteText(desktop_test::Dirs().sysData + "/mime/globs2", "50:application/x-l:*.nmz\n"));
    EXPECT_EQ(
        GlobOwner({desktop_test::Dirs().data + "/yok", desktop_test::Dirs().sysData}, "*.nmz"),
        "application/x-l");
}

TEST_F(Registration, UnregisterRemovesExactlyWhatWasWritten) {
    ASSERT_TRUE(WriteText(Data("applications/baska.desktop"), "[Desktop Entry]\n"));
    ASSERT_TRUE(WriteText(Data("mime/packages/baska.xml"), "<mime-info/>\n"));
    ASSERT_TRUE(WriteText(Data("icons/hicolor/48x48/apps/baska.png"), "png"));
    ASSERT_TRUE(RegisterShellFileTypes(Reg()));

    EXPECT_TRUE(UnregisterShellFileTypes(Reg()));
    EXPECT_FALSE(QFileInfo::exists(DesktopFile()));
    EXPECT_FALSE(QFileInfo::exists(MimePackage()));
    for (int s : kIconSizes) {
        EXPECT_FALSE(QFileInfo::exists(AppIcon(s)));
        EXPECT_FALSE(QFileInfo::exists(DocIcon(s)));
    }
    EXPECT_TRUE(QFileInfo::exists(Data("applications/baska.desktop")));
    EXPECT_TRUE(QFileInfo::exists(Data("mime/packages/baska.xml")));
    EXPECT_TRUE(QFileInfo::exists(Data("icons/hicolor/48x48/apps/baska.png")));

    // Nothing left to remove is no failure; the next start registers everything again.
    EXPECT_TRUE(UnregisterShellFileTypes(Reg()));
    ASSERT_TRUE(RegisterShellFileTypes(Reg()));
    EXPECT_TRUE(QFileInfo::exists(DesktopFile()));
    EXPECT_TRUE(QFileInfo::exists(MimePackage()));
}

TEST_F(Registration, IconsAreDrawnAgainOnlyWhenTheirStampChangesOrAFileIsMissing) {
    int drawn = 0;
    ShellRegistration reg = Reg();
    reg.iconStamp = QStringLiteral("resimler-1");
    reg.appIcon = [&drawn](int s) {
        ++drawn;
        return Square(s, kGreen);
    };
    ASSERT_TRUE(RegisterShellFileTypes(reg));
    const int once = drawn;
    EXPECT_GT(once, 0);
    ASSERT_TRUE(RegisterShellFileTypes(reg));
    EXPECT_EQ(drawn, once);  // the same pictures: nothing drawn

    ASSERT_TRUE(QFile::remove(DocIcon(48)));
    ASSERT_TRUE(RegisterShellFileTypes(reg));
    EXPECT_EQ(drawn, 2 * once);
    EXPECT_TRUE(QFileInfo::exists(DocIcon(48)));

    reg.iconStamp = QStringLiteral("resimler-2");
    ASSERT_TRUE(RegisterShellFileTypes(reg));
    EXPECT_EQ(drawn, 3 * once);

    // Unregistering takes the stamp too, so the next start draws the icons again.
    ASSERT_TRUE(UnregisterShellFileTypes(reg));
    EXPECT_TRUE(QDir(Data("icons/hicolor")).entryList(QDir::Files | QDir::Hidden).isEmpty());
    ASSERT_TRUE(RegisterShellFileTypes(reg));
    EXPECT_EQ(drawn, 4 * once);
}

// The stamp is taken when the program is built; it must name the pictures the program
// carries, or a changed picture would never reach the user's copies.
TEST(ShippedIcons, StampNamesThePicturesCompiledIn) {
    const QString root = ShippedFile(QString());
    QStringList names;
    for (QDirIterator it(ShippedFile(QStringLiteral("icons")), QDir::Files,
                         QDirIterator::Subdirectories);
         it.hasNext();)
        names << it.next().mid(root.size());
    ASSERT_GE(names.size(), 2 * static_cast<qsizetype>(std::size(kIconSizes)));
    names.sort();
    QByteArray hashes;
    for (const QString& name : names) {
        hashes +=
            name.toUtf8() + ' ' +
            QCryptographicHash::hash(ReadAll(root + name), QCryptographicHash::Sha256).toHex() +
            '\n';
    }
    EXPECT_EQ(
        ShippedIconStamp(),
        QString::fromLatin1(QCryptographicHash::hash(hashes, QCryptographicHash::Sha256).toHex()));
}

TEST_F(Registration, FailedWriteIsSilent) {
    // The data home cannot hold folders: a plain file stands in its place.
    QTemporaryDir dir;
    ShellRegistration reg = Reg();
    reg.dataHome = dir.filePath("not-a-folder");
    ASSERT_TRUE(WriteText(reg.dataHome, "x"));
    EXPECT_FALSE(RegisterShellFileTypes(reg));
    EXPECT_EQ(ReadAll(reg.dataHome), "x");
}

// Runs this test binary's test `name` again as a throwaway user made for it (and
// removed after): root may write anywhere and would hide what a read-only folder does.
// True when that run passed.
bool PassesAsOtherUser(const char* name) {
    const QString user = QStringLiteral("tvr%1").arg(::getpid());
    if (QProcess::execute("useradd", {"-M", "-s", "/usr/sbin/nologin", "-U", user}) != 0) {
        ADD_FAILURE() << "useradd failed";
        return false;
    }
    QProcess run;
    run.setProcessChannelMode(QProcess::MergedChannels);
    // This run's folders are root's own; the other run makes its own under /tmp.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("TMPDIR", "/tmp");
    env.insert("HOME", "/tmp");
    run.setProcessEnvironment(env);
    run.start("setpriv", {"--reuid=" + user, "--regid=" + user, "--clear-groups", "--",
                          QFileInfo("/proc/self/exe").symLinkTarget(),
                          QStringLiteral("--gtest_filter=Registration.%1").arg(name)});
    const bool finished = run.waitForFinished(60000);
    const QByteArray output = run.readAll();
    QProcess::execute("userdel", {user});
    EXPECT_TRUE(finished && run.exitStatus() == QProcess::NormalExit && run.exitCode() == 0)
        << output.toStdString();
    return finished && run.exitCode() == 0 && output.contains("[  PASSED  ] 1 test");
}

TEST_F(Registration, ReadOnlyFolderStopsTheRegistrationThere) {
    if (::geteuid() == 0) {
        EXPECT_TRUE(PassesAsOtherUser("ReadOnlyFolderStopsTheRegistrationThere"));
        return;
    }
    QTemporaryDir dir;
    ShellRegistration ro = Reg();
    ro.dataHome = dir.filePath("data");
    QDir().mkpath(ro.dataHome + "/applications");
    QFile::setPermissions(ro.dataHome + "/applications",
                          QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    ASSERT_FALSE(QFileInfo(ro.dataHome + "/applications").isWritable());
    EXPECT_FALSE(RegisterShellFileTypes(ro));
    EXPECT_TRUE(QFileInfo::exists(ro.dataHome + "/mime/packages/telvaro-document.xml"));
    EXPECT_FALSE(QFileInfo::exists(ro.dataHome + "/applications/io.github.ruvank.telvaro.desktop"));
}

TEST_F(Registration, DesktopDatabaseSeesTheType) {
    if (QStandardPaths::findExecutable("update-mime-database").isEmpty())
        GTEST_SKIP() << "update-mime-database is not installed";
    ASSERT_TRUE(RegisterShellFileTypes(Reg()));
    const QString globs = QString::fromUtf8(ReadAll(Data("mime/globs2")));
    EXPECT_TRUE(globs.contains("application/x-telvaro-document:*.nmz")) << globs.toStdString();

    EXPECT_TRUE(UnregisterShellFileTypes(Reg()));
    EXPECT_FALSE(QString::fromUtf8(ReadAll(Data("mime/globs2"))).contains("telvaro"));
}

// xdg-open outside GNOME and KDE (its generic mode) reads the type from the MIME
// database, finds our entry in the cache of desktop entries and runs the first word of
// Exec as it stands: a book must reach the program.
TEST_F(Registration, XdgOpenInGenericModeStartsTheProgramWithTheBook) {
    for (const char* tool :
         {"xdg-open", "mimetype", "update-mime-database", "update-desktop-database"}) {
        if (QStandardPaths::findExecutable(QLatin1StringView(tool)).isEmpty())
            GTEST_SKIP() << tool << " is not installed";
    }
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The program is a stand-in that notes what it was given.
    const QString program = dir.filePath("bin/telvaro");
    const QString noted = dir.filePath("opened");
    ASSERT_TRUE(
        WriteText(program, ("#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + noted + "'\n").toUtf8()));
    ASSERT_TRUE(
        QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    const QString book = dir.filePath("kitap.nmz");
    ASSERT_TRUE(WriteText(book, QByteArray("\x05\x00\x00\x00gizli\x00\x00\x00\x00", 13)));

    ShellRegistration reg = Reg();
    reg.executablePath = program;
    ASSERT_TRUE(RegisterShellFileTypes(reg));
    EXPECT_FALSE(ReadAll(DesktopFile()).contains("Exec=\""));

    QProcess open;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name :
         {"XDG_CURRENT_DESKTOP", "XDG_SESSION_DESKTOP", "DESKTOP_SESSION", "KDE_FULL_SESSION",
          "GNOME_DESKTOP_SESSION_ID", "MATE_DESKTOP_SESSION_ID"})
        env.remove(name);
    env.insert("DISPLAY", ":99");  // only looked at, never reached
    env.insert("BROWSER", "/bin/false");
    env.insert("XDG_DATA_DIRS", desktop_test::Dirs().sysData + ":/usr/share");
    open.setProcessEnvironment(env);
    open.start("xdg-open", {book});
    ASSERT_TRUE(open.waitForFinished(30000));
    EXPECT_EQ(open.exitCode(), 0) << open.readAllStandardError().toStdString();
    EXPECT_EQ(ReadAll(noted), (book + "\n").toUtf8());
}

// An installed copy's desktop entry in a system data folder: a start writes nothing for
// the user (the entry would hide the installed one and send books to this copy), and an
// entry an earlier start wrote is taken away. The install-time generator is not held back.
TEST_F(Registration, NothingPerUserWhenAnInstalledCopyRegisteredTheType) {
    const QString sys = desktop_test::Dirs().sysData;
    ASSERT_TRUE(RegisterShellFileTypes(Reg()));  // before the install
    ASSERT_TRUE(QFileInfo::exists(DesktopFile()));
    ASSERT_TRUE(WriteText(sys + "/applications/io.github.ruvank.telvaro.desktop",
                          DesktopEntryText("/usr/bin/telvaro")));
    ASSERT_TRUE(WriteText(sys + "/mime/packages/telvaro-document.xml", MimePackageText(true)));
    EXPECT_EQ(InstalledRegistration(Reg()), sys + "/applications/io.github.ruvank.telvaro.desktop");

    for (const QString exe : {"/usr/bin/telvaro", "/home/u/build/shell/telvaro"}) {
        SCOPED_TRACE(exe.toStdString());
        ShellRegistration reg = Reg();
        reg.executablePath = exe;
        EXPECT_TRUE(RegisterShellFileTypes(reg));
        EXPECT_FALSE(QFileInfo::exists(DesktopFile()));
        EXPECT_FALSE(QFileInfo::exists(MimePackage()));
        EXPECT_FALSE(QFileInfo::exists(AppIcon(48)));
        EXPECT_FALSE(QFileInfo::exists(DocIcon(48)));
    }

    // The generator of a system-wide install writes whatever is installed already.
    QTemporaryDir stage;
    ShellRegistration install = Reg();
    install.dataHome = stage.path();
    install.perUser = false;
    install.claimGlobAlways = true;
    install.updateCaches = false;
    ASSERT_TRUE(RegisterShellFileTypes(install));
    EXPECT_TRUE(QFileInfo::exists(stage.path() + "/applications/io.github.ruvank.telvaro.desktop"));

    // Uninstalled again: the next start registers for the user.
    ASSERT_TRUE(QFile::remove(sys + "/applications/io.github.ruvank.telvaro.desktop"));
    EXPECT_TRUE(InstalledRegistration(Reg()).isEmpty());
    ASSERT_TRUE(RegisterShellFileTypes(Reg()));
    EXPECT_TRUE(QFileInfo::exists(DesktopFile()));
}

// Unregistering takes away the folders registration made once they are empty, the MIME
// database it compiled included, and never a folder that was there before.
TEST_F(Registration, UnregisteringRemovesTheFoldersItMadeAndNoOthers) {
    const QString data = desktop_test::Dirs().data;
    const QDir::Filters all = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
    // There before: the icon theme's 48x48 application folder (empty) and the folder of
    // desktop entries, with another program's entry.
    ASSERT_TRUE(QDir().mkpath(Data("icons/hicolor/48x48/apps")));
    ASSERT_TRUE(WriteText(Data("applications/baska.desktop"), "[Desktop Entry]\n"));
    ASSERT_TRUE(RegisterShellFileTypes(Reg()));
    // A folder registration made, into which another program put a file since.
    ASSERT_TRUE(WriteText(Data("icons/hicolor/32x32/apps/baska.png"), "png"));
    // A second start that makes nothing new keeps what the first noted.
    ASSERT_TRUE(RegisterShellFileTypes(Reg()));

    EXPECT_TRUE(UnregisterShellFileTypes(Reg()));
    QStringList left;
    QDirIterator it(data, all, QDirIterator::Subdirectories);
    while (it.hasNext()) left << it.next().mid(data.size() + 1);
    left.sort();
    EXPECT_EQ(left, (QStringList{"applications", "applications/baska.desktop",
                                 "applications/mimeinfo.cache", "icons", "icons/hicolor",
                                 "icons/hicolor/32x32", "icons/hicolor/32x32/apps",
                                 "icons/hicolor/32x32/apps/baska.png", "icons/hicolor/48x48",
                                 "icons/hicolor/48x48/apps"}))
        << left.join('\n').toStdString();
}

TEST(IconFiles, EachSizeFromTheSmallestImageLargeEnough) {
    QTemporaryDir dir;
    const QString small = dir.filePath("i-16.png"), large = dir.filePath("i-256.png");
    ASSERT_TRUE(Square(16, Qt::red).save(small));
    ASSERT_TRUE(Square(256, Qt::blue).save(large));
    const IconRenderer icon = IconFromImageFiles({large, dir.filePath("missing.png"), small});
    EXPECT_EQ(icon(16).size(), QSize(16, 16));
    EXPECT_EQ(icon(16).pixelColor(8, 8), QColor(Qt::red));
    EXPECT_EQ(icon(32).size(), QSize(32, 32));
    EXPECT_EQ(icon(32).pixelColor(16, 16), QColor(Qt::blue));
    EXPECT_EQ(icon(512).size(), QSize(512, 512));  // only larger by scaling up
    EXPECT_TRUE(IconFromImageFiles({dir.filePath("missing.png")})(16).isNull());
}

}  // namespace

// The per-user files are the installed ones: the desktop entry differs only in Exec
// (this very program instead of `telvaro` from the path), the MIME package not at all
// (or by its glob alone when another type owns "*.nmz"), and the icons are the shipped
// pictures, the scalable ones byte for byte.
TEST_F(Registration, PerUserFilesAreTheShippedOnes) {
    const QString share = QStringLiteral(TELVARO_SOURCE_DIR "/res/desktop/");
    ShellRegistration reg = Reg();
    reg.appIcon = IconFromImageFiles(ShippedIconFiles("apps", kAppIconName));
    reg.documentIcon = IconFromImageFiles(ShippedIconFiles("mimetypes", kDocumentIconName));
    reg.appIconSvg = ShippedFile("icons/hicolor/scalable/apps/io.github.ruvank.telvaro.svg");
    reg.documentIconSvg =
        ShippedFile("icons/hicolor/scalable/mimetypes/application-x-telvaro-document.svg");
    ASSERT_TRUE(RegisterShellFileTypes(reg));

    const QList<QByteArray> shipped =
        ReadAll(share + "applications/io.github.ruvank.telvaro.desktop").split('\n');
    const QList<QByteArray> written = ReadAll(DesktopFile()).split('\n');
    ASSERT_GT(shipped.size(), 10);
    ASSERT_EQ(written.size(), shipped.size());
    for (qsizetype i = 0; i < shipped.size(); ++i) {
        if (shipped[i].startsWith("Exec="))
            EXPECT_EQ(written[i], "Exec=\"/opt/Telvaro Programı/bin/telvaro\" %f");
        else
            EXPECT_EQ(written[i], shipped[i]);
    }
    if (!QStandardPaths::findExecutable("desktop-file-validate").isEmpty()) {
        QProcess validate;
        validate.start("desktop-file-validate", {DesktopFile()});
        ASSERT_TRUE(validate.waitForFinished(30000));
        // The entry is of version 1.5 of the format (SingleMainWindow); validators older
        // than 0.27 know only 1.4 and name exactly these two lines, which pass here alone.
        QByteArray rest;
        for (const QByteArray& line : validate.readAllStandardOutput().split('\n')) {
            if (line.isEmpty() || line.contains("value \"1.5\" for key \"Version\"") ||
                line.contains("file contains key \"SingleMainWindow\""))
                continue;
            rest += line + '\n';
        }
        EXPECT_EQ(rest, QByteArray());
    }

    const QByteArray mime = ReadAll(share + "mime/packages/telvaro-document.xml");
    EXPECT_EQ(ReadAll(MimePackage()), mime);
    EXPECT_TRUE(mime.contains("<comment xml:lang=\"tr\">"));
    QByteArray withoutGlob = mime;
    withoutGlob.replace("    <glob pattern=\"*.nmz\"/>\n", "");
    ASSERT_NE(withoutGlob, mime);
    EXPECT_EQ(MimePackageText(false), withoutGlob);

    for (int s : kIconSizes) {
        SCOPED_TRACE(s);
        const QString rel = QStringLiteral("icons/hicolor/%1x%1/").arg(s);
        const QImage app(share + rel + "apps/io.github.ruvank.telvaro.png");
        const QImage doc(share + rel + "mimetypes/application-x-telvaro-document.png");
        ASSERT_EQ(app.size(), QSize(s, s));
        EXPECT_EQ(QImage(AppIcon(s)).convertToFormat(QImage::Format_ARGB32),
                  app.convertToFormat(QImage::Format_ARGB32));
        EXPECT_EQ(QImage(DocIcon(s)).convertToFormat(QImage::Format_ARGB32),
                  doc.convertToFormat(QImage::Format_ARGB32));
    }
    for (const char* svg :
         {"apps/io.github.ruvank.telvaro.svg", "mimetypes/application-x-telvaro-document.svg"}) {
        const QString rel = QStringLiteral("icons/hicolor/scalable/") + svg;
        EXPECT_EQ(ReadAll(Data(rel)), ReadAll(share + rel)) << svg;
        EXPECT_TRUE(ReadAll(Data(rel)).contains("<svg")) << svg;
    }

    // Unregistering takes the scalable pictures too.
    EXPECT_TRUE(UnregisterShellFileTypes(reg));
    EXPECT_FALSE(
        QFileInfo::exists(Data("icons/hicolor/scalable/apps/io.github.ruvank.telvaro.svg")));
    EXPECT_FALSE(QFileInfo::exists(Data("icons")));
}

// A registration of an earlier version (entry "telvaro.desktop", icon "telvaro") is
// replaced at the next start, so that the desktop lists the program once; an installed
// copy of an earlier version still counts as installed.
TEST_F(Registration, EarlierNamesAreReplaced) {
    const QByteArray oldEntry =
        "[Desktop Entry]\nType=Application\nName=Telvaro\nExec=/usr/bin/telvaro %f\n"
        "Icon=telvaro\nMimeType=application/x-telvaro-document;\n";
    ASSERT_TRUE(WriteText(Data("applications/telvaro.desktop"), oldEntry));
    for (int s : kIconSizes) {
        ASSERT_TRUE(
            WriteText(Data(QStringLiteral("icons/hicolor/%1x%1/apps/telvaro.png").arg(s)), "png"));
    }
    ASSERT_TRUE(RegisterShellFileTypes(Reg()));
    EXPECT_FALSE(QFileInfo::exists(Data("applications/telvaro.desktop")));
    for (int s : kIconSizes) {
        EXPECT_FALSE(
            QFileInfo::exists(Data(QStringLiteral("icons/hicolor/%1x%1/apps/telvaro.png").arg(s))))
            << s;
    }
    EXPECT_TRUE(QFileInfo::exists(DesktopFile()));
    EXPECT_TRUE(QFileInfo::exists(AppIcon(48)));

    // Unregistering takes an earlier entry away as well.
    ASSERT_TRUE(WriteText(Data("applications/telvaro.desktop"), oldEntry));
    EXPECT_TRUE(UnregisterShellFileTypes(Reg()));
    EXPECT_FALSE(QFileInfo::exists(Data("applications/telvaro.desktop")));
    EXPECT_FALSE(QFileInfo::exists(DesktopFile()));

    const QString sys = desktop_test::Dirs().sysData;
    ASSERT_TRUE(WriteText(sys + "/applications/telvaro.desktop", oldEntry));
    EXPECT_EQ(InstalledRegistration(Reg()), sys + "/applications/telvaro.desktop");
    EXPECT_TRUE(RegisterShellFileTypes(Reg()));
    EXPECT_FALSE(QFileInfo::exists(DesktopFile()));
}
