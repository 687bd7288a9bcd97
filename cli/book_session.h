// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One book as a command works on it: the document with the password question of
// standard input and the document flow's messages on standard error.
#include "book/telvaro_doc.h"
#include "cli/console_port.h"
#include "cli/stdin_gate.h"

namespace telvaro::cli {

struct BookSession {
    BookSession() {
        doc.Attach(&port, &host);
        // Another copy with another password asks the next line of standard input.
        doc.SetOtherCopyGate(&gate);
    }
    BookSession(const BookSession&) = delete;
    BookSession& operator=(const BookSession&) = delete;

    ProgramValues app;
    StdinPasswordGate gate;
    ConsolePort port;
    DocHost host;
    CTelvaroDoc doc{app, &gate};
};

}  // namespace telvaro::cli
