// SPDX-License-Identifier: GPL-3.0-or-later
#include "frame/console.h"

// clang-format off
#include <windows.h>
#include <shellapi.h>
// clang-format on

#include <cstdio>

#include "frame/win32/win32_support.h"

namespace telvaro::os {
namespace {

// The console's input mode before echo was switched off, for the Ctrl+C handler.
HANDLE g_input = nullptr;
DWORD g_savedMode = 0;
volatile LONG g_restoreOnBreak = 0;

BOOL WINAPI RestoreOnBreak(DWORD) {
    if (g_restoreOnBreak) ::SetConsoleMode(g_input, g_savedMode);
    return FALSE;  // and then the default: the program ends
}

}  // namespace

std::vector<std::string> CommandLineArguments(int argc, char** argv) {
    int count = 0;
    LPWSTR* wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    if (!wide) return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
    std::vector<std::string> out;
    for (int i = 1; i < count; ++i) out.push_back(win32::Narrow(wide[i]));
    ::LocalFree(wide);
    return out;
}

bool StdinIsConsole() {
    DWORD mode = 0;
    return ::GetConsoleMode(::GetStdHandle(STD_INPUT_HANDLE), &mode) != 0;
}

bool ReadWithoutEcho(const char* prompt, const std::function<bool()>& read) {
    g_input = ::GetStdHandle(STD_INPUT_HANDLE);
    if (!::GetConsoleMode(g_input, &g_savedMode)) return read();
    // Typed text arrives as UTF-8, as on the other systems.
    const UINT savedCodePage = ::GetConsoleCP();
    ::SetConsoleCP(CP_UTF8);
    ::SetConsoleCtrlHandler(RestoreOnBreak, TRUE);
    g_restoreOnBreak = 1;
    const bool quietOn = ::SetConsoleMode(g_input, g_savedMode & ~ENABLE_ECHO_INPUT) != 0;

    // The prompt comes only once echo is off: whoever answers it types unseen.
    std::fputs(prompt, stderr);
    std::fflush(stderr);
    const bool got = read();
    // The Enter that ended the line was not echoed either.
    if (got && quietOn) std::fputc('\n', stderr);

    g_restoreOnBreak = 0;
    if (quietOn) ::SetConsoleMode(g_input, g_savedMode);
    ::SetConsoleCtrlHandler(RestoreOnBreak, FALSE);
    ::SetConsoleCP(savedCodePage);
    return got;
}

}  // namespace telvaro::os
