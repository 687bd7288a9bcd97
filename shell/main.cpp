// SPDX-License-Identifier: GPL-3.0-or-later
// Telvaro: a day-by-day tally of make-up prayers.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <cstdio>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

#include "desktop/command_line.h"
#include "desktop/language.h"
#include "desktop/open_requests.h"
#include "desktop/single_instance.h"
#include "res/strings.h"
#include "shell/shell_resources.h"
#include "shell/telvaro_app.h"

using namespace telvaro;

namespace {

// Prints to standard output; false when it could not be written (a closed pipe, a full
// disk), which a script should see in the exit status.
bool Print(const QString& text) {
    const QByteArray bytes = text.toLocal8Bit();
    return std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stdout) ==
               static_cast<size_t>(bytes.size()) &&
           std::fflush(stdout) == 0;
}

// "telvaro: " and the text on standard error.
void PrintError(const QString& text) {
    const QByteArray bytes = (QStringLiteral("telvaro: ") + text + u'\n').toLocal8Bit();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stderr);
    std::fflush(stderr);
}

// False when the window system Qt would use cannot be there: on X11 and Wayland systems,
// no DISPLAY and no WAYLAND_DISPLAY while no other platform (offscreen, vnc ...) is asked
// for. Elsewhere the platform has its own display.
bool DisplayAvailable() {
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) return true;
    return !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
#else
    return true;
#endif
}

// Unknown switches change nothing, but a mistyped one should not pass unseen.
void NameUnknownSwitches(const desktop::CommandLineInfo& info) {
    for (const QString& unknown : info.unknownSwitches) {
        PrintError(desktop::Text(res::kUnknownSwitchIgnored).arg(unknown));
    }
}

}  // namespace

int main(int argc, char** argv) {
    // --help and --version answer before anything of the window system is touched, so
    // they work without a display and never show a window.
    {
        const QStringList raw = desktop::ProgramArguments(argc, argv);
        const auto info = desktop::ParseCommandLine(raw, desktop::kSlashStartsSwitch);
        // Every text, the help's included, comes in the language of this run.
        desktop::UseLanguage(desktop::ChooseLanguage(info.language, desktop::ProcessEnvironment));
#ifdef Q_OS_WIN
        // A window program has no console of its own: the answer goes to the console it
        // was started from, when there is one and the output is not redirected.
        if ((info.showHelp || info.showVersion) &&
            ::GetFileType(::GetStdHandle(STD_OUTPUT_HANDLE)) == FILE_TYPE_UNKNOWN &&
            ::AttachConsole(ATTACH_PARENT_PROCESS)) {
            std::freopen("CONOUT$", "w", stdout);
        }
#endif
        if (info.showHelp) return Print(desktop::UsageText()) ? 0 : 1;
        if (info.showVersion) return Print(desktop::VersionText()) ? 0 : 1;
        // Without a display Qt would abort; say what is missing instead, after the
        // switches nobody takes (Qt never comes to claim its own here).
        if (!DisplayAvailable()) {
            NameUnknownSwitches(info);
            PrintError(desktop::Text(res::kNoDisplay));
            return 1;
        }
    }

    QApplication qapp(argc, argv);
    // What Qt left of the command line once it took its own options: split from the wide
    // text on Windows, as the C runtime splits it; elsewhere the file names kept as the
    // system's bytes (QCoreApplication::arguments() would turn a name that is not UTF-8
    // into another name).
    const QStringList arguments = desktop::ProgramArguments(argc, argv);

    // Read once more now that Qt has taken the switches that are its own (-platform,
    // -style ...), and from here on handed on as it is.
    const auto commandLine = desktop::ParseCommandLine(arguments, desktop::kSlashStartsSwitch);
    // Named from what Qt left: its own switches (-style, -reverse, -session ...) are
    // not unknown.
    NameUnknownSwitches(commandLine);

    // The user's program already runs: it gets this start's book (or just comes to the
    // front) and this start ends. The running program asks its own questions. A start
    // that finds no program serving takes the lock that makes it the one that serves,
    // held to its end.
    desktop::ServingLock servingLock;
    bool serves = false;
    {
        const QByteArray request = desktop::HandOverRequest(commandLine, QDir::currentPath());
        if (!request.isEmpty()) {
            const QString socket = desktop::OpenRequestSocketPath(
                QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName());
            switch (desktop::SettleStart(servingLock, desktop::ServingLockPath(socket), socket,
                                         request)) {
                case desktop::StartRole::HandedOver:
                    return 0;
                case desktop::StartRole::Serve:
                    serves = true;
                    break;
                case desktop::StartRole::RunAlone:
                    break;
            }
        }
    }

    shell::SetUpApplication(qapp);
    CTelvaroApp app;
    app.SetServesOpenRequests(serves);
    // Start-up measurements ask the program to end as soon as its window is painted, or
    // ("listen") once it also listens for open requests.
    if (qEnvironmentVariableIsSet("TELVARO_QUIT_AFTER_SHOW")) {
        app.SetQuitAfterShow(qgetenv("TELVARO_QUIT_AFTER_SHOW") == "listen"
                                 ? CTelvaroApp::QuitAfterShow::Listening
                                 : CTelvaroApp::QuitAfterShow::FirstPaint);
    }
    // From the start on, the password question of a file named on the command line
    // included: a signal ends the program in order, its unsaved changes kept.
    app.CatchTerminationSignals();
    if (!app.InitInstance(commandLine)) {
        app.ExitInstance();
        return app.ExitStatus();
    }
    QTimer::singleShot(0, &app, [&app] { app.EnteredMainLoop(); });
    const int status = qapp.exec();
    // The orderly end: the profile with the recent-file list is written back. The
    // password gate ends the program without coming here.
    app.ExitInstance();
    return status;
}
