// Telvaro: a day-by-day tally of make-up prayers.
#include <QApplication>
#include <QLocale>
#include <QTimer>

#include "res/resource.h"
#include "res/strings.h"
#include "shell/shell_resources.h"
#include "shell/telvaro_app.h"

int main(int argc, char** argv) {
    QApplication qapp(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Ruvank"));
    QCoreApplication::setApplicationName(QString::fromUtf8(res::kAppTitle));
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    // Qt's standard buttons in Turkish, before any window.
    shell::InstallTranslations(qapp);
    QApplication::setWindowIcon(shell::AppIcon(res::IDR_MAINFRAME));

    CTelvaroApp app;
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
