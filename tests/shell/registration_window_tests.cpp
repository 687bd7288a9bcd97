// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop registration every start writes for this user, and unregistering.
#include "desktop_window_support.h"

namespace {

// --- Registration ----------------------------------------------------------------------

// The registration is no part of the first window: it is written once that is painted.
TEST_F(DesktopTest, EveryStartRegistersTheDocumentTypeForThisUser) {
    const QString data = Folders().data;
    EXPECT_TRUE(Existing(RegistrationFiles(data)).isEmpty());
    ASSERT_TRUE(app.InitInstance({}));
    EXPECT_TRUE(Existing(RegistrationFiles(data)).isEmpty());
    ASSERT_TRUE(ShownWorkDone(app));
    EXPECT_EQ(Existing(RegistrationFiles(data)), RegistrationFiles(data));

    const QByteArray entry = ReadAll(data + "/applications/io.github.ruvank.telvaro.desktop");
    EXPECT_TRUE(entry.contains(
        ("\nExec=" + telvaro::desktop::DesktopExecQuoted(QCoreApplication::applicationFilePath()) +
         " %f\n")
            .toUtf8()))
        << entry.toStdString();
    EXPECT_TRUE(entry.contains("\nMimeType=application/x-telvaro-document;\n"));
    const QByteArray mime = ReadAll(data + "/mime/packages/telvaro-document.xml");
    EXPECT_TRUE(mime.contains("<mime-type type=\"application/x-telvaro-document\">"));
    EXPECT_TRUE(mime.contains("<comment>Telvar Document</comment>"));
    EXPECT_TRUE(mime.contains("<glob pattern=\"*.nmz\"/>"));
    // The document icon is the blue one, the program's the green one.
    const QImage doc(data + "/icons/hicolor/48x48/mimetypes/application-x-telvaro-document.png");
    const QImage prog(data + "/icons/hicolor/48x48/apps/io.github.ruvank.telvaro.png");
    ASSERT_FALSE(doc.isNull());
    ASSERT_FALSE(prog.isNull());
    EXPECT_EQ(doc.size(), QSize(48, 48));
    EXPECT_NE(doc, prog);

    // A file the user removed is back after the next start.
    ASSERT_TRUE(QFile::remove(data + "/applications/io.github.ruvank.telvaro.desktop"));
    AppFixture next;
    ASSERT_TRUE(next.app.InitInstance({}));
    ASSERT_TRUE(ShownWorkDone(next.app));
    EXPECT_EQ(ReadAll(data + "/applications/io.github.ruvank.telvaro.desktop"), entry);
}

// The window system matches the program's windows to its desktop entry by the desktop
// file name: it must name the entry that is installed and registered.
TEST_F(DesktopTest, TheApplicationNamesItsDesktopEntry) {
    telvaro::shell::SetUpApplication(*qApp);
    EXPECT_EQ(QGuiApplication::desktopFileName(), "io.github.ruvank.telvaro");
    EXPECT_TRUE(QFileInfo::exists(telvaro::desktop::ShippedFile(
        "applications/" + QGuiApplication::desktopFileName() + ".desktop")));
    ASSERT_TRUE(app.InitInstance({}));
    ASSERT_TRUE(ShownWorkDone(app));
    EXPECT_TRUE(QFileInfo::exists(Folders().data + "/applications/" +
                                  QGuiApplication::desktopFileName() + ".desktop"));
}

TEST_F(DesktopTest, UnregisteringRemovesRegistrationAndProfileUntilTheNextStart) {
    const QString data = Folders().data;
    const QString ruvank = Folders().config + "/Ruvank";
    const std::string book = Book("k.nmz");
    struct Case {
        QStringList args;
        bool message;
        bool otherProgramInRuvank;
    } cases[] = {
        {{"-UNREGISTER"}, true, false},
        {{"-unregserver", "-Embedding"}, false, false},
        {{"-Embedding", "-Unregister"}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        ResetUserFolders();
        // A normal run before: registered, a book in the profile.
        {
            AppFixture f;
            ASSERT_TRUE(f.app.InitInstance({}));
            ASSERT_TRUE(ShownWorkDone(f.app));
            ASSERT_TRUE(OpenTyped(f.app, book));
            f.app.OnAppExit();
            f.app.ExitInstance();
        }
        ASSERT_EQ(ProfileEntries().first(), Q(book));
        ASSERT_EQ(Existing(RegistrationFiles(data)).size(), RegistrationFiles(data).size());
        if (c.otherProgramInRuvank) WriteText(ruvank + "/Baska.conf", "[x]\ny=1\n");

        AppFixture f;
        std::optional<ModalWatch> watch;
        if (!c.message) watch.emplace();
        QString caption, text;
        QMessageBox::Icon icon{};
        ModalScript script;
        if (c.message) {
            script.Then("QMessageBox", [&](QWidget* w) {
                auto* box = qobject_cast<QMessageBox*>(w);
                caption = box->windowTitle();
                text = box->text();
                icon = box->icon();
                Press(w, QMessageBox::Ok);
            });
        }
        EXPECT_FALSE(f.app.InitInstance(CommandLineOf(c.args)));
        ASSERT_TRUE(script.AllDone());
        EXPECT_EQ(f.app.ExitStatus(), 0);
        EXPECT_FALSE(f.frame().isVisible());
        f.app.ExitInstance();
        Spin(50);
        if (c.message) {
            EXPECT_EQ(caption, "Telvaro");
            EXPECT_EQ(text,
                      "System registry entries have been removed and the INI file (if any) "
                      "was deleted.");
            EXPECT_EQ(icon, QMessageBox::Warning);
        }
        if (watch) {
            EXPECT_TRUE(watch->seen.isEmpty()) << watch->seen.join(',').toStdString();
        }
        EXPECT_TRUE(Existing(RegistrationFiles(data)).isEmpty());
        EXPECT_FALSE(QFileInfo::exists(ProfileFile()));
        // The organisation's folder goes only when nothing else is left in it.
        EXPECT_EQ(QFileInfo::exists(ruvank), c.otherProgramInRuvank);
    }
    // The next normal start registers everything again.
    AppFixture again;
    ASSERT_TRUE(again.app.InitInstance({}));
    ASSERT_TRUE(ShownWorkDone(again.app));
    EXPECT_EQ(Existing(RegistrationFiles(data)), RegistrationFiles(data));
    EXPECT_TRUE(QFileInfo::exists(ProfileFile()));
}

TEST_F(DesktopTest, UnregisteringThatCannotRemoveEverythingSaysSoAndFails) {
    ASSERT_TRUE(app.InitInstance({}));
    ASSERT_TRUE(ShownWorkDone(app));
    app.ExitInstance();
    // Something of the same name that is not ours to remove: a folder with content.
    const QString entry = Folders().data + "/applications/io.github.ruvank.telvaro.desktop";
    ASSERT_TRUE(QFile::remove(entry));
    WriteText(entry + "/baska", "x");

    AppFixture f;
    QString text;
    ModalScript script;
    script.Then("QMessageBox", [&](QWidget* w) {
        text = qobject_cast<QMessageBox*>(w)->text();
        Press(w, QMessageBox::Ok);
    });
    EXPECT_FALSE(f.app.InitInstance(CommandLineOf({"-Unregister"})));
    ASSERT_TRUE(script.AllDone());
    EXPECT_EQ(text, QString::fromUtf8("Sistem kayıtları ya da ayar dosyası tamamen silinemedi. "
                                      "Dosya izinlerini denetleyip işlemi yeniden deneyin."));
    EXPECT_EQ(f.app.ExitStatus(), 1);
    EXPECT_FALSE(f.frame().isVisible());
    // What could be removed is gone; the rest stays as it was.
    EXPECT_FALSE(QFileInfo::exists(ProfileFile()));
    EXPECT_FALSE(QFileInfo::exists(Folders().data + "/mime/packages/telvaro-document.xml"));
    EXPECT_TRUE(QFileInfo::exists(entry + "/baska"));
    f.app.ExitInstance();
    EXPECT_FALSE(QFileInfo::exists(ProfileFile()));
}

// The built program itself, ended by its start-up measurement hook and by unregistering
// with "Embedding" (which shows nothing, so it needs no answers).
TEST(RealProgram, NormalEndWritesTheProfileAndUnregisteringEndsWithoutAWindow) {
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString config = root.path() + "/config", data = root.path() + "/data",
                  runtime = root.path() + "/runtime";
    for (const QString& p : {config, data, runtime}) QDir().mkpath(p);
    ::chmod(QFile::encodeName(runtime).constData(), 0700);
    // A profile with gaps, as a hand edit leaves it: the end writes it without them.
    WriteText(ProfileFile(config),
              "[Recent%20File%20List]\nFile2=/eski/b.nmz\nFile4=/eski/d.nmz\n");

    const auto run = [&](const QStringList& args, bool quitAfterShow) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_CONFIG_HOME", config);
        env.insert("XDG_DATA_HOME", data);
        env.insert("XDG_RUNTIME_DIR", runtime);
        env.insert("QT_QPA_PLATFORM", "offscreen");
        // Ended once the registration that waits for the first paint is written.
        if (quitAfterShow) env.insert("TELVARO_QUIT_AFTER_SHOW", "listen");
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(TELVARO_EXE), args);
        // A window or a message box left open would keep it running.
        if (!p.waitForFinished(20000)) {
            p.kill();
            p.waitForFinished();
            return -1;
        }
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2;
    };

    ASSERT_EQ(run({}, true), 0);
    EXPECT_EQ(ProfileEntries(config), (QStringList{"/eski/b.nmz", "/eski/d.nmz", "", ""}));
    EXPECT_EQ(Existing(RegistrationFiles(data)), RegistrationFiles(data));
    EXPECT_TRUE(ReadAll(data + "/applications/io.github.ruvank.telvaro.desktop")
                    .contains(("Exec=" +
                               telvaro::desktop::DesktopExecQuoted(
                                   QFileInfo(TELVARO_EXE).absoluteFilePath()) +
                               " %f")
                                  .toUtf8()));
    // The open-request socket goes with the program; the lock file of the copy that
    // serves stays, unlocked.
    EXPECT_EQ(QDir(runtime).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot),
              QStringList{"telvaro.lock"});

    ASSERT_EQ(run({"-UnRegister", "-EMBEDDING"}, false), 0);
    EXPECT_TRUE(Existing(RegistrationFiles(data)).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(config + "/Ruvank"));
}

}  // namespace
