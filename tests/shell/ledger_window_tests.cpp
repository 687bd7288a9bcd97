// SPDX-License-Identifier: GPL-3.0-or-later
// The ledger beside the prayers on the screen: the day's fast and Hijri date on the form,
// the Hijri tips of the calendar, the days not owed, the fasts and the majority in the debt
// dialog, and the fasts' row and the order sentence of the progress window.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <QTextCharFormat>

#include "book/telvaro_doc.h"
#include "desktop/language.h"
#include "res/dialog_templates.h"
#include "res/resource.h"
#include "shell/chrono_dates.h"
#include "shell/day_extras.h"
#include "shell/debt_dialog.h"
#include "shell/dialog_builder.h"
#include "shell/hijri_text.h"
#include "shell/ledger_panel.h"
#include "shell/month_chart.h"
#include "shell/progress_window.h"
#include "window_test_support.h"

using namespace telvaro;
using telvaro::shell::DebtDialog;

namespace {

QString U(const char* text) { return QString::fromUtf8(text); }

Date D(int y, unsigned m, unsigned d) {
    return Date{std::chrono::year{y}, std::chrono::month{m}, std::chrono::day{d}};
}

QString AccessibleName(QObject* o) {
    QAccessibleInterface* i = QAccessible::queryAccessibleInterface(o);
    return i ? i->text(QAccessible::Name) : QStringLiteral("<no interface>");
}

class LedgerWindowTest : public ::testing::Test, public AppFixture {
protected:
    void SetUp() override {
        QSettings().remove(QStringLiteral("HicriDuzeltme"));
        ASSERT_TRUE(app.InitInstance({}));
    }
    void TearDown() override { QSettings().remove(QStringLiteral("HicriDuzeltme")); }

    // Shows a day as a close-up of the calendar does.
    void ShowDay(const QDate& d) {
        view().DatePicker()->setDate(d);
        view().OnTarihKapandi();
    }
    QCheckBox* FastBox() { return frame().findChild<QCheckBox*>("oruc"); }
    QLabel* HijriLine() { return frame().findChild<QLabel*>("hicriTarih"); }
};

// The described controls stay where the template puts them; what is added lies below the
// group box and is reached with Tab after the figures, named for a screen reader.
TEST_F(LedgerWindowTest, TheFormKeepsItsControlsAndAddsBelowThem) {
    const res::DialogTemplate* t = res::FindDialogTemplate(IDD_TELVARO_FORM);
    const QSize base = shell::DialogBaseUnits(view().font());
    QWidget* group = frame().findChild<QGroupBox*>("grup");
    ASSERT_TRUE(group);
    for (const res::ControlTemplate& c : t->controls) {
        if (c.id <= 0) continue;
        QWidget* w = frame().findChild<QWidget*>(QStringLiteral("ctl%1").arg(c.id));
        ASSERT_TRUE(w) << c.id;
        const QRect expected = shell::DialogUnitsToPixels(base, c.x, c.y, c.cx, c.cy);
        EXPECT_EQ(w->geometry().topLeft() - QPoint(2, 2), expected.topLeft()) << c.id;
    }
    const int groupBottom = group->geometry().bottom();
    for (QWidget* w : std::initializer_list<QWidget*>{FastBox(), HijriLine(),
                                                      frame().findChild<QWidget*>("hicriDuzelt")}) {
        ASSERT_TRUE(w);
        EXPECT_GT(w->y(), groupBottom) << w->objectName().toStdString();
        EXPECT_LE(w->geometry().bottom(), view().height()) << w->objectName().toStdString();
    }
    // The fast box sits in the column of the six, its square under theirs (they are
    // widened alike when a text needs the room).
    EXPECT_EQ(FastBox()->geometry(),
              frame().findChild<QWidget*>("ctl1008")->geometry().translated(
                  0, FastBox()->y() - frame().findChild<QWidget*>("ctl1008")->y()));

    EXPECT_EQ(AccessibleName(FastBox()), U("Oruç"));
    EXPECT_EQ(AccessibleName(HijriLine()), U("Hicrî tarih"));
    EXPECT_EQ(AccessibleName(frame().findChild<QWidget*>("hicriDuzelt")),
              U("Hicrî ayın başlangıcını düzelt"));

    frame().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame()));
    frame().findChild<QWidget*>("ctl1027")->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), FastBox());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), "hicriDuzelt");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), view().DatePicker());
    // Space on the focused fast box marks the day's fast.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_EQ(QApplication::focusWidget(), FastBox());
    QTest::keyClick(FastBox(), Qt::Key_Space);
    ASSERT_TRUE(doc().GetLedger().fasts);
    EXPECT_TRUE(IsFastMade(*doc().GetLedger().fasts, shell::ToYmd(view().DatePicker()->date())));
}

TEST_F(LedgerWindowTest, TheHijriDateFollowsTheDayShownAndItsMonthsCorrection) {
    ShowDay(QDate(2024, 3, 11));
    EXPECT_EQ(HijriLine()->text(), U("Hicrî: 1 Ramazan 1445"));
    EXPECT_EQ(view().DatePicker()->accessibleDescription(), U("1 Ramazan 1445"));
    // The picker's own keys move the day; the line follows at once.
    view().DatePicker()->setDate(QDate(2024, 3, 10));
    EXPECT_EQ(HijriLine()->text(), U("Hicrî: 29 Şaban 1445"));
    ShowDay(QDate(1999, 12, 31));
    EXPECT_EQ(HijriLine()->text(), U("Hicrî: 23 Ramazan 1420"));
    // In an English run, the English month names.
    ASSERT_TRUE(desktop::UseLanguage(desktop::Language::English));
    EXPECT_EQ(shell::HijriText(QDate(2024, 3, 11), {}), U("1 Ramadan 1445"));
    EXPECT_EQ(shell::HijriText(QDate(2024, 1, 11), {}), U("29 Jumada al-thani 1445"));
    desktop::UseLanguage(desktop::Language::Turkish);

    // Ramadan 1445 began a day later where the user lives: that month moves, 1420 stays.
    QSettings().setValue(QStringLiteral("HicriDuzeltme/1445-09"), 1);
    view().Extras()->ReloadCorrections();
    ShowDay(QDate(2024, 3, 11));
    EXPECT_EQ(HijriLine()->text(), U("Hicrî: 30 Şaban 1445"));
    ShowDay(QDate(1999, 12, 31));
    EXPECT_EQ(HijriLine()->text(), U("Hicrî: 23 Ramazan 1420"));
    // A hand edit beyond what a sighting can differ is passed over.
    QSettings().setValue(QStringLiteral("HicriDuzeltme/1445-09"), 9);
    view().Extras()->ReloadCorrections();
    ShowDay(QDate(2024, 3, 11));
    EXPECT_EQ(HijriLine()->text(), U("Hicrî: 1 Ramazan 1445"));

    // The correction dialog stores the month's shift in the profile, and those of the
    // months beside it that must move so that none has 28 or 31 days: it says which.
    QSettings().remove(QStringLiteral("HicriDuzeltme"));
    view().Extras()->ReloadCorrections();
    ModalScript script;
    script.Then("QDialog", [](QWidget* dlg) {
        ASSERT_EQ(dlg->objectName(), "HijriCorrection");
        Child<QSpinBox>(dlg, "kaydirma")->setValue(-1);
        EXPECT_TRUE(Child<QLabel>(dlg, "ilkGun")->text().contains(U("10 Mart 2024")));
        const QString also = Child<QLabel>(dlg, "komsuAylar")->text();
        EXPECT_TRUE(also.contains(U("Şaban 1445 (-1 gün)"))) << also.toStdString();
        EXPECT_TRUE(also.contains(U("Şevval 1445 (-1 gün)"))) << also.toStdString();
        static_cast<QDialog*>(dlg)->accept();
    });
    frame().findChild<QPushButton*>("hicriDuzelt")->click();
    EXPECT_TRUE(script.AllDone());
    EXPECT_EQ(QSettings().value(QStringLiteral("HicriDuzeltme/1445-09")).toInt(), -1);
    EXPECT_EQ(QSettings().value(QStringLiteral("HicriDuzeltme/1445-08")).toInt(), -1);
    EXPECT_EQ(QSettings().value(QStringLiteral("HicriDuzeltme/1445-10")).toInt(), -1);
    EXPECT_FALSE(QSettings().contains(QStringLiteral("HicriDuzeltme/1445-07")));
    EXPECT_EQ(HijriLine()->text(), U("Hicrî: 2 Ramazan 1445"));
    // Şaban keeps 29 days, so its last day is the day before.
    ShowDay(QDate(2024, 3, 9));
    EXPECT_EQ(HijriLine()->text(), U("Hicrî: 29 Şaban 1445"));
    // Back to the tabular day: the month's key goes; its neighbours, still 29 or 30 days
    // long, stay as they were moved.
    ShowDay(QDate(2024, 3, 11));
    script.Then("QDialog", [](QWidget* dlg) {
        Child<QSpinBox>(dlg, "kaydirma")->setValue(0);
        EXPECT_FALSE(Child<QLabel>(dlg, "komsuAylar")->isVisibleTo(dlg));
        static_cast<QDialog*>(dlg)->accept();
    });
    frame().findChild<QPushButton*>("hicriDuzelt")->click();
    EXPECT_TRUE(script.AllDone());
    EXPECT_FALSE(QSettings().contains(QStringLiteral("HicriDuzeltme/1445-09")));
    EXPECT_EQ(QSettings().value(QStringLiteral("HicriDuzeltme/1445-08")).toInt(), -1);
    EXPECT_EQ(HijriLine()->text(), U("Hicrî: 1 Ramazan 1445"));
}

TEST_F(LedgerWindowTest, AFastIsMarkedOnTheDayShownAndSavedWithTheBook) {
    ShowDay(QDate(2026, 3, 5));
    EXPECT_FALSE(doc().IsModified());
    FastBox()->click();
    EXPECT_TRUE(doc().IsModified());
    ShowDay(QDate(2026, 3, 6));
    EXPECT_FALSE(FastBox()->isChecked());
    ShowDay(QDate(2026, 3, 5));
    EXPECT_TRUE(FastBox()->isChecked());
    // A day reached with the keys is selected first, as for a tick.
    view().DatePicker()->setDate(QDate(2026, 3, 7));
    FastBox()->click();
    EXPECT_EQ(view().m_tarih, QDate(2026, 3, 7));
    ASSERT_TRUE(doc().GetLedger().fasts);
    EXPECT_EQ(doc().GetLedger().fasts->made.size(), 2u);
    // Cleared again.
    FastBox()->click();
    EXPECT_EQ(doc().GetLedger().fasts->made.size(), 1u);

    // The calendar's tip of each day names its Hijri date; Ramadan is underlined.
    view().OpenCalendar();
    QCalendarWidget* calendar = view().DatePicker()->calendarWidget();
    ASSERT_TRUE(calendar);
    view().MarkCalendarMonth(2026, 3);
    const QTextCharFormat fast = calendar->dateTextFormat(QDate(2026, 3, 5));
    EXPECT_TRUE(fast.toolTip().contains(U("Hicrî: 16 Ramazan 1447")))
        << fast.toolTip().toStdString();
    EXPECT_TRUE(fast.toolTip().contains(U("Kaza orucu tutuldu")));
    EXPECT_TRUE(fast.fontUnderline());
    EXPECT_FALSE(calendar->dateTextFormat(QDate(2026, 3, 25)).fontUnderline());
    calendar->window()->hide();
}

TEST(LedgerDebtDialog, MajorityExemptDaysAndFastsAreWorkedOutInSight) {
    Ledger none;
    DebtDialog dlg(std::nullopt, nullptr, &none);
    dlg.show();
    auto* who = Child<QComboBox>(&dlg, "ergenlik");
    // Each choice gives the age of the common practice, in lunar years; a date of one's
    // own needs neither birth nor age.
    struct Choice {
        int index;
        int age;
        bool birthAsked;
    };
    for (const Choice& c :
         {Choice{2, 15, true}, Choice{0, 12, true}, Choice{3, 12, false}, Choice{1, 9, true}}) {
        Child<QComboBox>(&dlg, "yilTuru")->setCurrentIndex(1);
        who->setCurrentIndex(c.index);
        if (c.birthAsked) {
            EXPECT_EQ(Child<QSpinBox>(&dlg, "yas")->value(), c.age) << c.index;
            EXPECT_EQ(Child<QComboBox>(&dlg, "yilTuru")->currentIndex(), 0) << c.index;
        }
        EXPECT_EQ(Child<QDateEdit>(&dlg, "dogum")->isEnabled(), c.birthAsked) << c.index;
    }
    ASSERT_EQ(who->currentIndex(), 1);  // a girl
    EXPECT_EQ(Child<QSpinBox>(&dlg, "yas")->value(), 9);
    Child<QDateEdit>(&dlg, "dogum")->setDate(QDate(1990, 2, 5));
    ASSERT_TRUE(dlg.ApplyBirth());
    EXPECT_EQ(Child<QDateEdit>(&dlg, "baslangic")->date(), QDate(1998, 10, 30));
    EXPECT_TRUE(Child<QLabel>(&dlg, "ergenlikHesap")->text().contains(U("9 Recep 1410")));
    EXPECT_TRUE(Child<QLabel>(&dlg, "ergenlikHesap")->text().contains(U("9 Recep 1419")));

    // 1 Jan 2000 .. 1 Jan 2001: 366 days, less 5 left out, less 7 + 10 days not owed.
    Child<QDateEdit>(&dlg, "baslangic")->setDate(QDate(2000, 1, 1));
    Child<QDateEdit>(&dlg, "bitis")->setDate(QDate(2001, 1, 1));
    Child<QLineEdit>(&dlg, "sayilmayan")->setText(QStringLiteral("5"));
    Child<QDateEdit>(&dlg, "donemIlk")->setDate(QDate(2000, 3, 1));
    Child<QDateEdit>(&dlg, "donemSon")->setDate(QDate(2000, 3, 7));
    Child<QPushButton>(&dlg, "donemEkle")->click();
    Child<QCheckBox>(&dlg, "ortalamaVar")->setChecked(true);
    Child<QDoubleSpinBox>(&dlg, "ortalama")->setValue(5.0);
    Child<QDateEdit>(&dlg, "ortalamaIlk")->setDate(QDate(2000, 6, 1));
    Child<QDateEdit>(&dlg, "ortalamaSon")->setDate(QDate(2000, 7, 31));  // 2 months x 5
    ASSERT_TRUE(dlg.Compute());
    EXPECT_EQ(Child<QLineEdit>(&dlg, "borc0")->text(), "344");
    EXPECT_TRUE(Child<QLabel>(&dlg, "hesapDokumu")
                    ->text()
                    .endsWith(U(" arası 366 gün (bitiş günü sayılmaz) − sayılmayan 5 gün − namazın "
                                "borç olmadığı 17 gün = 344 gün; her vakit için 344 namaz.")))
        << Child<QLabel>(&dlg, "hesapDokumu")->text().toStdString();
    EXPECT_TRUE(Child<QLabel>(&dlg, "muafHesap")
                    ->text()
                    .startsWith(U("Dönemler: 7 gün (hesap aralığı dışında kalan 0 gün sayılmadı). "
                                  "Ortalama: 2 ay × 5,0 gün + artan 0 gün × 5,0 / 30 = 10 gün "
                                  "(aşağı yuvarlanır). Toplam 17 gün; ")))
        << Child<QLabel>(&dlg, "muafHesap")->text().toStdString();

    // An average over a month is refused, and nothing is counted.
    Child<QDoubleSpinBox>(&dlg, "ortalama")->setValue(29.5);
    EXPECT_EQ(Child<QDoubleSpinBox>(&dlg, "ortalama")->value(), 29.0);  // the box holds it
    Child<QCheckBox>(&dlg, "ortalamaVar")->setChecked(false);

    // Fasts: Ramadans 1420 (7 days in 2000), 1421 (30); 1421 set to 29 with 9 fasted.
    Child<QDateEdit>(&dlg, "orucBitis")->setDate(QDate(2001, 1, 1));
    Child<QPushButton>(&dlg, "ramazanlardanHesapla")->click();
    QTableWidget* table = Child<QTableWidget>(&dlg, "ramazanlar");
    ASSERT_EQ(table->rowCount(), 2);
    EXPECT_EQ(Child<QLineEdit>(&dlg, "orucBorcu")->text(), "37");
    qobject_cast<QSpinBox*>(table->cellWidget(1, 2))->setValue(29);
    qobject_cast<QSpinBox*>(table->cellWidget(1, 4))->setValue(9);
    EXPECT_EQ(table->item(1, 5)->text(), "20");
    EXPECT_EQ(Child<QLineEdit>(&dlg, "orucBorcu")->text(), "27");
    EXPECT_TRUE(Child<QLabel>(&dlg, "orucHesap")->text().contains(U("; toplam 27 gün. ")))
        << Child<QLabel>(&dlg, "orucHesap")->text().toStdString();

    dlg.accept();
    ASSERT_EQ(dlg.result(), QDialog::Accepted);
    const Ledger& l = dlg.GetLedger();
    ASSERT_TRUE(l.fasts && l.fasts->debt);
    EXPECT_EQ(*l.fasts->debt, 27);
    ASSERT_TRUE(l.exempt);
    EXPECT_EQ(l.exempt->ranges.size(), 1u);
    EXPECT_FALSE(l.exempt->average);
    ASSERT_TRUE(l.calc);
    EXPECT_EQ(l.calc->who, MajorityBasis::Girl);
    EXPECT_EQ(l.calc->leftOut, 5);
    EXPECT_EQ(l.calc->ramadans, (std::vector<RamadanEntry>{{1421, 29, 9}}));

    // Reopened on what it kept, not on default dates; the fasts owed as the book holds
    // them, here changed by hand after the calculation, beside the Ramadans' table.
    Ledger kept = l;
    kept.fasts->debt = 30;
    DebtDialog again(SixCounts{344, 344, 344, 344, 344, 344}, nullptr, &kept);
    EXPECT_EQ(Child<QDateEdit>(&again, "baslangic")->date(), QDate(2000, 1, 1));
    EXPECT_EQ(Child<QDateEdit>(&again, "bitis")->date(), QDate(2001, 1, 1));
    EXPECT_EQ(Child<QComboBox>(&again, "ergenlik")->currentIndex(), 1);
    EXPECT_EQ(Child<QListWidget>(&again, "donemler")->count(), 1);
    // The working of those inputs is shown again (the average was taken away after the
    // count: 366 - 5 - 7 = 354), beside the counts as the book keeps them. The start was
    // typed over the one the birth gave, so no majority working goes with it.
    EXPECT_TRUE(Child<QLabel>(&again, "hesapDokumu")->text().contains(U("= 354 gün")))
        << Child<QLabel>(&again, "hesapDokumu")->text().toStdString();
    EXPECT_EQ(Child<QLineEdit>(&again, "borc0")->text(), "344");
    EXPECT_TRUE(Child<QLabel>(&again, "ergenlikHesap")->text().isEmpty());
    EXPECT_EQ(Child<QLineEdit>(&again, "orucBorcu")->text(), "30");
    EXPECT_EQ(Child<QTableWidget>(&again, "ramazanlar")->rowCount(), 2);
    EXPECT_EQ(Child<QTableWidget>(&again, "ramazanlar")->item(1, 5)->text(), "20");

    // No sign seen, with an age of the user's own: kept as such.
    Child<QComboBox>(&again, "ergenlik")->setCurrentIndex(2);
    Child<QSpinBox>(&again, "yas")->setValue(14);
    again.accept();
    ASSERT_TRUE(again.GetLedger().calc);
    EXPECT_EQ(again.GetLedger().fasts->debt, 30);
    EXPECT_EQ(again.GetLedger().calc->who, MajorityBasis::NoSigns);
    DebtDialog third(SixCounts{344, 344, 344, 344, 344, 344}, nullptr, &again.GetLedger());
    EXPECT_EQ(Child<QComboBox>(&third, "ergenlik")->currentIndex(), 2);
    EXPECT_EQ(Child<QSpinBox>(&third, "yas")->value(), 14);

    // A start the birth gave comes back with its working.
    Ledger fromBirth;
    fromBirth.calc = CalculatorInputs{D(1998, 10, 30),
                                      D(2001, 1, 1),
                                      D(2001, 1, 1),
                                      D(1990, 2, 5),
                                      MajorityBasis::Girl,
                                      9,
                                      false,
                                      0,
                                      {}};
    DebtDialog fourth(std::nullopt, nullptr, &fromBirth);
    EXPECT_TRUE(Child<QLabel>(&fourth, "ergenlikHesap")->text().contains(U("9 Recep 1419")))
        << Child<QLabel>(&fourth, "ergenlikHesap")->text().toStdString();
    // 30 Oct 1998 .. 1 Jan 2001: 794 days.
    EXPECT_TRUE(Child<QLabel>(&fourth, "hesapDokumu")->text().contains(U("794 gün")));

    // In English the dates keep their full years too, in the workings and the ranges.
    ASSERT_TRUE(desktop::UseLanguage(desktop::Language::English));
    fromBirth.exempt = Exemptions{{{D(2000, 3, 1), D(2000, 3, 7)}}, std::nullopt};
    DebtDialog english(std::nullopt, nullptr, &fromBirth);
    const QString shown = Child<QLabel>(&english, "ergenlikHesap")->text();
    // Each count with its noun in the form of its number: one day left out.
    Child<QLineEdit>(&english, "sayilmayan")->setText(QStringLiteral("1"));
    ASSERT_TRUE(english.Compute());
    const QString working = Child<QLabel>(&english, "hesapDokumu")->text();
    const QString periods = Child<QLabel>(&english, "muafHesap")->text();
    desktop::UseLanguage(desktop::Language::Turkish);
    EXPECT_TRUE(
        working.endsWith(U(": 794 days (the end day not counted) − 1 day left out − 7 days "
                           "on which prayer is not owed = 786 days; 786 prayers of each.")))
        << working.toStdString();
    EXPECT_TRUE(periods.startsWith(U("Periods: 7 days (0 days outside the span not counted).")))
        << periods.toStdString();
    EXPECT_TRUE(shown.contains(U("2/5/1990")) && shown.contains(U("10/30/1998")))
        << shown.toStdString();
    EXPECT_TRUE(Child<QLabel>(&english, "hesapDokumu")->text().contains(U("1/1/2001")));
    EXPECT_EQ(Child<QListWidget>(&english, "donemler")->item(0)->text(), U("3/1/2000 – 3/7/2000"));
    EXPECT_EQ(Child<QDateEdit>(&english, "donemIlk")->displayFormat(), U("M/d/yyyy"));
}

TEST_F(LedgerWindowTest, TheProgressWindowCountsTheFastsAndSaysWhenOrderIsNotRequired) {
    Ledger l;
    l.fasts = FastRecord{10, {}};
    doc().SetLedger(l);
    doc().SetDebt(SixCounts{1, 1, 1, 1, 1, 0});  // five owed: the order sentence stays away
    ShowDay(QDate::currentDate().addDays(-1));
    FastBox()->click();
    frame().OnCommand(ID_PROGRESS);
    shell::ProgressWindow* p = frame().Progress();
    ASSERT_TRUE(p && p->isVisible());
    auto cell = [&](int i) {
        return p->findChild<QLabel*>(QStringLiteral("fast%1").arg(i))->text();
    };
    EXPECT_EQ(cell(0), "10");
    EXPECT_EQ(cell(1), "1");
    EXPECT_EQ(cell(2), "9");
    // A screen reader hears the fasts' figures as the prayers': name and value.
    QAccessibleInterface* remaining =
        QAccessible::queryAccessibleInterface(p->findChild<QLabel*>(QStringLiteral("fast2")));
    ASSERT_NE(remaining, nullptr);
    EXPECT_EQ(remaining->text(QAccessible::Name), U("Oruç, kalan"));
    EXPECT_EQ(remaining->text(QAccessible::Value), "9");
    // Its pace reads as the prayers' do: a rate that would show 0 a day is given a month.
    EXPECT_EQ(cell(4), U("1 (ayda 0,1)"));
    // The chart has a seventh series for the fasts, and the month of the fast counts it.
    auto* chart = p->findChild<shell::MonthChart*>("MonthChart");
    ASSERT_TRUE(chart);
    EXPECT_EQ(chart->Series(), 7);
    const QDate yesterday = QDate::currentDate().addDays(-1);
    const int group = yesterday.month() == QDate::currentDate().month() ? 23 : 22;
    EXPECT_TRUE(chart->MonthSummary(group).endsWith(U("Oruç 1")))
        << chart->MonthSummary(group).toStdString();
    EXPECT_TRUE(chart->accessibleDescription().contains(U("Oruç 1")));
    EXPECT_FALSE(p->findChild<QLabel*>("tertip")->isVisibleTo(p));
    // Vitir does not count towards the six.
    doc().SetDebt(SixCounts{1, 1, 1, 1, 1, 1});
    p->Refresh();
    EXPECT_FALSE(p->findChild<QLabel*>("tertip")->isVisibleTo(p));
    doc().SetDebt(SixCounts{2, 1, 1, 1, 1, 0});
    p->Refresh();
    EXPECT_TRUE(p->findChild<QLabel*>("tertip")->isVisibleTo(p));
    EXPECT_TRUE(p->findChild<QLabel*>("tertip")->text().contains(U("vitir hariç altı vakit")));
    // What is made up counts off: one Sabah made up leaves five.
    ShowDay(QDate::currentDate());
    view().MarkBox(Sabah)->click();
    p->Refresh();
    EXPECT_FALSE(p->findChild<QLabel*>("tertip")->isVisibleTo(p));
}

}  // namespace
