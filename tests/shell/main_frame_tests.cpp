// SPDX-License-Identifier: GPL-3.0-or-later
// The main window: fixed size, the menu bar as resources give it, the accelerators.
#include <gtest/gtest.h>

#include <QAction>
#include <QClipboard>
#include <QFileDialog>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include "desktop/language.h"
#include "res/resource.h"
#include "shell/shell_resources.h"
#include "window_test_support.h"

namespace {

// Drives the main window through its own interface: its geometry, its icons, the texts of its
// menus, and the keys it acts on or swallows. The fixture tests share one start: SetUp runs
// InitInstance with no arguments, and the bodies then work on the frame, view and document it
// leaves. The icon test needs no running application. The language test builds its own AppFixture
// for each language, because the language is chosen before the window exists. That choice outlives
// a fixture, so it is put back to Turkish after each round.
class MainFrameTest : public ::testing::Test, public AppFixture {
protected:
    // A fatal failure here keeps the test body from running, so the bodies can use the frame
    // without checking it first.
    void SetUp() override { ASSERT_TRUE(app.InitInstance({})); }
};

// Flattens a menu into one list, with "-" for each separator, so a single comparison covers
// wording, order and grouping. Hidden actions are skipped, as a user would not see them; shortcut
// text after the tab stays in.
QStringList MenuTexts(QMenu* menu) {
    QStringList out;
    for (QAction* a : menu->actions()) {
        if (!a->isVisible()) continue;
        out << (a->isSeparator() ? QStringLiteral("-") : a->text());
    }
    return out;
}

TEST_F(MainFrameTest, WindowIsFixedSizeWithoutMaximizeAndTheFormIsItsClientArea) {
    EXPECT_EQ(frame().minimumSize(), frame().maximumSize());
    EXPECT_FALSE(frame().windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(frame().windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_EQ(frame().centralWidget(), &view());
    // The two heights must add up exactly, so nothing else, such as a status bar, takes room in
    // the window.
    EXPECT_EQ(frame().size().height(), frame().menuBar()->height() + view().height());
    EXPECT_FALSE(frame().windowIcon().isNull());
    // Qt clamps a resize to the maximum size, so asking for 50 more each way must change nothing.
    frame().resize(frame().width() + 50, frame().height() + 50);
    EXPECT_EQ(frame().size(), frame().minimumSize());
}

// The two icons read their pictures only when a size is asked for; what they give must
// be the pictures themselves, in every size the desktop may ask.
TEST(AppIcons, GiveThePicturesOfTheirFilesInEverySize) {
    const struct {
        int id;
        const char* stem;
    } icons[] = {{IDR_MAINFRAME, ":/res/images/telvaro-"},
                 {IDR_TELVARTYPE, ":/res/images/telvar-belge-"}};
    for (const auto& icon : icons) {
        SCOPED_TRACE(icon.stem);
        const QIcon i = telvaro::shell::AppIcon(icon.id);
        ASSERT_FALSE(i.isNull());
        EXPECT_EQ(i.availableSizes(),
                  (QList<QSize>{QSize(16, 16), QSize(32, 32), QSize(48, 48), QSize(256, 256)}));
        // The side also picks the file: 48 with the first stem reads
        // ":/res/images/telvaro-48.png".
        for (int side : {16, 32, 48, 256}) {
            const QImage file(QString::fromLatin1(icon.stem) + QString::number(side) + ".png");
            ASSERT_FALSE(file.isNull());
            // Both sides are brought to one pixel format first, since a pixmap may hand back
            // another format than the PNG loader and the comparison should see only the pixels.
            EXPECT_EQ(i.pixmap(side, side).toImage().convertToFormat(QImage::Format_ARGB32),
                      file.convertToFormat(QImage::Format_ARGB32))
                << side;
        }
        // Between sizes: the next larger picture scaled down; beyond the largest: the
        // largest as it is.
        EXPECT_EQ(i.actualSize(QSize(24, 24)), QSize(24, 24));
        EXPECT_EQ(i.pixmap(24, 24).size(), QSize(24, 24));
        EXPECT_EQ(i.actualSize(QSize(512, 512)), QSize(256, 256));
        EXPECT_EQ(i.pixmap(512, 512).size(), QSize(256, 256));
        // An empty size must give a null pixmap, not the smallest picture.
        EXPECT_TRUE(i.pixmap(QSize(0, 0)).isNull());
    }
    // Two different icons, not one picture twice.
    EXPECT_NE(telvaro::shell::AppIcon(IDR_MAINFRAME).pixmap(32, 32).toImage(),
              telvaro::shell::AppIcon(IDR_TELVARTYPE).pixmap(32, 32).toImage());
}

TEST_F(MainFrameTest, MenuBarHoldsItsMenusAndTheirItems) {
    QList<QAction*> menus = frame().menuBar()->actions();
    // Fatal on a mismatch, because the lines below index the list up to 3.
    ASSERT_EQ(menus.size(), 4);
    EXPECT_EQ(menus[0]->text(), "&Dosya");
    EXPECT_EQ(menus[1]->text(), "&Ayarlar");
    // The debt's progress has its own menu, between the settings and the help.
    EXPECT_EQ(menus[2]->text(), "D&urum");
    EXPECT_EQ(menus[3]->text(), QString::fromUtf8("&Yardım"));
    QMenu* fileMenu = menus[0]->menu();
    // The menu is never opened here, so the signal is sent by hand; the recent-file items are
    // brought up to date on it.
    emit fileMenu->aboutToShow();
    EXPECT_EQ(
        MenuTexts(fileMenu),
        (QStringList{"&Yeni\tCtrl+Y", QString::fromUtf8("&Aç...\tCtrl+A"), "&Kaydet...\tCtrl+K",
                     "Ye&dekler...", QString::fromUtf8("Dışa Akta&r..."), "-",
                     QString::fromUtf8("Geçmiş Dosyalar..."), "-", QString::fromUtf8("&Çıkış")}));
    // With no recent files the first list command stays in the menu as a greyed placeholder.
    EXPECT_FALSE(frame().Action(ID_FILE_MRU_FILE1)->isEnabled());
    EXPECT_EQ(MenuTexts(menus[1]->menu()),
              (QStringList{QString::fromUtf8("Dosya Şifresini Değiştir..."),
                           QString::fromUtf8("Daha Önceden Kıldığınız Namazları Ekleyin..."),
                           QString::fromUtf8("Kaza Borcu...")}));
    EXPECT_EQ(MenuTexts(menus[2]->menu()), (QStringList{QString::fromUtf8("İlerleme...\tCtrl+I")}));
    EXPECT_EQ(MenuTexts(menus[3]->menu()),
              (QStringList{QString::fromUtf8("&Telvaro Hakkında..."),
                           QString::fromUtf8("&Uygulama Kullanım Talimatnamesi...")}));

    // With files in the list, they take the greyed item's place.
    app.AddToRecentFileList(dir.File("bir.nmz"));
    // Added last, so it must come first: "iki.nmz" gets number 1 and "bir.nmz" number 2.
    app.AddToRecentFileList(dir.File("iki.nmz"));
    emit fileMenu->aboutToShow();
    QStringList texts = MenuTexts(fileMenu);
    // Nine items before, with the placeholder at index 6; two files replace that one, giving ten,
    // with the files at 6 and 7.
    ASSERT_EQ(texts.size(), 10);
    EXPECT_TRUE(texts[6].startsWith("&1 ")) << texts[6].toStdString();
    EXPECT_TRUE(texts[6].endsWith("iki.nmz")) << texts[6].toStdString();
    EXPECT_TRUE(texts[7].startsWith("&2 ")) << texts[7].toStdString();
    EXPECT_TRUE(texts[7].endsWith("bir.nmz")) << texts[7].toStdString();
}

TEST_F(MainFrameTest, EditKeysDoNothingEvenInAFigureBox) {
    auto* figure = frame().findChild<QLineEdit*>("ctl1022");
    figure->setFocus();
    figure->selectAll();
    // The clipboard and the selected "0" differ on purpose: a copy or cut that got through would
    // change the clipboard, and a cut or paste would change the box.
    QGuiApplication::clipboard()->setText("önce");
    const QKeyCombination keys[] = {
        Qt::CTRL | Qt::Key_C,
        Qt::CTRL | Qt::Key_Insert,
        Qt::CTRL | Qt::Key_X,
        Qt::SHIFT | Qt::Key_Delete,
        Qt::CTRL | Qt::Key_V,
        Qt::SHIFT | Qt::Key_Insert,
        Qt::CTRL | Qt::Key_Z,
        Qt::ALT | Qt::Key_Backspace,
        Qt::CTRL | Qt::Key_P,
        Qt::Key_F6,
        Qt::SHIFT | Qt::Key_F6,
        // The keypad's Ins and Del (NumLock off) are the same keys to the user.
        QKeyCombination(Qt::ControlModifier | Qt::KeypadModifier, Qt::Key_Insert),
        QKeyCombination(Qt::ShiftModifier | Qt::KeypadModifier, Qt::Key_Insert),
        QKeyCombination(Qt::ShiftModifier | Qt::KeypadModifier, Qt::Key_Delete),
    };
    // Everything is checked after each key, so a failure names the key that caused it. The focus
    // check covers F6, the modal check a dialog such as one for Ctrl+P.
    for (QKeyCombination k : keys) {
        QTest::keyClick(figure, k.key(), k.keyboardModifiers());
        EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromUtf8("önce"))
            << QKeySequence(k).toString().toStdString();
        EXPECT_EQ(figure->text(), "0");
        EXPECT_EQ(frame().focusWidget(), figure);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
    EXPECT_FALSE(doc().IsModified());
}

TEST_F(MainFrameTest, CtrlAInAFigureBoxOpensTheOpenDialog) {
    auto* figure = frame().findChild<QLineEdit*>("ctl1016");
    figure->setFocus();
    QString title;
    // The answers are queued before the key is sent, because the dialog is expected to open and
    // close within the keyClick call.
    ModalScript script;
    script.Then("QFileDialog", [&](QWidget* w) {
        title = w->windowTitle();
        qobject_cast<QDialog*>(w)->reject();
    });
    QTest::keyClick(figure, Qt::Key_A, Qt::ControlModifier);
    ASSERT_TRUE(script.AllDone());
    EXPECT_EQ(title, "Open");
    // A line edit by itself takes Ctrl+A as Select All; an empty selection shows the accelerator
    // won and the box never acted on the key.
    EXPECT_EQ(figure->selectedText(), "");
}

// The top menus' Alt letters, in each language: no letter opens two menus.
QString Mnemonic(const QString& text) {
    // Gives the letter after the first ampersand in lower case, so "D&urum" yields "u"; without an
    // ampersand, or with one at the very end, the result is empty.
    const qsizetype at = text.indexOf(QLatin1Char('&'));
    return at >= 0 && at + 1 < text.size() ? text.mid(at + 1, 1).toLower() : QString();
}

TEST(MenuKeys, EachLanguageHasItsOwnKeysAndNoAltLetterOpensTwoMenus) {
    using telvaro::desktop::Language;
    for (Language language : {Language::Turkish, Language::English}) {
        // Must come before the fixture is built, so that the menus and the new document's title
        // are made in this language.
        telvaro::desktop::UseLanguage(language);
        {
            AppFixture f;
            ASSERT_TRUE(f.app.InitInstance({}));
            QStringList letters;
            for (QAction* menu : f.frame().menuBar()->actions()) {
                const QString letter = Mnemonic(menu->text());
                EXPECT_FALSE(letter.isEmpty()) << menu->text().toStdString();
                // In Turkish the letters are d, a, u and y: "D&urum" marks its second letter
                // because "&Dosya" already has the d.
                EXPECT_FALSE(letters.contains(letter)) << menu->text().toStdString();
                letters << letter;
            }
            const bool english = language == Language::English;
            // A new book's name, as the form shows it.
            EXPECT_EQ(f.doc().GetTitle(), english ? "untitled" : "adsız");
            // Turkish keeps the program's own keys; English has the platform's.
            struct Key {
                int command;
                QKeyCombination turkish, english;
            };
            const Key keys[] = {
                {ID_FILE_NEW, Qt::ControlModifier | Qt::Key_Y, Qt::ControlModifier | Qt::Key_N},
                {ID_FILE_OPEN, Qt::ControlModifier | Qt::Key_A, Qt::ControlModifier | Qt::Key_O},
                {ID_FILE_SAVE, Qt::ControlModifier | Qt::Key_K, Qt::ControlModifier | Qt::Key_S},
            };
            for (const Key& k : keys) {
                const QKeySequence expected(english ? k.english : k.turkish);
                // The key shown in the menu and the key that works are checked against the same
                // expected value, so the two cannot drift apart.
                EXPECT_TRUE(f.frame().Action(k.command)->text().endsWith(
                    QLatin1Char('\t') + expected.toString(QKeySequence::NativeText)))
                    << f.frame().Action(k.command)->text().toStdString();
                QKeyEvent press(QEvent::KeyPress, expected[0].key(),
                                expected[0].keyboardModifiers());
                EXPECT_EQ(f.frame().AcceleratorCommand(&press), k.command);
                const QKeyCombination other = english ? k.turkish : k.english;
                QKeyEvent wrong(QEvent::KeyPress, other.key(), other.keyboardModifiers());
                // The other language's key may belong to some other command, so the test only
                // demands that it does not give this one.
                EXPECT_NE(f.frame().AcceleratorCommand(&wrong), k.command);
            }
        }
        // Runs after the inner block has destroyed the fixture, so no window is alive when the
        // language changes.
        telvaro::desktop::UseLanguage(Language::Turkish);
    }
}

}  // namespace
