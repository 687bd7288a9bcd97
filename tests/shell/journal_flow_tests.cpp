// SPDX-License-Identifier: GPL-3.0-or-later
// Unsaved changes kept in the recovery journal by the running program: written shortly
// after a tick and at once on a termination signal, removed by a save or a "Hayır",
// never written from a half-read book, and offered back at the next start or opening.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTest>
#include <array>
#include <csignal>
#include <cstdlib>
#include <functional>

#include "desktop/recovery_journal.h"
#include "frame/doc_template.h"
#include "frame/paths.h"
#include "res/resource.h"
#include "window_test_support.h"

using namespace telvaro;

namespace {

// Sets one more mark on the book's first day, the way a tick does.
void TickFirstDay(CTelvaroDoc& doc, Vakit slot) {
    ASSERT_GT(doc.RecordCount(), 0);
    const GunlukKayit first = doc.Records()[0];
    ASSERT_EQ(doc.KaydiSec(first.m_nGun, first.m_nAy, first.m_nYil), 0);
    std::array<bool, kSlotCount> marks{};
    for (int v = 0; v < kSlotCount; ++v) marks[v] = first.IsMarked(static_cast<Vakit>(v));
    marks[slot] = true;
    doc.IsaretleriYaz(marks);
}

using telvaro::desktop::JournalInfo;
using telvaro::desktop::RecoveryJournal;

constexpr int RecoveryJournalDelay() { return telvaro::desktop::JournalKeeper::kDelayMs; }

class JournalFlowTest : public ::testing::Test, public AppFixture {
protected:
    JournalFlowTest() {
        app.SetSignalEndFunction([this](int signal) { endedBy.push_back(signal); });
    }
    std::string TodayBook(const std::string& name, const std::string& password = "gizli") {
        const QDate d = QDate::currentDate();
        return MakeBook(dir, name, password, {1, 2, 3, 4, 5, 6},
                        {{d.day(), d.month(), d.year(), 1, 0, 0, 0, 0, 0}});
    }
    bool OpenAtStart(const std::string& path, const QString& password) {
        ModalScript script;
        script.Then("CSifreGirisDlg", TypePassword(password));
        const bool ok = app.InitInstance(CommandLineOf({QString::fromStdString(path)}));
        EXPECT_TRUE(script.AllDone()) << ::testing::PrintToString(script.Missed());
        return ok;
    }
    void Tick(Vakit v) { QTest::mouseClick(view().MarkBox(v), Qt::LeftButton); }
    // An earlier run that opened the book at `path`, ticked `slot` on its first day, made
    // `change` and ended without saving: its journal is left behind.
    void LeaveJournalOfEarlierRun(const std::string& path, Vakit slot,
                                  const std::function<void(ProgramValues&)>& change = {}) {
        ProgramValues values;
        telvaro::desktop::JournaledDoc earlier(values);
        ScriptedGate gate;
        gate.answer = "gizli";
        earlier.SetPasswordGate(&gate);
        ASSERT_TRUE(earlier.OnOpenDocument(path));
        earlier.SetPathName(path, false);
        TickFirstDay(earlier, slot);
        if (change) change(values);
        earlier.SetModifiedFlag(true);
        RecoveryJournal journal(app.Journal().Folder());
        ASSERT_TRUE(journal.Write(earlier));
    }
    QString JournalOf(const std::string& bookPath) {
        return app.Journal().FileFor(telvaro::FullPath(bookPath));
    }
    // The journal's book, read into a book of its own.
    struct Kept {
        ProgramValues values;
        CTelvaroDoc doc{values};
    };
    std::unique_ptr<Kept> ReadJournal(const QString& file) {
        auto kept = std::make_unique<Kept>();
        auto info = app.Journal().Peek(file);
        EXPECT_TRUE(info.has_value());
        if (!info || !app.Journal().Restore(*info, kept->doc, nullptr)) return nullptr;
        return kept;
    }
    // Answers the save-changes prompt.
    static ModalScript::Action Answer(QMessageBox::StandardButton b) {
        return [b](QWidget* w) { Press(w, b); };
    }
    static ModalScript::Action Click(const char* button, QString* text = nullptr) {
        return [button, text](QWidget* w) {
            if (text) *text = qobject_cast<QMessageBox*>(w)->text();
            auto* b = w->findChild<QPushButton*>(QString::fromLatin1(button));
            ASSERT_NE(b, nullptr) << button;
            b->click();
        };
    }
    std::vector<int> endedBy;
};

TEST_F(JournalFlowTest, ATickIsKeptWithinTheDelayAndTheSaveRemovesIt) {
    const std::string path = TodayBook("kayit.nmz");
    ASSERT_TRUE(OpenAtStart(path, "gizli"));
    const Bytes original = ReadFile(path);
    const QString journal = JournalOf(path);
    EXPECT_FALSE(QFile::exists(journal));

    Tick(Yatsi);
    EXPECT_TRUE(app.Keeper().Pending());
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return QFile::exists(journal); }, 3 * RecoveryJournalDelay()));
    auto kept = ReadJournal(journal);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->doc.RecordCount(), 1);
    EXPECT_EQ(kept->doc.Records()[0].m_nYatsi, 1);
    EXPECT_EQ(kept->doc.Records()[0].m_nSabah, 1);
    EXPECT_EQ(kept->values.m_strGecerliSifre, "gizli");
    EXPECT_EQ(kept->values.m_aIlkDegerler, (SixCounts{1, 2, 3, 4, 5, 6}));
    // The journal is a copy; the book's file stays what it was.
    EXPECT_EQ(ReadFile(path), original);
    auto info = app.Journal().Peek(journal);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->bookPath, telvaro::FullPath(path));
    EXPECT_EQ(info->title, "kayit");
    EXPECT_LE(std::abs(info->written.secsTo(QDateTime::currentDateTime())), 60);
    // This run's own journal is never offered, to it or to another copy.
    EXPECT_TRUE(app.Journal().List().empty());

    // A later tick reaches it too: the timer hands it to the writer's thread, and Sync
    // waits until it is on disk.
    Tick(Vitir);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return !app.Keeper().Pending(); }, 3 * RecoveryJournalDelay()));
    app.Keeper().Sync();
    kept = ReadJournal(journal);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->doc.Records()[0].m_nVitir, 1);

    frame().OnCommand(ID_FILE_SAVE);
    EXPECT_FALSE(doc().IsModified());
    EXPECT_FALSE(QFile::exists(journal));
    EXPECT_FALSE(QFile::exists(journal + ".lock"));
    EXPECT_NE(ReadFile(path), original);
}

TEST_F(JournalFlowTest, HayirGivesTheChangesUpWhileIptalKeepsThem) {
    ASSERT_TRUE(app.InitInstance({}));
    const QString journal = JournalOf("");
    Tick(Sabah);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return QFile::exists(journal); }, 3 * RecoveryJournalDelay()));

    {
        ModalScript script;
        script.Then("QMessageBox", Answer(QMessageBox::Cancel));
        frame().OnCommand(ID_FILE_NEW);
        ASSERT_TRUE(script.AllDone());
    }
    EXPECT_TRUE(QFile::exists(journal));
    {
        ModalScript script;
        script.Then("QMessageBox", Answer(QMessageBox::No));
        frame().OnCommand(ID_FILE_NEW);
        ASSERT_TRUE(script.AllDone());
    }
    EXPECT_FALSE(QFile::exists(journal));
    EXPECT_FALSE(app.Keeper().Pending());

    // The same at the end of the program.
    Tick(Ogle);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return QFile::exists(journal); }, 3 * RecoveryJournalDelay()));
    {
        ModalScript script;
        script.Then("QMessageBox", Answer(QMessageBox::No));
        frame().close();
        ASSERT_TRUE(script.AllDone());
    }
    EXPECT_FALSE(QFile::exists(journal));
}

TEST_F(JournalFlowTest, ASignalKeepsTheChangesAtOnceAndEndsWithoutAsking) {
    const std::string path = TodayBook("kayit.nmz");
    ASSERT_TRUE(OpenAtStart(path, "gizli"));
    const Bytes original = ReadFile(path);
    Tick(Aksam);
    // Long before the timer: the signal does not wait for it.
    ASSERT_TRUE(app.Keeper().Pending());
    app.OnTerminationSignal(SIGTERM);
    EXPECT_EQ(endedBy, std::vector<int>{SIGTERM});
    auto kept = ReadJournal(JournalOf(path));
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->doc.Records()[0].m_nAksam, 1);
    EXPECT_EQ(ReadFile(path), original);
    // Nothing after it removes or rewrites the journal, whatever the dialogs still do.
    doc().OnNewDocument();
    EXPECT_TRUE(QFile::exists(JournalOf(path)));
}

// The desktop session ending (logout): with leave to ask, the close's question, whose
// İptal keeps the session from ending; without it, the journal at once and no window.
TEST_F(JournalFlowTest, LogoutAsksAsCloseDoesOrKeepsTheJournalAtOnce) {
    const std::string path = TodayBook("kayit.nmz");
    ASSERT_TRUE(OpenAtStart(path, "gizli"));
    const Bytes original = ReadFile(path);
    EXPECT_TRUE(app.CommitData(false));  // nothing unsaved: nothing to do
    EXPECT_FALSE(QFile::exists(JournalOf(path)));

    Tick(Yatsi);
    ASSERT_TRUE(app.Keeper().Pending());
    EXPECT_TRUE(app.CommitData(false));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    auto kept = ReadJournal(JournalOf(path));
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->doc.Records()[0].m_nYatsi, 1);
    EXPECT_EQ(ReadFile(path), original);

    {
        ModalScript script;
        script.Then("QMessageBox", Answer(QMessageBox::Cancel));
        EXPECT_FALSE(app.CommitData(true));
        ASSERT_TRUE(script.AllDone());
    }
    EXPECT_TRUE(doc().IsModified());
    EXPECT_TRUE(QFile::exists(JournalOf(path)));
    {
        ModalScript script;
        script.Then("QMessageBox", Answer(QMessageBox::Yes));
        EXPECT_TRUE(app.CommitData(true));
        ASSERT_TRUE(script.AllDone());
    }
    EXPECT_FALSE(doc().IsModified());
    EXPECT_NE(ReadFile(path), original);
    EXPECT_FALSE(QFile::exists(JournalOf(path)));

    // "Hayır": the changes are given up, and the close that ends the session asks nothing.
    Tick(Vitir);
    {
        ModalScript script;
        script.Then("QMessageBox", Answer(QMessageBox::No));
        EXPECT_TRUE(app.CommitData(true));
        ASSERT_TRUE(script.AllDone());
    }
    EXPECT_FALSE(QFile::exists(JournalOf(path)));
    frame().close();
    EXPECT_FALSE(frame().isVisible());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(JournalFlowTest, ABookBeingReadIsNeverWrittenOverTheJournal) {
    const std::string first = TodayBook("ilk.nmz");
    const std::string second = TodayBook("ikinci.nmz", "baska");
    ASSERT_TRUE(OpenAtStart(first, "gizli"));
    Tick(Ikindi);
    // Hayır at the prompt of the next opening: the changes and their journal go.
    QStringList journalWhileReading{"not looked at"};
    ModalScript script;
    script.Then("QMessageBox", Answer(QMessageBox::No)).Then("CSifreGirisDlg", [&](QWidget* dlg) {
        // The book in memory is half read while the password is asked; the timer
        // must not put it into any journal.
        QTest::qWait(2 * RecoveryJournalDelay());
        journalWhileReading = QDir(app.Journal().Folder()).entryList({"*.journal"}, QDir::Files);
        TypePassword("baska")(dlg);
    });
    ASSERT_TRUE(app.OpenDocumentFile(QString::fromStdString(second)));
    ASSERT_TRUE(script.AllDone()) << ::testing::PrintToString(script.Missed());
    EXPECT_EQ(journalWhileReading, QStringList());
    QTest::qWait(RecoveryJournalDelay() + 200);
    EXPECT_FALSE(QFile::exists(JournalOf(first)));
    EXPECT_FALSE(QFile::exists(JournalOf(second)));
    EXPECT_FALSE(QFile::exists(JournalOf("")));
}

TEST_F(JournalFlowTest, TheNextStartOffersTheChangesBackAsTheyWere) {
    const std::string path = TodayBook("kayit.nmz");
    const Bytes original = ReadFile(path);
    // The earlier run also changed the password and the initial values.
    ASSERT_NO_FATAL_FAILURE(LeaveJournalOfEarlierRun(path, Ogle, [](ProgramValues& values) {
        values.m_strGecerliSifre = "yeni";
        values.m_aIlkDegerler = {7, 7, 7, 7, 7, 7};
    }));
    QString question;
    ModalScript script;
    script.Then("QMessageBox", Click("Kurtar", &question));
    ASSERT_TRUE(app.InitInstance({}));
    ASSERT_TRUE(script.AllDone()) << ::testing::PrintToString(script.Missed());
    EXPECT_TRUE(question.contains(QString::fromUtf8("\"kayit\" defterinde kaydedilmemiş")))
        << question.toStdString();
    EXPECT_TRUE(question.contains(QString::fromStdString(telvaro::FullPath(path))));

    EXPECT_EQ(doc().GetPathName(), telvaro::FullPath(path));
    EXPECT_EQ(doc().GetTitle(), "kayit");
    EXPECT_TRUE(doc().IsModified());
    EXPECT_EQ(app.Values().m_strGecerliSifre, "yeni");
    EXPECT_EQ(app.Values().m_aIlkDegerler, (SixCounts{7, 7, 7, 7, 7, 7}));
    EXPECT_TRUE(view().MarkBox(Sabah)->isChecked());
    EXPECT_TRUE(view().MarkBox(Ogle)->isChecked());
    EXPECT_EQ(Figure(IDC_TOPLAM_SABAH), "8");
    EXPECT_EQ(ReadFile(path), original);  // nothing written to the book by itself
    // The journal now stands for the book in memory: a save takes it away.
    frame().OnCommand(ID_FILE_SAVE);
    EXPECT_TRUE(app.Journal().List().empty());
    EXPECT_FALSE(QFile::exists(JournalOf(path)));
    EXPECT_EQ(ReadFile(path)[0], 4);  // "yeni"
}

// The journal and the file, each changed since the earlier run read the book, changed
// one initial value two ways: the question says in how many places, then keeps the
// recovered one.
TEST_F(JournalFlowTest, AValueChangedTwoWaysIsAskedAboutWithItsCount) {
    const std::string path = TodayBook("kayit.nmz");
    ASSERT_NO_FATAL_FAILURE(LeaveJournalOfEarlierRun(
        path, Ogle, [](ProgramValues& values) { values.m_aIlkDegerler[Sabah] = 7; }));
    const QDate d = QDate::currentDate();
    MakeBook(dir, "kayit.nmz", "gizli", {9, 2, 3, 4, 5, 6},
             {{d.day(), d.month(), d.year(), 1, 0, 0, 0, 0, 0}});
    QString question, merged, caption;
    ModalScript script;
    script.Then("QMessageBox", Click("Kurtar"))
        .Then("QMessageBox", Click("Kurtarilanlar", &question))
        .Then("QMessageBox", NoteMessageAndOk(merged, caption));
    ASSERT_TRUE(app.InitInstance({}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return script.Finished(); }, 10000));
    EXPECT_TRUE(script.AllDone()) << ::testing::PrintToString(script.Missed());
    EXPECT_TRUE(question.startsWith(
        QString::fromUtf8("Kurtarılan değişiklikler ile “kayit” dosyasının şimdiki hâli 1 yerde "
                          "farklı değiştirilmiş. Bu yerlerde hangisi kalsın?")))
        << question.toStdString();
    EXPECT_EQ(app.Values().m_aIlkDegerler[Sabah], 7);
    EXPECT_TRUE(view().MarkBox(Ogle)->isChecked());
}

// A journal cut short (a full disk, a kill while the snapshot was written) cannot be
// restored: the message says so in words and offers to remove it; "Hayır" keeps it for
// the next start.
TEST_F(JournalFlowTest, ACutJournalIsExplainedAndMayBeRemoved) {
    const std::string path = TodayBook("kayit.nmz");
    ASSERT_NO_FATAL_FAILURE(LeaveJournalOfEarlierRun(path, Ogle));
    const QString file = JournalOf(path);
    {
        QFile f(file);
        ASSERT_TRUE(f.resize(f.size() - 10));
    }
    const auto answerTheFailure = [](QMessageBox::StandardButton answer, QString* text) {
        return [answer, text](QWidget* w) {
            *text = qobject_cast<QMessageBox*>(w)->text();
            Press(w, answer);
        };
    };
    for (const QMessageBox::StandardButton answer : {QMessageBox::No, QMessageBox::Yes}) {
        SCOPED_TRACE(answer == QMessageBox::Yes ? "Evet" : "Hayır");
        QString failure;
        ModalScript script;
        script.Then("QMessageBox", Click("Kurtar"));
        script.Then("QMessageBox", answerTheFailure(answer, &failure));
        app.OfferJournals(nullptr);
        ASSERT_TRUE(script.AllDone()) << ::testing::PrintToString(script.Missed());
        EXPECT_TRUE(failure.contains(QString::fromUtf8("yarıda kesilmiş")))
            << failure.toStdString();
        EXPECT_FALSE(failure.contains(QStringLiteral("Exception"))) << failure.toStdString();
        EXPECT_TRUE(failure.contains(file));
        EXPECT_FALSE(doc().IsModified());
        EXPECT_EQ(QFile::exists(file), answer == QMessageBox::No);
    }
    EXPECT_TRUE(app.Journal().List().empty());
}

TEST_F(JournalFlowTest, AtThrowsTheChangesAwayAndDahaSonraKeepsThem) {
    {
        ProgramValues values;
        telvaro::desktop::JournaledDoc earlier(values);
        earlier.OnNewDocument();
        earlier.KaydiSec(1, 2, 2003);
        earlier.SetModifiedFlag(true);
        RecoveryJournal journal(app.Journal().Folder());
        ASSERT_TRUE(journal.Write(earlier));
    }
    const QString file = JournalOf("");
    {
        ModalScript script;
        script.Then("QMessageBox", Click("DahaSonra"));
        app.OfferJournals(nullptr);
        ASSERT_TRUE(script.AllDone());
    }
    EXPECT_TRUE(QFile::exists(file));
    EXPECT_FALSE(doc().IsModified());
    {
        QString question;
        ModalScript script;
        script.Then("QMessageBox", Click("At", &question));
        app.OfferJournals(nullptr);
        ASSERT_TRUE(script.AllDone());
        EXPECT_TRUE(question.contains(QString::fromUtf8("\"adsız\" defterinde")))
            << question.toStdString();
    }
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_FALSE(doc().IsModified());
}

TEST_F(JournalFlowTest, OpeningTheBookLaterOffersItsChangesAfterThePassword) {
    const std::string path = TodayBook("kayit.nmz");
    ASSERT_NO_FATAL_FAILURE(LeaveJournalOfEarlierRun(path, Vitir));
    // Not offered at a start on another book.
    ASSERT_TRUE(OpenAtStart(TodayBook("baska.nmz"), "gizli"));
    EXPECT_FALSE(doc().IsModified());

    ModalScript script;
    script.Then("CSifreGirisDlg", TypePassword("gizli")).Then("QMessageBox", Click("Kurtar"));
    ASSERT_TRUE(app.OpenDocumentFile(QString::fromStdString(path)));
    ASSERT_TRUE(script.AllDone()) << ::testing::PrintToString(script.Missed());
    EXPECT_EQ(doc().GetPathName(), telvaro::FullPath(path));
    EXPECT_TRUE(doc().IsModified());
    EXPECT_TRUE(view().MarkBox(Vitir)->isChecked());
}

// A make-up fast is a mark like the prayers': the journal keeps it, and clearing it again.
// (QTest::qWaitFor, not QTRY_VERIFY: a QTRY_VERIFY that runs out only leaves the function,
// which Google Test does not see as a failure.)
TEST_F(JournalFlowTest, AFastTickedIsKeptInTheJournalToo) {
    const std::string path = TodayBook("kayit.nmz");
    ASSERT_TRUE(OpenAtStart(path, "gizli"));
    const QString journal = JournalOf(path);
    auto* fast = view().findChild<QCheckBox*>("oruc");
    ASSERT_NE(fast, nullptr);
    QTest::mouseClick(fast, Qt::LeftButton);
    EXPECT_TRUE(doc().IsModified());
    EXPECT_TRUE(app.Keeper().Pending());
    // The timer hands the change to the writer's thread; Sync waits until it is on disk.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return !app.Keeper().Pending(); }, 3 * RecoveryJournalDelay()));
    app.Keeper().Sync();
    ASSERT_TRUE(QFile::exists(journal));
    auto kept = ReadJournal(journal);
    ASSERT_NE(kept, nullptr);
    const auto& fasts = kept->doc.GetLedger().fasts;
    ASSERT_TRUE(fasts.has_value());
    const QDate today = QDate::currentDate();
    EXPECT_TRUE(IsFastMade(*fasts, Date{std::chrono::year{today.year()},
                                        std::chrono::month{static_cast<unsigned>(today.month())},
                                        std::chrono::day{static_cast<unsigned>(today.day())}}));
    QTest::mouseClick(fast, Qt::LeftButton);
    EXPECT_TRUE(app.Keeper().Pending());
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return !app.Keeper().Pending(); }, 3 * RecoveryJournalDelay()));
    app.Keeper().Sync();
    kept = ReadJournal(journal);
    ASSERT_NE(kept, nullptr);
    EXPECT_TRUE(!kept->doc.GetLedger().fasts || kept->doc.GetLedger().fasts->made.empty());
}

}  // namespace
