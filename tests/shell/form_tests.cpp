// SPDX-License-Identifier: GPL-3.0-or-later
// The form: a new book, ticks, the drop-down calendar and the keyboard-only date change.
#include <gtest/gtest.h>

#include <QCalendarWidget>
#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTest>
#include <functional>

#include "res/resource.h"
#include "res/strings.h"
#include "window_test_support.h"

namespace {

class FormTest : public ::testing::Test, public AppFixture {
protected:
    void SetUp() override { ASSERT_TRUE(app.InitInstance({})); }

    std::array<QString, 12> Figures() const {
        std::array<QString, 12> f;
        for (int i = 0; i < 12; ++i) f[i] = Figure(IDC_BUAY_SABAH + i);
        return f;
    }

    // Drops the calendar down from the keyboard, moves `days` days in it with the arrow
    // keys and confirms with Enter.
    void PickInCalendar(int days) {
        QDateEdit* picker = view().DatePicker();
        picker->setFocus();
        QTest::keyClick(picker, Qt::Key_F4);
        QWidget* popup = picker->calendarWidget()->window();
        ASSERT_TRUE(QTest::qWaitFor([&] { return popup->isVisible(); }, 2000));
        QWidget* target =
            QApplication::focusWidget() ? QApplication::focusWidget() : picker->calendarWidget();
        for (int i = 0; i < std::abs(days); ++i) {
            QTest::keyClick(target, days < 0 ? Qt::Key_Left : Qt::Key_Right);
        }
        QTest::keyClick(target, Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !popup->isVisible(); }, 2000));
        QCoreApplication::processEvents();
    }

    const GunlukKayit& RecordAt(int i) { return doc().Records()[i]; }

    // Focus moves, and its events come, only in the active window.
    void Activate() {
        frame().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&frame()));
    }
};

TEST_F(FormTest, NewBookShowsTodayClearBoxesZeroFiguresAndItsName) {
    const QDate today = QDate::currentDate();
    EXPECT_EQ(view().DatePicker()->date(), today);
    for (int v = 0; v < telvaro::kSlotCount; ++v)
        EXPECT_FALSE(view().MarkBox(Vakit(v))->isChecked());
    for (const QString& f : Figures()) EXPECT_EQ(f, "0");
    EXPECT_EQ(frame().findChild<QLabel*>("ctl1028")->text(), QString::fromUtf8("adsız.nmz"));
    ASSERT_EQ(doc().RecordCount(), 1);
    EXPECT_EQ(RecordAt(0).m_nGun, today.day());
    EXPECT_EQ(RecordAt(0).m_nAy, today.month());
    EXPECT_EQ(RecordAt(0).m_nYil, today.year());
    EXPECT_FALSE(doc().IsModified());
    EXPECT_TRUE(frame().isVisible());
    EXPECT_EQ(frame().windowTitle(), "Telvaro");
    // The picker shows the Turkish long date.
    EXPECT_EQ(view().DatePicker()->text(),
              QLocale(QLocale::Turkish).toString(today, QLocale::LongFormat));
}

TEST_F(FormTest, TickMarksModifiedAndCountsInItsOwnRowOnly) {
    QTest::mouseClick(view().MarkBox(Ogle), Qt::LeftButton);
    EXPECT_TRUE(doc().IsModified());
    EXPECT_EQ(RecordAt(0).m_nOgle, 1);
    auto f = Figures();
    for (int i = 0; i < 12; ++i) {
        const bool dhuhr = i == Ogle || i == 6 + Ogle;
        EXPECT_EQ(f[i], dhuhr ? "1" : "0") << "figure " << IDC_BUAY_SABAH + i;
    }
    // Clearing the box again: the figures go back, the book stays modified.
    view().MarkBox(Ogle)->setFocus();
    QTest::keyClick(view().MarkBox(Ogle), Qt::Key_Space);
    EXPECT_EQ(RecordAt(0).m_nOgle, 0);
    for (const QString& v : Figures()) EXPECT_EQ(v, "0");
    EXPECT_TRUE(doc().IsModified());
}

TEST_F(FormTest, TickRewritesAllSixMarksOfTheSelectedDay) {
    // Today's day as a file may hold it: a mark of 2 on the last slot.
    GunlukKayit day = RecordAt(0);
    day.m_nVitir = 2;
    day.m_nSabah = 1;
    doc().OnNewDocument();
    doc().AppendRecord(day);
    ASSERT_EQ(doc().KaydiSec(day.m_nGun, day.m_nAy, day.m_nYil), 0);
    view().KutucuklariGoster();
    EXPECT_TRUE(view().MarkBox(Sabah)->isChecked());
    EXPECT_FALSE(view().MarkBox(Vitir)->isChecked());
    QTest::mouseClick(view().MarkBox(Yatsi), Qt::LeftButton);
    EXPECT_EQ(RecordAt(0).m_nSabah, 1);
    EXPECT_EQ(RecordAt(0).m_nYatsi, 1);
    EXPECT_EQ(RecordAt(0).m_nVitir, 0);
}

TEST_F(FormTest, CloseUpSelectsAndAppendsADayWithoutMarkingModified) {
    const QDate today = QDate::currentDate();
    QTest::mouseClick(view().MarkBox(Sabah), Qt::LeftButton);
    doc().SetModifiedFlag(false);
    const auto before = Figures();

    PickInCalendar(-3);
    const QDate picked = today.addDays(-3);
    ASSERT_EQ(doc().RecordCount(), 2);
    EXPECT_EQ(doc().SelectedIndex(), 1);
    EXPECT_EQ(RecordAt(1).m_nGun, picked.day());
    EXPECT_EQ(RecordAt(1).m_nAy, picked.month());
    EXPECT_EQ(RecordAt(1).m_nYil, picked.year());
    EXPECT_FALSE(doc().IsModified());
    EXPECT_FALSE(view().MarkBox(Sabah)->isChecked());
    EXPECT_EQ(Figures(), before);  // no recount at a close-up

    // Back to today: the existing record is selected again, nothing is added.
    PickInCalendar(3);
    EXPECT_EQ(doc().RecordCount(), 2);
    EXPECT_EQ(doc().SelectedIndex(), 0);
    EXPECT_TRUE(view().MarkBox(Sabah)->isChecked());
    EXPECT_FALSE(doc().IsModified());
}

TEST_F(FormTest, EscapeInTheCalendarStillSelectsTheDayShown) {
    QDateEdit* picker = view().DatePicker();
    picker->setFocus();
    QTest::keyClick(picker, Qt::Key_F4);
    QWidget* popup = picker->calendarWidget()->window();
    ASSERT_TRUE(QTest::qWaitFor([&] { return popup->isVisible(); }, 2000));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !popup->isVisible(); }, 2000));
    QCoreApplication::processEvents();
    EXPECT_EQ(doc().RecordCount(), 1);
    EXPECT_EQ(view().m_tarih, QDate::currentDate());
}

// The calendar is made on its first drop-down, whichever way it is dropped down; made
// then, it must still be Turkish and its closing must still select the day.
enum class DropDown { ArrowClick, F4, AltDown };

class FirstDropDownTest : public ::testing::TestWithParam<DropDown>, public AppFixture {
protected:
    void SetUp() override { ASSERT_TRUE(app.InitInstance({})); }
};

TEST_P(FirstDropDownTest, MakesTheCalendarTurkishAndItsCloseUpSelectsTheDay) {
    QDateEdit* picker = view().DatePicker();
    EXPECT_EQ(picker->findChild<QCalendarWidget*>(), nullptr) << "made at start-up";
    picker->setFocus();
    switch (GetParam()) {
        case DropDown::ArrowClick: {
            QStyleOptionComboBox combo;
            combo.initFrom(picker);
            combo.editable = true;
            combo.subControls = QStyle::SC_ComboBoxArrow;
            const QRect arrow = picker->style()->subControlRect(QStyle::CC_ComboBox, &combo,
                                                                QStyle::SC_ComboBoxArrow, picker);
            QTest::mousePress(picker, Qt::LeftButton, {}, arrow.center());
            break;
        }
        case DropDown::F4:
            QTest::keyClick(picker, Qt::Key_F4);
            break;
        case DropDown::AltDown:
            QTest::keyClick(picker, Qt::Key_Down, Qt::AltModifier);
            break;
    }
    QCalendarWidget* calendar = picker->findChild<QCalendarWidget*>();
    ASSERT_NE(calendar, nullptr);
    QWidget* popup = calendar->window();
    ASSERT_TRUE(QTest::qWaitFor([&] { return popup->isVisible(); }, 2000));
    EXPECT_EQ(calendar->locale().language(), QLocale::Turkish);
    EXPECT_EQ(calendar->locale().monthName(1), QString::fromUtf8("Ocak"));
    EXPECT_EQ(calendar->selectedDate(), QDate::currentDate());

    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : calendar;
    QTest::keyClick(target, Qt::Key_Left);
    QTest::keyClick(target, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !popup->isVisible(); }, 2000));
    QCoreApplication::processEvents();
    const QDate picked = QDate::currentDate().addDays(-1);
    EXPECT_EQ(view().m_tarih, picked);
    ASSERT_EQ(doc().RecordCount(), 2);
    EXPECT_EQ(doc().SelectedIndex(), 1);
    const GunlukKayit& record = doc().Records()[1];
    EXPECT_EQ(record.m_nGun, picked.day());
    EXPECT_EQ(record.m_nAy, picked.month());
    EXPECT_EQ(record.m_nYil, picked.year());
    // One calendar serves every later drop-down.
    QTest::keyClick(picker, Qt::Key_F4);
    ASSERT_TRUE(QTest::qWaitFor([&] { return popup->isVisible(); }, 2000));
    EXPECT_EQ(picker->findChildren<QCalendarWidget*>().size(), 1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !popup->isVisible(); }, 2000));
}

INSTANTIATE_TEST_SUITE_P(Ways, FirstDropDownTest,
                         ::testing::Values(DropDown::ArrowClick, DropDown::F4, DropDown::AltDown),
                         [](const ::testing::TestParamInfo<DropDown>& info) {
                             switch (info.param) {
                                 case DropDown::ArrowClick:
                                     return std::string("ArrowClick");
                                 case DropDown::F4:
                                     return std::string("F4");
                                 case DropDown::AltDown:
                                     break;
                             }
                             return std::string("AltDown");
                         });

// Steps the picker's day with the arrow keys until it shows `target`.
void StepTo(QDateEdit* picker, const QDate& target) {
    picker->setFocus();
    picker->setCurrentSection(QDateTimeEdit::DaySection);
    for (int i = 0; i < 100 && picker->date() != target; ++i) {
        QTest::keyClick(picker, picker->date() > target ? Qt::Key_Down : Qt::Key_Up);
    }
    ASSERT_EQ(picker->date(), target);
}

TEST_F(FormTest, ATickAfterAKeyboardDateChangeLandsOnTheDateShown) {
    Activate();
    const QDate today = QDate::currentDate();
    QDateEdit* picker = view().DatePicker();
    QTest::mouseClick(view().MarkBox(Sabah), Qt::LeftButton);  // today: Sabah
    // Stepped across week and month ends, which Qt's own picker does not step over.
    StepTo(picker, today.addDays(40));
    const QDate shown = today.addDays(-3);
    StepTo(picker, shown);
    // Stepping shows each day as the book holds it and adds none of them.
    EXPECT_EQ(doc().RecordCount(), 1);
    EXPECT_FALSE(view().MarkBox(Sabah)->isChecked());

    QTest::mouseClick(view().MarkBox(Aksam), Qt::LeftButton);
    ASSERT_EQ(doc().RecordCount(), 2);
    EXPECT_EQ(doc().SelectedIndex(), 1);
    EXPECT_EQ(RecordAt(1).m_nGun, shown.day());
    EXPECT_EQ(RecordAt(1).m_nAy, shown.month());
    EXPECT_EQ(RecordAt(1).m_nYil, shown.year());
    EXPECT_EQ(RecordAt(1).m_nAksam, 1);
    EXPECT_EQ(RecordAt(1).m_nSabah, 0);
    EXPECT_EQ(RecordAt(0).m_nAksam, 0);  // today is untouched
    EXPECT_EQ(RecordAt(0).m_nSabah, 1);
    EXPECT_EQ(picker->date(), shown);
    EXPECT_EQ(view().m_tarih, shown);
    EXPECT_TRUE(view().MarkBox(Aksam)->isChecked());

    // Back to today from the keyboard: its own marks come back before any tick.
    StepTo(picker, today);
    EXPECT_TRUE(view().MarkBox(Sabah)->isChecked());
    EXPECT_FALSE(view().MarkBox(Aksam)->isChecked());
    view().MarkBox(Yatsi)->setFocus(Qt::TabFocusReason);  // leaving the picker selects it
    EXPECT_EQ(doc().SelectedIndex(), 0);
    QTest::keyClick(view().MarkBox(Yatsi), Qt::Key_Space);
    EXPECT_EQ(RecordAt(0).m_nYatsi, 1);
    EXPECT_EQ(RecordAt(1).m_nYatsi, 0);
    EXPECT_EQ(doc().RecordCount(), 2);
}

// Leaving the picker, or Enter in it, selects the day shown (added with no marks when
// new, as a close-up does); a window going to the back does not.
TEST_F(FormTest, LeavingThePickerOrEnterSelectsTheDayShown) {
    Activate();
    QDateEdit* picker = view().DatePicker();
    struct Case {
        const char* how;
        std::function<void()> leave;
        bool selects;
    };
    const Case cases[] = {
        {"Tab", [&] { QTest::keyClick(picker, Qt::Key_Tab); }, true},
        {"Enter", [&] { QTest::keyClick(picker, Qt::Key_Return); }, true},
        {"keypad Enter", [&] { QTest::keyClick(picker, Qt::Key_Enter, Qt::KeypadModifier); }, true},
        {"click on a figure",
         [&] { frame().findChild<QWidget*>("ctl1016")->setFocus(Qt::MouseFocusReason); }, true},
        {"window to the back",
         [&] {
             QFocusEvent out(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
             QCoreApplication::sendEvent(picker, &out);
         },
         false},
    };
    for (const Case& c : cases) {
        const std::int32_t before = doc().RecordCount();
        const QDate shown = picker->date().addDays(-1);
        StepTo(picker, shown);
        c.leave();
        QCoreApplication::processEvents();
        EXPECT_EQ(doc().RecordCount(), before + (c.selects ? 1 : 0)) << c.how;
        if (c.selects) {
            EXPECT_EQ(view().m_tarih, shown) << c.how;
            const GunlukKayit* k = doc().SelectedRecord();
            ASSERT_NE(k, nullptr) << c.how;
            EXPECT_EQ(QDate(k->m_nYil, k->m_nAy, k->m_nGun), shown) << c.how;
        }
    }
    EXPECT_FALSE(doc().IsModified());
}

// A full book of consecutive days that ends yesterday: today cannot be added. The last
// day has its morning marked; the selection is left on the first day, as another book's
// old position would leave it.
void FillToYesterday(CTelvaroDoc& doc) {
    doc.OnNewDocument();
    const QDate first = QDate::currentDate().addDays(-KAYIT_KAPASITE);
    for (std::int32_t i = 0; i < KAYIT_KAPASITE; ++i) {
        const QDate d = first.addDays(i);
        GunlukKayit k;
        k.m_nGun = d.day();
        k.m_nAy = d.month();
        k.m_nYil = d.year();
        k.m_nSabah = i == KAYIT_KAPASITE - 1 ? 1 : 0;
        doc.AppendRecord(k);
    }
    doc.KaydiSec(first.day(), first.month(), first.year());
}

TEST_F(FormTest, AFullBookWithoutTodayOpensOnItsMostRecentDayAndTicksLandOnIt) {
    FillToYesterday(doc());
    const QDate yesterday = QDate::currentDate().addDays(-1);
    QString text, caption;
    ModalScript script;
    script.Then("QMessageBox", NoteMessageAndOk(text, caption));
    view().OnInitialUpdate();
    ASSERT_TRUE(script.AllDone());
    EXPECT_EQ(text, QString::fromUtf8(telvaro::res::kBookFullText));
    // The latest day the book holds, with its marks: not where the selection was left.
    EXPECT_EQ(view().DatePicker()->date(), yesterday);
    EXPECT_EQ(view().m_tarih, yesterday);
    EXPECT_EQ(doc().SelectedIndex(), KAYIT_KAPASITE - 1);
    EXPECT_TRUE(view().MarkBox(Sabah)->isChecked());
    EXPECT_FALSE(view().MarkBox(Ogle)->isChecked());

    QTest::mouseClick(view().MarkBox(Ogle), Qt::LeftButton);
    EXPECT_EQ(RecordAt(KAYIT_KAPASITE - 1).m_nOgle, 1);
    EXPECT_EQ(RecordAt(0).m_nOgle, 0);
    EXPECT_EQ(doc().RecordCount(), KAYIT_KAPASITE);
    EXPECT_EQ(view().DatePicker()->date(), yesterday);
}

TEST_F(FormTest, AFullBookRefusesATickOnANewDayShownAndGoesBackToTheSelectedDay) {
    Activate();
    FillToYesterday(doc());
    const QDate yesterday = QDate::currentDate().addDays(-1);
    ASSERT_EQ(doc().KaydiSec(yesterday.day(), yesterday.month(), yesterday.year()),
              KAYIT_KAPASITE - 1);
    view().m_tarih = QDate::currentDate().addDays(-1);
    view().UpdateData(false);
    view().KutucuklariGoster();
    StepTo(view().DatePicker(), QDate::currentDate());  // not in the book
    QString text, caption;
    ModalScript script;
    script.Then("QMessageBox", NoteMessageAndOk(text, caption));
    QTest::mouseClick(view().MarkBox(Vitir), Qt::LeftButton);
    ASSERT_TRUE(script.AllDone());
    EXPECT_EQ(text, QString::fromUtf8(telvaro::res::kBookFullText));
    for (std::int32_t i = KAYIT_KAPASITE - 3; i < KAYIT_KAPASITE; ++i) {
        EXPECT_EQ(RecordAt(i).m_nVitir, 0) << i;
    }
    EXPECT_EQ(view().DatePicker()->date(), QDate::currentDate().addDays(-1));
    EXPECT_FALSE(view().MarkBox(Vitir)->isChecked());
    EXPECT_FALSE(doc().IsModified());
}

// Totals far past what a box holds come only from damaged or hostile files; they are
// drawn smaller, never cut to another number.
TEST_F(FormTest, AFigureWiderThanItsBoxIsShownWhole) {
    app.Values().m_aIlkDegerler = {-2147483647, 2147483647, 5, 0, 0, -1};
    view().SayilariYenile();
    view().UpdateData(false);
    for (int v = 0; v < telvaro::kSlotCount; ++v) {
        auto* box =
            frame().findChild<QLineEdit*>(QStringLiteral("ctl%1").arg(IDC_TOPLAM_SABAH + v));
        ASSERT_TRUE(box);
        const QString text = box->text();
        EXPECT_EQ(text, QString::number(app.Values().m_aIlkDegerler[v])) << v;
        const int frameWidth =
            box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, box);
        EXPECT_LE(QFontMetrics(box->font()).horizontalAdvance(text),
                  box->width() - 2 * frameWidth - 4)
            << text.toStdString();
        EXPECT_EQ(box->cursorPosition(), 0);
        if (text.size() <= 2) {
            EXPECT_EQ(box->font(), box->parentWidget()->font()) << v;
        }
    }
}

TEST_F(FormTest, TickOnAnEarlierMonthChangesOnlyTheTotal) {
    PickInCalendar(-40);
    QTest::mouseClick(view().MarkBox(Vitir), Qt::LeftButton);
    EXPECT_EQ(Figure(IDC_BUAY_SABAH + Vitir), "0");
    EXPECT_EQ(Figure(IDC_TOPLAM_SABAH + Vitir), "1");
}

TEST_F(FormTest, TickAfterAFailedReadAddsTheDayTheFormHolds) {
    // A read that fails part-way leaves an empty book and no initial update.
    const std::string path =
        MakeBook(dir, "kesik.nmz", "", {0, 0, 0, 0, 0, 0}, {{1, 2, 2003, 1, 1, 1, 1, 1, 1}});
    Bytes b = ReadFile(path);
    b.resize(b.size() - 10);
    WriteFile(path, b);
    ModalScript script;
    script.Then("CSifreGirisDlg", TypePassword("")).Then("QMessageBox", [](QWidget* box) {
        Press(box, QMessageBox::Ok);
    });
    EXPECT_FALSE(app.OpenDocumentFile(QString::fromStdString(path)));
    EXPECT_TRUE(script.AllDone());
    ASSERT_EQ(doc().RecordCount(), 0);

    QTest::mouseClick(view().MarkBox(Ikindi), Qt::LeftButton);
    ASSERT_EQ(doc().RecordCount(), 1);
    EXPECT_EQ(RecordAt(0).m_nGun, view().m_tarih.day());
    EXPECT_EQ(RecordAt(0).m_nIkindi, 1);
    EXPECT_EQ(Figure(IDC_TOPLAM_SABAH + Ikindi), "1");
}

TEST_F(FormTest, AFullBookRefusesANewDayWithAMessageAndKeepsTheSelection) {
    doc().OnNewDocument();
    for (std::int32_t i = 0; i < KAYIT_KAPASITE; ++i) {
        GunlukKayit k;
        k.m_nGun = 1;
        k.m_nAy = 1;
        k.m_nYil = 1000 + i;
        doc().AppendRecord(k);
    }
    ASSERT_EQ(doc().KaydiSec(1, 1, 1007), 7);
    const QDate shown = view().m_tarih;
    QString text, caption;
    ModalScript script;
    script.Then("QMessageBox", NoteMessageAndOk(text, caption));
    PickInCalendar(-2);
    EXPECT_TRUE(script.AllDone());
    EXPECT_EQ(caption, "Telvaro");
    EXPECT_EQ(text, QString::fromUtf8(telvaro::res::kBookFullText));
    EXPECT_EQ(doc().RecordCount(), KAYIT_KAPASITE);
    EXPECT_EQ(doc().SelectedIndex(), 7);
    EXPECT_EQ(view().m_tarih, shown);
    EXPECT_EQ(view().DatePicker()->date(), shown);
}

TEST_F(FormTest, LayoutFollowsTheTemplateAndItsTabOrder) {
    Activate();
    // Rows 17 dialog units apart, the figures of one row on one line.
    QWidget* fajr = frame().findChild<QWidget*>("ctl1001");
    QWidget* dhuhr = frame().findChild<QWidget*>("ctl1002");
    QWidget* thisMonth = frame().findChild<QWidget*>("ctl1016");
    QWidget* total = frame().findChild<QWidget*>("ctl1022");
    EXPECT_GT(dhuhr->y(), fajr->y());
    EXPECT_EQ(thisMonth->y(), total->y());
    EXPECT_LT(thisMonth->x(), total->x());
    // Tab order: picker, the six boxes, then the figures; after them what the form has
    // below its figures (the day's fast, the Hijri correction).
    const char* order[] = {"ctl1000", "ctl1001", "ctl1002",    "ctl1003", "ctl1004", "ctl1005",
                           "ctl1008", "ctl1016", "ctl1017",    "ctl1018", "ctl1019", "ctl1020",
                           "ctl1021", "ctl1022", "ctl1023",    "ctl1024", "ctl1025", "ctl1026",
                           "ctl1027", "oruc",    "hicriDuzelt"};
    QWidget* w = frame().findChild<QWidget*>("ctl1000");
    for (std::size_t i = 1; i < std::size(order); ++i) {
        QWidget* next = w->nextInFocusChain();
        while (next && next->focusPolicy() == Qt::NoFocus) next = next->nextInFocusChain();
        // The picker's inner line edit belongs to the picker.
        while (next && next->parentWidget() &&
               next->parentWidget()->objectName() == w->objectName())
            next = next->nextInFocusChain();
        ASSERT_TRUE(next);
        EXPECT_EQ(next->objectName(), order[i]) << "after " << order[i - 1];
        w = next;
    }
    // Tab itself walks the whole form in that order, the twelve figures too, and comes
    // back to the picker; Shift+Tab walks it backwards.
    view().DatePicker()->setFocus();
    for (std::size_t i = 1; i <= std::size(order); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        const char* expected = order[i % std::size(order)];
        ASSERT_TRUE(frame().focusWidget());
        EXPECT_EQ(frame().focusWidget()->objectName(), expected)
            << "Tab " << i << " " << frame().focusWidget()->metaObject()->className() << " in "
            << (frame().focusWidget()->parentWidget()
                    ? frame().focusWidget()->parentWidget()->objectName().toStdString()
                    : "");
    }
    for (std::size_t i = std::size(order); i-- > 0;) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(frame().focusWidget()->objectName(), order[i]) << "Shift+Tab to " << order[i];
    }
    EXPECT_EQ(frame().findChild<QGroupBox*>("grup")->title(),
              QString::fromUtf8("Seçili Gün            Bu Ay          Toplam    "));
}

// The header of the figures sits on the frame's line, as in a classic dialog, and the first
// row stands clear below that line: a style that draws the title above the frame would
// bring the line down onto the row.
TEST_F(FormTest, TheFrameRunsThroughTheHeaderClearOfTheFirstRow) {
    auto* group = frame().findChild<QGroupBox*>("grup");
    ASSERT_NE(group, nullptr);
    const QImage picture = group->grab().toImage();
    const QColor background = picture.pixelColor(0, 0);
    // The top line of the frame, looked for right of the header, which ends well before
    // the box does.
    const int x = picture.width() - 3;
    int line = -1;
    for (int y = 0; y < picture.height() && line < 0; ++y) {
        if (picture.pixelColor(x, y) != background) line = y;
    }
    EXPECT_NEAR(line, group->fontMetrics().height() / 2, 1) << "height " << picture.height();
    const int groupTop = group->mapTo(&frame(), QPoint()).y();
    for (QWidget* first :
         {static_cast<QWidget*>(view().MarkBox(Sabah)), frame().findChild<QWidget*>("ctl1016")}) {
        ASSERT_NE(first, nullptr);
        EXPECT_GT(first->mapTo(&frame(), QPoint()).y() - groupTop, line + 2)
            << first->objectName().toStdString();
    }
}

}  // namespace
