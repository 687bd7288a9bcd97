// SPDX-License-Identifier: GPL-3.0-or-later
#include "frame/signal_pipe.h"

#include <csignal>
#include <cstdlib>

namespace telvaro {

// Windows sends no ending signals to a window program: its end is announced by the
// window system's own messages, which the window layer handles. Nothing is caught.
bool SignalPipe::Catch(std::initializer_list<int>) { return false; }

int SignalPipe::ReadFd() { return -1; }

int SignalPipe::Take() { return 0; }

void SignalPipe::EndBy(int signal) {
    std::raise(signal);
    std::_Exit(128 + signal);
}

}  // namespace telvaro
