// SPDX-License-Identifier: GPL-3.0-or-later
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "desktop/open_requests.h"
#include "desktop/path_bytes.h"
#include "desktop/platform.h"
#include "desktop/single_instance.h"
#include "desktop_test_support.h"

using namespace telvaro::desktop;
using desktop_test::Spin;
using desktop_test::SpinUntil;
using namespace Qt::Literals::StringLiterals;

namespace {

mode_t ModeOf(const QString& path) {
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0) return 0;
    return st.st_mode;
}

TEST(OpenRequestText, Parsing) {
    using K = OpenRequest::Kind;
    struct {
        QByteArray text;
        bool good;
        K kind = K::Open;
        QString path = {};
        QString printer = {};
    } const cases[] = {
        {R"([open("/home/u/a.nmz")])", true, K::Open, "/home/u/a.nmz"},
        {"[open(\"/home/u/Kaza Defteri \xC3\xA7.nmz\")]\n", true, K::Open,
         QStringLiteral("/home/u/Kaza Defteri ç.nmz")},
        {"[open(\"/a.nmz\")]\r\n\0\0"_ba, true, K::Open, "/a.nmz"},
        {R"([open("relative.nmz")])", true, K::Open, "relative.nmz"},
        {R"([open("/a/b)c].nmz")])", true, K::Open, "/a/b)c].nmz"},
        {R"([print("/a.nmz")])", true, K::Print, "/a.nmz"},
        {R"([printto("/a.nmz","Yazıcı","drv","LPT1:")])", true, K::PrintTo, "/a.nmz",
         QStringLiteral("Yazıcı")},
        {R"([printto("/a.nmz","","","")])", true, K::PrintTo, "/a.nmz"},
        {"[activate()]", true, K::Activate},
        {"[activate()]\n", true, K::Activate},
        // A part with its length in bytes: any byte but NUL, a quote included.
        {"[open(8:\"/a\"b.nmz\")]", true, K::Open, "/a\"b.nmz"},
        {"[open(8:\"/a\xFD\x01.nmz\")]", true, K::Open, PathText("/a\xFD\x01.nmz")},
        {"[printto(6:\"/a.nmz\",\"P\",1:\"\"\",\"\")]", true, K::PrintTo, "/a.nmz", "P"},
        // Malformed: never opens anything.
        {"", false},
        {"[open(", false},
        {R"([open("/a.nmz)])", false},  // no closing quote
        {R"([open("/a.nmz"])", false},  // no closing bracket
        {R"([open("/a.nmz")] )"
         "x",
         false},  // something after the request
        {R"([open("/a.nmz")][open("/b.nmz")])", false},
        {R"([open("")])", false},      // empty path
        {R"([open(/a.nmz)])", false},  // no quotes
        {R"([OPEN("/a.nmz")])", false},
        {R"( [open("/a.nmz")])", false},
        {R"([new("/a.nmz")])", false},
        {R"([printto("/a.nmz")])", false},  // names missing
        {R"([printto("/a.nmz","p","d")])", false},
        {R"([printto("/a.nmz", "p","d","o")])", false},
        {R"([print("/a.nmz","p")])", false},
        {"[open(\"/a\0b.nmz\")]"_ba, false},        // NUL inside the path
        {"[open(\"/a\xFF\xFE.nmz\")]", false},      // not UTF-8
        {"\xEF\xBB\xBF[open(\"/a.nmz\")]", false},  // byte-order mark in front
        {R"([activate("/a.nmz")])", false},         // activate takes nothing
        {"[activate()] x", false},
        {"[activate(", false},
        {"[open(7:\"/a\"b.nmz\")]", false},  // a length too short...
        {"[open(9:\"/a\"b.nmz\")]", false},  // ...and one too long
        {"[open(0:\"\")]", false},
        {"[open(6\"/a.nmz\")]", false},                  // no colon
        {"[open(6:/a.nmz)]", false},                     // no quotes
        {"[open(0000006:\"/a.nmz\")]", false},           // more digits than any length needs
        {"[open(99999999999999999999:\"/a\")]", false},  // a count past any size
        {"[open(6:\"/a\0.nm\")]"_ba, false},             // NUL inside a counted part
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const auto r = ParseOpenRequest(c.text);
        ASSERT_EQ(r.has_value(), c.good);
        if (!r) continue;
        EXPECT_EQ(r->kind, c.kind);
        EXPECT_EQ(r->path, c.path);
        EXPECT_EQ(r->printer, c.printer);
    }

    // Longer than any request may be.
    const QByteArray huge = "[open(\"/" + QByteArray(kMaxRequestBytes, 'a') + "\")]";
    EXPECT_FALSE(ParseOpenRequest(huge).has_value());
}

TEST(OpenRequestText, FormatCarriesEveryFileNameBack) {
    OpenRequest r;
    r.kind = OpenRequest::Kind::PrintTo;
    r.path = QStringLiteral("/home/ü/a b.nmz");
    r.printer = "P";
    r.driver = "D";
    r.port = "O";
    // Plain names keep the plain form that other senders use.
    EXPECT_EQ(FormatOpenRequest(r),
              QByteArray("[printto(\"/home/\xC3\xBC/a b.nmz\",\"P\",\"D\",\"O\")]"));

    // Whatever bytes a name holds, the parsed request gives them back.
    const std::string names[] = {
        "/home/\xC3\xBC/a b.nmz",
        "/a\"b.nmz",
        "/\"\"",
        "/medya/kay\xFDt \xDE\xFE.nmz",  // Windows-1254
        "/x/\xC3",                       // a cut UTF-8 sequence at the end
        "/x/\xED\xB2\x80.nmz",           // the UTF-8 form of a surrogate
        "/x/\xF0\x9F\x93\x96.nmz",       // outside the basic plane
        "/x/\")] [open(\"/y.nmz\")]",    // a request inside a name
    };
    for (const std::string& bytes : names) {
        SCOPED_TRACE(::testing::PrintToString(bytes));
        r.path = PathText(bytes);
        r.driver = PathText(bytes);
        const QByteArray text = FormatOpenRequest(r);
        ASSERT_FALSE(text.isEmpty());
        const auto back = ParseOpenRequest(text);
        ASSERT_TRUE(back.has_value()) << text.toStdString();
        EXPECT_EQ(PathBytes(back->path), bytes);
        EXPECT_EQ(PathBytes(back->driver), bytes);
        EXPECT_EQ(back->port, "O");
    }
    // No file name holds a NUL.
    r.kind = OpenRequest::Kind::Open;
    r.path = QStringLiteral("/a") + QChar(0) + QStringLiteral("b");
    EXPECT_TRUE(FormatOpenRequest(r).isEmpty());

    OpenRequest activate;
    activate.kind = OpenRequest::Kind::Activate;
    EXPECT_EQ(FormatOpenRequest(activate), "[activate()]");
}

// Names are the system's bytes: every byte string comes back from the text the window
// shows, and UTF-8 names are the text Qt itself would make of them.
TEST(PathBytes, EveryByteStringRoundTrips) {
    EXPECT_EQ(PathText("/home/ay\xC5\x9F"
                       "e/\xC3\xA7.nmz"),
              QStringLiteral("/home/ayşe/ç.nmz"));
    EXPECT_EQ(PathBytes(QStringLiteral("/home/ayşe/ç.nmz")),
              "/home/ay\xC5\x9F"
              "e/\xC3\xA7.nmz");
    EXPECT_TRUE(
        IsUtf8Path("/home/ay\xC5\x9F"
                   "e"));
    EXPECT_FALSE(IsUtf8Path("kay\xFDt"));
    EXPECT_FALSE(IsUtf8Path("\xC0\xAF"));  // an overlong "/"
    // Each byte that is no UTF-8 shows as one character of its own.
    EXPECT_EQ(PathText("kay\xFDt").size(), 5);
    for (int b = 0; b < 256; ++b) {
        for (const std::string& s : {std::string(1, static_cast<char>(b)),
                                     "a" + std::string(1, static_cast<char>(b)) + "\xA7",
                                     std::string("\xC3") + static_cast<char>(b)}) {
            SCOPED_TRACE(b);
            EXPECT_EQ(PathBytes(PathText(s)), s);
        }
    }
}

TEST(OpenRequestSocket, PathIsPerUserAndPrivate) {
    const QString runtime = desktop_test::Dirs().runtime;
    EXPECT_EQ(OpenRequestSocketPath("telvaro"), runtime + "/telvaro");
    EXPECT_TRUE(OpenRequestSocketPath("").isEmpty());
    EXPECT_TRUE(OpenRequestSocketPath("../x").isEmpty());

    // A runtime folder that others may enter is not used; a private folder of our own in
    // the user's cache folder is made instead, never a name in the shared temporary
    // folder.
    const QString open = desktop_test::Dirs().root + "/open-runtime";
    QDir().mkpath(open);
    ::chmod(QFile::encodeName(open).constData(), 0755);
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(open));
    const QString own = desktop_test::Dirs().cache + "/Ruvank/Telvaro";
    EXPECT_EQ(OpenRequestSocketPath("telvaro"), own + "/telvaro");
    EXPECT_EQ(ModeOf(own) & 0777, 0700u);
    EXPECT_TRUE(QDir(desktop_test::Dirs().temp)
                    .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System)
                    .isEmpty());

    // Our folder left open by somebody is closed again.
    ::chmod(QFile::encodeName(own).constData(), 0777);
    EXPECT_EQ(OpenRequestSocketPath("telvaro"), own + "/telvaro");
    EXPECT_EQ(ModeOf(own) & 0777, 0700u);

    // A link planted where our folder goes is refused, not followed.
    QDir(own).removeRecursively();
    ASSERT_TRUE(QFile::link(desktop_test::Dirs().root, own));
    EXPECT_TRUE(OpenRequestSocketPath("telvaro").isEmpty());
    QFile::remove(own);

    qunsetenv("XDG_RUNTIME_DIR");
    EXPECT_EQ(OpenRequestSocketPath("telvaro"), own + "/telvaro");

    // Without XDG_CACHE_HOME: ~/.cache.
    const QByteArray home = qgetenv("HOME");
    const QString fakeHome = desktop_test::Dirs().root + "/home";
    QDir().mkpath(fakeHome);
    qputenv("HOME", QFile::encodeName(fakeHome));
    qunsetenv("XDG_CACHE_HOME");
    EXPECT_EQ(OpenRequestSocketPath("telvaro"), fakeHome + "/.cache/Ruvank/Telvaro/telvaro");
    qputenv("HOME", home);
    qputenv("XDG_CACHE_HOME", QFile::encodeName(desktop_test::Dirs().cache));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
}

// Another user who makes our folder first gets nothing: the folder is refused, as is a
// runtime folder of another user's.
TEST(OpenRequestSocket, FoldersOfAnotherUserAreRefused) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to make a folder another user owns";
    const QString cache = desktop_test::Dirs().root + "/foreign-cache";
    QDir(cache).removeRecursively();
    const QString own = cache + "/Ruvank/Telvaro";
    ASSERT_TRUE(QDir().mkpath(own));
    ASSERT_EQ(::chmod(QFile::encodeName(own).constData(), 0700), 0);
    ASSERT_EQ(::chown(QFile::encodeName(own).constData(), 65534, 65534), 0);
    const QString foreignRuntime = desktop_test::Dirs().root + "/foreign-runtime";
    ASSERT_TRUE(QDir().mkpath(foreignRuntime));
    ASSERT_EQ(::chmod(QFile::encodeName(foreignRuntime).constData(), 0700), 0);
    ASSERT_EQ(::chown(QFile::encodeName(foreignRuntime).constData(), 65534, 65534), 0);

    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(foreignRuntime));
    qputenv("XDG_CACHE_HOME", QFile::encodeName(cache));
    EXPECT_TRUE(OpenRequestSocketPath("telvaro").isEmpty());
    // The same when the organisation's folder on the way is another user's.
    ASSERT_TRUE(QDir(own).removeRecursively());
    ASSERT_EQ(::chown(QFile::encodeName(cache + "/Ruvank").constData(), 65534, 65534), 0);
    EXPECT_TRUE(OpenRequestSocketPath("telvaro").isEmpty());
    qputenv("XDG_CACHE_HOME", QFile::encodeName(desktop_test::Dirs().cache));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(desktop_test::Dirs().runtime));
    EXPECT_EQ(OpenRequestSocketPath("telvaro"), desktop_test::Dirs().runtime + "/telvaro");
}

class OpenRequestServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_path = OpenRequestSocketPath("telvaro-test");
        ASSERT_FALSE(m_path.isEmpty());
        ASSERT_EQ(m_server.Listen(m_path), OpenRequestServer::ListenResult::Listening);
    }
    QString m_path;
    OpenRequestServer m_server;
};

TEST_F(OpenRequestServerTest, RequestsArriveAsSignals) {
    QSignalSpy opens(&m_server, &OpenRequestServer::openRequested);
    QSignalSpy prints(&m_server, &OpenRequestServer::printRequested);
    // The socket is for this user only.
    EXPECT_EQ(ModeOf(m_path) & 077, 0u);
    EXPECT_TRUE(S_ISSOCK(ModeOf(m_path)));

    ASSERT_TRUE(SendOpenRequest(m_path, R"([open("/home/u/Kaza Defteri.nmz")])"));
    ASSERT_TRUE(SpinUntil([&] { return opens.count() == 1; }));
    EXPECT_EQ(opens.at(0).at(0).toString(), "/home/u/Kaza Defteri.nmz");

    ASSERT_TRUE(SendOpenRequest(m_path, R"([print("/a.nmz")])"));
    ASSERT_TRUE(SpinUntil([&] { return prints.count() == 1; }));
    ASSERT_TRUE(SendOpenRequest(m_path, R"([printto("/b.nmz","p","d","o")])"));
    ASSERT_TRUE(SpinUntil([&] { return prints.count() == 2; }));
    EXPECT_EQ(prints.at(0).at(0).toString(), "/a.nmz");
    EXPECT_FALSE(prints.at(0).at(1).toBool());
    EXPECT_EQ(prints.at(1).at(0).toString(), "/b.nmz");
    EXPECT_TRUE(prints.at(1).at(1).toBool());
    EXPECT_EQ(opens.count(), 1);
}

TEST_F(OpenRequestServerTest, MalformedAndOversizedRequestsOpenNothing) {
    QSignalSpy opens(&m_server, &OpenRequestServer::openRequested);
    QSignalSpy prints(&m_server, &OpenRequestServer::printRequested);
    ASSERT_TRUE(SendOpenRequest(m_path, R"([open("/a.nmz)])"));
    ASSERT_TRUE(SendOpenRequest(m_path, "\x01\x02\xFF garbage"));
    ASSERT_TRUE(SendOpenRequest(m_path, ""));
    // Far more than a request may hold, sent in one go: cut off, never parsed.
    const QByteArray huge = "[open(\"/" + QByteArray(4 * kMaxRequestBytes, 'a') + "\")]";
    SendOpenRequest(m_path, huge, 500);
    Spin(300);
    EXPECT_EQ(opens.count(), 0);
    EXPECT_EQ(prints.count(), 0);

    // The server still answers.
    ASSERT_TRUE(SendOpenRequest(m_path, R"([open("/after.nmz")])"));
    ASSERT_TRUE(SpinUntil([&] { return opens.count() == 1; }));
    Spin(200);
    EXPECT_EQ(opens.count(), 1);
    EXPECT_EQ(opens.at(0).at(0).toString(), "/after.nmz");
}

TEST_F(OpenRequestServerTest, RequestsWhileAModalDialogIsOpenAreDropped) {
    QSignalSpy opens(&m_server, &OpenRequestServer::openRequested);
    QDialog dialog;
    dialog.setModal(true);
    bool sentDuringDialog = false;
    QTimer::singleShot(0, &dialog, [&] {
        EXPECT_TRUE(ModalWindowOpen());
        sentDuringDialog = SendOpenRequest(m_path, R"([open("/during.nmz")])");
        // Give the server time to take it while the dialog is still up, then close.
        QTimer::singleShot(300, &dialog, &QDialog::accept);
    });
    dialog.exec();
    EXPECT_TRUE(sentDuringDialog);
    Spin(100);
    EXPECT_EQ(opens.count(), 0);
    EXPECT_FALSE(ModalWindowOpen());

    ASSERT_TRUE(SendOpenRequest(m_path, R"([open("/after.nmz")])"));
    ASSERT_TRUE(SpinUntil([&] { return opens.count() == 1; }));
    EXPECT_EQ(opens.at(0).at(0).toString(), "/after.nmz");
}

TEST_F(OpenRequestServerTest, ASenderThatWaitsIsServedAndOneThatStallsIsCutOff) {
    QSignalSpy opens(&m_server, &OpenRequestServer::openRequested);
    // Writes a whole request and waits for the program to close the connection.
    QLocalSocket waiting;
    waiting.connectToServer(m_path);
    ASSERT_TRUE(waiting.waitForConnected(1000));
    waiting.write(R"([open("/waiting.nmz")])");
    waiting.flush();
    ASSERT_TRUE(SpinUntil([&] { return opens.count() == 1; }));
    EXPECT_EQ(opens.at(0).at(0).toString(), "/waiting.nmz");
    EXPECT_TRUE(SpinUntil([&] { return waiting.state() == QLocalSocket::UnconnectedState; }));

    // Half a request, then nothing: cut off after a few seconds, nothing opened.
    QLocalSocket stalled;
    stalled.connectToServer(m_path);
    ASSERT_TRUE(stalled.waitForConnected(1000));
    stalled.write(R"([open("/stalled.nmz)");
    stalled.flush();
    Spin(kRequestMillis / 2);
    EXPECT_EQ(stalled.state(), QLocalSocket::ConnectedState);
    EXPECT_TRUE(SpinUntil([&] { return stalled.state() == QLocalSocket::UnconnectedState; },
                          kRequestMillis));
    EXPECT_EQ(opens.count(), 1);
}

TEST_F(OpenRequestServerTest, DropPredicateIsAskedForEachRequest) {
    QSignalSpy opens(&m_server, &OpenRequestServer::openRequested);
    bool drop = true;
    m_server.SetDropPredicate([&] { return drop; });
    ASSERT_TRUE(SendOpenRequest(m_path, R"([open("/a.nmz")])"));
    Spin(300);
    EXPECT_EQ(opens.count(), 0);
    drop = false;
    ASSERT_TRUE(SendOpenRequest(m_path, R"([open("/b.nmz")])"));
    ASSERT_TRUE(SpinUntil([&] { return opens.count() == 1; }));
    EXPECT_EQ(opens.at(0).at(0).toString(), "/b.nmz");
}

TEST_F(OpenRequestServerTest, SecondCopyFindsTheFirstAndStaleSocketsAreReplaced) {
    OpenRequestServer second;
    EXPECT_EQ(second.Listen(m_path), OpenRequestServer::ListenResult::AnotherInstance);
    QSignalSpy opens(&m_server, &OpenRequestServer::openRequested);
    ASSERT_TRUE(SendOpenRequest(m_path, R"([open("/a.nmz")])"));
    ASSERT_TRUE(SpinUntil([&] { return opens.count() == 1; }));

    // A copy that ended without closing its socket left the file behind.
    const QString stale = OpenRequestSocketPath("telvaro-stale");
    {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        ASSERT_GE(fd, 0);
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        const QByteArray bytes = QFile::encodeName(stale);
        ASSERT_LT(bytes.size(), qsizetype(sizeof addr.sun_path));
        std::memcpy(addr.sun_path, bytes.constData(), bytes.size());
        ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
        ::close(fd);
    }
    ASSERT_TRUE(QFileInfo::exists(stale));
    OpenRequestServer third;
    ASSERT_EQ(third.Listen(stale), OpenRequestServer::ListenResult::Listening);
    QSignalSpy thirdOpens(&third, &OpenRequestServer::openRequested);
    ASSERT_TRUE(SendOpenRequest(stale, R"([open("/c.nmz")])"));
    ASSERT_TRUE(SpinUntil([&] { return thirdOpens.count() == 1; }));

    EXPECT_FALSE(
        SendOpenRequest(desktop_test::Dirs().runtime + "/nobody-here", "[open(\"/a\")]", 300));
}

// The resident memory of this process, in KiB, from /proc/self/status; -1 when unknown.
long ResidentKiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    }
    return -1;
}

// Many connections from the same user, each nearly a whole request long and never ended:
// the program's memory stays bounded, the event loop keeps turning, and a real request
// gets through once the flood stops.
TEST_F(OpenRequestServerTest, AFloodOfConnectionsStaysBoundedAndTheServerAnswersAfter) {
    QSignalSpy opens(&m_server, &OpenRequestServer::openRequested);
    const long before = ResidentKiB();
    if (before < 0) GTEST_SKIP() << "no /proc/self/status";

    constexpr int kFlood = 1500;
    const std::string junk = "[open(\"/" + std::string(60000, 'a');
    const QByteArray address = QFile::encodeName(m_path);
    std::atomic<bool> done{false};
    std::vector<int> fds;
    std::thread flood([&] {
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        std::memcpy(addr.sun_path, address.constData(), size_t(address.size()));
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        for (int i = 0; i < kFlood && std::chrono::steady_clock::now() < deadline; ++i) {
            const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0);
            if (fd < 0) break;
            // A full queue of waiting connections answers "try again".
            while (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 &&
                   (errno == EAGAIN || errno == EINTR) &&
                   std::chrono::steady_clock::now() < deadline) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            ::send(fd, junk.data(), junk.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
            fds.push_back(fd);
        }
        done = true;
    });
    long peak = before;
    QDeadlineTimer limit(30000);
    while (!done && !limit.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        peak = std::max(peak, ResidentKiB());
    }
    // Let the program take what is still queued, then measure again.
    for (int i = 0; i < 20; ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        peak = std::max(peak, ResidentKiB());
    }
    flood.join();
    ASSERT_TRUE(done.load());
    EXPECT_GT(fds.size(), size_t(kFlood / 2));
    for (int fd : fds) ::close(fd);

    // 1,500 connections of 60 KB each would be some 90 MB held at once; the bound on
    // open connections keeps it to a few of them.
    EXPECT_LT(peak - before, 24 * 1024)
        << "resident memory grew from " << before << " KiB to " << peak << " KiB";
    EXPECT_EQ(opens.count(), 0);
    // Connections of the flood still queued in the kernel are taken and ended first; a
    // request that comes while they fill the places is turned away, so it is sent again
    // until one is taken (a bounded number of times).
    for (int attempt = 0; attempt < 20 && opens.count() == 0; ++attempt) {
        ASSERT_TRUE(SendOpenRequest(m_path, R"([open("/after-flood.nmz")])"));
        SpinUntil([&] { return opens.count() > 0; }, 500);
    }
    ASSERT_EQ(opens.count(), 1);
    EXPECT_EQ(opens.at(0).at(0).toString(), "/after-flood.nmz");
}

TEST(PeerCheck, SameUserOnly) {
    int pair[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, pair), 0);
    EXPECT_TRUE(platform::PeerIsSameUser(pair[0]));
    ::close(pair[0]);
    ::close(pair[1]);
    EXPECT_FALSE(platform::PeerIsSameUser(-1));

    if (::geteuid() != 0) GTEST_SKIP() << "needs root to connect as another user";
    // A socket anybody may reach, and a client running as "nobody".
    char tmpl[] = "/tmp/telvaro-peer-XXXXXX";
    ASSERT_NE(::mkdtemp(tmpl), nullptr);
    ::chmod(tmpl, 0755);
    const std::string path = std::string(tmpl) + "/s";
    const int server = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::memcpy(addr.sun_path, path.c_str(), path.size());
    ASSERT_EQ(::bind(server, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    ::chmod(path.c_str(), 0777);
    ASSERT_EQ(::listen(server, 1), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(2);
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) ::_exit(3);
        char c;
        (void)!::read(fd, &c, 1);  // until the parent has looked
        ::_exit(0);
    }
    const int conn = ::accept(server, nullptr, nullptr);
    ASSERT_GE(conn, 0);
    EXPECT_FALSE(platform::PeerIsSameUser(conn));
    ::close(conn);
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ::close(server);
    ::unlink(path.c_str());
    ::rmdir(tmpl);
}

}  // namespace

// --- Which start serves -------------------------------------------------------------

namespace {

// The lock of the serving copy: one holder at a time, free again once the holder is
// gone; never taken through a link or where no file can be made.
TEST(ServingLockTest, OneHolderAtATimeAndNoneThroughALink) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.path() + "/telvaro.lock";
    {
        ServingLock first;
        ASSERT_EQ(first.TryTake(path), ServingLock::Take::Taken);
        EXPECT_TRUE(first.Held());
        // Another open file of the same name (another process, for the system's locks).
        ServingLock second;
        EXPECT_EQ(second.TryTake(path), ServingLock::Take::HeldElsewhere);
        EXPECT_FALSE(second.Held());
    }
    ServingLock after;
    EXPECT_EQ(after.TryTake(path), ServingLock::Take::Taken);

    // A link put where the lock goes would make the lock somebody else's file.
    const QString target = dir.path() + "/elsewhere", link = dir.path() + "/linked.lock";
    {
        QFile f(target);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    ASSERT_TRUE(QFile::link(target, link));
    ServingLock linked;
    EXPECT_EQ(linked.TryTake(link), ServingLock::Take::Unavailable);
    ServingLock nowhere;
    EXPECT_EQ(nowhere.TryTake(dir.path() + "/no/folder/telvaro.lock"),
              ServingLock::Take::Unavailable);
    EXPECT_EQ(nowhere.TryTake(QString()), ServingLock::Take::Unavailable);
}

TEST(ServingLockTest, EachStartIsSettledByTheLockAndWhoAnswers) {
    const QString socket = desktop_test::Dirs().runtime + "/settle";
    const QString lockPath = ServingLockPath(socket);
    EXPECT_EQ(lockPath, socket + ".lock");
    const QByteArray request = R"([open("/k/kitap.nmz")])";

    // Nobody holds the lock: this start takes it and serves.
    {
        ServingLock lock;
        EXPECT_EQ(SettleStart(lock, lockPath, socket, request, 300), StartRole::Serve);
        EXPECT_TRUE(lock.Held());
    }

    ServingLock holder;
    ASSERT_EQ(holder.TryTake(lockPath), ServingLock::Take::Taken);
    // Held, and nobody answers within the time given: this start runs on without
    // serving, and without the lock.
    {
        ServingLock lock;
        const auto started = std::chrono::steady_clock::now();
        EXPECT_EQ(SettleStart(lock, lockPath, socket, request, 300), StartRole::RunAlone);
        EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(300));
        EXPECT_FALSE(lock.Held());
    }
    // Held by a copy that answers: the request is handed over.
    {
        OpenRequestServer server;
        ASSERT_EQ(server.Listen(socket), OpenRequestServer::ListenResult::Listening);
        QSignalSpy opens(&server, &OpenRequestServer::openRequested);
        ServingLock lock;
        EXPECT_EQ(SettleStart(lock, lockPath, socket, request, 300), StartRole::HandedOver);
        EXPECT_FALSE(lock.Held());
        ASSERT_TRUE(desktop_test::SpinUntil([&] { return opens.count() == 1; }));
        EXPECT_EQ(opens.at(0).at(0).toString(), "/k/kitap.nmz");
    }
    // No lock can be had (no folder for it) and nobody answers: as before there was a
    // lock, the start serves.
    {
        ServingLock lock;
        const QString nowhere = desktop_test::Dirs().runtime + "/no/folder/telvaro.lock";
        EXPECT_EQ(SettleStart(lock, nowhere, socket, request, 300), StartRole::Serve);
        EXPECT_FALSE(lock.Held());
    }
    // A start that never hands over, or has no socket, settles nothing.
    {
        ServingLock lock;
        EXPECT_EQ(SettleStart(lock, lockPath, QString(), request, 300), StartRole::RunAlone);
        EXPECT_EQ(SettleStart(lock, lockPath, socket, QByteArray(), 300), StartRole::RunAlone);
    }
}

}  // namespace
