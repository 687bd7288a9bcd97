// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader hears, read through Qt's own accessibility interfaces; the windows
// in English; and the windows with a large desktop font.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <functional>
#include <memory>

#include "desktop/language.h"
#include "res/resource.h"
#include "shell/dialog_builder.h"
#include "shell/other_dialogs.h"
#include "shell/password_dialogs.h"
#include "window_test_support.h"

using namespace telvaro;

namespace {

using telvaro::desktop::Language;

// An object with no accessibility interface yields a fixed placeholder instead of an empty string,
// so a failed comparison shows that the interface was missing and not the name.
QString AccessibleName(QObject* o) {
    QAccessibleInterface* i = QAccessible::queryAccessibleInterface(o);
    return i ? i->text(QAccessible::Name) : QStringLiteral("<no interface>");
}

// The focusable widgets under `root` (itself included) that a screen reader would read
// without a name, as "class objectName".
std::string Unnamed(QWidget* root) {
    QStringList out;
    // findChildren searches the whole tree below `root` but leaves out `root` itself, which is why
    // it is put in front by hand.
    QList<QWidget*> all = root->findChildren<QWidget*>();
    all.prepend(root);
    for (QWidget* w : all) {
        // The TabFocus bit is also part of StrongFocus and WheelFocus, so those widgets are
        // checked too, while click-only ones are skipped. isVisibleTo asks whether the widget
        // would be seen with its window open; widgets hidden on purpose do not count.
        if (!(w->focusPolicy() & Qt::TabFocus) || !w->isVisibleTo(root->window())) continue;
        if (AccessibleName(w).trimmed().isEmpty())
            out << QStringLiteral("%1 %2").arg(QString::fromLatin1(w->metaObject()->className()),
                                               w->objectName());
    }
    // The result is empty when all is named. Tests compare it with "" instead of testing a bool so
    // that a failure prints the widgets concerned.
    return out.join(QStringLiteral("; ")).toStdString();
}

// The program speaks `language` while it lives; Turkish again afterwards.
class LanguageScope {
public:
    // EXPECT and not ASSERT: the fatal form returns from the function, which a constructor does
    // not allow.
    explicit LanguageScope(Language language) {
        EXPECT_TRUE(telvaro::desktop::UseLanguage(language));
    }
    // The end of a scope sets Turkish whatever language was in use before it, so scopes must not
    // be nested. Tests without a scope count on finding Turkish.
    ~LanguageScope() { telvaro::desktop::UseLanguage(Language::Turkish); }
};

// The dialogs with the name a screen reader announces for each.
struct DialogCase {
    const char* name;  // Turkish
    const char* english;
    // Builds a new dialog at each call. The dialog is thus created inside the test, after the test
    // has chosen its language and font.
    std::function<std::unique_ptr<QDialog>()> make;
};

std::vector<DialogCase> Dialogs() {
    return {
        {"Şifre Girişi", "Password", [] { return std::make_unique<CSifreGirisDlg>(nullptr); }},
        {"Şifre Değiştir", "Change Password",
         [] { return std::make_unique<CSifreDegistirDlg>(QString(), nullptr); }},
        {"İlk Değerler", "Prayers Made Up Before",
         [] { return std::make_unique<CIlkDegerlerDlg>(SixCounts{}, nullptr); }},
        {"Talimatname", "How to Use Telvaro",
         [] { return std::make_unique<CTalimatnameDlg>(nullptr); }},
        {"Telvaro 1.1 Hakkında...", "About Telvaro 1.1",
         [] { return std::make_unique<CAboutDlg>(nullptr); }},
    };
}

class AccessibilityTest : public ::testing::Test, public AppFixture {
protected:
    // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use view()
    // and frame() without checking the start again.
    void SetUp() override { ASSERT_TRUE(app.InitInstance({})); }
};

// Controls are found by object name, "ctl" followed by the resource id. The six ids of each column
// must be consecutive and in slot order: v = 5 gives IDC_BUAY_SABAH + 5, which has to be named
// "Vitir, bu ay".
TEST_F(AccessibilityTest, FormNamesTheDateTheFigureBoxesInSlotOrderAndKeepsTheBoxTexts) {
    const char* slotNames[] = {"Sabah", "Öğle", "İkindi", "Akşam", "Yatsı", "Vitir"};
    for (int v = 0; v < 6; ++v) {
        SCOPED_TRACE(slotNames[v]);
        QWidget* month =
            view().findChild<QWidget*>(QStringLiteral("ctl%1").arg(IDC_BUAY_SABAH + v));
        QWidget* total =
            view().findChild<QWidget*>(QStringLiteral("ctl%1").arg(IDC_TOPLAM_SABAH + v));
        ASSERT_TRUE(month && total);
        EXPECT_EQ(AccessibleName(month), QString::fromUtf8(slotNames[v]) + ", bu ay");
        EXPECT_EQ(AccessibleName(total), QString::fromUtf8(slotNames[v]) + ", toplam");
    }
    auto* fajr = view().findChild<QCheckBox*>(QStringLiteral("ctl%1").arg(IDC_SABAH));
    ASSERT_TRUE(fajr);
    EXPECT_EQ(AccessibleName(fajr), QStringLiteral("Sabah"));
    auto* picker = view().findChild<QDateEdit*>(QStringLiteral("ctl%1").arg(IDC_TARIH));
    ASSERT_TRUE(picker);
    EXPECT_EQ(AccessibleName(picker), QStringLiteral("Tarih"));
    // The file's name line is read as the name it shows.
    auto* fileName = view().findChild<QLabel*>(QStringLiteral("ctl%1").arg(IDC_DOSYA_ADI));
    ASSERT_TRUE(fileName);
    // Without this check, an empty label with an empty name would pass the comparison that
    // follows.
    EXPECT_FALSE(fileName->text().isEmpty());
    EXPECT_EQ(AccessibleName(fileName), fileName->text());
    EXPECT_EQ("", Unnamed(&frame()));
}

TEST_F(AccessibilityTest, DropDownCalendarHasNoUnnamedControl) {
    auto* picker = view().findChild<QDateEdit*>(QStringLiteral("ctl%1").arg(IDC_TARIH));
    ASSERT_TRUE(picker);
    QCalendarWidget* calendar = telvaro::shell::DropDownCalendar(picker);
    ASSERT_TRUE(calendar);
    // The calendar sits in a window of its own, separate from the frame, so that window is the one
    // to show and to hide again.
    calendar->window()->show();
    EXPECT_EQ("", Unnamed(calendar));
    EXPECT_EQ(calendar->locale().language(), QLocale::Turkish);
    calendar->window()->hide();
}

TEST(AccessibilityDialogs, EveryDialogIsNamedAndSoIsEachOfItsFocusableControls) {
    for (const DialogCase& c : Dialogs()) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<QDialog> dialog = c.make();
        // A top-level widget that was never shown counts as hidden, and Unnamed would then pass
        // over the dialog itself.
        dialog->show();
        EXPECT_EQ(AccessibleName(dialog.get()), QString::fromUtf8(c.name));
        EXPECT_EQ("", Unnamed(dialog.get()));
        dialog->hide();
    }
}

TEST(AccessibilityDialogs, PasswordFieldsAreNamedByTheLabelBeforeThem) {
    struct Case {
        std::function<std::unique_ptr<QDialog>()> make;
        int edit;
        const char* label;
    };
    const Case cases[] = {
        {[] { return std::make_unique<CSifreGirisDlg>(nullptr); }, IDC_GIRILEN_SIFRE,
         "Dosya Şifresini Giriniz :"},
        {[] { return std::make_unique<CSifreDegistirDlg>(QString(), nullptr); }, IDC_YENI_SIFRE,
         "Kayıt dosyası için şifre giriniz :"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        std::unique_ptr<QDialog> dialog = c.make();
        auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("ctl%1").arg(c.edit));
        auto* label = dialog->findChild<QLabel*>(QStringLiteral("etiket"));
        ASSERT_TRUE(edit && label);
        // Qt names a field that has no accessible name of its own after the label whose buddy it
        // is. The link is checked first, then the name that results, including the colon at the
        // end.
        EXPECT_EQ(label->buddy(), edit);
        EXPECT_EQ(AccessibleName(edit), QString::fromUtf8(c.label));
    }
}

// ---- English ---------------------------------------------------------------------------

class EnglishTest : public ::testing::Test {
protected:
    // Members are built in the order they are declared and destroyed in reverse. The language must
    // come before `fixture`, so that the program's windows are created in English and are gone
    // before Turkish returns. This is also why AppFixture is a member here: as a base class it
    // would be built before any member.
    LanguageScope english{Language::English};
    AppFixture fixture;
    void SetUp() override { ASSERT_TRUE(fixture.app.InitInstance({})); }
};

TEST_F(EnglishTest, MenusFormAndNamesAreEnglish) {
    QStringList menus;
    // The texts are compared with their "&", so the access keys are checked as well; F, S, T and H
    // must stay distinct.
    for (QAction* a : fixture.frame().menuBar()->actions()) menus << a->text();
    EXPECT_EQ(menus, QStringList({"&File", "&Settings", "S&tatus", "&Help"}));
    auto* fajr = fixture.view().findChild<QCheckBox*>(QStringLiteral("ctl%1").arg(IDC_SABAH));
    ASSERT_TRUE(fajr);
    EXPECT_EQ(fajr->text(), QStringLiteral("Fajr"));
    // Every check box shows its English text whole ("Maghrib" is the longest), also at
    // 144 DPI (run again so by tests/shell/CMakeLists.txt).
    const QList<QCheckBox*> boxes = fixture.view().findChildren<QCheckBox*>();
    // Keeps the loop below from passing merely because no box was found.
    ASSERT_GE(boxes.size(), 6);
    for (const QCheckBox* box : boxes)
        EXPECT_GE(box->width(), box->sizeHint().width()) << box->text().toStdString();
    // Offset 5 is the last slot, Vitir in the Turkish test above and Witr here.
    QWidget* total =
        fixture.view().findChild<QWidget*>(QStringLiteral("ctl%1").arg(IDC_TOPLAM_SABAH + 5));
    EXPECT_EQ(AccessibleName(total), QStringLiteral("Witr, total"));
    auto* picker = fixture.view().findChild<QDateEdit*>(QStringLiteral("ctl%1").arg(IDC_TARIH));
    ASSERT_TRUE(picker);
    EXPECT_EQ(AccessibleName(picker), QStringLiteral("Date"));
    // The date is written the English way, with English month and day names.
    picker->setDate(QDate(2026, 12, 16));
    EXPECT_EQ(picker->text(), QStringLiteral("Wed, December 16, 2026"));
    QCalendarWidget* calendar = telvaro::shell::DropDownCalendar(picker);
    ASSERT_TRUE(calendar);
    EXPECT_EQ(calendar->locale().language(), QLocale::English);
    EXPECT_EQ("", Unnamed(&fixture.frame()));
}

TEST_F(EnglishTest, DialogsAreEnglishAndNamed) {
    for (const DialogCase& c : Dialogs()) {
        SCOPED_TRACE(c.english);
        std::unique_ptr<QDialog> dialog = c.make();
        dialog->show();
        EXPECT_EQ(AccessibleName(dialog.get()), QString::fromUtf8(c.english));
        EXPECT_EQ("", Unnamed(dialog.get()));
        // Any other text fails, including a button left in Turkish.
        for (QPushButton* b : dialog->findChildren<QPushButton*>())
            EXPECT_TRUE(b->text() == "OK" || b->text() == "Cancel") << b->text().toStdString();
        dialog->hide();
    }
    CTalimatnameDlg instructions(nullptr);
    instructions.show();
    auto* text = instructions.findChild<QPlainTextEdit*>();
    ASSERT_TRUE(text);
    const QString shown = text->toPlainText();
    EXPECT_TRUE(shown.startsWith(QStringLiteral("* Telvaro is"))) << shown.toStdString();
    EXPECT_EQ(shown.count(QLatin1Char('\n')), 6);  // seven paragraphs, as in Turkish
    EXPECT_FALSE(shown.contains(QStringLiteral("namaz")));
}

// ---- large desktop fonts ---------------------------------------------------------------

// The texts of `window` that do not fit their place, as "objectName: text".
std::string CutTexts(QWidget* window) {
    // Sizes are worked out from font metrics and compared with the geometry each widget has now,
    // so the window must already have its final layout when this is called.
    QStringList out;
    auto note = [&](QWidget* w, const QString& text) { out << w->objectName() + ": " + text; };
    for (QLabel* l : window->findChildren<QLabel*>()) {
        if (l->text().isEmpty() || !l->isVisibleTo(window)) continue;
        const QRect room = l->contentsRect();
        // A wrapped label can always break its lines to the given width, so what can run out is
        // the height. A label on one line is measured by width alone.
        if (l->wordWrap()) {
            if (l->heightForWidth(room.width()) > room.height()) note(l, l->text());
        } else if (QFontMetrics(l->font()).horizontalAdvance(l->text()) > room.width()) {
            note(l, l->text());
        }
    }
    for (QCheckBox* b : window->findChildren<QCheckBox*>()) {
        const QStyle* style = b->style();
        // The text shares the box's width with the indicator and the gap after it. With an
        // indicator of 13, a gap of 6 and a text of 50 pixels, the box needs 69.
        const int needed = style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, b) +
                           style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, b) +
                           QFontMetrics(b->font()).horizontalAdvance(b->text());
        if (needed > b->width())
            note(b, b->text() + QStringLiteral(" (%1 > %2)").arg(needed).arg(b->width()));
    }
    for (QPushButton* b : window->findChildren<QPushButton*>()) {
        const int margin = b->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, b);
        QString text = b->text();
        // The "&" marks the access key and is not drawn; counting it would make the text seem
        // wider than it is.
        text.remove(QLatin1Char('&'));
        if (QFontMetrics(b->font()).horizontalAdvance(text) + margin > b->width()) note(b, text);
    }
    for (QGroupBox* g : window->findChildren<QGroupBox*>()) {
        if (QFontMetrics(g->font()).horizontalAdvance(g->title()) > g->width()) note(g, g->title());
    }
    return out.join(QStringLiteral("; ")).toStdString();
}

struct FontCase {
    Language language;
    qreal points;  // 0: the desktop's font as it is
    // A desktop font much wider than the dialogs' own face at the same size (its letters
    // spaced out by this percentage), so that the menus are wider than the form.
    int letterSpacing = 100;
};

class LargeFontTest : public ::testing::TestWithParam<FontCase> {
protected:
    // m_font is declared first, so it takes the application's font before the body replaces it.
    // The language is set before the body too. AppFixture is created later, in the test body, and
    // so meets both.
    LargeFontTest() : m_font(QApplication::font()), m_language(GetParam().language) {
        QFont f = m_font;
        if (GetParam().points > 0) f.setPointSizeF(GetParam().points);
        // Set in every case: 100 leaves the spacing as it is, 200 makes each letter take twice its
        // width.
        f.setLetterSpacing(QFont::PercentageSpacing, GetParam().letterSpacing);
        QApplication::setFont(f);
    }
    // The application font is shared by the whole process, so it is put back for the tests that
    // follow. m_language restores Turkish after this body has run.
    ~LargeFontTest() override { QApplication::setFont(m_font); }

private:
    QFont m_font;
    LanguageScope m_language;
};

TEST_P(LargeFontTest, EveryMenuFitsTheMenuBarAndNoTextIsCut) {
    AppFixture fixture;
    ASSERT_TRUE(fixture.app.InitInstance({}));
    CMainFrame& frame = fixture.frame();
    QMenuBar* bar = frame.menuBar();
    // Lets pending layout events run before any geometry is read.
    QCoreApplication::processEvents();
    for (QAction* a : bar->actions()) {
        const QRect r = bar->actionGeometry(a);
        EXPECT_FALSE(r.isEmpty()) << a->text().toStdString();
        EXPECT_TRUE(bar->rect().contains(r)) << a->text().toStdString();
    }
    // This is the button a QMenuBar shows when some menus do not fit. It may be missing or merely
    // hidden; either is fine.
    auto* extension = bar->findChild<QToolButton*>(QStringLiteral("qt_menubar_ext_button"));
    EXPECT_TRUE(!extension || !extension->isVisible());
    // The form keeps its dialog-unit layout: its size follows the font's base units.
    const QSize base = telvaro::shell::DialogBaseUnits(fixture.view().font());
    // 158 horizontal dialog units of a quarter of the base width each, rounded to the nearest
    // pixel, and 4 pixels more. A base width of 7 gives (1106 + 2) / 4 = 277, so the form is 281
    // wide.
    EXPECT_EQ(fixture.view().width(), (158 * base.width() + 2) / 4 + 4);
    // Not an equality: when the menus are wider than the form, as with the spaced-out letters, the
    // frame has to be wider too.
    EXPECT_GE(frame.width(), fixture.view().width());
    EXPECT_EQ("", CutTexts(&frame));
    // Every day of a year fits the date picker whole.
    auto* picker = fixture.view().findChild<QDateEdit*>(QStringLiteral("ctl%1").arg(IDC_TARIH));
    ASSERT_TRUE(picker);
    const QLineEdit* pickerText = picker->findChild<QLineEdit*>();
    ASSERT_TRUE(pickerText);
    const QFontMetrics metrics(pickerText->font());
    int widest = 0;
    QString widestText;
    // A whole year brings every month and weekday name. The picker's own locale and format are
    // used, so the measured texts are the ones it displays; the widest is kept for the failure
    // message.
    for (QDate d(2026, 1, 1); d.year() == 2026; d = d.addDays(1)) {
        const QString text = picker->locale().toString(d, picker->displayFormat());
        if (metrics.horizontalAdvance(text) > widest) {
            widest = metrics.horizontalAdvance(text);
            widestText = text;
        }
    }
    // The line edit keeps two pixels on each side of its text.
    EXPECT_LE(widest, pickerText->contentsRect().width() - 4) << widestText.toStdString();
    for (const DialogCase& c : Dialogs()) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<QDialog> dialog = c.make();
        dialog->show();
        EXPECT_EQ("", CutTexts(dialog.get()));
        dialog->hide();
    }
}

TEST_P(LargeFontTest, TheFormGrowsWithTheDesktopFont) {
    const QFont usual =
        telvaro::shell::DialogFont(*telvaro::res::FindDialogTemplate(IDD_TELVARO_FORM));
    // Above 10 points the form's 8-point font grows in proportion: 14 gives 11.2 and 16 gives
    // 12.8. At 10 it stays 8, and letter spacing does not change the point size.
    if (GetParam().points > 10) {
        EXPECT_NEAR(usual.pointSizeF(), 8.0 * GetParam().points / 10.0, 0.01);
    } else {
        EXPECT_NEAR(usual.pointSizeF(), 8.0, 0.01);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Fonts, LargeFontTest,
    ::testing::Values(FontCase{Language::Turkish, 0}, FontCase{Language::Turkish, 14},
                      FontCase{Language::Turkish, 16}, FontCase{Language::English, 0},
                      FontCase{Language::English, 16}, FontCase{Language::Turkish, 10, 200}),
    [](const ::testing::TestParamInfo<FontCase>& info) {
        // GoogleTest needs unique names made of letters, digits and underscores. {English, 16}
        // becomes "English16pt" and {Turkish, 10, 200} "Turkish10ptWideLetters". Fractions of a
        // point are dropped, so two sizes that differ only there would clash.
        return std::string(info.param.language == Language::Turkish ? "Turkish" : "English") +
               (info.param.points > 0 ? std::to_string(static_cast<int>(info.param.points)) + "pt"
                                      : std::string("DesktopFont")) +
               (info.param.letterSpacing != 100 ? "WideLetters" : "");
    });

}  // namespace
