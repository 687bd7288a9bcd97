// SPDX-License-Identifier: GPL-3.0-or-later
// The password line of telvaro-book: letters the book's code page lacks, an endless
// line, and the terminal's echo across a stop and a continue.
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "cli_runner.h"
#include "temp_dir.h"

namespace {

// An empty book whose password is `cp1254` (shorter than 255 bytes).
std::string BookWithPassword(const TempDir& dir, const std::string& cp1254) {
    const std::string path = dir.File("defter.nmz");
    std::ofstream f(path, std::ios::binary);
    f << static_cast<char>(cp1254.size()) << cp1254 << std::string(28, '\0');
    return path;
}

TEST(PasswordLine, LettersTheCodePageLacksAreAWrongPasswordNotAQuestionMark) {
    TempDir dir;
    const std::string path = BookWithPassword(dir, "??");
    struct Case {
        std::string typed;
        int status;
    };
    for (const Case& c : {Case{"αβ\n", 2}, Case{"中文\n", 2}, Case{"?β\n", 2}, Case{"??\n", 0}}) {
        RunResult r = RunBook({"show", path}, &c.typed);
        EXPECT_EQ(r.status, c.status) << c.typed << r.err;
    }
}

TEST(PasswordLine, AnEndlessLineIsRefusedAtOnceWithLittleMemory) {
    TempDir dir;
    const std::string path = BookWithPassword(dir, "gizli");
    // A 64 MB line from a file, and a line that never ends. Memory is capped far below
    // what the lines hold, and the time is bounded: the old reader ran out of either.
    {
        std::ofstream f(dir.File("long"), std::ios::binary);
        const std::string chunk(1 << 20, 'x');
        for (int i = 0; i < 64; ++i) f << chunk;
        f << "\n";
    }
    // AddressSanitizer reserves terabytes of address space for its shadow memory, so a
    // sanitized build runs without the address-space cap (time is still bounded).
#if defined(__SANITIZE_ADDRESS__)
    const std::string cap;
#else
    const std::string cap = "ulimit -v 200000; ";
#endif
    for (const std::string& input : {dir.File("long"), std::string("/dev/zero")}) {
        const std::string command = cap + "exec timeout -s KILL 20 '" + std::string(TELVARO_BOOK) +
                                    "' show '" + path + "' < '" + input + "' > /dev/null 2> '" +
                                    dir.File("err") + "'";
        const int rc = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(rc)) << input;
        EXPECT_EQ(WEXITSTATUS(rc), 2) << input;
        std::ifstream err(dir.File("err"));
        const std::string said((std::istreambuf_iterator<char>(err)), {});
        EXPECT_NE(said.find("çok uzun"), std::string::npos) << said;
    }
    // The longest line taken is still read as a password.
    {
        const std::string pw(1 << 20, 'p');
        std::string input = pw + "\n";
        RunResult r = RunBook({"show", path}, &input);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.err.find("çok uzun"), std::string::npos);
    }
}

// The pseudo-terminal's settings as the program left them.
bool EchoOn(int master) {
    termios t{};
    return ::tcgetattr(master, &t) == 0 && (t.c_lflag & ECHO);
}

// Reads what the terminal shows until `what` has appeared `times` times (or 20 s).
bool ReadUntil(int master, std::string& shown, const std::string& what, int times) {
    auto count = [&] {
        int n = 0;
        for (auto at = shown.find(what); at != std::string::npos; at = shown.find(what, at + 1))
            ++n;
        return n;
    };
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (count() < times && std::chrono::steady_clock::now() < deadline) {
        pollfd p{master, POLLIN, 0};
        if (::poll(&p, 1, 200) <= 0) continue;
        char buf[4096];
        const ssize_t got = ::read(master, buf, sizeof buf);
        if (got <= 0) break;
        shown.append(buf, static_cast<std::size_t>(got));
    }
    return count() >= times;
}

// The state letter of a process in /proc ('T' when stopped).
char ProcessState(pid_t pid) {
    std::ifstream f("/proc/" + std::to_string(pid) + "/stat");
    std::string all((std::istreambuf_iterator<char>(f)), {});
    const auto close = all.rfind(')');
    return close == std::string::npos || close + 2 >= all.size() ? '?' : all[close + 2];
}

bool WaitForState(pid_t pid, char state) {
    for (int i = 0; i < 2000; ++i) {
        if (ProcessState(pid) == state) return true;
        ::usleep(10000);
    }
    return false;
}

TEST(PasswordLine, EchoStaysOffAcrossCtrlZAndFgAndComesBackAfter) {
    TempDir dir;
    const std::string path = BookWithPassword(dir, "gizli");
    int pidPipe[2];
    ASSERT_EQ(::pipe(pidPipe), 0);
    int master = -1;
    const pid_t session = ::forkpty(&master, nullptr, nullptr, nullptr);
    ASSERT_GE(session, 0);
    if (session == 0) {
        // As a shell with job control runs it: in a foreground group of its own under a
        // parent in the same session (a stop would be ignored in an orphaned group).
        const pid_t child = ::fork();
        if (child == 0) {
            ::setpgid(0, 0);
            ::signal(SIGTTOU, SIG_IGN);
            ::tcsetpgrp(STDIN_FILENO, ::getpid());
            ::signal(SIGTTOU, SIG_DFL);
            ::execl(TELVARO_BOOK, TELVARO_BOOK, "show", path.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        (void)!::write(pidPipe[1], &child, sizeof child);
        int st = 0;
        while (::waitpid(child, &st, 0) < 0 && errno == EINTR) {
        }
        ::_exit(WIFEXITED(st) ? WEXITSTATUS(st) : 100);
    }
    pid_t pid = -1;
    ASSERT_EQ(::read(pidPipe[0], &pid, sizeof pid), static_cast<ssize_t>(sizeof pid));
    std::string shown;
    ASSERT_TRUE(ReadUntil(master, shown, "Şifre: ", 1)) << shown;
    EXPECT_FALSE(EchoOn(master));
    // Part of the password, then Ctrl+Z typed on the terminal as a person types it: the
    // terminal takes the keys in order, so the letters are in before the stop comes.
    // The program stops with the terminal as it found it.
    (void)!::write(master, "giz\x1a", 4);
    ASSERT_TRUE(WaitForState(pid, 'T'));
    EXPECT_TRUE(EchoOn(master));
    // fg: echo off again before anything more is typed, and the prompt once more.
    ::kill(pid, SIGCONT);
    ASSERT_TRUE(ReadUntil(master, shown, "Şifre: ", 2)) << shown;
    EXPECT_FALSE(EchoOn(master));
    (void)!::write(master, "gizli\n", 6);
    ReadUntil(master, shown, "}", 1);
    int st = 0;
    ASSERT_EQ(::waitpid(session, &st, 0), session);
    EXPECT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0) << shown;
    EXPECT_EQ(shown.find("giz"), std::string::npos) << shown;
    EXPECT_NE(shown.find("\"records\""), std::string::npos) << shown;
    EXPECT_TRUE(EchoOn(master));
    ::close(master);
    ::close(pidPipe[0]);
    ::close(pidPipe[1]);
}

}  // namespace
