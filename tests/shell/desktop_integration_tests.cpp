// SPDX-License-Identifier: GPL-3.0-or-later
// The program on the desktop: the recent-file list in the File menu and in the profile,
// the profile written back at a normal end only, the command-line forms, the desktop
// registration and unregistering, files dropped on the window and open requests.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QAction>
#include <QCheckBox>
#include <QDateEdit>
#include <QDeadlineTimer>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QMap>
#include <QMenu>
#include <QMimeData>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <cstdio>
#include <optional>

#include "desktop/open_requests.h"
#include "desktop/path_bytes.h"
#include "desktop/recent_files.h"
#include "desktop/shell_registration.h"
#include "res/resource.h"
#include "shell/shell_resources.h"
#include "window_test_support.h"

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

bool SpinUntil(const std::function<bool()>& done, int millis = 8000) {
    QDeadlineTimer deadline(millis);
    while (!done() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return done();
}

void Spin(int millis) {
    QDeadlineTimer deadline(millis);
    while (!deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

QString ProfileFile(const QString& config) { return config + "/Ruvank/Telvaro.conf"; }
QString ProfileFile() { return ProfileFile(Folders().config); }

QByteArray ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// "File1".."File4" of the profile as they are on disk, read without QSettings so that no
// cache of it can hide what the program wrote. Empty strings for missing values.
QStringList ProfileEntries(const QString& config = Folders().config) {
    QStringList entries(4, QString());
    bool inList = false;
    for (const QByteArray& line : ReadAll(ProfileFile(config)).split('\n')) {
        if (line.startsWith('[')) inList = line == "[Recent%20File%20List]";
        if (!inList) continue;
        for (int i = 1; i <= 4; ++i) {
            const QByteArray key = "File" + QByteArray::number(i) + "=";
            if (line.startsWith(key)) entries[i - 1] = QString::fromUtf8(line.mid(key.size()));
        }
    }
    return entries;
}

void WriteText(const QString& path, const QByteArray& text) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text);
}

// What a start writes for the desktop under the data folder.
QStringList RegistrationFiles(const QString& data) {
    QStringList files = {data + "/applications/io.github.ruvank.telvaro.desktop",
                         data + "/mime/packages/telvaro-document.xml"};
    for (int size : telvaro::desktop::kIconSizes) {
        const QString dir = QStringLiteral("%1/icons/hicolor/%2x%2/").arg(data).arg(size);
        files << dir + "apps/io.github.ruvank.telvaro.png"
              << dir + "mimetypes/application-x-telvaro-document.png";
    }
    files << data + "/icons/hicolor/scalable/apps/io.github.ruvank.telvaro.svg"
          << data + "/icons/hicolor/scalable/mimetypes/application-x-telvaro-document.svg";
    return files;
}

QStringList Existing(const QStringList& files) {
    QStringList out;
    for (const QString& f : files) {
        if (QFileInfo::exists(f)) out << f;
    }
    return out;
}

// Empties the profile and the desktop folders, as before the first start for a user.
void ResetUserFolders() {
    for (const QString& p : {Folders().config, Folders().data}) {
        QDir(p).removeRecursively();
        QDir().mkpath(p);
    }
}

// Closes every modal window that shows up and notes its class: for starts that must not
// show one.
class ModalWatch {
public:
    ModalWatch() {
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            QWidget* w = QApplication::activeModalWidget();
            if (!w || !w->isVisible()) return;
            seen << w->metaObject()->className();
            if (auto* box = qobject_cast<QMessageBox*>(w)) {
                box->done(QMessageBox::Ok);
            } else if (auto* d = qobject_cast<QDialog*>(w)) {
                d->reject();
            }
        });
        m_timer.start();
    }
    QStringList seen;

private:
    QTimer m_timer;
};

class DesktopTest : public ::testing::Test, public AppFixture {
protected:
    void SetUp() override {
        ResetUserFolders();
        m_oldCurrent = QDir::currentPath();
    }
    void TearDown() override { QDir::setCurrent(m_oldCurrent); }

    // An empty book with the password "gizli".
    std::string Book(const std::string& name) { return MakeBook(dir, name, "gizli"); }

    // Opens `path` in `a` as Open does, typing the password into its prompt.
    static bool OpenTyped(CTelvaroApp& a, const std::string& path) {
        ModalScript script;
        script.Then("CSifreGirisDlg", TypePassword("gizli"));
        const bool ok = a.OpenDocumentFile(Q(path));
        EXPECT_TRUE(script.AllDone()) << path;
        return ok;
    }

    // The visible items of the File menu as it shows when opened.
    QStringList FileMenuTexts() {
        emit frame().FileMenu()->aboutToShow();
        QStringList out;
        for (QAction* a : frame().FileMenu()->actions()) {
            if (a->isVisible() && !a->isSeparator()) out << a->text();
        }
        return out;
    }
    // Chooses recent-file entry `n` (1 to 4) from the File menu.
    void ChooseRecent(int n) {
        emit frame().FileMenu()->aboutToShow();
        auto* a = frame().FileMenu()->findChild<QAction*>(QStringLiteral("gecmis%1").arg(n));
        ASSERT_NE(a, nullptr) << n;
        a->trigger();
    }

    QString m_oldCurrent;
};

// --- Recent files ---------------------------------------------------------------------

TEST_F(DesktopTest, FiveBooksOpenedInTurnLeaveTheLastFourInTheMenuAndTheProfile) {
    QDir::setCurrent(Q(dir.path()));
    ASSERT_TRUE(app.InitInstance({}));
    const QString gecmis = QString::fromUtf8("Geçmiş Dosyalar...");
    EXPECT_TRUE(FileMenuTexts().contains(gecmis));
    EXPECT_FALSE(frame().Action(ID_FILE_MRU_FILE1)->isEnabled());

    // Letter case counts: "kitap" and "KITAP" are two books.
    QDir(Q(dir.path())).mkdir("alt");
    const std::string a = Book("a.nmz"), b = Book("b.nmz"), kitap = Book("kitap.nmz"),
                      KITAP = Book("KITAP.nmz"), e = Book("alt/e.nmz");
    for (const std::string& p : {a, b, kitap, KITAP, e}) ASSERT_TRUE(OpenTyped(app, p));
    EXPECT_EQ(app.RecentFiles().Entries(), (QStringList{Q(e), Q(KITAP), Q(kitap), Q(b)}));

    QStringList texts = FileMenuTexts();
    EXPECT_FALSE(texts.contains(gecmis));
    ASSERT_EQ(texts.size(), 10);  // Yeni, Aç, Kaydet, Yedekler, Dışa Aktar, four books, Çıkış
    // A book of the current folder shows its display name; one elsewhere its path.
    EXPECT_EQ(texts.mid(6, 3), (QStringList{"&2 KITAP", "&3 kitap", "&4 b"}));
    EXPECT_TRUE(texts[5].startsWith("&1 ")) << texts[5].toStdString();
    EXPECT_TRUE(texts[5].endsWith("/alt/e.nmz")) << texts[5].toStdString();

    // Chosen from the menu, an entry opens its book and moves to the top.
    ModalScript script;
    script.Then("CSifreGirisDlg", TypePassword("gizli"));
    ChooseRecent(4);
    ASSERT_TRUE(SpinUntil([&] { return script.Finished(); }));
    ASSERT_TRUE(script.AllDone());
    EXPECT_EQ(doc().GetPathName(), b);
    EXPECT_EQ(app.RecentFiles().Entries(), (QStringList{Q(b), Q(e), Q(KITAP), Q(kitap)}));
    EXPECT_EQ(FileMenuTexts().mid(5, 1), QStringList{"&1 b"});

    // Opening a listed book again does not list it twice.
    ASSERT_TRUE(OpenTyped(app, kitap));
    EXPECT_EQ(app.RecentFiles().Entries(), (QStringList{Q(kitap), Q(b), Q(e), Q(KITAP)}));

    // Nothing reaches the profile before the end; then exactly the list.
    EXPECT_EQ(ProfileEntries(), QStringList(4, QString()));
    app.ExitInstance();
    EXPECT_EQ(ProfileEntries(), (QStringList{Q(kitap), Q(b), Q(e), Q(KITAP)}));

    // The next start offers them again.
    AppFixture next;
    ASSERT_TRUE(next.app.InitInstance({}));
    EXPECT_EQ(next.app.RecentFiles().Entries(), (QStringList{Q(kitap), Q(b), Q(e), Q(KITAP)}));
}

TEST_F(DesktopTest, AChosenEntryWhoseOpeningDoesNotGoThroughIsTakenOff) {
    enum class Way { Deleted, CutShort, PromptCancelled, SaveFailed };
    for (Way way : {Way::Deleted, Way::CutShort, Way::PromptCancelled, Way::SaveFailed}) {
        SCOPED_TRACE(static_cast<int>(way));
        AppFixture f;
        ASSERT_TRUE(f.app.InitInstance({}));
        const std::string x = MakeBook(f.dir, "x.nmz", "gizli");
        const std::string y = MakeBook(f.dir, "y.nmz", "gizli");
        const std::string z = MakeBook(f.dir, "z.nmz", "gizli");
        for (const std::string& p : {x, y, z}) ASSERT_TRUE(OpenTyped(f.app, p));
        ASSERT_EQ(f.app.RecentFiles().Entries(), (QStringList{Q(z), Q(y), Q(x), ""}));

        QString message;
        ModalScript script;
        const auto note = [&](QWidget* w) { message = qobject_cast<QMessageBox*>(w)->text(); };
        switch (way) {
            case Way::Deleted:
                ASSERT_TRUE(QFile::remove(Q(y)));
                script.Then("QMessageBox", [&](QWidget* w) {
                    note(w);
                    Press(w, QMessageBox::Ok);
                });
                break;
            case Way::CutShort:
                // The password is right, then the file ends inside its one record.
                WriteFile(y,
                          BookBytes(ShortString("gizli"), {0, 0, 0, 0, 0, 0}, {{1, 2, 2026}}, 1));
                script.Then("CSifreGirisDlg", TypePassword("gizli"))
                    .Then("QMessageBox", [&](QWidget* w) {
                        note(w);
                        Press(w, QMessageBox::Ok);
                    });
                break;
            case Way::PromptCancelled:
                f.doc().SetModifiedFlag(true);
                script.Then("QMessageBox", [&](QWidget* w) {
                    note(w);
                    Press(w, QMessageBox::Cancel);
                });
                break;
            case Way::SaveFailed:
                // The book's file is read-only, so Yes asks for a new name: cancelled.
                ASSERT_EQ(::chmod(z.c_str(), 0444), 0);
                f.doc().SetModifiedFlag(true);
                script
                    .Then("QMessageBox",
                          [&](QWidget* w) {
                              note(w);
                              Press(w, QMessageBox::Yes);
                          })
                    .Then("QFileDialog", [](QWidget* w) { qobject_cast<QDialog*>(w)->reject(); });
                break;
        }
        emit f.frame().FileMenu()->aboutToShow();
        auto* entry = f.frame().FileMenu()->findChild<QAction*>("gecmis2");
        ASSERT_NE(entry, nullptr);
        entry->trigger();
        ASSERT_TRUE(SpinUntil([&] { return script.Finished(); }));
        ASSERT_TRUE(script.AllDone()) << script.Missed().front();

        switch (way) {
            case Way::Deleted:
                EXPECT_EQ(message, Q(y + " was not found."));
                EXPECT_EQ(f.doc().GetPathName(), z);
                break;
            case Way::CutShort:
                EXPECT_EQ(message, "Unexpected file format.");
                break;
            case Way::PromptCancelled:
            case Way::SaveFailed:
                EXPECT_EQ(message, "Save changes to z?");
                EXPECT_EQ(f.doc().GetPathName(), z);
                EXPECT_TRUE(f.doc().IsModified());
                break;
        }
        // The entries below move up; the others stay in their order.
        EXPECT_EQ(f.app.RecentFiles().Entries(), (QStringList{Q(z), Q(x), "", ""}));
        EXPECT_TRUE(f.exitCalls.empty());
        ::chmod(z.c_str(), 0644);
        f.doc().SetModifiedFlag(false);
    }
}

TEST_F(DesktopTest, AnEntryThatFailsToOpenIsTakenOffByItsPathWhenTheListMovedMeanwhile) {
    ASSERT_TRUE(app.InitInstance({}));
    const std::string x = Book("x.nmz"), y = Book("y.nmz"), z = Book("z.nmz");
    for (const std::string& p : {x, y, z}) ASSERT_TRUE(OpenTyped(app, p));
    ASSERT_EQ(app.RecentFiles().Entries(), (QStringList{Q(z), Q(y), Q(x), ""}));

    // y (second entry) is chosen while z has changes and cannot be written in place:
    // Yes saves z under a new name, which goes on top of the list and moves y down one
    // place; then y turns out to be gone.
    const std::string w = dir.File("w.nmz");
    ASSERT_TRUE(QFile::remove(Q(y)));
    ASSERT_EQ(::chmod(z.c_str(), 0444), 0);
    doc().SetModifiedFlag(true);
    QString notFound;
    ModalScript script;
    script.Then("QMessageBox", [](QWidget* b) { Press(b, QMessageBox::Yes); })
        .Then("QFileDialog", [&](QWidget* d) { ChooseFile(d, w); })
        .Then("QMessageBox", [&](QWidget* b) {
            notFound = qobject_cast<QMessageBox*>(b)->text();
            Press(b, QMessageBox::Ok);
        });
    ChooseRecent(2);
    ASSERT_TRUE(SpinUntil([&] { return script.Finished(); }));
    ASSERT_TRUE(script.AllDone()) << script.Missed().front();
    ::chmod(z.c_str(), 0644);

    EXPECT_EQ(notFound, Q(y + " was not found."));
    EXPECT_EQ(doc().GetPathName(), w);
    // y goes; z, which took y's old place, stays.
    EXPECT_EQ(app.RecentFiles().Entries(), (QStringList{Q(w), Q(z), Q(x), ""}));
}

// --- The profile at the end -----------------------------------------------------------

TEST_F(DesktopTest, TheProfileIsWrittenAtANormalEndAndNotAfterARefusedPassword) {
    const std::string book = Book("k.nmz");
    const QByteArray seeded =
        "[Recent%20File%20List]\nFile1=/eski/defter.nmz\n\n[Settings]\nPreviewPages=3\n";
    WriteText(ProfileFile(), seeded);

    // Refused at start: the program ends inside the reading, the profile stays as it was.
    {
        AppFixture f;
        ModalScript script;
        script.Then("CSifreGirisDlg", TypePassword("yanlis")).Then("QMessageBox", [](QWidget* w) {
            Press(w, QMessageBox::Ok);
        });
        EXPECT_FALSE(f.app.InitInstance({Q(book)}));
        ASSERT_TRUE(script.AllDone());
        ASSERT_EQ(f.exitCalls, std::vector<int>{0});
        f.app.ExitInstance();
        EXPECT_EQ(ReadAll(ProfileFile()), seeded);
    }
    // Refused later, after a book was opened in this run: nothing of the run is written.
    {
        AppFixture f;
        ASSERT_TRUE(f.app.InitInstance({}));
        const std::string other = MakeBook(f.dir, "o.nmz", "gizli");
        ASSERT_TRUE(OpenTyped(f.app, other));
        ModalScript script;
        script.Then("CSifreGirisDlg", [](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); })
            .Then("QMessageBox", [](QWidget* w) { Press(w, QMessageBox::Ok); });
        EXPECT_FALSE(f.app.OpenDocumentFile(Q(book)));
        ASSERT_TRUE(script.AllDone());
        ASSERT_EQ(f.exitCalls, std::vector<int>{0});
        f.app.ExitInstance();
        EXPECT_EQ(ReadAll(ProfileFile()), seeded);
    }
    // A normal end writes the list; the value the program never changes is kept.
    {
        AppFixture f;
        ModalScript script;
        script.Then("CSifreGirisDlg", TypePassword("gizli"));
        ASSERT_TRUE(f.app.InitInstance({Q(book)}));
        ASSERT_TRUE(script.AllDone());
        f.app.OnAppExit();
        EXPECT_FALSE(f.frame().isVisible());
        f.app.ExitInstance();
        EXPECT_EQ(ProfileEntries(), (QStringList{Q(book), "/eski/defter.nmz", "", ""}));
        EXPECT_TRUE(ReadAll(ProfileFile()).contains("PreviewPages=3"));
    }
}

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
        EXPECT_EQ(f.app.InitInstance(c.args), c.runs);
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

TEST_F(DesktopTest, EveryStartRegistersTheDocumentTypeForThisUser) {
    const QString data = Folders().data;
    EXPECT_TRUE(Existing(RegistrationFiles(data)).isEmpty());
    ASSERT_TRUE(app.InitInstance({}));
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
        EXPECT_FALSE(f.app.InitInstance(c.args));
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
    EXPECT_EQ(Existing(RegistrationFiles(data)), RegistrationFiles(data));
    EXPECT_TRUE(QFileInfo::exists(ProfileFile()));
}

TEST_F(DesktopTest, UnregisteringThatCannotRemoveEverythingSaysSoAndFails) {
    ASSERT_TRUE(app.InitInstance({}));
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
    EXPECT_FALSE(f.app.InitInstance({"-Unregister"}));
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
        if (quitAfterShow) env.insert("TELVARO_QUIT_AFTER_SHOW", "1");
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
    // The open-request socket goes with the program.
    EXPECT_TRUE(QDir(runtime).isEmpty(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot));

    ASSERT_EQ(run({"-UnRegister", "-EMBEDDING"}, false), 0);
    EXPECT_TRUE(Existing(RegistrationFiles(data)).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(config + "/Ruvank"));
}

// Private profile, desktop and runtime folders for copies of the built program.
struct ProgramFolders {
    QTemporaryDir root;
    QString config, data, runtime, cache;
    ProgramFolders() {
        config = root.path() + "/config";
        data = root.path() + "/data";
        runtime = root.path() + "/runtime";
        cache = root.path() + "/cache";
        for (const QString& p : {config, data, runtime, cache}) QDir().mkpath(p);
        ::chmod(QFile::encodeName(runtime).constData(), 0700);
    }
    QProcessEnvironment Environment(bool quitAfterShow = false) const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_CONFIG_HOME", config);
        env.insert("XDG_DATA_HOME", data);
        env.insert("XDG_RUNTIME_DIR", runtime);
        env.insert("XDG_CACHE_HOME", cache);
        env.insert("QT_QPA_PLATFORM", "offscreen");
        if (quitAfterShow) env.insert("TELVARO_QUIT_AFTER_SHOW", "1");
        return env;
    }
    QString Socket() const { return runtime + "/" + QFileInfo(TELVARO_EXE).completeBaseName(); }
};

// Waits for `p` to end; its exit code, -1 when it had to be killed, -2 after a crash.
int Finish(QProcess& p, int millis) {
    if (!p.waitForFinished(millis)) {
        p.kill();
        p.waitForFinished();
        return -1;
    }
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2;
}

// A second start of the built program, with a book or without, while the user's program
// runs: it hands over and ends with status 0; the running program opens the book. When
// the program that left the socket behind has died, a start runs on its own.
TEST(RealProgram, ASecondStartHandsItsBookToTheRunningProgram) {
    ProgramFolders f;
    QTemporaryDir caller;
    ASSERT_TRUE(caller.isValid());
    // Books of length zero open without a password (nothing is read), so no prompt needs
    // an answer in the program that runs without a screen.
    const QString rel = caller.path() + "/rel.nmz", last = caller.path() + "/son.nmz";
    WriteText(rel, "");
    WriteText(last, "");

    // The first program, started by another program ("-dde"), so that a print request
    // later ends it as Exit does and its profile is written.
    QProcess first;
    first.setProcessEnvironment(f.Environment());
    first.start(QStringLiteral(TELVARO_EXE), {"-dde"});
    ASSERT_TRUE(first.waitForStarted(10000));
    ASSERT_TRUE(SpinUntil([&] { return QFileInfo::exists(f.Socket()); }, 20000))
        << "the first program never listened";

    const auto secondStart = [&](const QStringList& args) {
        QProcess second;
        second.setProcessEnvironment(f.Environment());
        second.setWorkingDirectory(caller.path());
        second.start(QStringLiteral(TELVARO_EXE), args);
        // A second start that runs on its own would keep its window open: killed after
        // the wait, it counts as failed.
        return Finish(second, 15000);
    };
    // A relative name is the starting program's file, not the running one's.
    EXPECT_EQ(secondStart({"rel.nmz"}), 0);
    EXPECT_EQ(secondStart({}), 0);
    EXPECT_EQ(first.state(), QProcess::Running);

    // Ends the first program through a print request; its recent list shows what it
    // opened.
    ASSERT_TRUE(telvaro::desktop::SendOpenRequest(
        f.Socket(), telvaro::desktop::FormatOpenRequest(
                        {telvaro::desktop::OpenRequest::Kind::Print, last, {}, {}, {}})));
    EXPECT_EQ(Finish(first, 20000), 0);
    EXPECT_EQ(ProfileEntries(f.config), (QStringList{last, rel, "", ""}));

    // A socket left behind by a program that died: the next start runs on its own (it
    // opens its book and, asked to, ends after showing its window).
    QProcess dying;
    dying.setProcessEnvironment(f.Environment());
    dying.start(QStringLiteral(TELVARO_EXE), {});
    ASSERT_TRUE(dying.waitForStarted(10000));
    // The first program took its socket with it; this one's appears once it listens.
    ASSERT_TRUE(SpinUntil([&] { return QFileInfo::exists(f.Socket()); }, 20000));
    dying.kill();
    dying.waitForFinished();
    ASSERT_TRUE(QFileInfo::exists(f.Socket()));
    QProcess alone;
    alone.setProcessEnvironment(f.Environment(true));
    alone.setWorkingDirectory(caller.path());
    alone.start(QStringLiteral(TELVARO_EXE), {"rel.nmz"});
    EXPECT_EQ(Finish(alone, 20000), 0);
    EXPECT_EQ(ProfileEntries(f.config).first(), rel);
}

// A book given twice in a row (a double click repeated while the first start still asks
// for the password) must not make two programs on one book: the second start finds the
// first already answering, hands over and ends.
TEST(RealProgram, ASecondStartWhileTheFirstAsksForThePasswordDoesNotStartAnother) {
    ProgramFolders f;
    QTemporaryDir books;
    ASSERT_TRUE(books.isValid());
    const QString book = books.path() + "/kitap.nmz";
    // A book with a password, so the first start waits in its prompt (nobody answers it).
    WriteText(book, QByteArray("\x05gizli", 6) + QByteArray(4 + 24, '\0'));

    QProcess first;
    first.setProcessEnvironment(f.Environment());
    first.start(QStringLiteral(TELVARO_EXE), {book});
    ASSERT_TRUE(first.waitForStarted(10000));
    ASSERT_TRUE(SpinUntil([&] { return QFileInfo::exists(f.Socket()); }, 20000))
        << "the first start did not answer while asking for the password";

    QProcess second;
    second.setProcessEnvironment(f.Environment());
    second.start(QStringLiteral(TELVARO_EXE), {book});
    EXPECT_EQ(Finish(second, 15000), 0);
    EXPECT_EQ(first.state(), QProcess::Running);
    first.kill();
    first.waitForFinished();
}

// Two copies that cannot reach each other (their sockets are in different runtime
// folders) on one profile: B opens a book and ends while A runs; A ends later. A's end
// must keep B's book and list no file twice.
TEST(RealProgram, ACopyEndingLaterKeepsTheBookAnotherCopyListed) {
    ProgramFolders a, b;
    QTemporaryDir books;
    ASSERT_TRUE(books.isValid());
    const QString bookA = books.path() + "/a.nmz", bookB = books.path() + "/b.nmz",
                  old = books.path() + "/eski.nmz";
    for (const QString& p : {bookA, bookB, old}) WriteText(p, "");  // open without a password
    WriteText(ProfileFile(a.config), ("[Recent%20File%20List]\nFile1=" + old + "\n").toUtf8());

    QProcess first;
    first.setProcessEnvironment(a.Environment());  // started by another program: "-dde"
    first.start(QStringLiteral(TELVARO_EXE), {"-dde"});
    ASSERT_TRUE(first.waitForStarted(10000));
    ASSERT_TRUE(SpinUntil([&] { return QFileInfo::exists(a.Socket()); }, 20000));

    QProcess second;
    QProcessEnvironment env = b.Environment(true);
    env.insert("XDG_CONFIG_HOME", a.config);  // the same profile
    second.setProcessEnvironment(env);
    second.start(QStringLiteral(TELVARO_EXE), {bookB});
    ASSERT_EQ(Finish(second, 20000), 0);
    ASSERT_EQ(ProfileEntries(a.config), (QStringList{bookB, old, "", ""}));

    // A opens its book through a print request, which also ends it as Exit does.
    ASSERT_TRUE(telvaro::desktop::SendOpenRequest(
        a.Socket(), telvaro::desktop::FormatOpenRequest(
                        {telvaro::desktop::OpenRequest::Kind::Print, bookA, {}, {}, {}})));
    ASSERT_EQ(Finish(first, 20000), 0);
    EXPECT_EQ(ProfileEntries(a.config), (QStringList{bookA, bookB, old, ""}));
}

// The recent list as the program reads it from the profile in `config`.
QStringList RecentEntries(const QString& config) {
    QSettings settings(ProfileFile(config), QSettings::IniFormat);
    telvaro::desktop::RecentFileList list;
    list.Read(settings);
    return list.Entries();
}

// Starts the built program with `name` given as raw bytes (QProcess would make UTF-8 of
// any name), from `folder`; its exit code as Finish gives it.
int StartWithRawName(const QProcessEnvironment& env, const QString& folder,
                     const QByteArray& printfName, int millis) {
    QProcess p;
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(folder);
    // printf makes the bytes from octal escapes; exec keeps the program's own exit code.
    p.start(QStringLiteral("/bin/sh"),
            {QStringLiteral("-c"), QStringLiteral("exec \"$0\" \"$(printf \"$1\")\""),
             QStringLiteral(TELVARO_EXE), QString::fromLatin1(printfName)});
    return Finish(p, millis);
}

void WriteRaw(const std::string& path, const std::string& bytes) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr) << path;
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

// Names from an old Windows medium are Windows-1254 bytes ("kay\xFDt.nmz"), and names
// may hold a double quote: the window opens both from its command line, and a second
// start hands both to the running program instead of running a second one on the book.
TEST(RealProgram, NamesThatAreNoUtf8OrHoldAQuoteOpenAndAreHandedOver) {
    ProgramFolders f;
    QTemporaryDir caller;
    ASSERT_TRUE(caller.isValid());
    const std::string dir = QFile::encodeName(caller.path()).toStdString();
    const std::string cp1254 = dir + "/kay\xFDt \xDE.nmz", quoted = dir + "/t\"rnak.nmz";
    // Empty books open without a password, so nobody needs to answer a prompt.
    // QTemporaryDir cannot remove a name it cannot spell.
    struct RemoveAtEnd {
        std::string path;
        ~RemoveAtEnd() { std::remove(path.c_str()); }
    } const removeCp1254{cp1254};
    WriteRaw(cp1254, "");
    WriteRaw(quoted, "");
    const QString last = caller.path() + "/son.nmz";
    WriteText(last, "");

    // At start: the book opens and the program ends after showing its window. A name
    // that did not reach the file layer whole would stop it at "...was not found.".
    EXPECT_EQ(StartWithRawName(f.Environment(true), caller.path(), "kay\\375t \\336.nmz", 20000),
              0);
    ASSERT_EQ(telvaro::desktop::PathBytes(RecentEntries(f.config).first()), cp1254);

    QProcess first;
    first.setProcessEnvironment(f.Environment());
    first.start(QStringLiteral(TELVARO_EXE), {"-dde"});
    ASSERT_TRUE(first.waitForStarted(10000));
    ASSERT_TRUE(SpinUntil([&] { return QFileInfo::exists(f.Socket()); }, 20000));
    // Each second start hands over and ends at once; one that ran on its own would keep
    // its window open and be killed.
    EXPECT_EQ(StartWithRawName(f.Environment(), caller.path(), "t\"rnak.nmz", 15000), 0);
    EXPECT_EQ(StartWithRawName(f.Environment(), caller.path(), "kay\\375t \\336.nmz", 15000), 0);
    EXPECT_EQ(first.state(), QProcess::Running);
    // A print request ends the first program as Exit does; a book it could not open
    // would have left its message open, and the request would be dropped.
    ASSERT_TRUE(telvaro::desktop::SendOpenRequest(
        f.Socket(), telvaro::desktop::FormatOpenRequest(
                        {telvaro::desktop::OpenRequest::Kind::Print, last, {}, {}, {}})));
    ASSERT_EQ(Finish(first, 20000), 0);
    const QStringList entries = RecentEntries(f.config);
    EXPECT_EQ(entries.at(0), last);
    EXPECT_EQ(telvaro::desktop::PathBytes(entries.at(1)), cp1254);
    EXPECT_EQ(telvaro::desktop::PathBytes(entries.at(2)), quoted);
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
// abort. Known switches ("--lang", "-dde") are not named.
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
        EXPECT_FALSE(p.readAllStandardOutput().contains("telvaro:"));
    }
}

// --- Save As ------------------------------------------------------------------------

// A name in a folder that does not exist is refused in the dialog, which stays open and
// says which folder is missing; the book is saved once a real folder is chosen.
TEST_F(DesktopTest, SaveAsRequiresTheChosenFolderToExist) {
    ASSERT_TRUE(app.InitInstance({}));
    QTest::mouseClick(view().MarkBox(Sabah), Qt::LeftButton);
    ASSERT_TRUE(doc().IsModified());
    const std::string missing = dir.File("yok/alt/kitap.nmz");
    const std::string inFile = dir.File("dosya.txt/kitap.nmz");
    WriteText(Q(dir.File("dosya.txt")), "x");
    const std::string good = dir.File("kitap.nmz");

    QStringList messages;
    QWidget* dialog = nullptr;
    QWidget* owner = nullptr;
    ModalScript script;
    const auto note = [&](QWidget* w) {
        messages << qobject_cast<QMessageBox*>(w)->text();
        owner = w->parentWidget();
        Press(w, QMessageBox::Ok);
    };
    script
        .Then("QFileDialog",
              [&](QWidget* w) {
                  dialog = w;
                  ChooseFile(w, missing);
              })
        .Then("QMessageBox", note)
        .Then("QFileDialog", [&](QWidget* w) { ChooseFile(w, inFile); })
        .Then("QMessageBox", note)
        .Then("QFileDialog", [&](QWidget* w) {
            EXPECT_EQ(w, dialog);  // the same dialog, still open
            ChooseFile(w, good);
        });
    frame().OnCommand(ID_FILE_SAVE);
    ASSERT_TRUE(script.AllDone()) << script.Missed().front();
    EXPECT_EQ(messages,
              (QStringList{QString::fromUtf8("“%1” klasörü bulunamadı. Lütfen var olan bir "
                                             "klasör seçin.")
                               .arg(Q(dir.File("yok/alt"))),
                           QString::fromUtf8("“%1” klasörü bulunamadı. Lütfen var olan bir "
                                             "klasör seçin.")
                               .arg(Q(dir.File("dosya.txt")))}));
    EXPECT_EQ(owner, dialog);
    EXPECT_FALSE(QFileInfo::exists(Q(dir.File("yok"))));
    EXPECT_TRUE(QFileInfo::exists(Q(good)));
    EXPECT_EQ(doc().GetPathName(), good);
    EXPECT_FALSE(doc().IsModified());
}

// --- Dropped files --------------------------------------------------------------------

// Drags `files` onto `target` and drops them there, delivered as the window system
// delivers them: to the widget under the pointer, passed on to the parents that take
// drops. Returns whether the drop was taken.
bool DropOn(QWidget* target, const QList<QUrl>& urls) {
    QMimeData data;
    data.setUrls(urls);
    const QPoint pos = target->rect().center();
    QDragEnterEvent enter(pos, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton,
                          Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QDragMoveEvent move(pos, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton,
                        Qt::NoModifier);
    QApplication::sendEvent(target, &move);
    QDropEvent drop(QPointF(pos), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton,
                    Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    return drop.isAccepted();
}

QList<QUrl> Urls(const std::vector<std::string>& paths) {
    QList<QUrl> urls;
    for (const std::string& p : paths) urls << QUrl::fromLocalFile(Q(p));
    return urls;
}

TEST_F(DesktopTest, FilesDroppedOnTheFormOpenOneAfterTheOtherWithAllTheirQuestions) {
    ASSERT_TRUE(app.InitInstance({}));
    const std::string a = Book("a.nmz"), b = Book("b.nmz"), c = Book("c.nmz");
    QTest::mouseClick(view().MarkBox(Sabah), Qt::LeftButton);
    ASSERT_TRUE(doc().IsModified());
    auto* dateText = view().DatePicker()->findChild<QLineEdit*>();
    ASSERT_NE(dateText, nullptr);
    const QString dateBefore = dateText->text();

    // Two books dropped on the date picker's text: the save-changes question for the
    // modified book, then each password in turn; the second stays the book.
    QStringList order;
    ModalScript script;
    script
        .Then("QMessageBox",
              [&](QWidget* w) {
                  order << qobject_cast<QMessageBox*>(w)->text();
                  Press(w, QMessageBox::No);
              })
        .Then("CSifreGirisDlg",
              [&](QWidget* w) {
                  order << Q(doc().GetPathName());
                  TypePassword("gizli")(w);
              })
        .Then("CSifreGirisDlg", [&](QWidget* w) {
            order << Q(doc().GetPathName());
            TypePassword("gizli")(w);
        });
    ASSERT_TRUE(DropOn(dateText, Urls({a, b})));
    ASSERT_TRUE(SpinUntil([&] { return script.Finished(); }));
    ASSERT_TRUE(script.AllDone()) << script.Missed().front();
    EXPECT_EQ(order, (QStringList{QString::fromUtf8("Save changes to adsız?"), "", Q(a)}));
    EXPECT_EQ(doc().GetPathName(), b);
    EXPECT_EQ(frame().findChild<QLabel*>("ctl1028")->text(), "b.nmz");
    EXPECT_EQ(app.RecentFiles().Entries(), (QStringList{Q(b), Q(a), "", ""}));
    EXPECT_EQ(dateText->text(), dateBefore);  // no path typed into the date
    EXPECT_TRUE(SpinUntil([&] { return frame().isActiveWindow(); }, 1000));

    // On a figure box: the one that does not open is reported, the last that opened stays.
    QString message;
    ModalScript more;
    more.Then("CSifreGirisDlg", TypePassword("gizli")).Then("QMessageBox", [&](QWidget* w) {
        message = qobject_cast<QMessageBox*>(w)->text();
        Press(w, QMessageBox::Ok);
    });
    auto* figure = frame().findChild<QLineEdit*>(QStringLiteral("ctl%1").arg(IDC_TOPLAM_SABAH));
    ASSERT_NE(figure, nullptr);
    ASSERT_TRUE(DropOn(figure, Urls({c, dir.File("yok.nmz")})));
    ASSERT_TRUE(SpinUntil([&] { return more.Finished(); }));
    ASSERT_TRUE(more.AllDone()) << more.Missed().front();
    EXPECT_EQ(message, Q(dir.File("yok.nmz") + " was not found."));
    EXPECT_EQ(doc().GetPathName(), c);
    EXPECT_FALSE(figure->text().contains(".nmz"));

    // Anything but local files is not taken.
    EXPECT_FALSE(DropOn(&frame(), {QUrl("https://example.org/k.nmz")}));
    EXPECT_FALSE(DropOn(view().MarkBox(Sabah), {}));
    Spin(50);
    EXPECT_EQ(doc().GetPathName(), c);
}

// A file manager sends a name's bytes percent-encoded: one that is no UTF-8 opens as the
// file it names.
TEST_F(DesktopTest, ADroppedNameThatIsNoUtf8OpensItsOwnFile) {
    ASSERT_TRUE(app.InitInstance({}));
    const std::string raw = dir.File("kay\xFDt.nmz");
    WriteRaw(raw, "");  // opens without a password
    struct RemoveAtEnd {
        std::string path;
        ~RemoveAtEnd() { std::remove(path.c_str()); }
    } const removeRaw{raw};
    const QUrl url =
        QUrl::fromEncoded("file://" + QByteArray::fromStdString(raw).toPercentEncoding("/"));
    // Another name would not be found, and its message is answered here.
    QString message, caption;
    ModalScript script;
    script.Then("QMessageBox", NoteMessageAndOk(message, caption));
    ASSERT_TRUE(DropOn(&frame(), {url}));
    SpinUntil([&] { return doc().GetPathName() == raw || script.Finished(); }, 5000);
    EXPECT_EQ(doc().GetPathName(), raw);
    EXPECT_TRUE(message.isEmpty()) << message.toStdString();
}

TEST_F(DesktopTest, FilesDroppedWhileADialogIsOpenAreNotTaken) {
    ASSERT_TRUE(app.InitInstance({}));
    const std::string a = Book("a.nmz");
    bool taken = true;
    ModalScript about;
    about.Then("CAboutDlg", [&](QWidget* w) {
        taken = DropOn(&frame(), Urls({a}));
        qobject_cast<QDialog*>(w)->accept();
    });
    frame().OnCommand(ID_APP_ABOUT);
    ASSERT_TRUE(about.AllDone()) << about.Missed().front();
    EXPECT_FALSE(taken);
    // Nor is it opened later, once the dialog has gone.
    {
        ModalWatch watch;
        Spin(300);
        EXPECT_TRUE(watch.seen.isEmpty()) << watch.seen.join(',').toStdString();
    }
    EXPECT_EQ(doc().GetPathName(), "");
    EXPECT_EQ(app.RecentFiles().Entries(), (QStringList{"", "", "", ""}));
}

// --- Open requests ----------------------------------------------------------------------

TEST_F(DesktopTest, OpenRequestsOpenTheirBookAndAreDroppedWhileADialogIsOpen) {
    ASSERT_TRUE(app.InitInstance({}));
    const QString socket = Folders().runtime + "/telvaro_window_tests";
    EXPECT_EQ(app.OpenRequests().SocketPath(), socket);
    const std::string a = Book("a.nmz"), b = Book("b.nmz"), c = Book("c.nmz");

    // open: the window comes back from the task bar and the book opens as Open does.
    frame().showMinimized();
    ModalScript script;
    script.Then("CSifreGirisDlg", TypePassword("gizli"));
    ASSERT_TRUE(
        telvaro::desktop::SendOpenRequest(socket, "[open(\"" + QByteArray(a.c_str()) + "\")]\n"));
    ASSERT_TRUE(SpinUntil([&] { return script.Finished(); }));
    ASSERT_TRUE(script.AllDone());
    EXPECT_EQ(doc().GetPathName(), a);
    EXPECT_FALSE(frame().isMinimized());
    EXPECT_TRUE(frame().isVisible());

    // Malformed or unknown requests open nothing and ask nothing.
    {
        ModalWatch watch;
        for (const QByteArray& bad :
             {QByteArray("[open(" + QByteArray(b.c_str()) + ")]"), QByteArray("[open(\"\")]"),
              QByteArray("[new(\"" + QByteArray(b.c_str()) + "\")]"),
              QByteArray("[open(\"" + QByteArray(b.c_str()) + "\")] [open(\"x\")]"),
              QByteArray("[printto(\"" + QByteArray(b.c_str()) + "\",\"p\")]"),
              QByteArray("\xff\xfe[open(\"") + QByteArray(b.c_str()) + "\")]",
              QByteArray(70000, '['), QByteArray()}) {
            ASSERT_TRUE(telvaro::desktop::SendOpenRequest(socket, bad));
        }
        Spin(300);
        EXPECT_TRUE(watch.seen.isEmpty()) << watch.seen.join(',').toStdString();
        EXPECT_EQ(doc().GetPathName(), a);
    }

    // While the About box is open a request is dropped, also once the box has gone.
    bool sent = false;
    QWidget* modalAfterRequest = nullptr;
    ModalScript about;
    about.Then("CAboutDlg", [&](QWidget* w) {
        sent =
            telvaro::desktop::SendOpenRequest(socket, "[open(\"" + QByteArray(b.c_str()) + "\")]");
        Spin(300);
        modalAfterRequest = QApplication::activeModalWidget();
        qobject_cast<QDialog*>(w)->accept();
    });
    QWidget* aboutBox = nullptr;
    QTimer::singleShot(0, [&] { aboutBox = QApplication::activeModalWidget(); });
    frame().OnCommand(ID_APP_ABOUT);
    ASSERT_TRUE(about.AllDone());
    EXPECT_TRUE(sent);
    EXPECT_NE(aboutBox, nullptr);
    EXPECT_EQ(modalAfterRequest, aboutBox);  // no password prompt on top of it
    {
        ModalWatch watch;
        Spin(300);
        EXPECT_TRUE(watch.seen.isEmpty()) << watch.seen.join(',').toStdString();
    }
    EXPECT_EQ(doc().GetPathName(), a);

    // print: the book opens; the program was started by the user, so it runs on.
    ModalScript print;
    print.Then("CSifreGirisDlg", TypePassword("gizli"));
    ASSERT_TRUE(
        telvaro::desktop::SendOpenRequest(socket, "[print(\"" + QByteArray(c.c_str()) + "\")]"));
    ASSERT_TRUE(SpinUntil([&] { return print.Finished(); }));
    ASSERT_TRUE(print.AllDone());
    EXPECT_EQ(doc().GetPathName(), c);
    EXPECT_TRUE(frame().isVisible());
    EXPECT_EQ(app.RecentFiles().Entries(), (QStringList{Q(c), Q(a), "", ""}));
}

TEST_F(DesktopTest, APrintRequestEndsAProgramThatAnotherProgramStarted) {
    ASSERT_TRUE(app.InitInstance({"-dde"}));
    EXPECT_FALSE(app.CommandLine().UnderUserControl());
    EXPECT_TRUE(frame().isVisible());
    const std::string a = Book("a.nmz");
    ModalScript script;
    script.Then("CSifreGirisDlg", TypePassword("gizli"));
    ASSERT_TRUE(telvaro::desktop::SendOpenRequest(
        app.OpenRequests().SocketPath(),
        "[printto(\"" + QByteArray(a.c_str()) + "\",\"Yazici\",\"Surucu\",\"LPT1\")]"));
    ASSERT_TRUE(SpinUntil([&] { return script.Finished(); }));
    ASSERT_TRUE(script.AllDone());
    EXPECT_EQ(doc().GetPathName(), a);
    ASSERT_TRUE(SpinUntil([&] { return !frame().isVisible(); }, 2000));
    app.ExitInstance();
    EXPECT_EQ(ProfileEntries().first(), Q(a));
}

}  // namespace
