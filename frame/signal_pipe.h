// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Termination signals turned into bytes on a pipe. A signal handler may do almost
// nothing safely; this one only writes the signal's number, and the program reads it
// in its event loop, where writing files and ending in order are allowed.
#include <initializer_list>

namespace telvaro {

class SignalPipe {
public:
    // Catches `toCatch` from now on (their handlers write to the pipe); those ignored
    // when the program started stay ignored. False when the pipe or a handler could
    // not be set up; the signals then keep their old action.
    static bool Catch(std::initializer_list<int> toCatch);
    // The end to watch for reading; -1 before Catch succeeded.
    static int ReadFd();
    // The next signal that arrived, or 0 when none is waiting. Never blocks.
    static int Take();
    // Ends the process as the signal's default action would (so the parent sees that the
    // signal ended it), after the program has put its affairs in order.
    [[noreturn]] static void EndBy(int signal);
};

}  // namespace telvaro
