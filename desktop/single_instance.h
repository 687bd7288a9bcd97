// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One program per user: a start while the user's program already runs hands its file to
// that program over the open-request socket and ends, so that a second double click on a
// book brings it up in the window already open. Two programs on one book would otherwise
// overwrite each other's ticks without a word.
//
//   telvaro BOOK.nmz     -> [open("/absolute/path/BOOK.nmz")]  (relative to where it started)
//   telvaro              -> [activate()]                      (the running window comes up)
//   telvaro -dde         -> [activate()]; the requests that follow reach the running copy
//
// The print forms and unregistering never hand over: they keep their own behaviour.
#include <QByteArray>
#include <QString>

#include "desktop/command_line.h"

namespace telvaro::desktop {

// The request a start with `info` hands to a running copy, with a relative file name
// resolved against `currentDir` (the folder the start was made from, not the running
// copy's). Empty when this start never hands over. Any name a file can have is carried,
// one with a double quote or bytes that are no UTF-8 included, so that no second
// program starts on a book the first one may hold.
QByteArray HandOverRequest(const CommandLineInfo& info, const QString& currentDir);

// Hands `request` to the copy listening at `socketPath`. True only when a running copy
// took the whole request; false when nobody answers there (no copy runs, or a socket was
// left behind by one that ended), and the start then goes on as usual.
bool HandOverToRunningCopy(const QString& socketPath, const QByteArray& request);

}  // namespace telvaro::desktop
