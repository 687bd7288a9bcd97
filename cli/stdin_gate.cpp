#include "cli/stdin_gate.h"

#include <termios.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <iostream>

#include "frame/cp1254.h"

namespace {

// The terminal as it was before echo was switched off, for the signal handler.
struct termios g_saved;
volatile std::sig_atomic_t g_restoreOnSignal = 0;

extern "C" void RestoreAndRaise(int sig) {
    if (g_restoreOnSignal) ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &g_saved);
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

// Reads one line; false when standard input holds no line at all.
bool ReadLine(std::string& line) {
    if (!std::getline(std::cin, line)) return false;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return true;
}

// Asks on the terminal with echo off, so the password never shows on the screen.
bool ReadLineFromTerminal(std::string& line) {
    if (::tcgetattr(STDIN_FILENO, &g_saved) != 0) return ReadLine(line);
    struct termios quiet = g_saved;
    quiet.c_lflag &= static_cast<tcflag_t>(~ECHO);
    quiet.c_lflag |= ECHONL;

    const int signals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGTSTP};
    void (*old[5])(int);
    for (int i = 0; i < 5; ++i) old[i] = std::signal(signals[i], RestoreAndRaise);
    g_restoreOnSignal = 1;
    bool quietOn = ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet) == 0;

    // The prompt comes only once echo is off: whoever answers it types unseen.
    std::fputs("Şifre: ", stderr);
    std::fflush(stderr);
    bool got = ReadLine(line);
    if (!got) std::fputc('\n', stderr);

    if (quietOn) ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &g_saved);
    g_restoreOnSignal = 0;
    for (int i = 0; i < 5; ++i) std::signal(signals[i], old[i]);
    return got;
}

}  // namespace

std::optional<TypedPassword> StdinPasswordGate::AskPassword() {
    m_bAsked = true;
    std::string line;
    bool got = ::isatty(STDIN_FILENO) ? ReadLineFromTerminal(line) : ReadLine(line);
    if (!got) return std::nullopt;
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
