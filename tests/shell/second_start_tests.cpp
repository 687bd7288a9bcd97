// SPDX-License-Identifier: GPL-3.0-or-later
// A second start of the built program while the user's program runs: the book handed
// over, one program per book, the recent list of copies that end in turn.
#include "desktop_window_support.h"

namespace {

// A second start of the built program, with a book or without, while the user's program
// runs: it hands over and ends with status 0; the running program opens the book. When
// the program that left the socket behind has died, a start runs on its own.
TEST(RealProgram, ASecondStartHandsItsBookToTheRunningProgram) {
    ProgramFolders f;
    QTemporaryDir caller;
    ASSERT_TRUE(caller.isValid());
    // Books of length zero open without a password (nothing is read), so no prompt needs
    // an answer in the program that runs without a screen.
    const QString rel = caller.path() + "/rel.nmz", last = caller.path() + "/son.nmz";
    WriteText(rel, "");
    WriteText(last, "");

    // The first program, started by another program ("-dde"), so that a print request
    // later ends it as Exit does and its profile is written.
    QProcess first;
    first.setProcessEnvironment(f.Environment());
    first.start(QStringLiteral(TELVARO_EXE), {"-dde"});
    ASSERT_TRUE(first.waitForStarted(10000));
    ASSERT_TRUE(SpinUntil([&] { return QFileInfo::exists(f.Socket()); }, 20000))
        << "the first program never listened";

    const auto secondStart = [&](const QStringList& args) {
        QProcess second;
        second.setProcessEnvironment(f.Environment());
        second.setWorkingDirectory(caller.path());
        second.start(QStringLiteral(TELVARO_EXE), args);
        // A second start that runs on its own would keep its window open: killed after
        // the wait, it counts as failed.
        return Finish(second, 15000);
    };
    // A relative name is the starting program's file, not the running one's.
    EXPECT_EQ(secondStart({"rel.nmz"}), 0);
    EXPECT_EQ(secondStart({}), 0);
    EXPECT_EQ(first.state(), QProcess::Running);

    // Ends the first program through a print request; its recent list shows what it
    // opened.
    ASSERT_TRUE(telvaro::desktop::SendOpenRequest(
        f.Socket(), telvaro::desktop::FormatOpenRequest(
                        {telvaro::desktop::OpenRequest::Kind::Print, last, {}, {}, {}})));
    EXPECT_EQ(Finish(first, 20000), 0);
    EXPECT_EQ(ProfileEntries(f.config), (QStringList{last, rel, "", ""}));

    // A socket left behind by a program that died: the next start runs on its own (it
    // opens its book and, asked to, ends after showing its window).
    QProcess dying;
    dying.setProcessEnvironment(f.Environment());
    dying.start(QStringLiteral(TELVARO_EXE), {});
    ASSERT_TRUE(dying.waitForStarted(10000));
    // The first program took its socket with it; this one's appears once it listens.
    ASSERT_TRUE(SpinUntil([&] { return QFileInfo::exists(f.Socket()); }, 20000));
    dying.kill();
    dying.waitForFinished();
    ASSERT_TRUE(QFileInfo::exists(f.Socket()));
    QProcess alone;
    alone.setProcessEnvironment(f.Environment(true));
    alone.setWorkingDirectory(caller.path());
    alone.start(QStringLiteral(TELVARO_EXE), {"rel.nmz"});
    EXPECT_EQ(Finish(alone, 20000), 0);
    EXPECT_EQ(ProfileEntries(f.config).first(), rel);
}

// A book given twice in a row (a double click repeated while the first start still asks
// for the password) must not make two programs on one book: the second start finds the
// first already answering, hands over and ends.
TEST(RealProgram, ASecondStartWhileTheFirstAsksForThePasswordDoesNotStartAnother) {
    ProgramFolders f;
    QTemporaryDir books;
    ASSERT_TRUE(books.isValid());
    const QString book = books.path() + "/kitap.nmz";
    // A book with a password, so the first start waits in its prompt (nobody answers it).
    WriteText(book, QByteArray("\x05gizli", 6) + QByteArray(4 + 24, '\0'));

    QProcess first;
    first.setProcessEnvironment(f.Environment());
    first.start(QStringLiteral(TELVARO_EXE), {book});
    ASSERT_TRUE(first.waitForStarted(10000));
    ASSERT_TRUE(SpinUntil([&] { return QFileInfo::exists(f.Socket()); }, 20000))
        << "the first start did not answer while asking for the password";

    QProcess second;
    second.setProcessEnvironment(f.Environment());
    second.start(QStringLiteral(TELVARO_EXE), {book});
    EXPECT_EQ(Finish(second, 15000), 0);
    EXPECT_EQ(first.state(), QProcess::Running);
    first.kill();
    first.waitForFinished();
}

// Two copies that cannot reach each other (their sockets are in different runtime
// folders) on one profile: B opens a book and ends while A runs; A ends later. A's end
// must keep B's book and list no file twice.
TEST(RealProgram, ACopyEndingLaterKeepsTheBookAnotherCopyListed) {
    ProgramFolders a, b;
    QTemporaryDir books;
    ASSERT_TRUE(books.isValid());
    const QString bookA = books.path() + "/a.nmz", bookB = books.path() + "/b.nmz",
                  old = books.path() + "/eski.nmz";
    for (const QString& p : {bookA, bookB, old}) WriteText(p, "");  // open without a password
    WriteText(ProfileFile(a.config), ("[Recent%20File%20List]\nFile1=" + old + "\n").toUtf8());

    QProcess first;
    first.setProcessEnvironment(a.Environment());  // started by another program: "-dde"
    first.start(QStringLiteral(TELVARO_EXE), {"-dde"});
    ASSERT_TRUE(first.waitForStarted(10000));
    ASSERT_TRUE(SpinUntil([&] { return QFileInfo::exists(a.Socket()); }, 20000));

    QProcess second;
    QProcessEnvironment env = b.Environment(true);
    env.insert("XDG_CONFIG_HOME", a.config);  // the same profile
    second.setProcessEnvironment(env);
    second.start(QStringLiteral(TELVARO_EXE), {bookB});
    ASSERT_EQ(Finish(second, 20000), 0);
    ASSERT_EQ(ProfileEntries(a.config), (QStringList{bookB, old, "", ""}));

    // A opens its book through a print request, which also ends it as Exit does.
    ASSERT_TRUE(telvaro::desktop::SendOpenRequest(
        a.Socket(), telvaro::desktop::FormatOpenRequest(
                        {telvaro::desktop::OpenRequest::Kind::Print, bookA, {}, {}, {}})));
    ASSERT_EQ(Finish(first, 20000), 0);
    EXPECT_EQ(ProfileEntries(a.config), (QStringList{bookA, bookB, old, ""}));
}

// The recent list as the program reads it from the profile in `config`.
QStringList RecentEntries(const QString& config) {
    QSettings settings(ProfileFile(config), QSettings::IniFormat);
    telvaro::desktop::RecentFileList list;
    list.Read(settings);
    return list.Entries();
}

// Starts the built program with `name` given as raw bytes (QProcess would make UTF-8 of
// any name), from `folder`; its exit code as Finish gives it.
int StartWithRawName(const QProcessEnvironment& env, const QString& folder,
                     const QByteArray& printfName, int millis) {
    QProcess p;
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(folder);
    // printf makes the bytes from octal escapes; exec keeps the program's own exit code.
    p.start(QStringLiteral("/bin/sh"),
            {QStringLiteral("-c"), QStringLiteral("exec \"$0\" \"$(printf \"$1\")\""),
             QStringLiteral(TELVARO_EXE), QString::fromLatin1(printfName)});
    return Finish(p, millis);
}

// Names from an old Windows medium are Windows-1254 bytes ("kay\xFDt.nmz"), and names
// may hold a double quote: the window opens both from its command line, and a second
// start hands both to the running program instead of running a second one on the book.
TEST(RealProgram, NamesThatAreNoUtf8OrHoldAQuoteOpenAndAreHandedOver) {
    ProgramFolders f;
    QTemporaryDir caller;
    ASSERT_TRUE(caller.isValid());
    const std::string dir = QFile::encodeName(caller.path()).toStdString();
    const std::string cp1254 = dir + "/kay\xFDt \xDE.nmz", quoted = dir + "/t\"rnak.nmz";
    // Empty books open without a password, so nobody needs to answer a prompt.
    // QTemporaryDir cannot remove a name it cannot spell.
    struct RemoveAtEnd {
        std::string path;
        ~RemoveAtEnd() { std::remove(path.c_str()); }
    } const removeCp1254{cp1254};
    WriteRaw(cp1254, "");
    WriteRaw(quoted, "");
    const QString last = caller.path() + "/son.nmz";
    WriteText(last, "");

    // At start: the book opens and the program ends after showing its window. A name
    // that did not reach the file layer whole would stop it at "...was not found.".
    EXPECT_EQ(StartWithRawName(f.Environment(true), caller.path(), "kay\\375t \\336.nmz", 20000),
              0);
    ASSERT_EQ(telvaro::desktop::PathBytes(RecentEntries(f.config).first()), cp1254);

    QProcess first;
    first.setProcessEnvironment(f.Environment());
    first.start(QStringLiteral(TELVARO_EXE), {"-dde"});
    ASSERT_TRUE(first.waitForStarted(10000));
    ASSERT_TRUE(SpinUntil([&] { return QFileInfo::exists(f.Socket()); }, 20000));
    // Each second start hands over and ends at once; one that ran on its own would keep
    // its window open and be killed.
    EXPECT_EQ(StartWithRawName(f.Environment(), caller.path(), "t\"rnak.nmz", 15000), 0);
    EXPECT_EQ(StartWithRawName(f.Environment(), caller.path(), "kay\\375t \\336.nmz", 15000), 0);
    EXPECT_EQ(first.state(), QProcess::Running);
    // A print request ends the first program as Exit does; a book it could not open
    // would have left its message open, and the request would be dropped.
    ASSERT_TRUE(telvaro::desktop::SendOpenRequest(
        f.Socket(), telvaro::desktop::FormatOpenRequest(
                        {telvaro::desktop::OpenRequest::Kind::Print, last, {}, {}, {}})));
    ASSERT_EQ(Finish(first, 20000), 0);
    const QStringList entries = RecentEntries(f.config);
    EXPECT_EQ(entries.at(0), last);
    EXPECT_EQ(telvaro::desktop::PathBytes(entries.at(1)), cp1254);
    EXPECT_EQ(telvaro::desktop::PathBytes(entries.at(2)), quoted);
}

}  // namespace
