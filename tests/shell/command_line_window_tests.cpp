// SPDX-License-Identifier: GPL-3.0-or-later
// The command-line forms, in this process and in the built program: what each form
// opens, --help and --version, unknown switches and a missing display.
#include "desktop_window_support.h"

namespace {

// --- Command line -----------------------------------------------------------------------

TEST_F(DesktopTest, CommandLineForms) {
    const std::string a = Book("a.nmz"), b = Book("b.nmz");
    const std::string missing = dir.File("yok.nmz");
    struct Case {
        QStringList args;
        int prompts;             // password prompts answered
        bool runs;               // InitInstance goes on to the message loop
        int status;              // exit status when it does not
        std::string opened;      // the book afterwards ("" for a new book)
        QString message;         // the one message box shown, if any
        QStringList profileTop;  // File1 written at the end
    } cases[] = {
        // Only the first plain parameter is the file.
        {{Q(a), Q(b)}, 1, true, 0, a, "", {Q(a)}},
        // "p" must be small: "-P" is an unknown switch and the file opens normally.
        {{"-P", Q(a)}, 1, true, 0, a, "", {Q(a)}},
        // Print: opened with the window hidden, nothing prints, the program ends.
        {{"-p", Q(a)}, 1, false, 0, a, "", {Q(a)}},
        {{"-pt", Q(b), "Yazici", "Surucu", "LPT1"}, 1, false, 0, b, "", {Q(b)}},
        // The last form switch counts: "-p" after "-dde".
        {{"-dde", Q(a), "-p"}, 1, false, 0, a, "", {Q(a)}},
        {{"-p", Q(missing)}, 0, false, 1, "", Q(missing + " was not found."), {""}},
        {{"-p"}, 0, false, 1, "", QString::fromUtf8("Yazdırılacak dosya belirtilmedi."), {""}},
        // On Linux "/" starts a path, never a switch.
        {{"/p", Q(a)}, 0, false, 1, "", "/p was not found.", {""}},
        // "dde": a new book in a window that waits for requests.
        {{"-dde"}, 0, true, 0, "", "", {""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        ResetUserFolders();
        AppFixture f;
        bool shownDuringPrompt = false;
        QString message;
        ModalScript script;
        for (int i = 0; i < c.prompts; ++i) {
            script.Then("CSifreGirisDlg", [&](QWidget* w) {
                shownDuringPrompt = shownDuringPrompt || f.frame().isVisible();
                TypePassword("gizli")(w);
            });
        }
        if (!c.message.isEmpty()) {
            script.Then("QMessageBox", [&](QWidget* w) {
                message = qobject_cast<QMessageBox*>(w)->text();
                Press(w, QMessageBox::Ok);
            });
        }
        EXPECT_EQ(f.app.InitInstance(CommandLineOf(c.args)), c.runs);
        ASSERT_TRUE(script.AllDone()) << script.Missed().front();
        EXPECT_FALSE(shownDuringPrompt);
        EXPECT_EQ(f.frame().isVisible(), c.runs);
        if (!c.runs) {
            EXPECT_EQ(f.app.ExitStatus(), c.status);
        }
        EXPECT_EQ(f.doc().GetPathName(), c.opened);
        EXPECT_EQ(message, c.message);
        if (c.runs) f.app.OnAppExit();
        f.app.ExitInstance();
        EXPECT_EQ(ProfileEntries().mid(0, 1), c.profileTop);
    }
}

// --help and --version answer on standard output and end, before anything of the window
// system: with no display at all and the X11 platform asked for, which would refuse to
// start a window.
TEST(RealProgram, HelpAndVersionPrintWithoutAWindowSystem) {
    ProgramFolders f;
    const auto run = [&](const QStringList& args, QByteArray& out) {
        QProcess p;
        QProcessEnvironment env = f.Environment();
        env.remove("DISPLAY");
        env.remove("WAYLAND_DISPLAY");
        env.insert("QT_QPA_PLATFORM", "xcb");
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(TELVARO_EXE), args);
        const int status = Finish(p, 20000);
        out = p.readAllStandardOutput();
        return status;
    };
    QByteArray out;
    for (const QString help : {"--help", "-h", "-help"}) {
        SCOPED_TRACE(help.toStdString());
        ASSERT_EQ(run({help}, out), 0);
        const QString text = QString::fromUtf8(out);
        EXPECT_TRUE(text.startsWith("Kullanım: telvaro [SEÇENEKLER] [DEFTER.nmz]\n"));
        for (const char* word : {"-p DEFTER.nmz", "-pt ", "-dde", "-Unregister", "-Unregserver",
                                 "-Embedding", "-Automation", "--version"})
            EXPECT_TRUE(text.contains(QLatin1StringView(word))) << word;
        EXPECT_TRUE(text.contains(f.config + "/Ruvank/Telvaro.conf")) << text.toStdString();
        EXPECT_TRUE(text.contains(QString::fromUtf8("şifresi dosyanın içinde açık metin")));
    }
    // With a book named too, help still comes first and nothing opens.
    ASSERT_EQ(run({"yok.nmz", "--help"}, out), 0);
    EXPECT_TRUE(out.startsWith("Kullanım"));
    ASSERT_EQ(run({"--version"}, out), 0);
    EXPECT_TRUE(QRegularExpression("^Telvaro \\d+\\.\\d+(\\.\\d+)?\n$")
                    .match(QString::fromUtf8(out))
                    .hasMatch())
        << out.toStdString();
    // Nothing of a start happened: no profile, no registration, no socket.
    EXPECT_FALSE(QFileInfo::exists(ProfileFile(f.config)));
    EXPECT_TRUE(Existing(RegistrationFiles(f.data)).isEmpty());
}

// The program's language comes from --lang, then TELVARO_LANG, then the desktop's; the
// help is the first text a run shows.
TEST(RealProgram, HelpComesInTheLanguageOfTheRun) {
    ProgramFolders f;
    struct Case {
        const char* what;
        QStringList args;
        QMap<QString, QString> env;
        const char* starts;
    };
    const Case cases[] = {
        {"Turkish desktop", {"--help"}, {{"LANG", "tr_TR.UTF-8"}}, "Kullanım: telvaro"},
        {"English desktop", {"--help"}, {{"LANG", "en_US.UTF-8"}}, "Usage: telvaro [OPTIONS]"},
        {"C locale", {"--help"}, {{"LC_ALL", "C.UTF-8"}}, "Usage: telvaro [OPTIONS]"},
        {"variable over desktop",
         {"--help"},
         {{"LANG", "tr_TR.UTF-8"}, {"TELVARO_LANG", "en"}},
         "Usage: telvaro"},
        {"option over variable",
         {"--lang", "tr", "--help"},
         {{"TELVARO_LANG", "en"}},
         "Kullanım: telvaro"},
        {"option after the help",
         {"--help", "--lang=en"},
         {{"LANG", "tr_TR.UTF-8"}},
         "Usage: telvaro"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QProcessEnvironment env = f.Environment();
        for (const char* name : {"LANG", "LC_ALL", "LC_MESSAGES", "LANGUAGE", "TELVARO_LANG"})
            env.remove(QString::fromLatin1(name));
        for (auto it = c.env.begin(); it != c.env.end(); ++it) env.insert(it.key(), it.value());
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(TELVARO_EXE), c.args);
        ASSERT_EQ(Finish(p, 20000), 0);
        const QString out = QString::fromUtf8(p.readAllStandardOutput());
        EXPECT_TRUE(out.startsWith(QString::fromUtf8(c.starts))) << out.left(80).toStdString();
    }
}

// A switch the program does not know is named on standard error and changes nothing
// else; a start without any display says so and ends with status 1 instead of Qt's
// abort. Known switches ("--lang", "-dde") are not named, and neither are Qt's own.
TEST(RealProgram, UnknownSwitchesAreNamedAndAMissingDisplayIsSaidPlainly) {
    ProgramFolders f;
    struct Case {
        const char* what;
        QStringList args;
        bool display;
        const char* lang;
        int status;
        QStringList errorLines;
    };
    const Case cases[] = {
        {"unknown switches, window shown",
         {"--frobnicate", "--lang", "en", "-x"},
         true,
         "tr",
         0,
         {"telvaro: unknown option ignored: --frobnicate (telvaro --help lists the options)",
          "telvaro: unknown option ignored: -x (telvaro --help lists the options)"}},
        {"Qt's own switches are Qt's, not unknown",
         {"-style", "fusion", "-reverse", "-x"},
         true,
         "en",
         0,
         {"telvaro: unknown option ignored: -x (telvaro --help lists the options)"}},
        {"Turkish run",
         {"-q"},
         true,
         "tr",
         0,
         {QString::fromUtf8("telvaro: bilinmeyen seçenek yok sayıldı: -q (telvaro --help "
                            "seçenekleri listeler)")}},
        {"no display",
         {},
         false,
         "en",
         1,
         {"telvaro: no display found: Telvaro is a window program and runs in a desktop session",
          "(neither DISPLAY nor WAYLAND_DISPLAY is set). telvaro --help and --version work"}},
        {"no display, unknown switch first",
         {"-dde", "--zzz"},
         false,
         "tr",
         1,
         {QString::fromUtf8("telvaro: bilinmeyen seçenek yok sayıldı: --zzz (telvaro --help "
                            "seçenekleri listeler)"),
          QString::fromUtf8("telvaro: ekran bulunamadı: Telvaro bir pencere programıdır")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QProcessEnvironment env = f.Environment(/*quitAfterShow=*/true);
        env.insert("TELVARO_LANG", c.lang);
        env.remove("DISPLAY");
        env.remove("WAYLAND_DISPLAY");
        if (!c.display) env.remove("QT_QPA_PLATFORM");
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(TELVARO_EXE), c.args);
        ASSERT_EQ(Finish(p, 20000), c.status);
        const QStringList lines =
            QString::fromUtf8(p.readAllStandardError()).split(u'\n', Qt::SkipEmptyParts);
        // Each expected text starts a line of its own, in the order given.
        qsizetype at = 0;
        for (const QString& expected : c.errorLines) {
            while (at < lines.size() && !lines.at(at).startsWith(expected)) ++at;
            EXPECT_LT(at, lines.size()) << expected.toStdString() << "\nin:\n"
                                        << lines.join(u'\n').toStdString();
        }
        const QString all = lines.join(u'\n');
        EXPECT_FALSE(all.contains("--lang")) << all.toStdString();
        EXPECT_FALSE(all.contains("-dde")) << all.toStdString();
        EXPECT_FALSE(all.contains("-style")) << all.toStdString();
        EXPECT_FALSE(all.contains("-reverse")) << all.toStdString();
        EXPECT_FALSE(p.readAllStandardOutput().contains("telvaro:"));
    }
}

}  // namespace
