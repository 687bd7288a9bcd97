// SPDX-License-Identifier: GPL-3.0-or-later
// Which of the starts on one profile serves open requests: the built program started
// twice at once, a second start while the first has not listened yet, the first killed
// there, and the program without its open-request module.
#include <fcntl.h>
#include <unistd.h>

#include "desktop/single_instance.h"
#include "desktop_window_support.h"

namespace {

// A pipe that holds a start of the program just before it listens, for as long as the
// test keeps its writing end open.
class ListenHold {
public:
    explicit ListenHold(const QString& folder) : m_path(folder + "/hold") {
        EXPECT_EQ(::mkfifo(QFile::encodeName(m_path).constData(), 0600), 0);
    }
    ~ListenHold() { Release(); }
    void Give(QProcessEnvironment& env) const {
        env.insert("TELVARO_TEST_HOLD_BEFORE_LISTEN", m_path);
    }
    // True once the program waits at the hold: its reading end is open. The writing end
    // is kept from the programs the test starts next, which would hold the first there.
    bool Reached(int millis = 20000) {
        return SpinUntil(
            [&] {
                if (m_fd < 0) {
                    m_fd = ::open(QFile::encodeName(m_path).constData(),
                                  O_WRONLY | O_NONBLOCK | O_CLOEXEC);
                }
                return m_fd >= 0;
            },
            millis);
    }
    // The program goes on to listen.
    void Release() {
        if (m_fd >= 0) ::close(m_fd);
        m_fd = -1;
    }

private:
    QString m_path;
    int m_fd = -1;
};

// Ends a program in order, as a logout or `kill` does: its profile is written.
void EndInOrder(QProcess& p) {
    p.terminate();
    if (!p.waitForFinished(20000)) {
        p.kill();
        p.waitForFinished();
    }
}

// Two starts at the same moment, one with a book and one without (which listens only
// after its window is painted): one serves, the other hands over and ends, and the book
// is open in the one that runs on. Either may win; a few rounds try both orders.
TEST(HandOver, TwoStartsAtOnceLeaveOneProgramWithTheBook) {
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        ProgramFolders f;
        const QString book = f.root.path() + "/kitap.nmz";
        WriteText(book, "");  // an empty book opens without a password
        QProcess plain, withBook;
        for (QProcess* p : {&plain, &withBook}) p->setProcessEnvironment(f.Environment());
        if (round % 2 == 0) {
            plain.start(QStringLiteral(TELVARO_EXE), {});
            withBook.start(QStringLiteral(TELVARO_EXE), {book});
        } else {
            withBook.start(QStringLiteral(TELVARO_EXE), {book});
            plain.start(QStringLiteral(TELVARO_EXE), {});
        }
        ASSERT_TRUE(plain.waitForStarted(10000) && withBook.waitForStarted(10000));
        ASSERT_TRUE(SpinUntil(
            [&] {
                return plain.state() == QProcess::NotRunning ||
                       withBook.state() == QProcess::NotRunning;
            },
            20000))
            << "both starts run on";
        QProcess& ended = plain.state() == QProcess::NotRunning ? plain : withBook;
        QProcess& serving = &ended == &plain ? withBook : plain;
        EXPECT_EQ(ended.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(ended.exitCode(), 0);
        // The one left keeps serving, and gets no second program beside it.
        EXPECT_FALSE(serving.waitForFinished(500));
        ASSERT_TRUE(SpinUntil([&] { return QFileInfo::exists(f.Socket()); }, 20000));
        QProcess third;
        third.setProcessEnvironment(f.Environment());
        third.start(QStringLiteral(TELVARO_EXE), {});
        EXPECT_EQ(Finish(third, 15000), 0);
        EndInOrder(serving);
        EXPECT_EQ(ProfileEntries(f.config).first(), book);
    }
}

// A book of its own and two starts on one profile: the first with no file, held by the
// test just before its listen, then a second with the book.
struct HeldFirstStart {
    ProgramFolders f;
    QString book = f.root.path() + "/kitap.nmz";
    ListenHold hold{f.root.path()};
    QProcess first, second;

    // False, with the reason reported, when either start did not get that far.
    bool Start() {
        WriteText(book, "");
        QProcessEnvironment env = f.Environment();
        hold.Give(env);
        first.setProcessEnvironment(env);
        first.start(QStringLiteral(TELVARO_EXE), {});
        if (!hold.Reached()) {
            ADD_FAILURE() << "the first start never came to its listen";
            return false;
        }
        if (QFileInfo::exists(f.Socket())) {
            ADD_FAILURE() << "the held start listens already";
            return false;
        }
        second.setProcessEnvironment(f.Environment());
        second.start(QStringLiteral(TELVARO_EXE), {book});
        if (!second.waitForStarted(10000)) {
            ADD_FAILURE() << "the second start did not start";
            return false;
        }
        return true;
    }
};

// The first start holds the lock but has not listened yet (held there by the test): a
// second start waits for it instead of running a second program, and hands its book
// over once the first listens.
TEST(HandOver, ASecondStartWaitsForAFirstThatHasNotListenedYet) {
    HeldFirstStart run;
    ASSERT_TRUE(run.Start());
    ProgramFolders& f = run.f;
    QProcess &first = run.first, &second = run.second;
    const QString& book = run.book;
    // Still trying while the first does not answer.
    EXPECT_FALSE(second.waitForFinished(1500));
    run.hold.Release();
    EXPECT_EQ(Finish(second, 15000), 0);
    EXPECT_EQ(first.state(), QProcess::Running);
    EndInOrder(first);
    EXPECT_EQ(ProfileEntries(f.config).first(), book);
}

// The copy that holds the lock is killed before it listens, while a second start waits
// for it: the second takes the lock and serves (a third start hands over to it).
TEST(HandOver, TheNextStartTakesOverFromAKilledHolder) {
    HeldFirstStart run;
    ASSERT_TRUE(run.Start());
    ProgramFolders& f = run.f;
    QProcess &first = run.first, &second = run.second;
    const QString& book = run.book;
    EXPECT_FALSE(second.waitForFinished(1000));
    first.kill();
    first.waitForFinished();
    // Well within the time a start waits for a holder: the lock came free.
    ASSERT_TRUE(SpinUntil([&] { return QFileInfo::exists(f.Socket()); }, 4000))
        << "the second start did not take over";
    QProcess third;
    third.setProcessEnvironment(f.Environment());
    third.start(QStringLiteral(TELVARO_EXE), {});
    EXPECT_EQ(Finish(third, 15000), 0);
    EXPECT_EQ(second.state(), QProcess::Running);
    EndInOrder(second);
    EXPECT_EQ(ProfileEntries(f.config).first(), book);
}

// A copy of the program without its module beside it, or with a file there that is no
// library: it starts all the same and runs without the socket, and a second start beside
// a running one runs on alone instead of waiting or failing.
TEST(HandOver, WithoutItsModuleTheProgramStartsAndRunsAlone) {
    for (const bool broken : {false, true}) {
        SCOPED_TRACE(broken ? "a broken module" : "no module");
        ProgramFolders f;
        const QString bin = f.root.path() + "/bin", exe = bin + "/telvaro";
        ASSERT_TRUE(QDir().mkpath(bin));
        ASSERT_TRUE(QFile::copy(QStringLiteral(TELVARO_EXE), exe));
        if (broken) WriteText(bin + "/telvaro_handover.so", "no library");
        const QString book = f.root.path() + "/kitap.nmz";
        WriteText(book, "");

        // To the end of its start-up, its listen included.
        QProcess once;
        QProcessEnvironment env = f.Environment();
        env.insert("TELVARO_QUIT_AFTER_SHOW", "listen");
        once.setProcessEnvironment(env);
        once.start(exe, {});
        EXPECT_EQ(Finish(once, 20000), 0);

        ListenHold hold(f.root.path());
        QProcess first;
        env = f.Environment();
        hold.Give(env);
        first.setProcessEnvironment(env);
        first.start(exe, {});
        ASSERT_TRUE(hold.Reached());
        hold.Release();
        QProcess second;
        second.setProcessEnvironment(f.Environment(true));
        second.start(exe, {book});
        EXPECT_EQ(Finish(second, 20000), 0);
        EXPECT_EQ(ProfileEntries(f.config).first(), book);
        EXPECT_FALSE(QFileInfo::exists(f.Socket()));
        EXPECT_EQ(first.state(), QProcess::Running);
        first.kill();
        first.waitForFinished();
    }
}

}  // namespace
