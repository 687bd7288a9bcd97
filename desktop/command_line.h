// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's command line: which start-up form it asks for, the file it names, and
// whether the start is under the user's control.
//
//   telvaro                       New: an empty book
//   telvaro BOOK.nmz              Open: the password prompt, then the window on that book
//   telvaro -p BOOK.nmz           Print: opened with the window hidden, then the program ends
//   telvaro -pt BOOK.nmz P D O    Print to printer P, driver D, port O: the same as -p
//   telvaro -dde                  another program is about to send open requests
//   telvaro -Unregister           removes the desktop registration and the profile, then ends
//   telvaro -Embedding / -Automation   started by another program, not by the user
//   telvaro --help / --version    prints the usage or the version and ends; no window
//   telvaro --lang tr|en ...      speaks Turkish or English (TELVARO_LANG does the same)
//
// Switch names "p", "pt" and "dde" must match in letter case; "Unregister",
// "Unregserver", "Embedding" and "Automation" match in any case (ASCII letters only, so a
// Turkish keyboard's dotted capital İ does not turn "UNREGISTER" into something else).
// Unknown switches are ignored (and listed, so that the program can say so). When several
// form switches are given, the last counts.
#include <QString>
#include <QStringList>

namespace telvaro::desktop {

enum class ShellCommand {
    FileNew,
    FileOpen,
    FilePrint,
    FilePrintTo,
    // Another program starts us before it sends its requests over the open-request
    // socket. It starts as FileNew does: the window opens on an empty book and the
    // requests that follow open their files in it. Ending at once instead would leave
    // the sender with nobody to talk to.
    FileDDE,
    AppUnregister,
};

struct CommandLineInfo {
    ShellCommand shellCommand = ShellCommand::FileNew;
    // The first plain parameter, as given (not yet made a full path).
    QString fileName;
    // With FilePrintTo: the plain parameters after the file name. Nothing prints, so
    // nothing uses them; they are kept for completeness.
    QString printerName;
    QString driverName;
    QString portName;
    // "Embedding": started by another program; unregistering then shows no message.
    bool runEmbedded = false;
    // "Automation": started by another program.
    bool runAutomated = false;
    // "dde" also marks the start as not the user's own.
    bool ddeStart = false;
    // "--help" (also "-help", "-h", "-?") and "--version" (also "-version"): print and
    // end before any window is made. Help wins over the version when both are given.
    bool showHelp = false;
    bool showVersion = false;
    // "--lang tr" / "--lang=en": the language asked for, as given (see desktop/language).
    QString language;
    // The switches nothing above took, as given ("-x", "--frobnicate"), in order.
    QStringList unknownSwitches;

    // False when another program started us ("dde", "Embedding" or "Automation"): a print
    // request then closes the window after the book was opened.
    bool UnderUserControl() const { return !(runEmbedded || runAutomated || ddeStart); }
};

// True on the platforms where "/" starts a switch as well as "-". On Linux and macOS a
// path begins with "/", so there only "-" starts a switch.
#ifdef Q_OS_WIN
inline constexpr bool kSlashStartsSwitch = true;
#else
inline constexpr bool kSlashStartsSwitch = false;
#endif

// Reads the parameters after the program's name, left to right. The form is the last form
// switch given; without one it is FileOpen when a file is named and FileNew otherwise.
// Plain parameters after the first are ignored, except the three names of FilePrintTo.
CommandLineInfo ParseCommandLine(const QStringList& argsWithoutProgram, bool windowsSwitches);

// A Windows command line split into its parameters as the C runtime splits it for
// main(), the program's name first. Spaces and tabs part the parameters; double quotes
// group, and may start and end inside a parameter; two double quotes inside a group
// stand for one; backslashes are themselves, except before a double quote: 2n of them
// then stand for n and the quote groups, 2n+1 for n and a double quote. The program's
// name runs to the first space outside quotes and takes no backslash rules.
//   telvaro.exe /p "C:\Kaza Defterim.nmz"   ->  telvaro.exe, /p, C:\Kaza Defterim.nmz
QStringList SplitWindowsCommandLine(const QString& commandLine);

// The parameters after the program's name. On Windows they are split from the process's
// own command line as above (the wide text, so that every name arrives whole, whatever
// the system's code page); elsewhere they are argv[1..] through PathText, so that a file
// name that is not UTF-8 comes back to the file layer byte for byte.
QStringList ProgramArguments(int argc, char** argv);

// What "--help" prints: the file argument, the switches, where the profile and the
// open-request socket live, and that a book holds its password readable by anyone who
// can read the file. Ends with a line break.
QString UsageText();
// What "--version" prints, e.g. "Telvaro 1.1\n".
QString VersionText();

}  // namespace telvaro::desktop
