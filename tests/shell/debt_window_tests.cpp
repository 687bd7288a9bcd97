// SPDX-License-Identifier: GPL-3.0-or-later
// The kaza debt on the screen: its dialog, the progress window, the marks in the drop-down
// calendar and the remaining count behind each total figure.
#include <gtest/gtest.h>

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>
#include <QTextCharFormat>
#include <cmath>
#include <set>

#include "book/trailing_block.h"
#include "desktop/language.h"
#include "res/menu.h"
#include "res/resource.h"
#include "res/strings.h"
#include "shell/debt_dialog.h"
#include "shell/figure_label.h"
#include "shell/ledger_panel.h"
#include "shell/month_chart.h"
#include "shell/progress_window.h"
#include "window_test_support.h"

using namespace telvaro;

namespace {

// A book file with a block of owed counts after its records; `damage` flips one byte of
// the block's counts, which its checksum then no longer covers.
std::string BookWithDebt(const TempDir& dir, const std::string& name, const SixCounts& debt,
                         const std::vector<std::vector<std::int32_t>>& bodies, bool damage) {
    Bytes bytes = BookBytes(ShortString("gizli"), {0, 0, 0, 0, 0, 0}, bodies);
    telvaro::BlockContents contents;
    contents.debt = debt;
    std::vector<unsigned char> block = telvaro::EncodeBlock(contents);
    if (damage) block[telvaro::kBlockHeaderSize + 8] ^= 0x01;
    bytes.insert(bytes.end(), block.begin(), block.end());
    const std::string path = dir.File(name);
    WriteFile(path, bytes);
    return path;
}

using telvaro::shell::DebtDialog;
using telvaro::shell::ProgressWindow;

QString U(const char* text) { return QString::fromUtf8(text); }

using telvaro::desktop::Language;
// The program speaks `language` while it lives; Turkish again afterwards.
class LanguageScope {
public:
    explicit LanguageScope(Language language) { telvaro::desktop::UseLanguage(language); }
    ~LanguageScope() { telvaro::desktop::UseLanguage(Language::Turkish); }
};
const QLocale kTurkish(QLocale::Turkish, QLocale::Turkey);

class DebtWindowTest : public ::testing::Test, public AppFixture {
protected:
    void SetUp() override { ASSERT_TRUE(app.InitInstance({})); }

    bool Open(const std::string& path, const QString& password) {
        ModalScript script;
        script.Then("CSifreGirisDlg", TypePassword(password));
        const bool ok = app.OpenDocumentFile(QString::fromStdString(path));
        EXPECT_TRUE(script.AllDone());
        return ok;
    }
    void Tick(Vakit v) { QTest::mouseClick(view().MarkBox(v), Qt::LeftButton); }

    ProgressWindow* ShowProgress() {
        frame().OnCommand(ID_PROGRESS);
        return frame().Progress();
    }
    QString Cell(const char* column, int slot) {
        auto* l =
            frame().Progress()->findChild<QLabel*>(QStringLiteral("%1%2").arg(column).arg(slot));
        return l ? l->text() : QStringLiteral("<none>");
    }
    bool CellShown(const char* column, int slot) {
        auto* w =
            frame().Progress()->findChild<QWidget*>(QStringLiteral("%1%2").arg(column).arg(slot));
        return w && w->isVisible();
    }
    QLineEdit* TotalBox(Vakit v) {
        return frame().findChild<QLineEdit*>(QStringLiteral("ctl%1").arg(IDC_TOPLAM_SABAH + v));
    }
};

// ---- menu and keys ----------------------------------------------------------------------

TEST(DebtAccelerators, CtrlIIsTheProgressWindowAndNoKeyStandsForTwoCommands) {
    std::set<QKeySequence> seen;
    int progress = 0;
    for (const telvaro::res::Accelerator& a : telvaro::res::Accelerators()) {
        const QKeySequence keys(QString::fromLatin1(a.keys));
        EXPECT_TRUE(seen.insert(keys).second) << a.keys << " is bound twice";
        if (a.command == ID_PROGRESS) {
            ++progress;
            EXPECT_EQ(keys, QKeySequence(Qt::CTRL | Qt::Key_I));
        }
    }
    EXPECT_EQ(progress, 1);
}

TEST_F(DebtWindowTest, ProgressWindowIsMadeOnFirstUseAndCtrlIShowsIt) {
    // Nothing of it is built at start-up.
    EXPECT_EQ(frame().Progress(), nullptr);
    auto* figure = frame().findChild<QLineEdit*>("ctl1022");
    figure->setFocus();
    QTest::keyClick(figure, Qt::Key_I, Qt::ControlModifier);
    ASSERT_NE(frame().Progress(), nullptr);
    EXPECT_TRUE(frame().Progress()->isVisible());
    EXPECT_EQ(figure->text(), "0");
    // Escape closes it, as it closes the dialogs.
    frame().Progress()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame().Progress()));
    QTest::keyClick(frame().Progress(), Qt::Key_Escape);
    EXPECT_FALSE(frame().Progress()->isVisible());
    frame().Action(ID_PROGRESS)->trigger();
    ASSERT_TRUE(frame().Progress()->isVisible());
    // Closing the main window takes it along.
    frame().Progress()->hide();
    frame().Action(ID_PROGRESS)->trigger();
    EXPECT_TRUE(frame().Progress()->isVisible());
    frame().close();
    EXPECT_FALSE(frame().Progress()->isVisible());
}

// ---- the debt dialog ----------------------------------------------------------------------

struct ComputeCase {
    QDate start, end;
    const char* leftOut;
    const char* boxes;    // what each of the six boxes holds afterwards
    const char* message;  // the message shown, or null
};

TEST(DebtDialogCompute, CountsTheDaysBetweenLessTheDaysLeftOutOrSaysWhatIsWrong) {
    const ComputeCase cases[] = {
        // 2000 is a leap year: 31 + 29 days, less 5.
        {QDate(2000, 1, 1), QDate(2000, 3, 1), "5", "55", nullptr},
        {QDate(2001, 1, 1), QDate(2001, 3, 1), " 0 ", "59", nullptr},
        {QDate(2000, 1, 1), QDate(2000, 1, 1), "0", "0", nullptr},
        {QDate(2000, 3, 1), QDate(2000, 1, 1), "0", "7", telvaro::res::kDebtEndBeforeStart},
        {QDate(2000, 1, 1), QDate(2000, 1, 11), "11", "7", telvaro::res::kDebtTooManyLeftOut},
        {QDate(2000, 1, 1), QDate(2000, 1, 11), "-1", "7", telvaro::res::kDebtLeftOutNegative},
        {QDate(2000, 1, 1), QDate(2000, 1, 11), "on", "7", telvaro::res::kDebtNotANumber},
        // Written as the program writes numbers, or with spaces: 3,653 days less 1,000.
        {QDate(2000, 1, 1), QDate(2010, 1, 1), "1.000", "2.653", nullptr},
        {QDate(2000, 1, 1), QDate(2010, 1, 1), "1 000", "2.653", nullptr},
        // Misplaced separators and a decimal comma are no count.
        {QDate(2000, 1, 1), QDate(2010, 1, 1), "1..000", "7", telvaro::res::kDebtNotANumber},
        {QDate(2000, 1, 1), QDate(2010, 1, 1), "1.", "7", telvaro::res::kDebtNotANumber},
        {QDate(2000, 1, 1), QDate(2010, 1, 1), "1,5", "7", telvaro::res::kDebtNotANumber},
        // Past the limit: refused with the limit named, never clamped.
        {QDate(2000, 1, 1), QDate(2010, 1, 1), "2147483648", "7",
         telvaro::res::kDebtLeftOutTooLarge},
    };
    for (const ComputeCase& c : cases) {
        SCOPED_TRACE(c.leftOut);
        SCOPED_TRACE(c.end.toString(Qt::ISODate).toStdString());
        DebtDialog dlg(SixCounts{7, 7, 7, 7, 7, 7});
        dlg.show();
        Child<QDateEdit>(&dlg, "baslangic")->setDate(c.start);
        Child<QDateEdit>(&dlg, "bitis")->setDate(c.end);
        Child<QLineEdit>(&dlg, "sayilmayan")->setText(U(c.leftOut));
        QString text, caption;
        ModalScript script;
        if (c.message) script.Then("QMessageBox", NoteMessageAndOk(text, caption));
        EXPECT_EQ(dlg.Compute(), c.message == nullptr);
        EXPECT_TRUE(script.AllDone());
        QString expected = c.message ? U(c.message) : QString();
        if (expected.contains(QLatin1String("%1"))) expected = expected.arg("2.147.483.647");
        EXPECT_EQ(text, expected);
        for (int v = 0; v < kSlotCount; ++v) {
            EXPECT_EQ(Child<QLineEdit>(&dlg, QStringLiteral("borc%1").arg(v).toLatin1().constData())
                          ->text(),
                      U(c.boxes));
        }
    }
}

// Tab goes through the dialog as it reads: the dates with the birth group inside, the
// six counts, the book's part (one stop here, its own order is the panel's), then Tamam,
// Temizle and İptal.
TEST(DebtDialogKeys, TabGoesThroughTheFieldsInReadingOrder) {
    const Ledger ledger;
    DebtDialog dlg(SixCounts{7, 7, 7, 7, 7, 7}, nullptr, &ledger);
    dlg.show();
    ASSERT_NE(dlg.Panel(), nullptr);
    QStringList order;
    QWidget* const start = Child<QDateEdit>(&dlg, "baslangic");
    QWidget* w = start;
    do {
        const bool stop = w->isVisible() && (w->focusPolicy() & Qt::TabFocus) &&
                          !w->objectName().isEmpty() &&
                          !w->objectName().startsWith(QLatin1String("qt_"));
        const QString name =
            dlg.Panel()->isAncestorOf(w) ? QStringLiteral("(panel)") : w->objectName();
        if (stop && (order.isEmpty() || order.last() != name)) order << name;
        w = w->nextInFocusChain();
    } while (w != start && order.size() < 200);
    EXPECT_EQ(order,
              (QStringList{"baslangic", "ergenlik", "dogum", "yas", "yilTuru", "baslangiciBul",
                           "bitis", "sayilmayan", "hesapla", "borc0", "borc1", "borc2", "borc3",
                           "borc4", "borc5", "(panel)", "tamam", "temizle", "iptal"}));
}

TEST(DebtDialogBirth, StartsAtTheAgeOfMajorityInLunarYearsUnlessSolarIsChosen) {
    DebtDialog dlg(std::nullopt);
    dlg.show();
    auto* reckoning = Child<QComboBox>(&dlg, "yilTuru");
    // What most Turkish users count by comes first and is chosen.
    EXPECT_EQ(reckoning->currentIndex(), 0);
    EXPECT_TRUE(reckoning->currentText().contains(U("Hicrî")));
    EXPECT_EQ(Child<QSpinBox>(&dlg, "yas")->value(), 12);
    // Temizle has nothing to remove in a book without a debt.
    EXPECT_FALSE(Child<QPushButton>(&dlg, "temizle")->isEnabled());

    Child<QDateEdit>(&dlg, "dogum")->setDate(QDate(1990, 1, 1));
    ASSERT_TRUE(dlg.ApplyBirth());
    // Twelve lunar years of 354.36707 days each.
    const int lunarDays = static_cast<int>(std::floor(12 * 354.36707));
    EXPECT_EQ(Child<QDateEdit>(&dlg, "baslangic")->date(), QDate(1990, 1, 1).addDays(lunarDays));
    reckoning->setCurrentIndex(1);
    Child<QSpinBox>(&dlg, "yas")->setValue(15);
    ASSERT_TRUE(dlg.ApplyBirth());
    EXPECT_EQ(Child<QDateEdit>(&dlg, "baslangic")->date(), QDate(2005, 1, 1));
}

TEST_F(DebtWindowTest, OkSetsTheCountsAsTypedAndMarksTheBookModified) {
    bool refused = false;
    QString text, caption, tooLarge;
    ModalScript script;
    script
        .Then("telvaro::shell::DebtDialog",
              [&](QWidget* w) {
                  auto* dlg = static_cast<DebtDialog*>(w);
                  Child<QDateEdit>(dlg, "baslangic")->setDate(QDate(2001, 1, 1));
                  Child<QDateEdit>(dlg, "bitis")->setDate(QDate(2001, 2, 1));
                  Child<QPushButton>(dlg, "hesapla")->click();
                  // Each computed count stays editable; a wrong one is refused as in
                  // the initial values, and the dialog stays.
                  Type(dlg, "borc5", "-4");
                  Child<QPushButton>(dlg, "tamam")->click();
                  refused = dlg->isVisible();
              })
        .Then("QMessageBox", NoteMessageAndOk(text, caption))
        .Then("telvaro::shell::DebtDialog",
              [&](QWidget* w) {
                  Type(w, "borc5", "4");
                  // One past the largest count the book holds.
                  Type(w, "borc2", "2.147.483.648");
                  Child<QPushButton>(w, "tamam")->click();
              })
        .Then("QMessageBox", NoteMessageAndOk(tooLarge, caption))
        .Then("telvaro::shell::DebtDialog", [&](QWidget* w) {
            Type(w, "borc2", "2.147.483.647");
            Type(w, "borc1", " 1.040 ");
            Child<QPushButton>(w, "tamam")->click();
        });
    frame().OnCommand(ID_DEBT);
    ASSERT_TRUE(script.AllDone());
    EXPECT_TRUE(refused);
    EXPECT_EQ(text, U(telvaro::res::kDebtNegative));
    EXPECT_EQ(tooLarge, U(telvaro::res::kDebtCountTooLarge).arg("2.147.483.647"));
    EXPECT_EQ(caption, "Telvaro");
    ASSERT_TRUE(doc().Debt().has_value());
    EXPECT_EQ(*doc().Debt(), (SixCounts{31, 1040, 2147483647, 31, 31, 4}));
    EXPECT_TRUE(doc().IsModified());
}

TEST_F(DebtWindowTest, CancelChangesNothingAndTemizleRemovesTheDebt) {
    doc().SetDebt(SixCounts{1, 2, 3, 4, 5, 6});
    ModalScript cancel;
    cancel.Then("telvaro::shell::DebtDialog", [](QWidget* w) {
        // The dialog starts from the book's counts.
        EXPECT_EQ(Child<QLineEdit>(w, "borc2")->text(), "3");
        Type(w, "borc0", "99");
        Child<QPushButton>(w, "iptal")->click();
    });
    frame().OnCommand(ID_DEBT);
    ASSERT_TRUE(cancel.AllDone());
    EXPECT_EQ(doc().Debt(), (SixCounts{1, 2, 3, 4, 5, 6}));
    EXPECT_FALSE(doc().IsModified());

    // Temizle asks first; İptal there (the default) keeps the debt and the dialog.
    for (const char* answer : {"iptal", "temizle"}) {
        SCOPED_TRACE(answer);
        bool dialogStayed = false;
        QPushButton* defaultButton = nullptr;
        ModalScript clear;
        clear
            .Then("telvaro::shell::DebtDialog",
                  [&](QWidget* w) {
                      Child<QPushButton>(w, "temizle")->click();
                      dialogStayed = w->isVisible();
                      if (dialogStayed) Child<QPushButton>(w, "iptal")->click();
                  })
            .Then("QMessageBox", [&](QWidget* box) {
                EXPECT_EQ(box->objectName(), "TemizleSorusu");
                defaultButton = static_cast<QMessageBox*>(box)->defaultButton();
                EXPECT_EQ(defaultButton, Child<QPushButton>(box, "iptal"));
                Child<QPushButton>(box, answer)->click();
            });
        frame().OnCommand(ID_DEBT);
        ASSERT_TRUE(clear.AllDone());
        if (QByteArray(answer) == "iptal") {
            EXPECT_TRUE(dialogStayed);
            EXPECT_EQ(doc().Debt(), (SixCounts{1, 2, 3, 4, 5, 6}));
            EXPECT_FALSE(doc().IsModified());
        }
    }
    EXPECT_FALSE(doc().Debt().has_value());
    EXPECT_TRUE(doc().IsModified());
}

// ---- the remaining count behind each total ------------------------------------------------

TEST_F(DebtWindowTest, TotalFiguresTellWhatRemainsWithoutChangingTheForm) {
    const QRect before = TotalBox(Sabah)->geometry();
    const QString noDebt = U(telvaro::res::kRemainingNoDebtTip);
    EXPECT_EQ(TotalBox(Ogle)->toolTip(), noDebt);

    app.Values().m_aIlkDegerler = {7, 0, 0, 0, 0, 0};
    ModalScript script;
    script.Then("telvaro::shell::DebtDialog", [](QWidget* w) {
        for (int v = 0; v < kSlotCount; ++v)
            Type(w, QStringLiteral("borc%1").arg(v).toLatin1().constData(), "5");
        Type(w, "borc3", "1200");
        Child<QPushButton>(w, "tamam")->click();
    });
    frame().OnCommand(ID_DEBT);
    ASSERT_TRUE(script.AllDone());
    // At once, not only at the next tick.
    EXPECT_EQ(TotalBox(Ogle)->toolTip(), "Kalan: 5");
    Tick(Ogle);
    // Sabah: 7 made up before the book against 5 owed is done, not "-2".
    EXPECT_EQ(TotalBox(Sabah)->toolTip(), U(telvaro::res::kRemainingDoneTip));
    EXPECT_EQ(TotalBox(Ogle)->toolTip(), "Kalan: 4");
    EXPECT_EQ(TotalBox(Ikindi)->toolTip(), "Kalan: 5");
    EXPECT_EQ(TotalBox(Aksam)->toolTip(), "Kalan: 1.200");
    for (int v = 0; v < kSlotCount; ++v) {
        EXPECT_EQ(TotalBox(Vakit(v))->accessibleDescription(), TotalBox(Vakit(v))->toolTip());
    }
    EXPECT_EQ(TotalBox(Sabah)->text(), "7");
    EXPECT_EQ(TotalBox(Sabah)->geometry(), before);

    // Another book without a debt: the tooltips follow it.
    ModalScript dontSave;
    dontSave.Then("QMessageBox", [](QWidget* w) { Press(w, QMessageBox::No); });
    frame().OnCommand(ID_FILE_NEW);
    ASSERT_TRUE(dontSave.AllDone());
    for (int v = 0; v < kSlotCount; ++v) EXPECT_EQ(TotalBox(Vakit(v))->toolTip(), noDebt);
}

// ---- the progress window ------------------------------------------------------------------

TEST_F(DebtWindowTest, ProgressWindowFollowsTicksTheDebtAndTheBookOpen) {
    const QDate today = QDate::currentDate();
    app.Values().m_aIlkDegerler = {2, 0, 0, 0, 0, 20};
    doc().SetDebt(SixCounts{10, 10, 10, 10, 10, 10});
    ProgressWindow* w = ShowProgress();
    ASSERT_NE(w, nullptr);
    w->SetToday([today] { return today; });
    w->Refresh();
    EXPECT_EQ(Cell("owed", Sabah), "10");
    EXPECT_EQ(Cell("done", Sabah), "2");
    EXPECT_EQ(Cell("remaining", Sabah), "8");
    // No marks yet: no pace, no finish date.
    EXPECT_EQ(Cell("last30_", Sabah), "0 (günde 0,0)");
    EXPECT_EQ(Cell("finish30_", Sabah), U(telvaro::res::kProgressNoPace));
    // Vitir: 20 made up against 10 owed is done, never "-10".
    EXPECT_EQ(Cell("remaining", Vitir), U(telvaro::res::kProgressCompleted));
    EXPECT_EQ(Cell("finish365_", Vitir), U(telvaro::res::kProgressCompleted));
    EXPECT_EQ(w->findChild<QProgressBar*>("bar5")->value(), 1000);
    EXPECT_FALSE(w->findChild<QLabel*>("invitation")->isVisible());

    // A tick shows at once, without asking the window.
    Tick(Sabah);
    EXPECT_EQ(Cell("done", Sabah), "3");
    EXPECT_EQ(Cell("remaining", Sabah), "7");
    // One mark reads as a weekly or monthly rate, never "0,0 a day".
    EXPECT_EQ(Cell("last30_", Sabah), "1 (haftada 0,2)");
    EXPECT_EQ(Cell("last365_", Sabah), "1 (ayda 0,1)");
    // Seven left at one a month: 210 days; at one a year: 7 × 365.
    EXPECT_EQ(Cell("finish30_", Sabah),
              kTurkish.toString(today.addDays(210), QLocale::ShortFormat));
    EXPECT_EQ(Cell("finish365_", Sabah),
              kTurkish.toString(today.addDays(7 * 365), QLocale::ShortFormat));
    EXPECT_EQ(w->findChild<QProgressBar*>("bar0")->value(), 300);
    EXPECT_EQ(w->Chart()->MonthSummary(telvaro::shell::MonthChart::kMonths - 1),
              kTurkish.standaloneMonthName(today.month()) +
                  QStringLiteral(" %1: ").arg(today.year()) +
                  U("Sabah 1, Öğle 0, İkindi 0, Akşam 0, Yatsı 0, Vitir 0"));

    // The debt dialog's change shows too.
    ModalScript debt;
    debt.Then("telvaro::shell::DebtDialog", [](QWidget* d) {
        Type(d, "borc0", "4");
        Child<QPushButton>(d, "tamam")->click();
    });
    frame().OnCommand(ID_DEBT);
    ASSERT_TRUE(debt.AllDone());
    EXPECT_EQ(Cell("remaining", Sabah), "1");

    // Another book: its figures, not a trace of the one before. It has no debt, so the
    // window asks for one and shows only the pace.
    const QDate lastMonth = today.addMonths(-1);
    const std::string other =
        MakeBook(dir, "baska.nmz", "gizli", {0, 0, 0, 0, 0, 0},
                 {{today.day(), today.month(), today.year(), 0, 1, 1, 0, 0, 0},
                  {lastMonth.day(), lastMonth.month(), lastMonth.year(), 0, 1, 0, 0, 0, 0}});
    ModalScript open;
    open.Then("QMessageBox", [](QWidget* box) { Press(box, QMessageBox::No); })
        .Then("CSifreGirisDlg", TypePassword("gizli"));
    ASSERT_TRUE(app.OpenDocumentFile(QString::fromStdString(other)));
    ASSERT_TRUE(open.AllDone());
    EXPECT_EQ(Cell("done", Sabah), "0");
    EXPECT_EQ(Cell("done", Ogle), "2");
    EXPECT_EQ(Cell("done", Vitir), "0");
    EXPECT_FALSE(CellShown("owed", Sabah));
    EXPECT_FALSE(CellShown("remaining", Ogle));
    EXPECT_FALSE(CellShown("bar", Ogle));
    EXPECT_TRUE(CellShown("last30_", Ogle));
    EXPECT_TRUE(w->findChild<QLabel*>("invitation")->isVisible());
    EXPECT_EQ(w->Chart()->MonthSummary(telvaro::shell::MonthChart::kMonths - 2),
              kTurkish.standaloneMonthName(lastMonth.month()) +
                  QStringLiteral(" %1: ").arg(lastMonth.year()) +
                  U("Sabah 0, Öğle 1, İkindi 0, Akşam 0, Yatsı 0, Vitir 0"));

    // The window's button opens the debt dialog.
    ModalScript invite;
    bool asked = false;
    invite.Then("telvaro::shell::DebtDialog", [&](QWidget* d) {
        asked = true;
        Child<QPushButton>(d, "iptal")->click();
    });
    w->findChild<QPushButton*>("debtButton")->click();
    EXPECT_TRUE(invite.AllDone());
    EXPECT_TRUE(asked);
}

// The texts of the pace and of the share made up, in both languages' number forms: a rate
// that reads 0 a day goes to a week, then to a month; 100 % only when nothing remains.
// A figure stepped to from the keyboard keeps the focus while its value changes under it,
// and the next one is still a Tab away.
TEST_F(DebtWindowTest, AFocusedFigureFollowsATickAndKeepsTheFocus) {
    doc().SetDebt(SixCounts{10, 10, 10, 10, 10, 10});
    ProgressWindow* w = ShowProgress();
    ASSERT_NE(w, nullptr);
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    auto* done = w->findChild<QLabel*>("done0");
    ASSERT_NE(done, nullptr);
    EXPECT_EQ(done->focusPolicy(), Qt::TabFocus);
    done->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(done->hasFocus());
    Tick(Sabah);
    EXPECT_EQ(Cell("done", Sabah), "1");
    EXPECT_TRUE(done->hasFocus());
    EXPECT_EQ(done->focusPolicy(), Qt::TabFocus);
    QTest::keyClick(done, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), w->findChild<QLabel*>("remaining0"));
}

TEST(ProgressTexts, PaceAndShareInTheRunsNumberForms) {
    const QLocale tr(QLocale::Turkish, QLocale::Turkey),
        en(QLocale::English, QLocale::UnitedStates);
    struct PaceCase {
        bool english;
        std::int64_t marks;
        int days;
        const char* shown;
    };
    const PaceCase paces[] = {
        {false, 0, 30, "0 (günde 0,0)"},         {false, 24, 30, "24 (günde 0,8)"},
        {false, 1, 30, "1 (haftada 0,2)"},       {false, 1, 365, "1 (ayda 0,1)"},
        {false, 3000, 365, "3.000 (günde 8,2)"}, {true, 3000, 365, "3,000 (8.2 a day)"},
        {true, 1, 365, "1 (0.1 a month)"},       {true, 1, 30, "1 (0.2 a week)"},
    };
    struct ShareCase {
        bool english;
        std::int64_t done, debt;
        const char* shown;
        int permille;
    };
    const ShareCase shares[] = {
        {false, 999383, 1000000, "%99,9", 999},  // 617 remaining: never 100 %
        {false, 1000000, 1000000, "%100,0", 1000},
        {false, 1200, 1000, "%100,0", 1000},
        {false, 120, 1000, "%12,0", 120},
        {true, 120, 1000, "12.0%", 120},
        {false, -5, 0, "%0,0", 0},  // owes nothing, yet a negative initial value: not done
        {false, 2147483676, 2147483647, "%100,0", 1000},
    };
    for (bool english : {false, true}) {
        LanguageScope language(english ? Language::English : Language::Turkish);
        for (const PaceCase& c : paces) {
            if (c.english != english) continue;
            EXPECT_EQ(ProgressWindow::Pace(english ? en : tr, c.marks, c.days), U(c.shown));
        }
        for (const ShareCase& c : shares) {
            if (c.english != english) continue;
            EXPECT_EQ(ProgressWindow::Share(english ? en : tr, c.done, c.debt), U(c.shown));
            EXPECT_EQ(ProgressWindow::Permille(c.done, c.debt), c.permille) << c.shown;
        }
    }
}

// The edges of the window: an initial value at the top of the 32-bit range is made up,
// not "-2.147.483.620"; a pace whose finish lies past any date says "too far", not "no
// marks"; every figure has its prayer and column as its accessible name.
TEST_F(DebtWindowTest, ProgressWindowAtTheEdges) {
    const QDate today = QDate::currentDate();
    app.Values().m_aIlkDegerler = {2147483647, 0, 0, 0, 0, -2147483647 - 1};
    doc().SetDebt(SixCounts{2147483647, 10, 10, 10, 10, 2147483647});
    Tick(Sabah);
    Tick(Vitir);
    ProgressWindow* w = ShowProgress();
    w->SetToday([today] { return today; });
    w->Refresh();
    EXPECT_EQ(Cell("done", Sabah), "2.147.483.648");
    EXPECT_EQ(Cell("remaining", Sabah), U(telvaro::res::kProgressCompleted));
    // Vitir: one made up against 2^31-1 - (-2^31 + 1) left; at one a month that is past
    // the year 9999.
    EXPECT_EQ(Cell("done", Vitir), "-2.147.483.647");
    EXPECT_EQ(Cell("remaining", Vitir), "4.294.967.294");
    EXPECT_EQ(Cell("finish30_", Vitir), U(telvaro::res::kProgressTooFar));
    EXPECT_EQ(w->findChild<QLabel*>("finish30_5")->toolTip(), U(telvaro::res::kProgressTooFarTip));
    // Öğle has no marks at all: that is what its tooltip says.
    EXPECT_EQ(Cell("finish30_", Ogle), U(telvaro::res::kProgressNoPace));
    EXPECT_EQ(w->findChild<QLabel*>("finish30_1")->toolTip(), U(telvaro::res::kProgressNoPaceTip));
    EXPECT_EQ(w->findChild<QProgressBar*>("bar5")->value(), 0);
    EXPECT_EQ(w->findChild<QLabel*>("remaining1")->accessibleName(), U("Öğle, kalan"));
    EXPECT_EQ(w->findChild<QLabel*>("finish365_0")->accessibleName(),
              U("Sabah, bitiş (365 günlük hızla)"));
}

// Every figure whole and in sight across the screen the window opens on: where the screen
// is too narrow for one row per prayer (a small screen, a large font) the paces and the
// finish dates go under the other figures, and only the height scrolls. The test runs
// again on a 1024x768 screen with 96 and 144 DPI fonts (tests/shell/CMakeLists.txt).
TEST_F(DebtWindowTest, ProgressWindowShowsEveryFigureWholeAcrossTheScreen) {
    const QDate today = QDate::currentDate();
    for (Vakit v : {Sabah, Ogle, Ikindi, Aksam, Yatsi, Vitir}) Tick(v);
    for (Language language : {Language::English, Language::Turkish}) {
        LanguageScope scope(language);
        // First shown on a book without a debt: the window takes the size of its few
        // figures, and must grow when the book's figures do.
        app.Values().m_aIlkDegerler = {};
        doc().SetDebt(std::nullopt);
        doc().SetLedger(Ledger{});
        ProgressWindow w(doc(), &frame());
        w.SetToday([today] { return today; });
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        // The widest figures there are: ten-digit counts, a pace on every prayer, fasts.
        app.Values().m_aIlkDegerler = {2147483647, 2147483647, 0, 0, 0, -2147483647 - 1};
        doc().SetDebt(
            SixCounts{2147483647, 2147483647, 2147483647, 2147483647, 2147483647, 2147483647});
        Ledger ledger;
        ledger.fasts = FastRecord{2147483647, {}};
        doc().SetLedger(ledger);
        w.BookChanged();
        QTest::qWait(50);
        const QRect screen = w.screen()->availableGeometry();
        EXPECT_LE(w.frameGeometry().width(), screen.width());
        auto* scroll = w.findChild<QScrollArea*>();
        ASSERT_NE(scroll, nullptr);
        EXPECT_FALSE(scroll->horizontalScrollBar()->isVisible())
            << "window " << w.width() << " on a screen " << screen.width() << " wide";
        const QWidget* viewport = scroll->viewport();
        // The prayers' figures (the fasts' row stays hidden in a book without fasts).
        int shown = 0;
        for (const shell::FigureLabel* f : w.findChildren<shell::FigureLabel*>()) {
            if (!f->isVisible()) continue;
            ++shown;
            const QRect at(f->mapTo(viewport, QPoint(0, 0)), f->size());
            const std::string what =
                f->objectName().toStdString() + " \"" + f->text().toStdString() + "\"";
            EXPECT_GE(f->width(), f->sizeHint().width()) << what;
            EXPECT_GE(at.left(), 0) << what;
            EXPECT_LE(at.right(), viewport->width() - 1) << what;
        }
        EXPECT_EQ(shown, 7 * 7);  // six prayers and the fasts, seven figures each
    }
}

// The fasts' row is made when a book first has fasts, here after the window put its
// paces and finish dates under the other figures: the row's are put there too, whole in
// sight, and the keyboard reaches its figures after the prayers' and before the buttons.
TEST_F(DebtWindowTest, TheFastsRowMadeLaterJoinsTheSecondBlockAndTheFocusChain) {
    doc().SetDebt(
        SixCounts{2147483647, 2147483647, 2147483647, 2147483647, 2147483647, 2147483647});
    for (Vakit v : {Sabah, Ogle, Ikindi, Aksam, Yatsi, Vitir}) Tick(v);
    ProgressWindow* w = ShowProgress();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    auto figure = [w](const QString& name) { return w->findChild<QLabel*>(name); };
    ASSERT_EQ(figure("fast0"), nullptr);
    // Two blocks on this screen: the second starts below the last prayer's first one.
    const auto below = [w](QWidget* a, QWidget* b) {
        return a->mapTo(w, QPoint()).y() > b->mapTo(w, QPoint()).y();
    };
    if (!below(figure("last30_0"), figure("remaining5")))
        GTEST_SKIP() << "the figures fit in one row per prayer on a screen of "
                     << w->screen()->availableGeometry().width();

    Ledger ledger;
    ledger.fasts = FastRecord{300, {}};
    doc().SetLedger(ledger);
    w->BookChanged();
    QLabel* fastPace = figure("fast3");
    QLabel* fastRemaining = figure("fast2");
    ASSERT_NE(fastPace, nullptr);
    ASSERT_TRUE(fastPace->isVisible());
    EXPECT_EQ(fastRemaining->text(), "300");
    // The fasts' pace is in the second block, in the column of the prayers' paces and
    // under the last of them, and in sight across the window.
    EXPECT_TRUE(below(fastPace, fastRemaining));
    EXPECT_TRUE(below(fastPace, figure("last30_5")));
    EXPECT_EQ(fastPace->mapTo(w, QPoint()).x(), figure("last30_5")->mapTo(w, QPoint()).x());
    EXPECT_LE(fastPace->mapTo(w, QPoint(fastPace->width(), 0)).x(), w->width());

    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    figure("finish365_5")->setFocus(Qt::TabFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), figure("fast0"));
    figure("fast6")->setFocus(Qt::TabFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), w->findChild<QPushButton*>("debtButton"));
}

TEST_F(DebtWindowTest, AHiddenProgressWindowReadsTheBookWhenShownAgain) {
    ProgressWindow* w = ShowProgress();
    w->hide();
    Tick(Yatsi);
    Tick(Yatsi);  // cleared again: the count is 0
    Tick(Aksam);
    w->show();
    EXPECT_EQ(Cell("done", Aksam), "1");
    EXPECT_EQ(Cell("done", Yatsi), "0");
}

TEST_F(DebtWindowTest, DebtCountsOfTheFileShowAndADamagedBlockIsToldOnce) {
    const QDate today = QDate::currentDate();
    const std::vector<std::vector<std::int32_t>> bodies = {
        {today.day(), today.month(), today.year(), 1, 1, 0, 0, 0, 0}};
    const std::string good = BookWithDebt(dir, "iyi.nmz", {100, 90, 80, 70, 60, 50}, bodies, false);
    ASSERT_TRUE(Open(good, "gizli"));
    ASSERT_TRUE(doc().Debt().has_value());
    EXPECT_EQ(TotalBox(Sabah)->toolTip(), "Kalan: 99");
    ShowProgress();
    EXPECT_EQ(Cell("remaining", Ogle), "89");

    const std::string damaged =
        BookWithDebt(dir, "bozuk.nmz", {100, 90, 80, 70, 60, 50}, bodies, true);
    QString text, caption;
    ModalScript script;
    script.Then("CSifreGirisDlg", TypePassword("gizli"))
        .Then("QMessageBox", NoteMessageAndOk(text, caption));
    ASSERT_TRUE(app.OpenDocumentFile(QString::fromStdString(damaged)));
    ASSERT_TRUE(script.AllDone()) << script.Missed().front();
    EXPECT_EQ(text, U(telvaro::res::kDebtUnreadable));
    EXPECT_EQ(caption, "Telvaro");
    // The book itself opened, its marks with it; the window shows it without a debt.
    EXPECT_EQ(Figure(IDC_TOPLAM_SABAH), "1");
    EXPECT_FALSE(doc().Debt().has_value());
    EXPECT_EQ(TotalBox(Sabah)->toolTip(), U(telvaro::res::kRemainingNoDebtTip));
    EXPECT_FALSE(CellShown("remaining", Ogle));
    // Once: a tick or a New says nothing more.
    ModalScript quiet;
    quiet.Then("QMessageBox", [&](QWidget* box) {
        text = static_cast<QMessageBox*>(box)->text();
        Press(box, QMessageBox::No);
    });
    text.clear();
    Tick(Ikindi);
    frame().OnCommand(ID_FILE_NEW);
    ASSERT_TRUE(quiet.AllDone());
    // The only message was the save-changes question of New.
    EXPECT_NE(text, U(telvaro::res::kDebtUnreadable));
    QTest::qWait(50);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// A read that fails part way leaves the book empty and no initial update follows; the
// window still shows what is in memory, not the book before.
TEST_F(DebtWindowTest, AfterAFailedOpenTheProgressWindowShowsNoFiguresOfTheBookBefore) {
    Tick(Sabah);
    Tick(Vitir);
    ShowProgress();
    ASSERT_EQ(Cell("done", Sabah), "1");
    const std::string cut = dir.File("kesik.nmz");
    // One record announced, a third of its body there.
    WriteFile(cut, BookBytes(ShortString("gizli"), {0, 0, 0, 0, 0, 0}, {{1, 2, 2026}}, 1));
    int messages = 0;
    ModalScript script;
    script.Then("QMessageBox", [](QWidget* box) { Press(box, QMessageBox::No); })
        .Then("CSifreGirisDlg", TypePassword("gizli"))
        .Then("QMessageBox", [&](QWidget* box) {
            ++messages;
            Press(box, QMessageBox::Ok);
        });
    EXPECT_FALSE(app.OpenDocumentFile(QString::fromStdString(cut)));
    ASSERT_TRUE(script.AllDone());
    EXPECT_EQ(messages, 1);
    std::int32_t sabah = app.Values().m_aIlkDegerler[Sabah];
    for (const GunlukKayit& k : doc().Records()) sabah += k.IsMarked(Sabah) ? 1 : 0;
    ASSERT_EQ(sabah, 0);
    EXPECT_EQ(Cell("done", Sabah), "0");
    EXPECT_EQ(Cell("done", Vitir), "0");
}

// Opened from the command line, the book is read before there is a window: the message
// comes once the window is on the screen, owned by it.
TEST(DebtNoticeAtStart, ADamagedBlockOfTheBookOnTheCommandLineIsToldOnceTheWindowShows) {
    AppFixture f;
    const QDate today = QDate::currentDate();
    const std::string damaged =
        BookWithDebt(f.dir, "bozuk.nmz", {5, 5, 5, 5, 5, 5},
                     {{today.day(), today.month(), today.year(), 0, 0, 1, 0, 0, 0}}, true);
    int notices = 0;
    bool frameShown = false;
    ModalScript script;
    script.Then("CSifreGirisDlg", TypePassword("gizli")).Then("QMessageBox", [&](QWidget* box) {
        if (static_cast<QMessageBox*>(box)->text() == U(telvaro::res::kDebtUnreadable)) ++notices;
        frameShown = f.frame().isVisible() && box->parentWidget() == &f.frame();
        Press(box, QMessageBox::Ok);
    });
    ASSERT_TRUE(f.app.InitInstance(CommandLineOf({QString::fromStdString(damaged)})));
    ASSERT_TRUE(script.AllDone());
    EXPECT_EQ(notices, 1);
    EXPECT_TRUE(frameShown);
    EXPECT_EQ(f.Figure(IDC_TOPLAM_SABAH + Ikindi), "1");
    QTest::qWait(50);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// ---- the drop-down calendar ---------------------------------------------------------------

TEST_F(DebtWindowTest, CalendarMarksTheDaysWithMarksOfTheMonthShownOnly) {
    const QDate today = QDate::currentDate();
    const QDate prev = QDate(today.year(), today.month(), 1).addMonths(-1);
    const std::string path = MakeBook(dir, "takvim.nmz", "gizli", {0, 0, 0, 0, 0, 0},
                                      {{3, today.month(), today.year(), 1, 0, 0, 0, 0, 0},
                                       {5, today.month(), today.year(), 0, 0, 0, 0, 0, 0},
                                       {10, today.month(), today.year(), 1, 1, 1, 1, 1, 1},
                                       {12, prev.month(), prev.year(), 0, 0, 0, 1, 0, 1}});
    ASSERT_TRUE(Open(path, "gizli"));
    QDateEdit* picker = view().DatePicker();
    picker->setFocus();
    QTest::keyClick(picker, Qt::Key_F4);
    QCalendarWidget* cal = picker->calendarWidget();
    ASSERT_TRUE(QTest::qWaitFor([&] { return cal->window()->isVisible(); }, 2000));

    auto day = [&](int d) { return cal->dateTextFormat(QDate(today.year(), today.month(), d)); };
    // The tip's last line names the marks; the lines before it, the day's Hijri date.
    auto marksTip = [](const QTextCharFormat& f) { return f.toolTip().section(u'\n', -1); };
    EXPECT_TRUE(day(3).font().bold());
    EXPECT_EQ(marksTip(day(3)), U("Kılınan kaza namazları: Sabah"));
    EXPECT_TRUE(day(10).font().bold());
    EXPECT_EQ(marksTip(day(10)),
              U("Kılınan kaza namazları: Sabah, Öğle, İkindi, Akşam, Yatsı, Vitir"));
    // More marks, a stronger tint.
    EXPECT_GT(day(10).background().color().alpha(), day(3).background().color().alpha());
    // A day with a record but no mark, and a day without a record, look as always.
    EXPECT_FALSE(day(5).font().bold());
    EXPECT_FALSE(day(5).toolTip().contains(U("Kılınan")));
    EXPECT_FALSE(day(4).font().bold());
    // The month before is not looked at until it is shown.
    EXPECT_FALSE(cal->dateTextFormat(prev.addDays(11)).font().bold());

    cal->showPreviousMonth();
    EXPECT_TRUE(cal->dateTextFormat(prev.addDays(11)).font().bold());
    EXPECT_EQ(marksTip(cal->dateTextFormat(prev.addDays(11))),
              U("Kılınan kaza namazları: Akşam, Vitir"));
    EXPECT_FALSE(day(3).font().bold());
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : cal,
                    Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !cal->window()->isVisible(); }, 2000));
}

}  // namespace
