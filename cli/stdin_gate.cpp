#include "cli/stdin_gate.h"

#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <iostream>

#include "frame/cp1254.h"

namespace {

// The longest password line read: far beyond any password a person types (the window
// program takes 15 letters) and any the format's two-byte length holds, three UTF-8
// bytes to each of its letters; small enough that reading it costs nothing.
constexpr std::size_t kMaxPasswordLine = 1 << 20;

// The terminal as it was before echo was switched off, and as it is while the password
// is asked, for the signal handlers.
struct termios g_saved;
struct termios g_quiet;
volatile std::sig_atomic_t g_restoreOnSignal = 0;
constexpr char kPrompt[] = "Şifre: ";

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
        (void)!::write(STDERR_FILENO, kPrompt, sizeof kPrompt - 1);
    }
    errno = saved;
}

// Reads one line of at most kMaxPasswordLine bytes; false when standard input holds no
// line at all. A longer line is not read further (an endless one would never end):
// `tooLong` is set and what was read is dropped.
bool ReadLine(std::string& line, bool& tooLong) {
    line.clear();
    tooLong = false;
    bool any = false;
    for (int c; (c = std::getchar()) != EOF;) {
        any = true;
        if (c == '\n') break;
        if (line.size() == kMaxPasswordLine) {
            tooLong = true;
            line.clear();
            line.shrink_to_fit();
            return true;
        }
        line += static_cast<char>(c);
    }
    if (!any) return false;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return true;
}

// Asks on the terminal with echo off, so the password never shows on the screen, not
// even after a stop and a continue.
bool ReadLineFromTerminal(std::string& line, bool& tooLong) {
    if (::tcgetattr(STDIN_FILENO, &g_saved) != 0) return ReadLine(line, tooLong);
    g_quiet = g_saved;
    g_quiet.c_lflag &= static_cast<tcflag_t>(~ECHO);
    g_quiet.c_lflag |= ECHONL;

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
    std::fputs(kPrompt, stderr);
    std::fflush(stderr);
    bool got = ReadLine(line, tooLong);
    if (!got) std::fputc('\n', stderr);

    g_restoreOnSignal = 0;
    if (quietOn) ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &g_saved);
    for (int i = 0; i < kCount; ++i) ::sigaction(signals[i], &old[i], nullptr);
    return got;
}

}  // namespace

std::optional<TypedPassword> StdinPasswordGate::AskPassword() {
    m_bAsked = true;
    std::string line;
    bool tooLong = false;
    bool got =
        ::isatty(STDIN_FILENO) ? ReadLineFromTerminal(line, tooLong) : ReadLine(line, tooLong);
    if (!got) return std::nullopt;
    if (tooLong) {
        std::fprintf(stderr, "Şifre satırı çok uzun: en çok %zu bayt okunur.\n", kMaxPasswordLine);
        return TypedPassword::NotRepresentable();
    }
    // Typed text is UTF-8; the book keeps its password in the Turkish code page, and a
    // character it has no place for makes the answer wrong, never a '?'.
    std::optional<std::string> typed = telvaro::Utf8ToCp1254Exact(line);
    if (!typed) return TypedPassword::NotRepresentable();
    return *typed;
}

void StdinPasswordGate::EndProgram(const std::string& text, const std::string& /*caption*/) {
    std::fprintf(stderr, "%s\n", text.c_str());
    std::fflush(stderr);
    m_bEnded = true;
}
