// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/command_line.h"

#include <QFile>
#include <QStandardPaths>
#include <optional>

#include "desktop/language.h"
#include "desktop/path_bytes.h"
#include "desktop/platform.h"
#include "res/strings.h"

#ifndef TELVARO_VERSION
#error "TELVARO_VERSION must be defined by the build"
#endif

namespace telvaro::desktop {
namespace {

// Letter case ignored for ASCII letters only: the result must not depend on the user's
// language (in Turkish, "I" lowers to "ı", not "i").
bool EqualsAsciiNoCase(const QString& a, QLatin1StringView b) {
    if (a.size() != b.size()) return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        const char16_t x = a.at(i).unicode();
        // toLatin1 gives a char, which may be signed; without the cast a letter above 0x7F would
        // widen to 0xFFxx and match nothing.
        const char16_t y = static_cast<unsigned char>(b.at(i).toLatin1());
        const auto lower = [](char16_t c) -> char16_t {
            return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c - u'A' + u'a') : c;
        };
        if (lower(x) != lower(y)) return false;
    }
    return true;
}

// An empty parameter is plain, and the test must come before front(), which needs a character. A
// lone "-" is a switch with an empty name and ends among the unknown ones. With windowsSwitches
// false, "/home/a.nmz" is plain.
bool IsSwitch(const QString& arg, bool windowsSwitches) {
    if (arg.isEmpty()) return false;
    return arg.front() == u'-' || (windowsSwitches && arg.front() == u'/');
}

// The form a switch chooses, if it is a form switch.
std::optional<ShellCommand> FormOf(const QString& name) {
    if (name == u"p") return ShellCommand::FilePrint;
    if (name == u"pt") return ShellCommand::FilePrintTo;
    if (name == u"dde") return ShellCommand::FileDDE;
    if (EqualsAsciiNoCase(name, QLatin1StringView("Unregister")) ||
        EqualsAsciiNoCase(name, QLatin1StringView("Unregserver")))
        return ShellCommand::AppUnregister;
    return std::nullopt;
}

}  // namespace

// Switches and plain parameters may come in any order, so the loop only collects them; the form
// and the names are settled after it, once the first plain parameter is known.
CommandLineInfo ParseCommandLine(const QStringList& argsWithoutProgram, bool windowsSwitches) {
    CommandLineInfo info;
    std::optional<ShellCommand> form;
    QStringList plain;

    for (qsizetype i = 0; i < argsWithoutProgram.size(); ++i) {
        const QString& arg = argsWithoutProgram.at(i);
        if (!IsSwitch(arg, windowsSwitches)) {
            plain.append(arg);
            continue;
        }
        // Just one leading character is dropped, so "--help" arrives below as "-help" and "-help"
        // as "help"; hence the two spellings compared.
        const QString name = arg.mid(1);
        if (auto f = FormOf(name)) {
            form = *f;
            // Kept apart from the form, which a later switch may replace: "-dde -p a.nmz" prints,
            // yet still counts as started by another program.
            if (*f == ShellCommand::FileDDE) info.ddeStart = true;
        } else if (EqualsAsciiNoCase(name, QLatin1StringView("Embedding"))) {
            info.runEmbedded = true;
        } else if (EqualsAsciiNoCase(name, QLatin1StringView("Automation"))) {
            info.runAutomated = true;
        } else if (name == u"-help" || name == u"help" || name == u"h" || name == u"?") {
            info.showHelp = true;
        } else if (name == u"-version" || name == u"version") {
            info.showVersion = true;
        } else if (name == u"-lang" || name == u"lang") {
            // "--lang en": the value is the next parameter, never the book's name.
            if (i + 1 < argsWithoutProgram.size()) info.language = argsWithoutProgram.at(++i);
        } else if (name.startsWith(u"-lang=") || name.startsWith(u"lang=")) {
            // Everything after the first "=": "--lang=en" gives "en", and "--lang=" an empty
            // language.
            info.language = name.section(u'=', 1);
        } else {
            // Any other switch is ignored, as it always was; the caller may say so.
            info.unknownSwitches.append(arg);
        }
    }

    if (!plain.isEmpty()) info.fileName = plain.at(0);
    // A form switch wins even when no file is named, so "-p" alone is FilePrint with an empty
    // fileName.
    if (form) {
        info.shellCommand = *form;
    } else {
        info.shellCommand =
            info.fileName.isEmpty() ? ShellCommand::FileNew : ShellCommand::FileOpen;
    }
    // plain[0] is the book, so the printer's names start at 1. Each may be missing: "-pt a.nmz P"
    // leaves the driver and the port empty.
    if (info.shellCommand == ShellCommand::FilePrintTo) {
        if (plain.size() > 1) info.printerName = plain.at(1);
        if (plain.size() > 2) info.driverName = plain.at(2);
        if (plain.size() > 3) info.portName = plain.at(3);
    }
    return info;
}

// Two passes share the index `i`: the first takes the program's name and stops on the blank after
// it, the second takes parameters until the line ends. The name is added even when empty, so the
// result has at least one entry.
QStringList SplitWindowsCommandLine(const QString& line) {
    const auto blank = [](QChar c) { return c == u' ' || c == u'\t'; };
    QStringList out;
    qsizetype i = 0;
    const qsizetype n = line.size();

    // The program's name: a path, in which a backslash is only a backslash.
    QString name;
    for (bool quoted = false; i < n; ++i) {
        const QChar c = line.at(i);
        if (c == u'"') {
            quoted = !quoted;
        } else if (!quoted && blank(c)) {
            break;
        } else {
            name += c;
        }
    }
    out << name;

    for (;;) {
        while (i < n && blank(line.at(i))) ++i;
        if (i >= n) break;
        QString arg;
        bool quoted = false;
        while (i < n) {
            const QChar c = line.at(i);
            if (!quoted && blank(c)) break;
            if (c == u'\\') {
                // The whole run is counted first, because its meaning depends on what follows it.
                // Three backslashes and a quote give one backslash and a literal quote; two and a
                // quote give one backslash, with `i` left on the quote; in C:\a the backslash
                // stays as it is.
                qsizetype slashes = 0;
                while (i < n && line.at(i) == u'\\') {
                    ++slashes;
                    ++i;
                }
                if (i < n && line.at(i) == u'"') {
                    arg += QString(slashes / 2, u'\\');
                    if (slashes % 2 == 1) {
                        arg += u'"';
                        ++i;
                    }
                    // An even count leaves the quote to group, on the next round.
                } else {
                    arg += QString(slashes, u'\\');
                }
                continue;
            }
            if (c == u'"') {
                // Tested before the toggle, so that "a""b" gives a"b and the group stays open.
                // Outside a group, two quotes open and close one and add nothing.
                if (quoted && i + 1 < n && line.at(i + 1) == u'"') {
                    arg += u'"';
                    i += 2;
                    continue;
                }
                quoted = !quoted;
                ++i;
                continue;
            }
            arg += c;
            ++i;
        }
        // Added even when empty, so "" on the line counts as a parameter. An unclosed quote lets
        // the last one run to the end of the line, blanks included.
        out << arg;
    }
    return out;
}

QStringList ProgramArguments(int argc, char** argv) {
    if (const std::optional<QString> wide = platform::WideCommandLine()) {
        QStringList all = SplitWindowsCommandLine(*wide);
        // The splitter puts the program's name first; dropping it matches the loop below, which
        // starts at argv[1].
        if (!all.isEmpty()) all.removeFirst();
        return all;
    }
    // A file name is the system's bytes, whatever they are; PathText keeps them all.
    QStringList args;
    for (int i = 1; i < argc; ++i) args << PathText(argv[i]);
    return args;
}

QString UsageText() {
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    const QString text = Text(res::kUsageText);
    // The folder fills the text's placeholder; writableLocation returns an empty string when it
    // cannot determine one, and the usual path is shown instead.
    return text.arg(config.isEmpty() ? QStringLiteral("~/.config") : config);
}

QString VersionText() {
    return QStringLiteral("Telvaro %1\n").arg(QLatin1StringView(TELVARO_VERSION));
}

}  // namespace telvaro::desktop
