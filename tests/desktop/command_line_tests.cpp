// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "desktop/command_line.h"
#include "desktop/path_bytes.h"
#include "desktop/single_instance.h"
#include "desktop_test_support.h"

using telvaro::desktop::CommandLineInfo;
using telvaro::desktop::HandOverRequest;
using telvaro::desktop::HandOverToRunningCopy;
using telvaro::desktop::ParseCommandLine;
using telvaro::desktop::ShellCommand;
using telvaro::desktop::SplitWindowsCommandLine;
using telvaro::desktop::VersionText;

namespace {

// One row of the table: the arguments without the program's name, whether they are read by
// Windows' rules, and what must come out. The last three members default to an ordinary start by
// the user, so a row names them only when it differs. They are filled by position: a row that
// changes userControl must write embedded and automated before it, as the "dde" row does with
// false, false, false.
struct Case {
    const char* what;
    QStringList args;
    bool windows;
    ShellCommand form;
    QString file;
    bool embedded = false;
    bool automated = false;
    bool userControl = true;
};

// Gives the enumerator as text, so that a failed comparison prints "FilePrint" against "FileOpen"
// instead of a bare value. The switch has no default, which lets a compiler warn about an
// enumerator added later. Until it has a case here it reads "?", and two such forms would compare
// as equal.
const char* Name(ShellCommand c) {
    switch (c) {
        case ShellCommand::FileNew:
            return "FileNew";
        case ShellCommand::FileOpen:
            return "FileOpen";
        case ShellCommand::FilePrint:
            return "FilePrint";
        case ShellCommand::FilePrintTo:
            return "FilePrintTo";
        case ShellCommand::FileDDE:
            return "FileDDE";
        case ShellCommand::AppUnregister:
            return "AppUnregister";
    }
    return "?";
}

TEST(CommandLine, FormsFileAndFlags) {
    // Short names for the second argument of ParseCommandLine. With L a switch starts with "-"
    // alone, as a leading "/" begins an absolute path there; with W both signs start one. So
    // {"/p", "a.nmz"} prints a.nmz under W, while under L a first parameter "/p" is itself the
    // file to open.
    const bool L = false, W = true;
    const Case cases[] = {
        {"nothing", {}, L, ShellCommand::FileNew, ""},
        {"one path", {"a.nmz"}, L, ShellCommand::FileOpen, "a.nmz"},
        {"two paths: only the first", {"a.nmz", "b.nmz"}, L, ShellCommand::FileOpen, "a.nmz"},
        {"capital P is no switch of ours", {"-P", "a.nmz"}, L, ShellCommand::FileOpen, "a.nmz"},
        {"print", {"-p", "/home/u/a.nmz"}, L, ShellCommand::FilePrint, "/home/u/a.nmz"},
        {"switch after the file", {"a.nmz", "-p"}, L, ShellCommand::FilePrint, "a.nmz"},
        {"/p on Linux is a path", {"/p", "/home/u/a.nmz"}, L, ShellCommand::FileOpen, "/p"},
        {"/p on Windows is print", {"/p", "a.nmz"}, W, ShellCommand::FilePrint, "a.nmz"},
        {"-p on Windows too", {"-p", "a.nmz"}, W, ShellCommand::FilePrint, "a.nmz"},
        {"print-to", {"-pt", "a.nmz", "prn"}, L, ShellCommand::FilePrintTo, "a.nmz"},
        {"PT is no switch", {"-PT", "a.nmz"}, L, ShellCommand::FileOpen, "a.nmz"},
        {"dde", {"-dde"}, L, ShellCommand::FileDDE, "", false, false, false},
        {"DDE is no switch", {"-DDE"}, L, ShellCommand::FileNew, ""},
        {"unregister in capitals", {"-UNREGISTER"}, L, ShellCommand::AppUnregister, ""},
        {"unregserver, any case", {"-unRegServer"}, L, ShellCommand::AppUnregister, ""},
        {"unregister with Embedding",
         {"-UNREGISTER", "-EMBEDDING"},
         L,
         ShellCommand::AppUnregister,
         "",
         true,
         false,
         false},
        {"/Unregister on Linux is a path",
         {"/Unregister"},
         L,
         ShellCommand::FileOpen,
         "/Unregister"},
        {"/Unregister on Windows", {"/Unregister"}, W, ShellCommand::AppUnregister, ""},
        {"last form switch wins",
         {"-Unregister", "-p", "a.nmz"},
         L,
         ShellCommand::FilePrint,
         "a.nmz"},
        {"last form switch wins, other way",
         {"-p", "a.nmz", "-Unregister"},
         L,
         ShellCommand::AppUnregister,
         "a.nmz"},
        {"dde then print keeps the start another program's",
         {"-dde", "-p", "a.nmz"},
         L,
         ShellCommand::FilePrint,
         "a.nmz",
         false,
         false,
         false},
        {"automation",
         {"-aUtOmAtIoN", "a.nmz"},
         L,
         ShellCommand::FileOpen,
         "a.nmz",
         false,
         true,
         false},
        {"embedding alone", {"-Embedding"}, L, ShellCommand::FileNew, "", true, false, false},
        {"unknown switches ignored",
         {"-x", "--hlep", "-", "a.nmz"},
         L,
         ShellCommand::FileOpen,
         "a.nmz"},
        // A Turkish dotted capital I is not the letter of "Unregister".
        {"dotted capital I", {QStringLiteral("-UNREGİSTER")}, L, ShellCommand::FileNew, ""},
        {"path with spaces stays one parameter",
         {"/home/u/Kaza Defteri.nmz"},
         L,
         ShellCommand::FileOpen,
         "/home/u/Kaza Defteri.nmz"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CommandLineInfo info = ParseCommandLine(c.args, c.windows);
        // Compared as characters, since EXPECT_EQ on two const char* would compare addresses.
        EXPECT_STREQ(Name(info.shellCommand), Name(c.form));
        EXPECT_EQ(info.fileName, c.file);
        EXPECT_EQ(info.runEmbedded, c.embedded);
        EXPECT_EQ(info.runAutomated, c.automated);
        // Checked apart from the form because the form alone does not settle it: {"-dde", "-p",
        // "a.nmz"} ends as FilePrint with neither runEmbedded nor runAutomated set, and still the
        // start is not the user's. The parser has to remember that -dde was seen even after a
        // later switch replaces the form.
        EXPECT_EQ(info.UnderUserControl(), c.userControl);
    }
}

// What Explorer, a shortcut or cmd.exe hands the program, split as the C runtime splits
// it for main(); the form is then read from the parts as from argv.
TEST(CommandLine, WindowsCommandLinesSplitAsTheCRuntimeSplitsThem) {
    // The line as the system would hand it over and the parts it must give, the program's name
    // first. Most lines are raw literals, so the backslashes and quotes in them are the characters
    // the splitter sees, with no C++ escapes to undo.
    struct Split {
        const char* line;
        QStringList parts;
    };
    const Split cases[] = {
        {R"(telvaro.exe)", {"telvaro.exe"}},
        // The program's name: quotes group, backslashes stay.
        {R"("C:\Program Files\Telvaro\telvaro.exe" "%1")",
         {R"(C:\Program Files\Telvaro\telvaro.exe)", "%1"}},
        {R"(C:\PROGRA~1\Telvaro\TELVARO.EXE "C:\Belgeler\Kaza Defterim ğüşıöç.nmz")",
         {R"(C:\PROGRA~1\Telvaro\TELVARO.EXE)", R"(C:\Belgeler\Kaza Defterim ğüşıöç.nmz)"}},
        {"t.exe  \t /p   a.nmz  ", {"t.exe", "/p", "a.nmz"}},
        {R"(t.exe /pt "%1" "%2" "%3" "%4")", {"t.exe", "/pt", "%1", "%2", "%3", "%4"}},
        // A quote may open and close inside a part.
        {R"(t.exe C:"\Kaza Defterim"\a.nmz)", {"t.exe", R"(C:\Kaza Defterim\a.nmz)"}},
        {R"(t.exe "" b)", {"t.exe", "", "b"}},
        // Backslashes count only before a quote: 2n give n and the quote groups...
        {R"(t.exe "C:\Belgeler\\" x)", {"t.exe", R"(C:\Belgeler\)", "x"}},
        {R"(t.exe a\\\\"b c" d)", {"t.exe", R"(a\\b c)", "d"}},
        // ...2n+1 give n and a quote of the text.
        {R"(t.exe a\"b c\\\"d)", {"t.exe", R"(a"b)", R"(c\"d)"}},
        {R"(t.exe C:\a\\b\)", {"t.exe", R"(C:\a\\b\)"}},
        // Two quotes inside a group stand for one.
        {R"(t.exe "a""b" c)", {"t.exe", R"(a"b)", "c"}},
        {R"(t.exe "unclosed quote runs to the end)", {"t.exe", "unclosed quote runs to the end"}},
    };
    for (const Split& c : cases) {
        // The lines are UTF-8 bytes and must be decoded as such, or the Turkish letters in the
        // paths would not match. As an example of the counting, a\\\\"b c" has four backslashes
        // before its quote: they give two, the quote opens a group, and the space inside stays, so
        // the part is a\\b c.
        EXPECT_EQ(SplitWindowsCommandLine(QString::fromUtf8(c.line)), c.parts) << c.line;
    }

    // Split, then read with Windows' switches: "/UNREGISTER" in capitals and "-Embedding".
    QStringList args = SplitWindowsCommandLine(R"("C:\T\telvaro.exe" /UNREGISTER -Embedding)");
    // The splitter keeps the program's name as the first part, but ParseCommandLine expects
    // parameters alone. Left in, the name would be taken for the file to open.
    args.removeFirst();
    // Windows' rules are needed here: without them "/UNREGISTER" would be a path and the form
    // FileOpen.
    const CommandLineInfo info = ParseCommandLine(args, true);
    EXPECT_EQ(info.shellCommand, ShellCommand::AppUnregister);
    EXPECT_TRUE(info.runEmbedded);
}

// Parameters that are no switches fill the fields in order: file, printer, driver, port. The
// fifth, "extra", finds no field left and is dropped without disturbing the four before it.
TEST(CommandLine, PrintToNamesFollowTheFileOnly) {
    const CommandLineInfo info =
        ParseCommandLine({"-pt", "a.nmz", "Yazici", "Surucu", "LPT1:", "extra"}, false);
    EXPECT_EQ(info.shellCommand, ShellCommand::FilePrintTo);
    EXPECT_EQ(info.fileName, "a.nmz");
    EXPECT_EQ(info.printerName, "Yazici");
    EXPECT_EQ(info.driverName, "Surucu");
    EXPECT_EQ(info.portName, "LPT1:");

    // Other forms take no printer names from the extra parameters.
    const CommandLineInfo open = ParseCommandLine({"a.nmz", "Yazici"}, false);
    // The second parameter is present but must be ignored, so a printer's name cannot slip into a
    // start that merely opens a file.
    EXPECT_TRUE(open.printerName.isEmpty());
}

TEST(CommandLine, HelpAndVersion) {
    struct {
        QStringList args;
        bool help;
        bool version;
    } const cases[] = {
        {{"--help"}, true, false},
        {{"-h"}, true, false},
        {{"-?"}, true, false},
        {{"a.nmz", "-help"}, true, false},
        {{"--version"}, false, true},
        {{"-version"}, false, true},
        {{"--version", "--help"}, true, true},
        {{"--HELP"}, false, false},  // letter case counts, as for "p"
        {{"a.nmz"}, false, false},
        {{"-p", "a.nmz"}, false, false},
    };
    for (const auto& c : cases) {
        // These rows have no name of their own, so the joined arguments identify the one that
        // failed.
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const CommandLineInfo info = ParseCommandLine(c.args, false);
        // The two flags are independent: {"--version", "--help"} sets both, and the parser leaves
        // it to its caller to decide which text comes first.
        EXPECT_EQ(info.showHelp, c.help);
        EXPECT_EQ(info.showVersion, c.version);
    }
    // The number between the name and the line end is left unchecked, so that a new version does
    // not break the test. The final newline matters to a caller that writes the text to a terminal
    // as it is.
    EXPECT_TRUE(VersionText().startsWith("Telvaro "));
    EXPECT_TRUE(VersionText().endsWith('\n'));
}

// What a second start hands to the running program.
TEST(CommandLine, HandOverRequests) {
    // The folder the second start was made in. Relative names are put behind it, because the
    // running program may have another working folder; absolute names such as /var/defter.nmz pass
    // unchanged. Its "ş" shows that the request carries UTF-8 bytes, C5 9F. The expected literals
    // are broken after \x9F since the "e" that follows is a hex digit and would be read into the
    // escape.
    const QString here = QStringLiteral("/home/ayşe/Belgeler");
    struct {
        QStringList args;
        QByteArray request;  // empty: this start never hands over
    } const cases[] = {
        {{"kitap.nmz"},
         "[open(\"/home/ay\xC5\x9F"
         "e/Belgeler/kitap.nmz\")]"},
        {{"alt/../kitap.nmz"},
         "[open(\"/home/ay\xC5\x9F"
         "e/Belgeler/alt/../kitap.nmz\")]"},
        {{"/var/defter.nmz", "ikinci.nmz"}, "[open(\"/var/defter.nmz\")]"},
        {{"-Embedding", "/var/defter.nmz"}, "[open(\"/var/defter.nmz\")]"},
        {{}, "[activate()]"},
        {{"-dde"}, "[activate()]"},
        {{"-p", "kitap.nmz"}, ""},
        {{"-pt", "kitap.nmz", "P", "D", "O"}, ""},
        {{"-Unregister"}, ""},
        {{"kitap.nmz", "-unregserver"}, ""},
        // Names a quoted text cannot carry go with their length, so that this start
        // too ends instead of running a second program on the book.
        {{"/v/t\".nmz"}, "[open(9:\"/v/t\".nmz\")]"},
        {{telvaro::desktop::PathText("/v/kay\xFDt.nmz")}, "[open(12:\"/v/kay\xFDt.nmz\")]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        // The length in front of a counted name is in bytes, not characters: /v/t".nmz has 9, and
        // /v/kay, the byte FD, then t.nmz make 12. ".." is left standing in the joined path, as
        // removing it from the text could name another file where a folder is a link. Printing and
        // unregistering expect an empty request, which means the start does its own work.
        EXPECT_EQ(HandOverRequest(ParseCommandLine(c.args, false), here), c.request);
    }
    // Nobody listens: no hand-over, the start goes on.
    EXPECT_FALSE(
        HandOverToRunningCopy(desktop_test::Dirs().runtime + "/kimse-yok", "[activate()]"));
    // An empty socket path stands for having no place to ask, and gets the same answer as a socket
    // nobody serves.
    EXPECT_FALSE(HandOverToRunningCopy(QString(), "[activate()]"));
}

}  // namespace
