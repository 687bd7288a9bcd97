// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The temporary folders every desktop test runs in. The test main points XDG_CONFIG_HOME,
// XDG_DATA_HOME, XDG_DATA_DIRS, XDG_RUNTIME_DIR, XDG_CACHE_HOME and TMPDIR at them before Qt
// starts, so nothing touches the real profile or desktop of the user who runs the tests.
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QString>
#include <functional>

namespace desktop_test {

struct Folders {
    QString root;
    QString config;   // XDG_CONFIG_HOME
    QString data;     // XDG_DATA_HOME
    QString sysData;  // XDG_DATA_DIRS (one folder)
    QString runtime;  // XDG_RUNTIME_DIR, mode 0700
    QString temp;     // TMPDIR
    QString cache;    // XDG_CACHE_HOME
};
const Folders& Dirs();

// Empties the profile and the data folders, so each test starts as a first start.
void ResetFolders();

// Runs the event loop until `done` or the timeout; returns `done()`.
inline bool SpinUntil(const std::function<bool()>& done, int millis = 3000) {
    QDeadlineTimer deadline(millis);
    while (!done() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return done();
}

inline void Spin(int millis) {
    QDeadlineTimer deadline(millis);
    while (!deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

}  // namespace desktop_test
