// SPDX-License-Identifier: GPL-3.0-or-later
// The window tests run the real widgets on Qt's offscreen platform.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QApplication>
#include <QDir>
#include <QLocale>
#include <QTemporaryDir>
#include <memory>

#include "desktop/hand_over_module.h"
#include "desktop/language.h"
#include "shell/shell_resources.h"
#include "window_test_support.h"

namespace {
TestFolders g_folders;
}

const TestFolders& Folders() { return g_folders; }

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    // Listing the tests needs no window system.
    if (testing::GTEST_FLAG(list_tests)) return RUN_ALL_TESTS();

    // The program reads and writes the user's profile, registers itself with the desktop
    // and listens for open requests: every test process gets folders of its own for
    // that, so nothing touches the desktop of the person running the tests.
    QTemporaryDir root;
    if (!root.isValid()) return 1;
    g_folders.config = root.path() + "/config";
    g_folders.data = root.path() + "/data";
    g_folders.runtime = root.path() + "/runtime";
    g_folders.state = root.path() + "/state";
    for (const QString& p :
         {g_folders.config, g_folders.data, g_folders.runtime, g_folders.state}) {
        QDir().mkpath(p);
    }
    ::chmod(QFile::encodeName(g_folders.runtime).constData(), 0700);
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(g_folders.config));
    qputenv("XDG_DATA_HOME", QFile::encodeName(g_folders.data));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(g_folders.runtime));
    // Unsaved changes are kept there.
    qputenv("XDG_STATE_HOME", QFile::encodeName(g_folders.state));

    // The windows are tested in Turkish, the language their texts are written in; the
    // programs the tests start speak it too. Other languages have tests of their own.
    qputenv("TELVARO_LANG", "tr");
    telvaro::desktop::UseLanguage(telvaro::desktop::Language::Turkish);
    // The test program is not beside the open-request socket's module, as the window
    // program is.
    telvaro::desktop::UseHandOverModuleFile(QStringLiteral(TELVARO_HANDOVER_MODULE));
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    if (!telvaro::shell::InstallTranslations(app)) {
        fprintf(stderr, "Qt's Turkish translation (qtbase_tr.qm) is missing\n");
        return 1;
    }
    return RUN_ALL_TESTS();
}
