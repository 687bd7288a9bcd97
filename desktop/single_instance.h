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
//
// Which start serves is decided by a lock file beside the socket, held by the serving
// copy from before it listens until it ends (the system lets it go when the process
// ends, however it ends). A start that takes the lock serves; it may listen late (after
// its first paint), since every other start finds the lock held and waits for it to
// answer instead of starting a second program. Only a start that finds the lock held
// needs the socket's module before it shows anything.
#include <QByteArray>
#include <QString>

#include "desktop/command_line.h"
#include "frame/os_file.h"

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

// The lock file of the copy that serves at `socketPath`: beside the socket, or on Windows
// (where the socket is a pipe) in the user's own local data folder. Empty when
// `socketPath` is.
QString ServingLockPath(const QString& socketPath);

// The serving copy's lock, held while the object lives.
class ServingLock {
public:
    enum class Take {
        Taken,
        // Another process holds it: that copy serves.
        HeldElsewhere,
        // No lock can be had there (no folder, no right to make the file).
        Unavailable,
    };
    // Tries once, without waiting.
    Take TryTake(const QString& path);
    bool Held() const { return m_file.IsOpen(); }

private:
    os::UniqueFile m_file;
};

// How a start that may hand over goes on.
enum class StartRole {
    // This start holds the lock (or no lock can be had and no copy answered): it serves.
    Serve,
    // A running copy took the request: this start ends.
    HandedOver,
    // A copy holds the lock but never answered, or the socket's module is missing: this
    // start runs on without serving.
    RunAlone,
};

// How long a start waits for the copy that holds the lock to answer: its start-up up to
// its first paint, on a busy machine.
inline constexpr int kHandOverPatienceMillis = 5000;

// Settles a start with `request` (HandOverRequest's, not empty): takes `lock` at
// `lockPath` when it is free; otherwise hands the request to the copy at `socketPath`,
// trying again while the holder may still be before its listen, until it answers, the
// lock comes free (the holder ended: this start takes it) or `patienceMillis` passed.
StartRole SettleStart(ServingLock& lock, const QString& lockPath, const QString& socketPath,
                      const QByteArray& request, int patienceMillis = kHandOverPatienceMillis);

}  // namespace telvaro::desktop
