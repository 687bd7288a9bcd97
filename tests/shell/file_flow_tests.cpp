// SPDX-License-Identifier: GPL-3.0-or-later
// Opening and saving through the real dialogs: the password prompt and its two
// refusals, the save-changes prompt before New, Open and closing, Save As, failures.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDateEdit>
#include <QFileDialog>
#include <QLabel>
#include <QTest>
#include <optional>

#include "frame/doc_template.h"
#include "frame/file.h"
#include "res/resource.h"
#include "window_test_support.h"

namespace {

// Drives the application through its real modal dialogs and checks what the user sees, what the
// document holds and which bytes reach the disk. A test queues its answers in a ModalScript before
// triggering the command, because the command returns only once its dialogs are closed, and then
// checks that the queued answers were used. Books are built in the fixture's directory, opened or
// started new, changed by mouse clicks on the form and then saved, dropped or kept. What a
// save-changes prompt showed is copied into the fixture's fields while the box is still open, so
// the tests can compare it afterwards.
class FileFlowTest : public ::testing::Test, public AppFixture {
protected:
    // A book "gizli" with one record of today where Sabah is marked.
    std::string TodayBook(const std::string& name = "kayit.nmz") {
        const QDate d = QDate::currentDate();
        // The initial counts differ per slot, so a total shown in the wrong row is noticed: Sabah
        // gives 1 + 1 mark = 2, while Vitir has no mark and stays at 6. The record carries today's
        // date because the form opens on the current day.
        return MakeBook(dir, name, "gizli", {1, 2, 3, 4, 5, 6},
                        {{d.day(), d.month(), d.year(), 1, 0, 0, 0, 0, 0}});
    }
    bool OpenAtStart(const std::string& path, const QString& password) {
        ModalScript script;
        script.Then("CSifreGirisDlg", TypePassword(password));
        const bool ok = app.InitInstance(CommandLineOf({QString::fromStdString(path)}));
        // EXPECT is used because gtest's ASSERT macros return without a value and do not compile
        // in a function that returns bool.
        EXPECT_TRUE(script.AllDone());
        return ok;
    }
    // Answers a save-changes prompt with `answer` and records what it showed.
    ModalScript::Action AnswerPrompt(QMessageBox::StandardButton answer) {
        return [this, answer](QWidget* w) {
            // Everything is read before the press, since pressing a button ends the box. The
            // fields hold the latest prompt only, so a test must compare them before it triggers
            // another one.
            auto* box = qobject_cast<QMessageBox*>(w);
            promptText = box->text();
            promptCaption = box->windowTitle();
            promptButtons = {ButtonText(box, QMessageBox::Yes), ButtonText(box, QMessageBox::No),
                             ButtonText(box, QMessageBox::Cancel)};
            promptIcon = box->icon();
            Press(box, answer);
        };
    }
    // A click toggles the box, so a second Tick on the same slot would clear the mark again.
    void Tick(Vakit v) { QTest::mouseClick(view().MarkBox(v), Qt::LeftButton); }

    QString promptText, promptCaption;
    QStringList promptButtons;
    QMessageBox::Icon promptIcon{};
};

TEST_F(FileFlowTest, CommandLineFileAsksThePasswordBeforeTheWindowThenShowsTheBook) {
    const std::string path = TodayBook();
    // Both variables start at the opposite of the expected result, so the checks below fail if the
    // dialog handler never runs.
    bool frameVisibleDuringPrompt = true;
    QWidget* promptOwner = &frame();
    ModalScript script;
    script.Then("CSifreGirisDlg", [&](QWidget* dlg) {
        frameVisibleDuringPrompt = frame().isVisible();
        promptOwner = dlg->parentWidget();
        EXPECT_EQ(Child<QLineEdit>(dlg, "ctl1000")->text(), "");
        TypePassword("gizli")(dlg);
    });
    // The book is found although another argument precedes it, and the second file name is
    // ignored: the recent list below holds only the first path.
    ASSERT_TRUE(
        app.InitInstance(CommandLineOf({"-x", QString::fromStdString(path), "ikinci.nmz"})));
    ASSERT_TRUE(script.AllDone());
    EXPECT_FALSE(frameVisibleDuringPrompt);
    EXPECT_EQ(promptOwner, nullptr);
    EXPECT_TRUE(frame().isVisible());
    EXPECT_EQ(frame().windowTitle(), "Telvaro");
    EXPECT_EQ(frame().findChild<QLabel*>("ctl1028")->text(), "kayit.nmz");
    EXPECT_TRUE(view().MarkBox(Sabah)->isChecked());
    EXPECT_EQ(Figure(IDC_TOPLAM_SABAH + Sabah), "2");  // one mark + initial 1
    EXPECT_EQ(Figure(IDC_TOPLAM_SABAH + Vitir), "6");
    EXPECT_FALSE(doc().IsModified());
    EXPECT_EQ(app.RecentFiles().Entries(), (QStringList{QString::fromStdString(path), "", "", ""}));
    EXPECT_TRUE(exitCalls.empty());
}

TEST_F(FileFlowTest, WrongOrCancelledPasswordEndsWithStatusZeroAndWritesNothing) {
    // The two wrong passwords differ from "gizli" only in a capital letter and in a trailing
    // space, so the comparison must be exact, with neither case folding nor trimming.
    struct Case {
        bool cancel;
        const char* typed;
        const char* text;
        const char* caption;
    } cases[] = {
        {false, "Gizli", "Hatalı Şifre... Uygulama Kapatılacak...", "Hatalı Şifre..."},
        {false, "gizli ", "Hatalı Şifre... Uygulama Kapatılacak...", "Hatalı Şifre..."},
        {true, "", "Dosyayı Açmak için Şifre girilmelidir...", "Uygulama Kapatılacak..."},
    };
    for (const Case& c : cases) {
        // Each case gets its own application and directory, because a refused password ends the
        // program. It also keeps the exit list and the file count below limited to one run.
        AppFixture f;
        const std::string path = MakeBook(f.dir, "k.nmz", "gizli");
        const Bytes before = ReadFile(path);
        QString text, caption;
        // Starts as the frame so that the later null check proves the message box really had no
        // owner.
        QWidget* owner = &f.frame();
        ModalScript script;
        script
            .Then("CSifreGirisDlg",
                  [&](QWidget* dlg) {
                      if (c.cancel) {
                          QTest::keyClick(dlg, Qt::Key_Escape);
                      } else {
                          TypePassword(QString::fromUtf8(c.typed))(dlg);
                      }
                  })
            .Then("QMessageBox", [&](QWidget* w) {
                auto* box = qobject_cast<QMessageBox*>(w);
                text = box->text();
                caption = box->windowTitle();
                owner = box->parentWidget();
                EXPECT_EQ(box->icon(), QMessageBox::Warning);
                Press(box, QMessageBox::Ok);
            });
        EXPECT_FALSE(f.app.InitInstance(CommandLineOf({QString::fromStdString(path)})));
        ASSERT_TRUE(script.AllDone()) << c.typed;
        // Comparing the whole list also checks that exit was requested exactly once.
        EXPECT_EQ(f.exitCalls, std::vector<int>{0});
        EXPECT_EQ(f.app.ExitStatus(), 0);
        EXPECT_EQ(text, QString::fromUtf8(c.text));
        EXPECT_EQ(caption, QString::fromUtf8(c.caption));
        EXPECT_EQ(owner, nullptr);
        EXPECT_FALSE(f.frame().isVisible());
        EXPECT_EQ(ReadFile(path), before);
        // The book is still the only file, so the refusal left nothing else beside it.
        EXPECT_EQ(f.dir.Names().size(), 1u);
    }
}

TEST_F(FileFlowTest, MissingCommandLineFileShowsTheMessageAndEndsWithoutTheWindow) {
    QString text, caption;
    ModalScript script;
    // Only the message is scripted: a missing file is reported without asking for a password. Its
    // exit status is non-zero, unlike the refused password, which ends with 0.
    script.Then("QMessageBox", NoteMessageAndOk(text, caption));
    const std::string path = dir.File("yok.nmz");
    EXPECT_FALSE(app.InitInstance(CommandLineOf({QString::fromStdString(path)})));
    ASSERT_TRUE(script.AllDone());
    EXPECT_EQ(caption, "Telvaro");
    EXPECT_EQ(text, QString::fromStdString(path + " was not found."));
    EXPECT_FALSE(frame().isVisible());
    EXPECT_NE(app.ExitStatus(), 0);
}

// The three answers run in sequence on one window, and the order matters: Cancel must keep the
// Ogle tick, because the Yes step then expects to find that same tick in the file.
TEST_F(FileFlowTest, SaveChangesPromptBeforeNewInTurkishWithItsThreePaths) {
    const std::string path = TodayBook();
    ASSERT_TRUE(OpenAtStart(path, "gizli"));
    const Bytes original = ReadFile(path);

    // İptal: the book stays as it was, modified.
    Tick(Ogle);
    {
        ModalScript script;
        script.Then("QMessageBox", AnswerPrompt(QMessageBox::Cancel));
        frame().OnCommand(ID_FILE_NEW);
        ASSERT_TRUE(script.AllDone());
    }
    EXPECT_EQ(promptText, "Save changes to kayit?");
    EXPECT_EQ(promptCaption, "Telvaro");
    EXPECT_EQ(promptButtons,
              (QStringList{"Evet", QString::fromUtf8("Hayır"), QString::fromUtf8("İptal")}));
    EXPECT_EQ(promptIcon, QMessageBox::Warning);
    EXPECT_TRUE(doc().IsModified());
    EXPECT_EQ(doc().SelectedRecord()->m_nOgle, 1);
    EXPECT_EQ(doc().GetTitle(), "kayit");

    // Evet: the book is written to its file, then the new book comes.
    {
        ModalScript script;
        script.Then("QMessageBox", AnswerPrompt(QMessageBox::Yes));
        frame().OnCommand(ID_FILE_NEW);
        ASSERT_TRUE(script.AllDone());
    }
    Bytes saved = ReadFile(path);
    // Marking today changes a record that already exists, so the file keeps its length and only
    // its contents differ.
    ASSERT_EQ(saved.size(), original.size());
    EXPECT_EQ(saved[BookLayout("gizli").Mark(0, Ogle)], 1);
    EXPECT_EQ(doc().GetTitle(), "adsız");
    EXPECT_EQ(doc().RecordCount(), 1);
    EXPECT_FALSE(doc().IsModified());
    EXPECT_EQ(frame().findChild<QLabel*>("ctl1028")->text(), QString::fromUtf8("adsız.nmz"));
    // This total was 6 in the old book; 0 shows that the initial counts were reset along with the
    // records.
    EXPECT_EQ(Figure(IDC_TOPLAM_SABAH + Vitir), "0");
    EXPECT_EQ(frame().windowTitle(), "Telvaro");

    // Hayır: the changes are dropped.
    Tick(Sabah);
    {
        ModalScript script;
        script.Then("QMessageBox", AnswerPrompt(QMessageBox::No));
        QTest::keyClick(&frame(), Qt::Key_Y, Qt::ControlModifier);  // Ctrl+Y is New
        ASSERT_TRUE(script.AllDone());
    }
    EXPECT_EQ(promptText, QString::fromUtf8("Save changes to adsız?"));
    EXPECT_FALSE(doc().IsModified());
    EXPECT_FALSE(view().MarkBox(Sabah)->isChecked());
    // Compared with the bytes saved by the Yes step: dropping the untitled book must not touch the
    // file of the book before it.
    EXPECT_EQ(ReadFile(path), saved);
}

TEST_F(FileFlowTest, OpenShowsItsDialogThenThePromptThenThePassword) {
    ASSERT_TRUE(app.InitInstance({}));
    const std::string other = TodayBook("diger.nmz");
    Tick(Yatsi);

    QString title;
    QStringList filters;
    QString suffix;
    ModalScript script;
    // The dialog's properties are copied out here because the dialog is not available after the
    // command returns.
    script.Then("QFileDialog", [&](QWidget* w) {
        auto* d = qobject_cast<QFileDialog*>(w);
        title = d->windowTitle();
        filters = d->nameFilters();
        suffix = d->defaultSuffix();
        EXPECT_EQ(d->fileMode(), QFileDialog::ExistingFile);
        ChooseFile(w, other);
    });
    // No password step follows, since Cancel gives up the chosen file before its password is asked
    // for.
    script.Then("QMessageBox", AnswerPrompt(QMessageBox::Cancel));
    frame().OnCommand(ID_FILE_OPEN);
    ASSERT_TRUE(script.AllDone());
    EXPECT_EQ(title, "Open");
    EXPECT_EQ(filters, (QStringList{"Telvar Files (*.nmz)", "All Files (*.*)"}));
    EXPECT_EQ(suffix, "nmz");
    EXPECT_EQ(doc().GetTitle(), "adsız");  // İptal: the open was abandoned
    EXPECT_EQ(doc().SelectedRecord()->m_nYatsi, 1);

    ModalScript again;
    again.Then("QFileDialog", [&](QWidget* w) { ChooseFile(w, other); })
        .Then("QMessageBox", AnswerPrompt(QMessageBox::No))
        .Then("CSifreGirisDlg", [&](QWidget* dlg) {
            EXPECT_EQ(dlg->parentWidget(), &frame());  // owned by the main window now
            TypePassword("gizli")(dlg);
        });
    // The key goes to the date picker on purpose: a Qt spin box normally takes Ctrl+A as select
    // all, so this shows that the menu shortcut wins there.
    QTest::keyClick(view().DatePicker(), Qt::Key_A, Qt::ControlModifier);  // Ctrl+A is Open
    ASSERT_TRUE(again.AllDone()) << (again.Missed().empty() ? "" : again.Missed()[0]);
    EXPECT_EQ(doc().GetTitle(), "diger");
    EXPECT_FALSE(doc().IsModified());
    EXPECT_TRUE(view().MarkBox(Sabah)->isChecked());
    // The Yatsi tick belonged to the dropped untitled book and must not carry over to the form of
    // the opened one.
    EXPECT_FALSE(view().MarkBox(Yatsi)->isChecked());

    // Evet: the book is saved into its own file before the next one opens.
    Tick(Aksam);
    const std::string third = TodayBook("ucuncu.nmz");
    ModalScript yes;
    yes.Then("QFileDialog", [&](QWidget* w) { ChooseFile(w, third); })
        .Then("QMessageBox", AnswerPrompt(QMessageBox::Yes))
        .Then("CSifreGirisDlg", TypePassword("gizli"));
    frame().OnCommand(ID_FILE_OPEN);
    ASSERT_TRUE(yes.AllDone()) << (yes.Missed().empty() ? "" : yes.Missed()[0]);
    EXPECT_EQ(promptText, "Save changes to diger?");
    // Read back from disk, so it proves the save happened and not merely that the prompt was
    // answered.
    EXPECT_EQ(ReadFile(other)[BookLayout("gizli").Mark(0, Aksam)], 1);  // diger's record, saved
    EXPECT_EQ(doc().GetTitle(), "ucuncu");
    EXPECT_FALSE(view().MarkBox(Aksam)->isChecked());
}

TEST_F(FileFlowTest, ClosingTheWindowAsksFirstAndCancelKeepsTheProgramRunning) {
    const std::string path = TodayBook();
    ASSERT_TRUE(OpenAtStart(path, "gizli"));
    const Bytes original = ReadFile(path);
    Tick(Ikindi);

    {
        ModalScript script;
        script.Then("QMessageBox", AnswerPrompt(QMessageBox::Cancel));
        // QWidget::close() returns false when the close event is refused, which is how Cancel
        // keeps the window.
        EXPECT_FALSE(frame().close());
        ASSERT_TRUE(script.AllDone());
    }
    EXPECT_TRUE(frame().isVisible());
    EXPECT_EQ(ReadFile(path), original);
    EXPECT_EQ(dir.Names().size(), 1u);

    {
        ModalScript script;
        script.Then("QMessageBox", AnswerPrompt(QMessageBox::No));
        // The exit command must pass through the same prompt as closing the window.
        frame().OnCommand(ID_APP_EXIT);
        ASSERT_TRUE(script.AllDone());
    }
    EXPECT_FALSE(frame().isVisible());
    EXPECT_EQ(ReadFile(path), original);
}

TEST_F(FileFlowTest, ClosingWithYesSavesBeforeTheWindowGoes) {
    const std::string path = TodayBook();
    ASSERT_TRUE(OpenAtStart(path, "gizli"));
    Tick(Vitir);
    ModalScript script;
    script.Then("QMessageBox", AnswerPrompt(QMessageBox::Yes));
    EXPECT_TRUE(frame().close());
    ASSERT_TRUE(script.AllDone());
    const Bytes saved = ReadFile(path);
    ASSERT_EQ(saved.size(), BookLayout("gizli").Size(1));
    EXPECT_EQ(saved[BookLayout("gizli").Mark(0, Vitir)], 1);
    // The offset is spelled out by hand as a check independent of BookLayout: one length byte and
    // the five letters of "gizli" make 6, then 28 bytes precede the first record, and its day,
    // month and year take 12 more before Sabah.
    EXPECT_EQ(saved[6 + 28 + 12], 1);  // Sabah kept
}

TEST_F(FileFlowTest, FirstSaveOfANewBookProposesAdsizAndTakesTheChosenName) {
    ASSERT_TRUE(app.InitInstance({}));
    Tick(Sabah);
    QString title, proposed;
    ModalScript cancel;
    cancel.Then("QFileDialog", [&](QWidget* w) {
        auto* d = qobject_cast<QFileDialog*>(w);
        title = d->windowTitle();
        // value(0) yields an empty string when nothing is selected, so a missing proposal fails
        // the comparison instead of reading past the list.
        proposed = QFileInfo(d->selectedFiles().value(0)).fileName();
        EXPECT_EQ(d->acceptMode(), QFileDialog::AcceptSave);
        d->reject();
    });
    QTest::keyClick(view().MarkBox(Sabah), Qt::Key_K, Qt::ControlModifier);  // Ctrl+K is Save
    ASSERT_TRUE(cancel.AllDone());
    EXPECT_EQ(title, "Save As");
    EXPECT_EQ(proposed, QString::fromUtf8("adsız.nmz"));
    EXPECT_TRUE(doc().IsModified());
    EXPECT_TRUE(dir.Names().empty());

    ModalScript save;
    save.Then("QFileDialog", [&](QWidget* w) {
        ChooseFile(w, dir.File("yeni"));  // no extension typed
    });
    frame().OnCommand(ID_FILE_SAVE);
    ASSERT_TRUE(save.AllDone());
    const Bytes b = ReadFile(dir.File("yeni.nmz"));
    // With an empty password the length byte stands alone: 1 + 28 + one record of nine 4-byte
    // numbers (36) = 65.
    ASSERT_EQ(b.size(), 65u);
    EXPECT_EQ(b[0], 0);            // the empty password
    EXPECT_EQ(b[1 + 28 + 12], 1);  // Sabah
    EXPECT_FALSE(doc().IsModified());
    EXPECT_EQ(doc().GetTitle(), "yeni");
    EXPECT_EQ(frame().windowTitle(), "Telvaro");
    // The file-name line keeps the old name until the next New or Open.
    EXPECT_EQ(frame().findChild<QLabel*>("ctl1028")->text(), QString::fromUtf8("adsız.nmz"));
    EXPECT_EQ(app.RecentFiles().Entries(),
              (QStringList{QString::fromStdString(dir.File("yeni.nmz")), "", "", ""}));

    // Save As onto an existing file asks before replacing it.
    app.Values().m_strGecerliSifre = "x";
    // Without a path Save has to ask for a name again; otherwise it would write straight to
    // yeni.nmz and no question would appear.
    doc().ClearPathName();
    QString question;
    ModalScript replace;
    // Answering No returns to the file dialog instead of ending it, so a second file dialog step
    // must reject it before the command can return.
    replace.Then("QFileDialog", [&](QWidget* w) { ChooseFile(w, dir.File("yeni.nmz")); })
        .Then("QMessageBox",
              [&](QWidget* w) {
                  question = qobject_cast<QMessageBox*>(w)->text();
                  Press(w, QMessageBox::No);
              })
        .Then("QFileDialog", [&](QWidget* w) { qobject_cast<QDialog*>(w)->reject(); });
    frame().OnCommand(ID_FILE_SAVE);
    ASSERT_TRUE(replace.AllDone());
    EXPECT_FALSE(question.isEmpty());
    EXPECT_EQ(ReadFile(dir.File("yeni.nmz")), b);
}

TEST_F(FileFlowTest, AFailedSaveShowsTheFrameworkMessageAndKeepsTheBookModified) {
    ASSERT_TRUE(app.InitInstance({}));
    Tick(Sabah);
    QString text, caption;
    // Left empty so that the fault begins only inside the dialog handler and can be ended before
    // the directory is checked.
    std::optional<FaultScope> diskFull;
    ModalScript script;
    script
        .Then("QFileDialog",
              [&](QWidget* w) {
                  // Ten bytes are fewer than the 65 a one-record book with an empty password
                  // needs, so the write begins and then fails partway.
                  diskFull.emplace(WriteFailsAfter(10));  // the disk fills up while writing
                  ChooseFile(w, dir.File("kayit.nmz"));
              })
        .Then("QMessageBox", NoteMessageAndOk(text, caption));
    frame().OnCommand(ID_FILE_SAVE);
    diskFull.reset();
    ASSERT_TRUE(script.AllDone());
    EXPECT_EQ(caption, "Telvaro");
    EXPECT_EQ(text,
              QString::fromStdString("Disk full while accessing " + dir.File("kayit.nmz") + "."));
    EXPECT_TRUE(doc().IsModified());
    // The chosen name must not stick after a failure, so the book still counts as never saved.
    EXPECT_TRUE(doc().GetPathName().empty());
    EXPECT_TRUE(dir.Names().empty());  // the half-written new file is gone
}

}  // namespace
