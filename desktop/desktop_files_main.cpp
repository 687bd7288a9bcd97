// Writes the desktop registration files for a system-wide install: the same files the
// program writes per user at start, with the "*.nmz" glob always claimed, as a package does.
//
//   telvaro-desktop-files DATA_DIR EXECUTABLE --app ICON... --document ICON...
#include <QCoreApplication>
#include <QStringList>
#include <cstdio>

#include "desktop/shell_registration.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments().mid(1);
    if (args.size() < 2) {
        std::fprintf(stderr,
                     "usage: telvaro-desktop-files DATA_DIR EXECUTABLE --app ICON... "
                     "--document ICON...\n");
        return 2;
    }
    QStringList appIcons, documentIcons;
    QStringList* current = nullptr;
    for (const QString& arg : args.mid(2)) {
        if (arg == QLatin1StringView("--app")) {
            current = &appIcons;
        } else if (arg == QLatin1StringView("--document")) {
            current = &documentIcons;
        } else if (current) {
            current->append(arg);
        }
    }

    telvaro::desktop::ShellRegistration reg;
    reg.dataHome = args.at(0);
    reg.executablePath = args.at(1);
    reg.appIcon = telvaro::desktop::IconFromImageFiles(appIcons);
    reg.documentIcon = telvaro::desktop::IconFromImageFiles(documentIcons);
    if (reg.appIcon(16).isNull() || reg.documentIcon(16).isNull()) {
        std::fprintf(stderr, "telvaro-desktop-files: an icon could not be read\n");
        return 1;
    }
    reg.claimGlobAlways = true;
    reg.perUser = false;
    reg.updateCaches = false;
    if (!telvaro::desktop::RegisterShellFileTypes(reg)) {
        std::fprintf(stderr, "telvaro-desktop-files: cannot write under %s\n",
                     qPrintable(reg.dataHome));
        return 1;
    }
    return 0;
}
