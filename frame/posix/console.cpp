// SPDX-License-Identifier: GPL-3.0-or-later
#include "frame/console.h"

#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>

namespace telvaro::os {

std::vector<std::string> CommandLineArguments(int argc, char** argv) {
    return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
}
namespace {

// The terminal as it was before echo was switched off, and as it is while the password
// is asked, for the signal handlers.
struct termios g_saved;
struct termios g_quiet;
volatile std::sig_atomic_t g_restoreOnSignal = 0;
const char* g_prompt = "";
std::size_t g_promptLength = 0;

void Install(int sig, void (*handler)(int)) {
    struct sigaction sa {};
    sa.sa_handler = handler;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    ::sigaction(sig, &sa, nullptr);
}

// Ending signals: the terminal back as it was, then the signal's own end.
extern "C" void RestoreAndRaise(int sig) {
    if (g_restoreOnSignal) ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &g_saved);
    Install(sig, SIG_DFL);
    ::raise(sig);
}

// Ctrl+Z: the terminal back as it was while the program stands still (the shell and
// whatever runs meanwhile echo as usual), then stop.
extern "C" void StopQuietly(int sig) {
    const int saved = errno;
    if (g_restoreOnSignal) ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &g_saved);
    Install(sig, SIG_DFL);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, sig);
    ::sigprocmask(SIG_UNBLOCK, &set, nullptr);
    ::raise(sig);
    // Continued: the next Ctrl+Z is ours again (SIGCONT put echo off once more).
    Install(sig, StopQuietly);
    errno = saved;
}

// fg (or any continue, also after a stop that could not be caught): echo off again
// and the prompt once more, since what was typed before the stop may be gone.
extern "C" void ContinueQuietly(int) {
    const int saved = errno;
    if (g_restoreOnSignal) {
        ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &g_quiet);
        (void)!::write(STDERR_FILENO, "\n", 1);
        (void)!::write(STDERR_FILENO, g_prompt, g_promptLength);
    }
    errno = saved;
}

}  // namespace

bool StdinIsConsole() { return ::isatty(STDIN_FILENO) != 0; }

bool ReadWithoutEcho(const char* prompt, const std::function<bool()>& read) {
    if (::tcgetattr(STDIN_FILENO, &g_saved) != 0) return read();
    g_quiet = g_saved;
    g_quiet.c_lflag &= static_cast<tcflag_t>(~ECHO);
    g_quiet.c_lflag |= ECHONL;
    g_prompt = prompt;
    g_promptLength = std::strlen(prompt);

    const int signals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGTSTP, SIGCONT};
    constexpr int kCount = sizeof signals / sizeof signals[0];
    struct sigaction old[kCount];
    for (int i = 0; i < kCount; ++i) ::sigaction(signals[i], nullptr, &old[i]);
    for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) Install(sig, RestoreAndRaise);
    Install(SIGTSTP, StopQuietly);
    Install(SIGCONT, ContinueQuietly);
    g_restoreOnSignal = 1;
    bool quietOn = ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &g_quiet) == 0;

    // The prompt comes only once echo is off: whoever answers it types unseen.
    std::fputs(prompt, stderr);
    std::fflush(stderr);
    const bool got = read();

    g_restoreOnSignal = 0;
    if (quietOn) ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &g_saved);
    for (int i = 0; i < kCount; ++i) ::sigaction(signals[i], &old[i], nullptr);
    return got;
}

}  // namespace telvaro::os
