// SPDX-License-Identifier: GPL-3.0-or-later
// The backups window, restoring a backup and exporting the book, driven through the
// real widgets: saves leave backups the window lists, a restored backup is saved back
// over the book (and what it replaced is backed up in turn), and an export has the
// bytes telvaro-book prints.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDate>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <QUrl>

#include "desktop/language.h"
#include "frame/backups.h"
#include "frame/paths.h"
#include "frame/save_support.h"
#include "res/resource.h"
#include "res/strings.h"
#include "shell/backups_window.h"
#include "shell/restore_summary.h"
#include "window_test_support.h"

using namespace telvaro;

namespace {

// Catches the desktop's "open this folder" so that no file manager starts.
class FolderOpener : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    void open(const QUrl& url) { opened.push_back(url); }
};

QString U(const char* text) { return QString::fromUtf8(text); }

class BackupWindowTest : public ::testing::Test, public AppFixture {
protected:
    void Tick(Vakit v) { QTest::mouseClick(view().MarkBox(v), Qt::LeftButton); }

    // What the window lists, row by row, column by column.
    struct Shown {
        std::vector<QStringList> rows;
        QString folderText;
        bool restoreEnabled = false;
        bool listEnabled = false;
    };
    // Opens "Yedekler", notes what it shows and then does `act` in it.
    Shown OpenBackups(const std::function<void(telvaro::shell::BackupsWindow*)>& act) {
        Shown shown;
        ModalScript script;
        script.Then("telvaro::shell::BackupsWindow", [&](QWidget* w) {
            auto* window = static_cast<telvaro::shell::BackupsWindow*>(w);
            // The copies are read beside the window; their rows fill as they are done.
            for (int i = 0; i < 2000 && window->PendingRows() > 0; ++i) QTest::qWait(5);
            EXPECT_EQ(window->PendingRows(), 0);
            QTreeWidget* list = window->List();
            for (int i = 0; i < list->topLevelItemCount(); ++i) {
                QStringList row;
                for (int c = 0; c < list->columnCount(); ++c) row << list->topLevelItem(i)->text(c);
                shown.rows.push_back(row);
            }
            shown.folderText = Child<QLabel>(w, "klasor")->text();
            shown.restoreEnabled = Child<QPushButton>(w, "GeriYukle")->isEnabled();
            shown.listEnabled = list->isEnabled();
            act(window);
        });
        frame().OnCommand(ID_BACKUPS);
        EXPECT_TRUE(script.AllDone()) << ::testing::PrintToString(script.Missed());
        return shown;
    }
    static void Close(telvaro::shell::BackupsWindow* w) { Child<QPushButton>(w, "Kapat")->click(); }
    // "Geri Yükle" on row `row`; true when the window is still open afterwards.
    static bool ClickRestore(telvaro::shell::BackupsWindow* w, int row) {
        w->List()->setCurrentItem(w->List()->topLevelItem(row));
        Child<QPushButton>(w, "GeriYukle")->click();
        return w->isVisible();
    }
    // The same where the copy is restored: the window closes.
    static std::function<void(telvaro::shell::BackupsWindow*)> RestoreRow(int row) {
        return [row](telvaro::shell::BackupsWindow* w) {
            EXPECT_FALSE(ClickRestore(w, row)) << "the window stayed open after a restore";
            if (w->isVisible()) Close(w);
        };
    }
    // The same where nothing is restored: the window stays open for another choice (and
    // is closed here).
    static std::function<void(telvaro::shell::BackupsWindow*)> RestoreRowInVain(int row) {
        return [row](telvaro::shell::BackupsWindow* w) {
            EXPECT_TRUE(ClickRestore(w, row)) << "the window closed though nothing was restored";
            if (w->isVisible()) Close(w);
        };
    }
    // Answers the question before a restore with the button named `button`, noting its text.
    static ModalScript::Action AnswerRestore(QString& text, const char* button) {
        return [&text, button](QWidget* box) {
            EXPECT_EQ(box->objectName(), "GeriYuklemeSorusu");
            text = static_cast<QMessageBox*>(box)->text();
            // Enter alone never restores: the default is İptal.
            EXPECT_EQ(static_cast<QMessageBox*>(box)->defaultButton(),
                      Child<QPushButton>(box, "Iptal"));
            Child<QPushButton>(box, button)->click();
        };
    }
    void SaveAs(const std::string& path) {
        ModalScript script;
        script.Then("QFileDialog", [&](QWidget* w) { ChooseFile(w, path); });
        app.OnFileSave();
        ASSERT_TRUE(script.AllDone());
    }
};

TEST_F(BackupWindowTest, ThreeSavesListTwoBackupsAndARestoredOneIsSavedBack) {
    ASSERT_TRUE(app.InitInstance({}));
    const std::string path = dir.File("kayıt.nmz");
    Tick(Sabah);
    SaveAs(path);
    const Bytes v1 = ReadFile(path);
    Tick(Ogle);
    app.OnFileSave();
    Tick(Ikindi);
    app.OnFileSave();
    const Bytes v3 = ReadFile(path);
    EXPECT_FALSE(doc().IsModified());

    const Shown shown = OpenBackups(Close);
    ASSERT_EQ(shown.rows.size(), 2u);
    // Newest first: the second save's book (two marks), then the first's (one).
    EXPECT_EQ(shown.rows[0].mid(1), (QStringList{"1", "2", "+0 / −0", "+1 / −0"}));
    EXPECT_EQ(shown.rows[1].mid(1), (QStringList{"1", "1", "+0 / −0", "+2 / −0"}));
    EXPECT_TRUE(shown.restoreEnabled);
    const auto copies = telvaro::ListBackups(path);
    ASSERT_EQ(copies.size(), 2u);
    EXPECT_TRUE(
        shown.folderText.contains(QString::fromStdString(telvaro::FolderOf(copies[0].path))))
        << shown.folderText.toStdString();
    EXPECT_TRUE(ReadFile(copies[1].path) == v1);

    // Restore the oldest. İptal in the question first: nothing changes, and the window
    // stays open for another choice. Then "Geri Yükle" in the same window: the book in
    // memory becomes the copy, modified, under its own path, and the window closes.
    QString question, cancelled, restoredText, restoredCaption;
    bool openAfterCancel = false, openAfterRestore = true;
    {
        ModalScript answers;
        answers.Then("QMessageBox", AnswerRestore(cancelled, "Iptal"))
            .Then("QMessageBox", AnswerRestore(question, "GeriYukle"))
            .Then("QMessageBox", NoteMessageAndOk(restoredText, restoredCaption));
        OpenBackups([&](telvaro::shell::BackupsWindow* w) {
            openAfterCancel = ClickRestore(w, 1);
            EXPECT_FALSE(doc().IsModified());
            EXPECT_TRUE(view().MarkBox(Ikindi)->isChecked());
            if (!openAfterCancel) return;
            openAfterRestore = ClickRestore(w, 1);
            if (openAfterRestore) Close(w);
        });
        ASSERT_TRUE(answers.AllDone()) << ::testing::PrintToString(answers.Missed());
    }
    EXPECT_TRUE(openAfterCancel);
    EXPECT_FALSE(openAfterRestore);
    // The question says in plain words what goes: two marks of the three, no day.
    EXPECT_EQ(question, cancelled);
    EXPECT_TRUE(question.contains(
        U("İşaret: şimdi 3, yedekte 1. Şimdiki defterden 2 işaret gider, 0 işaret geri gelir.")))
        << question.toStdString();
    EXPECT_FALSE(question.contains(U(telvaro::res::kRestoreDays).left(4)))
        << question.toStdString();
    EXPECT_FALSE(question.contains(U(telvaro::res::kRestoreUnsaved))) << question.toStdString();
    // Afterwards: how the restore is undone.
    EXPECT_EQ(restoredText, QString::fromUtf8(telvaro::res::kBackupsRestoredUndo));
    EXPECT_TRUE(doc().IsModified());
    EXPECT_EQ(doc().GetPathName(), path);
    EXPECT_TRUE(view().MarkBox(Sabah)->isChecked());
    EXPECT_FALSE(view().MarkBox(Ogle)->isChecked());
    EXPECT_FALSE(view().MarkBox(Ikindi)->isChecked());

    // Saved, the book is that backup byte for byte, and what it replaced is the newest
    // backup: the restore can be undone.
    app.OnFileSave();
    EXPECT_FALSE(doc().IsModified());
    EXPECT_TRUE(ReadFile(path) == v1);
    const auto after3 = telvaro::ListBackups(path);
    ASSERT_EQ(after3.size(), 3u);
    EXPECT_TRUE(ReadFile(after3[0].path) == v3);
    EXPECT_TRUE(exitCalls.empty());
}

// Enter in the list shows what a restore would change and restores nothing; the restore
// is no default button. With unsaved marks, the question says they are replaced, and
// "Önce Kaydet" keeps them in the file first.
TEST_F(BackupWindowTest, EnterComparesAndUnsavedMarksAreNamedInTheQuestion) {
    ASSERT_TRUE(app.InitInstance({}));
    const std::string path = dir.File("defter.nmz");
    Tick(Sabah);
    SaveAs(path);
    Tick(Ogle);
    app.OnFileSave();
    const Bytes saved = ReadFile(path);

    QString compared;
    OpenBackups([&](telvaro::shell::BackupsWindow* w) {
        auto* restore = Child<QPushButton>(w, "GeriYukle");
        EXPECT_FALSE(restore->isDefault());
        EXPECT_FALSE(restore->autoDefault());
        EXPECT_TRUE(Child<QPushButton>(w, "FarklariGoster")->isDefault());
        ModalScript compare;
        compare.Then("QMessageBox", [&](QWidget* box) {
            EXPECT_EQ(box->objectName(), "Karsilastirma");
            compared = static_cast<QMessageBox*>(box)->text();
            Press(box, QMessageBox::Ok);
        });
        w->List()->setFocus();
        QTest::keyClick(w->List(), Qt::Key_Return);
        EXPECT_TRUE(compare.AllDone());
        EXPECT_TRUE(w->isVisible());
        Close(w);
    });
    EXPECT_TRUE(compared.contains(
        U("İşaret: şimdi 2, yedekte 1. Şimdiki defterden 1 işaret gider, 0 işaret geri gelir.")))
        << compared.toStdString();
    EXPECT_FALSE(doc().IsModified());
    EXPECT_TRUE(ReadFile(path) == saved);

    // An unsaved tick, then a restore: saved first on request, then replaced.
    Tick(Ikindi);
    QString question, text, caption;
    ModalScript script;
    script.Then("QMessageBox", AnswerRestore(question, "OnceKaydet"))
        .Then("QMessageBox", NoteMessageAndOk(text, caption));
    OpenBackups(RestoreRow(0));
    ASSERT_TRUE(script.AllDone()) << ::testing::PrintToString(script.Missed());
    EXPECT_TRUE(question.contains(U(telvaro::res::kRestoreUnsaved))) << question.toStdString();
    const Bytes withTick = ReadFile(path);
    EXPECT_FALSE(withTick == saved);
    EXPECT_TRUE(doc().IsModified());
    EXPECT_FALSE(view().MarkBox(Ikindi)->isChecked());
    // The version with the tick is what the next save backs up.
    app.OnFileSave();
    EXPECT_TRUE(ReadFile(telvaro::ListBackups(path)[0].path) == withTick);
}

// What a restore would change besides the marks, each in its own line: an older copy
// without a password and without the debt says both, not only its marks.
TEST(RestoreSummary, NamesAnotherPasswordDebtAndInitialValues) {
    using telvaro::SixCounts;
    namespace r = telvaro::res;
    struct Side {
        const char* password;
        std::optional<SixCounts> debt;
        SixCounts initial;
    };
    const SixCounts debt{100, 100, 100, 100, 100, 90};
    const Side book{"gizli", debt, {}};
    struct Case {
        Side backup;
        std::vector<const char*> lines;
    };
    const Case cases[] = {
        {{"gizli", debt, {}}, {r::kRestoreSame}},
        {{"", std::nullopt, {}}, {r::kRestoreNoPassword, r::kRestoreDebtGone}},
        {{"eski", debt, {}}, {r::kRestoreOtherPassword}},
        {{"gizli", SixCounts{100, 100, 100, 100, 100, 100}, {}}, {r::kRestoreDebtDiffers}},
        {{"gizli", debt, {1, 0, 0, 0, 0, 0}}, {r::kRestoreInitialValues}},
    };
    for (const Case& c : cases) {
        telvaro::ProgramValues nowValues, thenValues;
        nowValues.m_strGecerliSifre = book.password;
        CTelvaroDoc now(nowValues);
        now.SetDebt(book.debt);
        thenValues.m_aIlkDegerler = c.backup.initial;
        CTelvaroDoc then(thenValues);
        then.SetPassword(c.backup.password);
        then.SetDebt(c.backup.debt);
        const QString text = telvaro::shell::DescribeRestore(then, now);
        EXPECT_EQ(text.count(QLatin1Char('\n')) + 1, static_cast<int>(c.lines.size()))
            << text.toStdString();
        for (const char* line : c.lines) EXPECT_TRUE(text.contains(U(line))) << text.toStdString();
    }
    // The other way round: a debt the book does not have comes with the copy.
    telvaro::ProgramValues nowValues, thenValues;
    nowValues.m_strGecerliSifre = "gizli";
    CTelvaroDoc now(nowValues), then(thenValues);
    then.SetPassword("gizli");
    then.SetDebt(debt);
    EXPECT_TRUE(telvaro::shell::DescribeRestore(then, now).contains(U(r::kRestoreDebtComes)));
}

// The days and marks a restore takes and gives back, with their nouns: one day and two
// days read right in English, Turkish as it always read.
TEST(RestoreSummary, CountsTakeTheFormOfTheirNumber) {
    telvaro::ProgramValues nowValues, thenValues;
    CTelvaroDoc now(nowValues), then(thenValues);
    for (int day : {1, 2, 3}) {
        now.KaydiSec(day, 1, 2020);
        now.IsaretleriYaz({true, day == 1, false, false, false, false});
    }
    then.KaydiSec(1, 1, 2020);
    then.IsaretleriYaz({true, false, false, false, false, false});
    then.KaydiSec(2, 1, 2020);
    then.IsaretleriYaz({true, false, false, false, false, false});
    // From now to then: one day goes (the 3rd), two marks go (its own and the 1st's Öğle).
    struct Case {
        telvaro::desktop::Language language;
        const char* days;
        const char* marks;
    } cases[] = {
        {telvaro::desktop::Language::Turkish,
         "Gün: şimdi 3, yedekte 2. Şimdiki defterden 1 gün gider, 0 gün geri gelir.",
         "İşaret: şimdi 4, yedekte 2. Şimdiki defterden 2 işaret gider, 0 işaret geri gelir."},
        {telvaro::desktop::Language::English,
         "Days: 3 now, 2 in the backup. 1 day of the book now would go, 0 days would come back.",
         "Marks: 4 now, 2 in the backup. 2 marks of the book now would go, 0 marks would come "
         "back."},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(telvaro::desktop::UseLanguage(c.language));
        const QString text = telvaro::shell::DescribeRestore(then, now);
        EXPECT_TRUE(text.contains(U(c.days))) << text.toStdString();
        EXPECT_TRUE(text.contains(U(c.marks))) << text.toStdString();
    }
    telvaro::desktop::UseLanguage(telvaro::desktop::Language::Turkish);
}

TEST_F(BackupWindowTest, ABookNeverSavedHasNoBackupsAndSaysSo) {
    ASSERT_TRUE(app.InitInstance({}));
    const Shown shown = OpenBackups(Close);
    EXPECT_TRUE(shown.rows.empty());
    EXPECT_EQ(shown.folderText, QString::fromUtf8(telvaro::res::kBackupsUntitled));
    EXPECT_FALSE(shown.restoreEnabled);
    EXPECT_FALSE(shown.listEnabled);
}

// A backup under another password is listed without its content and asks for its own
// password when it is restored; a wrong one only ends the restore.
TEST_F(BackupWindowTest, ABackupWithAnotherPasswordAsksForItAndARefusalChangesNothing) {
    const QDate d = QDate::currentDate();
    const std::string path = MakeBook(dir, "defter.nmz", "yeni", {0, 0, 0, 0, 0, 0},
                                      {{d.day(), d.month(), d.year(), 0, 0, 0, 0, 0, 0}});
    {
        ModalScript script;
        script.Then("CSifreGirisDlg", TypePassword("yeni"));
        ASSERT_TRUE(app.InitInstance(CommandLineOf({QString::fromStdString(path)})));
        ASSERT_TRUE(script.AllDone());
    }
    const telvaro::Outcome<std::string> made = telvaro::BackupFolderOf(path, true);
    ASSERT_TRUE(made.Ok()) << made.Error();
    const std::string& folder = *made;
    const std::string old =
        folder + "/" + telvaro::BackupFileName(telvaro::BackupNow() - 3600000000);
    WriteFile(old, BookBytes(ShortString("eski"), {5, 5, 5, 5, 5, 5},
                             {{1, 1, 2020, 1, 1, 1, 1, 1, 1}, {2, 1, 2020, 1, 0, 0, 0, 0, 0}}));

    const Shown shown = OpenBackups(Close);
    ASSERT_EQ(shown.rows.size(), 1u);
    EXPECT_EQ(shown.rows[0][1], QString::fromUtf8(telvaro::res::kBackupsOtherPassword));

    // A wrong password: a message, the book as it was, the program still running.
    QString text, caption, question;
    {
        ModalScript script;
        script.Then("CSifreGirisDlg", TypePassword("yanlis"))
            .Then("QMessageBox", NoteMessageAndOk(text, caption));
        OpenBackups(RestoreRowInVain(0));
        ASSERT_TRUE(script.AllDone()) << ::testing::PrintToString(script.Missed());
    }
    EXPECT_EQ(text, QString::fromUtf8(telvaro::res::kBackupsWrongPassword));
    EXPECT_TRUE(exitCalls.empty());
    EXPECT_FALSE(doc().IsModified());
    EXPECT_EQ(doc().RecordCount(), 1);
    EXPECT_EQ(app.Values().m_strGecerliSifre, "yeni");

    // The right one: the backup's days, initial values and password are the book's now.
    {
        ModalScript script;
        script.Then("CSifreGirisDlg", TypePassword("eski"))
            .Then("QMessageBox", AnswerRestore(question, "GeriYukle"))
            .Then("QMessageBox", NoteMessageAndOk(text, caption));
        OpenBackups(RestoreRow(0));
        ASSERT_TRUE(script.AllDone()) << ::testing::PrintToString(script.Missed());
    }
    // The question named the other password and the other initial values.
    EXPECT_TRUE(question.contains(U(telvaro::res::kRestoreOtherPassword)))
        << question.toStdString();
    EXPECT_TRUE(question.contains(U(telvaro::res::kRestoreInitialValues)))
        << question.toStdString();
    EXPECT_TRUE(doc().IsModified());
    EXPECT_EQ(doc().GetPathName(), path);
    EXPECT_EQ(app.Values().m_strGecerliSifre, "eski");
    EXPECT_EQ(app.Values().m_aIlkDegerler[Sabah], 5);
    EXPECT_GE(doc().RecordCount(), 2);
    EXPECT_EQ(doc().Records()[0].m_nYil, 2020);
    EXPECT_TRUE(exitCalls.empty());
}

TEST_F(BackupWindowTest, KlasoruAcShowsTheBooksBackupFolder) {
    ASSERT_TRUE(app.InitInstance({}));
    const std::string path = dir.File("defter.nmz");
    Tick(Sabah);
    SaveAs(path);
    Tick(Ogle);
    app.OnFileSave();
    FolderOpener opener;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &opener, "open");
    OpenBackups([](telvaro::shell::BackupsWindow* w) {
        Child<QPushButton>(w, "KlasoruAc")->click();
        Close(w);
    });
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    const auto copies = telvaro::ListBackups(path);
    ASSERT_EQ(copies.size(), 1u);
    ASSERT_EQ(opener.opened.size(), 1);
    EXPECT_EQ(opener.opened[0].toLocalFile(),
              QString::fromStdString(telvaro::FolderOf(copies[0].path)));
}

// A data folder that refuses backups: every save goes through, and the user hears of it
// once in the run, not at every save.
TEST_F(BackupWindowTest, AFailedBackupIsToldOnceAndTheSavesGoThrough) {
    ASSERT_TRUE(app.InitInstance({}));
    const std::string path = dir.File("defter.nmz");
    Tick(Sabah);
    SaveAs(path);
    const QByteArray oldData = qgetenv("XDG_DATA_HOME");
    const std::string blocker = dir.File("dosya");
    WriteFile(blocker, Bytes{'x'});
    qputenv("XDG_DATA_HOME", QByteArray::fromStdString(blocker));
    QString text, caption;
    {
        ModalScript script;
        script.Then("QMessageBox", NoteMessageAndOk(text, caption));
        Tick(Ogle);
        app.OnFileSave();
        EXPECT_TRUE(script.AllDone());
    }
    EXPECT_FALSE(doc().IsModified());
    EXPECT_EQ(caption, QString::fromUtf8(telvaro::res::kBackupFailedCaption));
    EXPECT_TRUE(text.contains(QString::fromUtf8("“defter.nmz” kaydedildi"))) << text.toStdString();
    {
        ModalScript script;
        script.Then("QMessageBox", NoteMessageAndOk(text, caption));
        Tick(Ikindi);
        app.OnFileSave();
        EXPECT_FALSE(script.AllDone()) << "told a second time";
    }
    EXPECT_FALSE(doc().IsModified());
    qputenv("XDG_DATA_HOME", oldData);
    // Both saves reached the file.
    ProgramValues values;
    ScriptedGate gate;
    gate.answer = "";
    CTelvaroDoc reader(values, &gate);
    ASSERT_TRUE(reader.OnOpenDocument(path));
    const GunlukKayit& day = reader.Records()[0];
    EXPECT_EQ(day.m_nOgle, 1);
    EXPECT_EQ(day.m_nIkindi, 1);
}

// The window's export and telvaro-book's output are the same bytes.
TEST_F(BackupWindowTest, ExportGivesTheBytesOfTelvaroBook) {
    const QDate d = QDate::currentDate();
    const std::string path = MakeBook(
        dir, "defter.nmz", "gizli", {1, 2, 3, 4, 5, 6},
        {{1, 1, 2020, 1, 0, 1, 0, 1, 0}, {d.day(), d.month(), d.year(), 0, 1, 1, 0, 0, 1}});
    {
        ModalScript script;
        script.Then("CSifreGirisDlg", TypePassword("gizli"));
        ASSERT_TRUE(app.InitInstance(CommandLineOf({QString::fromStdString(path)})));
        ASSERT_TRUE(script.AllDone());
    }
    auto run = [&](const QStringList& args) {
        QProcess p;
        p.start(QStringLiteral(TELVARO_BOOK), args);
        p.write("gizli\n");
        p.closeWriteChannel();
        EXPECT_TRUE(p.waitForFinished(20000));
        EXPECT_EQ(p.exitCode(), 0);
        const QByteArray out = p.readAllStandardOutput();
        return Bytes(out.begin(), out.end());
    };
    const QString book = QString::fromStdString(path);
    const QString today = d.toString(QStringLiteral("yyyy-MM-dd"));
    struct Case {
        const char* file;
        const char* filter;
        QStringList args;
    } cases[] = {
        {"disa.csv", telvaro::res::kExportCsvFilter, {"export", book, "--csv"}},
        {"disa.json", telvaro::res::kExportJsonFilter, {"show", book, "--today", today}},
        // No extension typed: the chosen filter decides, and gives the name its extension.
        {"adsiz", telvaro::res::kExportJsonFilter, {"show", book, "--today", today}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        ModalScript script;
        script.Then("QFileDialog", [&](QWidget* w) {
            qobject_cast<QFileDialog*>(w)->selectNameFilter(QString::fromUtf8(c.filter));
            emit qobject_cast<QFileDialog*>(w)->filterSelected(QString::fromUtf8(c.filter));
            ChooseFile(w, dir.File(c.file));
        });
        frame().OnCommand(ID_EXPORT);
        ASSERT_TRUE(script.AllDone());
        const std::string written =
            std::string(c.file) == "adsiz" ? dir.File("adsiz.json") : dir.File(c.file);
        const Bytes exported = ReadFile(written);
        ASSERT_FALSE(exported.empty());
        EXPECT_TRUE(exported == run(c.args));
        const std::string text(exported.begin(), exported.end());
        EXPECT_EQ(text.find("gizli"), std::string::npos);
    }
    EXPECT_FALSE(doc().IsModified());
}

// An export never takes a book's place, whatever name is typed; a file it does replace
// is backed up like a book.
TEST_F(BackupWindowTest, ExportNeverReplacesABookAndBacksUpWhatItReplaces) {
    const QDate d = QDate::currentDate();
    const std::string path = MakeBook(dir, "defter.nmz", "gizli", {1, 2, 3, 4, 5, 6},
                                      {{d.day(), d.month(), d.year(), 0, 1, 1, 0, 0, 1}});
    const std::string other = MakeBook(dir, "diger.nmz", "baska", {0, 0, 0, 0, 0, 0}, {});
    const std::string disguised = dir.File("kopya.csv");
    WriteFile(disguised, ReadFile(path));
    {
        ModalScript script;
        script.Then("CSifreGirisDlg", TypePassword("gizli"));
        ASSERT_TRUE(app.InitInstance(CommandLineOf({QString::fromStdString(path)})));
        ASSERT_TRUE(script.AllDone());
    }
    auto exportTo = [&](const std::string& target, QString& text) {
        QString caption;
        ModalScript script;
        script.Then("QFileDialog", [&](QWidget* w) { ChooseFile(w, target); })
            .Then("QMessageBox", NoteMessageAndOk(text, caption));
        frame().OnCommand(ID_EXPORT);
        return script.AllDone();
    };
    for (const std::string& target : {path, other, disguised}) {
        SCOPED_TRACE(target);
        const Bytes before = ReadFile(target);
        QString text;
        EXPECT_TRUE(exportTo(target, text));
        EXPECT_TRUE(text.contains(QString::fromUtf8("dışa aktarma bir defterin üzerine yazmaz")))
            << text.toStdString();
        EXPECT_EQ(ReadFile(target), before);
        EXPECT_TRUE(telvaro::ListBackups(target).empty());
    }
    // A file that is no book is replaced, and what it held is kept among the backups.
    const std::string csv = dir.File("eski.csv");
    const Bytes oldText = {'e', 's', 'k', 'i', '\n'};
    WriteFile(csv, oldText);
    for (const auto answer : {QMessageBox::No, QMessageBox::Yes}) {
        QString question;
        ModalScript script;
        script.Then("QFileDialog", [&](QWidget* w) { ChooseFile(w, csv); })
            .Then("QMessageBox", [&](QWidget* w) {
                question = qobject_cast<QMessageBox*>(w)->text();
                Press(w, answer);
            });
        frame().OnCommand(ID_EXPORT);
        EXPECT_TRUE(script.AllDone());
        EXPECT_TRUE(question.contains(QString::fromUtf8("“eski.csv” zaten var")))
            << question.toStdString();
        if (answer == QMessageBox::No) {
            EXPECT_EQ(ReadFile(csv), oldText);
        }
    }
    EXPECT_NE(ReadFile(csv), oldText);
    const auto copies = telvaro::ListBackups(csv);
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(ReadFile(copies[0].path), oldText);
    EXPECT_FALSE(doc().IsModified());
    EXPECT_TRUE(exitCalls.empty());
}

// A backup that cannot be restored is found out before the unsaved marks are asked
// about: nothing is given up for it, the journal of those marks included.
TEST_F(BackupWindowTest, ADamagedBackupIsRefusedBeforeUnsavedMarksAreAskedAbout) {
    const QDate d = QDate::currentDate();
    const std::string path = MakeBook(dir, "defter.nmz", "gizli", {0, 0, 0, 0, 0, 0},
                                      {{d.day(), d.month(), d.year(), 0, 0, 0, 0, 0, 0}});
    {
        ModalScript script;
        script.Then("CSifreGirisDlg", TypePassword("gizli"));
        ASSERT_TRUE(app.InitInstance(CommandLineOf({QString::fromStdString(path)})));
        ASSERT_TRUE(script.AllDone());
    }
    const telvaro::Outcome<std::string> made = telvaro::BackupFolderOf(path, true);
    ASSERT_TRUE(made.Ok()) << made.Error();
    const std::string& folder = *made;
    // A copy whose header promises three days and holds one.
    const Bytes cut =
        BookBytes(ShortString("gizli"), {0, 0, 0, 0, 0, 0}, {{1, 1, 2020, 1, 1, 1, 1, 1, 1}}, 3);
    WriteFile(folder + "/" + telvaro::BackupFileName(telvaro::BackupNow() - 3600000000), cut);

    Tick(Sabah);
    ASSERT_TRUE(app.Keeper().WriteNow());
    const QString journal = app.Keeper().Current();
    ASSERT_FALSE(journal.isEmpty());
    QString text, caption;
    {
        ModalScript script;
        script.Then("QMessageBox", NoteMessageAndOk(text, caption));
        OpenBackups(RestoreRowInVain(0));
        ASSERT_TRUE(script.AllDone()) << ::testing::PrintToString(script.Missed());
    }
    EXPECT_TRUE(text.startsWith(QString::fromUtf8(telvaro::res::kBackupsRestoreFailed).left(10)))
        << text.toStdString();
    EXPECT_TRUE(doc().IsModified());
    ASSERT_NE(doc().SelectedRecord(), nullptr);
    EXPECT_EQ(doc().SelectedRecord()->m_nSabah, 1);
    EXPECT_TRUE(QFileInfo::exists(journal));
    EXPECT_EQ(app.Keeper().Current(), journal);
}

}  // namespace

#include "backup_window_tests.moc"
