// SPDX-License-Identifier: GPL-3.0-or-later
// Books that arrive from other programs: files dropped on the window and open requests
// over the socket.
#include "desktop_window_support.h"

namespace {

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
    // A start with a new book listens once its window is painted, not before.
    EXPECT_EQ(app.OpenRequests().SocketPath(), QString());
    ASSERT_TRUE(SpinUntil([&] { return app.OpenRequests().SocketPath() == socket; }));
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

// Counts the paints of the widget it watches.
class PaintCount : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }
};

// A start-up measurement ends the program right after the window's first paint, before
// the listen that waits for that paint; asked to, once it listens as well.
TEST_F(DesktopTest, AMeasuredStartEndsRightAfterTheFirstPaintOrOnceItListens) {
    struct Case {
        CTelvaroApp::QuitAfterShow when;
        bool listening;
    };
    for (const Case& c : {Case{CTelvaroApp::QuitAfterShow::FirstPaint, false},
                          Case{CTelvaroApp::QuitAfterShow::Listening, true}}) {
        SCOPED_TRACE(c.listening);
        CTelvaroApp measured;
        measured.SetQuitAfterShow(c.when);
        PaintCount count;
        measured.MainFrame()->installEventFilter(&count);
        ASSERT_TRUE(measured.InitInstance({}));
        QTimer::singleShot(0, &measured, [&] { measured.EnteredMainLoop(); });
        bool gaveUp = false;
        QTimer limit;
        limit.setSingleShot(true);
        QObject::connect(&limit, &QTimer::timeout, [&] {
            gaveUp = true;
            QCoreApplication::quit();
        });
        limit.start(10000);
        QCoreApplication::exec();
        EXPECT_FALSE(gaveUp);
        EXPECT_GT(count.paints, 0);
        EXPECT_EQ(!measured.OpenRequests().SocketPath().isEmpty(), c.listening);
        // The desktop registration waits for the paint as the listen does.
        EXPECT_EQ(!Existing(RegistrationFiles(Folders().data)).isEmpty(), c.listening);
        measured.MainFrame()->removeEventFilter(&count);
    }
}

// A window that is never painted (hidden again before its first paint, as a start that
// shows it minimized may leave it) still lets the program listen and register, a little
// later.
TEST_F(DesktopTest, AStartWhoseWindowIsNotPaintedListensAllTheSame) {
    PaintCount count;
    frame().installEventFilter(&count);
    ASSERT_TRUE(app.InitInstance({}));
    frame().hide();
    ASSERT_TRUE(SpinUntil([&] { return !app.OpenRequests().SocketPath().isEmpty(); }, 5000));
    EXPECT_EQ(Existing(RegistrationFiles(Folders().data)), RegistrationFiles(Folders().data));
    EXPECT_EQ(count.paints, 0);
    frame().removeEventFilter(&count);
}

TEST_F(DesktopTest, APrintRequestEndsAProgramThatAnotherProgramStarted) {
    ASSERT_TRUE(app.InitInstance(CommandLineOf({"-dde"})));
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
