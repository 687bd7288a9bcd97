// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <cstdlib>

#include "desktop/hand_over_module.h"
#include "desktop_test_support.h"

namespace desktop_test {
namespace {
// Filled once by main before the tests run; until then the paths are empty, so ResetFolders must
// not be called earlier.
Folders g_dirs;

void MakeClean(const QString& path) {
    QDir(path).removeRecursively();
    QDir().mkpath(path);
}
}  // namespace

const Folders& Dirs() { return g_dirs; }

// The runtime, temp and cache folders are left alone, so sockets and locks made there outlast a
// reset.
void ResetFolders() {
    MakeClean(g_dirs.config);
    MakeClean(g_dirs.data);
    MakeClean(g_dirs.sysData);
}
}  // namespace desktop_test

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Listing the tests (at build time) needs no window system.
    if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();

    // Lives until main returns, after the last test has run; its destructor then removes the whole
    // tree.
    QTemporaryDir root;
    if (!root.isValid()) return 1;
    auto& d = desktop_test::g_dirs;
    d.root = root.path();
    d.config = d.root + "/config";
    d.data = d.root + "/data";
    d.sysData = d.root + "/sysdata";
    d.runtime = d.root + "/runtime";
    d.temp = d.root + "/tmp";
    d.cache = d.root + "/cache";
    for (const QString& p : {d.config, d.data, d.sysData, d.runtime, d.temp, d.cache})
        QDir().mkpath(p);
    ::chmod(QFile::encodeName(d.runtime).constData(), 0700);
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(d.config));
    qputenv("XDG_DATA_HOME", QFile::encodeName(d.data));
    qputenv("XDG_DATA_DIRS", QFile::encodeName(d.sysData));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(d.runtime));
    qputenv("TMPDIR", QFile::encodeName(d.temp));
    qputenv("XDG_CACHE_HOME", QFile::encodeName(d.cache));
    // A platform chosen by the caller is kept; otherwise the tests run without a display. This
    // must be set before QApplication is constructed, which reads it to load its platform plugin.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");

    // The test program is not beside the open-request socket's module, as the window
    // program is.
    telvaro::desktop::UseHandOverModuleFile(QStringLiteral(TELVARO_HANDOVER_MODULE));
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
