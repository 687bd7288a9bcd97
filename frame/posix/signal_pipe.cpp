// SPDX-License-Identifier: GPL-3.0-or-later
#include "frame/signal_pipe.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>

namespace telvaro {
namespace {

int g_pipe[2] = {-1, -1};

extern "C" void WriteSignal(int sig) {
    // Only async-signal-safe calls here; errno is the interrupted code's.
    const int saved = errno;
    const unsigned char byte = static_cast<unsigned char>(sig);
    // A full pipe already holds a request to end: one more byte adds nothing.
    (void)!::write(g_pipe[1], &byte, 1);
    errno = saved;
}

}  // namespace

bool SignalPipe::Catch(std::initializer_list<int> toCatch) {
    if (g_pipe[0] < 0) {
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) return false;
        g_pipe[0] = fds[0];
        g_pipe[1] = fds[1];
    }
    struct sigaction sa {};
    sa.sa_handler = WriteSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    for (int sig : toCatch) {
        // A signal ignored from the start stays ignored: whoever started us so (nohup,
        // a shell's background job) does not want it to end the program.
        struct sigaction old {};
        if (::sigaction(sig, nullptr, &old) != 0) return false;
        if (old.sa_handler == SIG_IGN) continue;
        if (::sigaction(sig, &sa, nullptr) != 0) return false;
    }
    return true;
}

int SignalPipe::ReadFd() { return g_pipe[0]; }

int SignalPipe::Take() {
    if (g_pipe[0] < 0) return 0;
    unsigned char byte = 0;
    for (;;) {
        const ssize_t n = ::read(g_pipe[0], &byte, 1);
        if (n == 1) return byte;
        if (n < 0 && errno == EINTR) continue;
        return 0;
    }
}

void SignalPipe::EndBy(int signal) {
    struct sigaction sa {};
    sa.sa_handler = SIG_DFL;
    sigemptyset(&sa.sa_mask);
    ::sigaction(signal, &sa, nullptr);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, signal);
    ::sigprocmask(SIG_UNBLOCK, &set, nullptr);
    ::raise(signal);
    // A signal whose default is not to end (none of ours): end all the same.
    std::_Exit(128 + signal);
}

}  // namespace telvaro
