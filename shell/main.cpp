// Telvaro: a day-by-day tally of make-up prayers.
#include <QApplication>
#include <QTimer>

#include "shell/shell_resources.h"
#include "shell/telvaro_app.h"

int main(int argc, char** argv) {
    QApplication qapp(argc, argv);
    shell::SetUpApplication(qapp);

    CTelvaroApp app;
    // From the start on, the password question of a file named on the command line
    // included: a signal ends the program in order, its unsaved changes kept.
    app.CatchTerminationSignals();
    QStringList arguments = QCoreApplication::arguments();
    arguments.removeFirst();
    if (!app.InitInstance(arguments)) {
        app.ExitInstance();
        return app.ExitStatus();
    }
    // Start-up measurements ask the program to end as soon as its window is up.
    if (qEnvironmentVariableIsSet("TELVARO_QUIT_AFTER_SHOW")) {
        QTimer::singleShot(0, &qapp, &QCoreApplication::quit);
    }
    const int status = qapp.exec();
    // The orderly end: the profile with the recent-file list is written back. The
    // password gate ends the program without coming here.
    app.ExitInstance();
    return status;
}
