// SPDX-License-Identifier: GPL-3.0-or-later
// The dialogs: the integer reading of the initial values, the password limits and
// messages, the instructions and About.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "res/dialog_templates.h"
#include "res/resource.h"
#include "res/strings.h"
#include "shell/dialog_builder.h"
#include "shell/integer_text.h"
#include "shell/other_dialogs.h"
#include "shell/password_dialogs.h"
#include "window_test_support.h"

using namespace telvaro;

namespace {

// The dialogs' font is the one face of the template's list that the system has: the
// face the font database would pick from the whole list, and no other.
TEST(DialogFont, IsTheFaceTheWholeListResolvesTo) {
    const telvaro::res::DialogTemplate& form = *telvaro::res::FindDialogTemplate(IDD_TELVARO_FORM);
    const QFont chosen = telvaro::shell::DialogFont(form);
    QFont whole = chosen;
    // The copy keeps every other attribute of the chosen font and swaps in the whole family list,
    // so a difference in the checks below can only come from which face was picked.
    whole.setFamilies(telvaro::shell::TemplateFontFamilies(QString::fromUtf8(form.fontName)));
    EXPECT_EQ(QFontInfo(chosen).family().toStdString(), QFontInfo(whole).family().toStdString());
    EXPECT_EQ(QFontInfo(chosen).style(), QFontInfo(whole).style());
    // Equal family names could still hide different glyphs, so the drawn width is compared too, on
    // a text with Turkish letters such as ğ, İ and ş that a poorer face might have to borrow from
    // another one.
    EXPECT_EQ(QFontMetrics(chosen).horizontalAdvance(QStringLiteral("Öğle İkindi Akşam Yatsı")),
              QFontMetrics(whole).horizontalAdvance(QStringLiteral("Öğle İkindi Akşam Yatsı")));
}

// One row of the table: the text as typed and the number expected from it. An empty `value` means
// the text is refused, which is kept apart from a valid 0.
struct IntCase {
    const char* text;
    std::optional<std::int32_t> value;
};

TEST(ParseDialogInteger, ReadsWholeNumbersOnly) {
    // The last three rows pin the cut at 31 characters. Blanks after the 5 push "xyz" past the
    // cut, so 5 is read. 31 digits push the x out, and the digits alone run over to INT32_MAX.
    // With 30 digits the x is the 31st character, is still read, and makes the text no number.
    const IntCase cases[] = {
        {"0", 0},
        {"00", 0},
        {"42", 42},
        {"  7  ", 7},
        {"\t-3\t", -3},
        {"+15", 15},
        {"-2147483648", INT32_MIN},
        {"2147483647", INT32_MAX},
        {"99999999999", INT32_MAX},  // beyond the range: the nearest limit
        {"-99999999999", INT32_MIN},
        {"", std::nullopt},  // nothing is not 0
        {"   ", std::nullopt},
        {"-0", std::nullopt},  // a zero must start with the digit 0
        {"+0", std::nullopt},
        {"12abc", std::nullopt},
        {"abc", std::nullopt},
        {"1 2", std::nullopt},
        {"0x10", std::nullopt},
        {"- 5", std::nullopt},
        {"+", std::nullopt},
        // Only the first 31 characters are read.
        {"5                              xyz", 5},
        {"1234567890123456789012345678901x", INT32_MAX},
        {"123456789012345678901234567890x", std::nullopt},
    };
    // EXPECT rather than ASSERT lets the loop go on after a failing row, and the quoted text tells
    // which row it was, including those that differ only in blanks.
    for (const IntCase& c : cases) {
        EXPECT_EQ(telvaro::shell::ParseDialogInteger(QString::fromUtf8(c.text)), c.value)
            << "text \"" << c.text << "\"";
    }
}

class DialogTest : public ::testing::Test, public AppFixture {
protected:
    // A fatal failure in SetUp makes gtest skip the test body, so the tests below can rely on a
    // started program. The empty argument list means that no file is named for opening.
    void SetUp() override { ASSERT_TRUE(app.InitInstance({})); }
};

// A message over a dialog without a title bar is placed over it explicitly: a position
// of the program's own, which a window manager keeps, and not one left to the window
// manager, which sometimes puts it in a corner of the screen.
void ExpectPlacedOverItsDialog(QWidget* box) {
    // `window()` climbs from the direct parent to its top-level window, so the check also holds
    // when the box's parent is a widget inside the dialog. The ASSERT only leaves this helper; the
    // calling step goes on and still closes the box.
    QWidget* owner = box->parentWidget() ? box->parentWidget()->window() : nullptr;
    ASSERT_TRUE(owner);
    EXPECT_TRUE(box->testAttribute(Qt::WA_Moved));
    const QPoint offset = box->frameGeometry().center() - owner->frameGeometry().center();
    // The Manhattan length adds both distances between the centres: 10 across and 14 down make 24
    // and pass, 20 and 5 make 25 and fail.
    EXPECT_LE(offset.manhattanLength(), 24) << offset.x() << "," << offset.y();
}

// The script has to be complete before the command is sent, because the dialog and both messages
// come and go inside that one `OnCommand` call. The steps copy what they see into locals, which
// are compared after the call returns.
TEST_F(DialogTest, InitialValuesRefuseTheFirstBadFieldInExchangeOrderThenStore) {
    std::vector<QString> messages;
    QString focusAfterError, selectedAfterError, totalWhileInfoShown, infoText, infoCaption;
    ModalScript script;
    script
        .Then("CIlkDegerlerDlg",
              [&](QWidget* dlg) {
                  // The six edit boxes have consecutive ids in the order of the counts: 1015 is
                  // index 0 (Sabah), 1016 index 1 and 1018 index 3 (Akşam).
                  for (int id = 1015; id <= 1020; ++id) {
                      EXPECT_EQ(Child<QLineEdit>(dlg, QString("ctl%1").arg(id).toLatin1())->text(),
                                "0");
                  }
                  EXPECT_EQ(dlg->focusWidget()->objectName(), "ctl1015");
                  // Two fields are made bad, one with a letter and one left empty, so that the
                  // focus after the message reveals which one is checked first. The blanks around
                  // the 4 are legal and must not cause a refusal.
                  Type(dlg, "ctl1015", "x");    // Sabah
                  Type(dlg, "ctl1018", "");     // Akşam
                  Type(dlg, "ctl1016", " 4 ");  // Öğle
                  // Id 1 is the button that accepts the dialog; id 2, used in other tests, cancels
                  // it.
                  ClickId(dlg, 1);
              })
        .Then("QMessageBox",
              [&](QWidget* w) {
                  auto* box = qobject_cast<QMessageBox*>(w);
                  messages.push_back(box->windowTitle() + "|" + box->text());
                  EXPECT_EQ(box->icon(), QMessageBox::Warning);
                  ExpectPlacedOverItsDialog(box);
                  Press(box, QMessageBox::Ok);
              })
        .Then("CIlkDegerlerDlg",
              [&](QWidget* dlg) {
                  // The refused dialog is still up with its texts. Only the two bad fields are
                  // typed again, so the 4 in the final result proves that the other input survived
                  // the refusal.
                  focusAfterError = dlg->focusWidget()->objectName();
                  selectedAfterError = Child<QLineEdit>(dlg, "ctl1018")->selectedText();
                  Type(dlg, "ctl1015", "+5");
                  Type(dlg, "ctl1018", "-3");
                  ClickId(dlg, 1);
              })
        .Then("QMessageBox", [&](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            infoText = box->text();
            infoCaption = box->windowTitle();
            EXPECT_EQ(box->icon(), QMessageBox::Information);
            // Read while the message is still open, to fix the order: the message first, then the
            // new totals in the main window.
            totalWhileInfoShown = Figure(IDC_TOPLAM_SABAH + Sabah);
            Press(box, QMessageBox::Ok);
        });
    frame().OnCommand(ID_ILK_DEGERLER);
    ASSERT_TRUE(script.AllDone());
    ASSERT_EQ(messages.size(), 1u);  // one message for two bad fields
    EXPECT_EQ(messages[0], "Telvaro|Please enter an integer.");
    EXPECT_EQ(focusAfterError, "ctl1018");  // Akşam comes before Sabah
    EXPECT_EQ(selectedAfterError, "");      // it was empty
    EXPECT_EQ(infoCaption, QString::fromUtf8("ilk değerler ..."));
    EXPECT_EQ(infoText, QString::fromUtf8("İlk değerlerin kayıt dosyasına eklenmesi işleminin\n"
                                          "tamamlanması için kayıt dosyasını kaydetmeniz "
                                          "gerekmektedir."));
    EXPECT_EQ(totalWhileInfoShown, "0");  // the totals change only after the message
    // "+5" gives 5, " 4 " gives 4 and "-3" gives -3; the three untouched boxes keep their 0.
    EXPECT_EQ(app.Values().m_aIlkDegerler, (SixCounts{5, 4, 0, -3, 0, 0}));
    EXPECT_TRUE(doc().IsModified());
    EXPECT_EQ(Figure(IDC_TOPLAM_SABAH + Sabah), "5");
    EXPECT_EQ(Figure(IDC_TOPLAM_SABAH + Aksam), "-3");
    // Initial values reach the IDC_TOPLAM_SABAH figures but leave the IDC_BUAY_SABAH ones alone.
    EXPECT_EQ(Figure(IDC_BUAY_SABAH + Sabah), "0");
}

TEST_F(DialogTest, InitialValuesReplaceRatherThanAddAndCancelChangesNothing) {
    // Setting the value directly does not mark the document, so the modified flag checked below
    // reflects only what the dialog did.
    app.Values().m_aIlkDegerler = {5, 0, 0, 0, 0, 0};
    ModalScript script;
    script.Then("CIlkDegerlerDlg", [&](QWidget* dlg) {
        EXPECT_EQ(Child<QLineEdit>(dlg, "ctl1015")->text(), "5");
        Type(dlg, "ctl1015", "9");
        ClickId(dlg, 2);
    });
    frame().OnCommand(ID_ILK_DEGERLER);
    EXPECT_TRUE(script.AllDone());
    EXPECT_EQ(app.Values().m_aIlkDegerler[Sabah], 5);
    EXPECT_FALSE(doc().IsModified());

    // The second round accepts the dialog as it opened, showing 5. Code that added the field to
    // the stored count would end at 10.
    ModalScript again;
    again.Then("CIlkDegerlerDlg", [&](QWidget* dlg) { ClickId(dlg, 1); })
        .Then("QMessageBox", [](QWidget* box) { Press(box, QMessageBox::Ok); });
    frame().OnCommand(ID_ILK_DEGERLER);
    EXPECT_TRUE(again.AllDone());
    EXPECT_EQ(app.Values().m_aIlkDegerler[Sabah], 5);  // not 10
    EXPECT_TRUE(doc().IsModified());                   // OK without a change marks it too
}

TEST_F(DialogTest, ChangePasswordStoresItInWindows1254AndMarksTheBook) {
    QString caption, text;
    QMessageBox::Icon icon{};
    ModalScript script;
    script
        .Then("CSifreDegistirDlg",
              [&](QWidget* dlg) {
                  auto* edit = Child<QLineEdit>(dlg, "ctl1001");
                  EXPECT_EQ(edit->echoMode(), QLineEdit::Password);
                  // Without a title bar this dialog is the kind whose messages need the explicit
                  // placing checked by `ExpectPlacedOverItsDialog`.
                  EXPECT_FALSE(dlg->windowFlags() & Qt::WindowTitleHint);
                  Type(dlg, "ctl1001", QString::fromUtf8("Şifre ğı"));
                  ClickId(dlg, 1);
              })
        .Then("QMessageBox", [&](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            caption = box->windowTitle();
            text = box->text();
            icon = box->icon();
            Press(box, QMessageBox::Ok);
        });
    frame().OnCommand(ID_SIFRE_DEGISTIR);
    ASSERT_TRUE(script.AllDone());
    EXPECT_EQ(caption, QString::fromUtf8("Şifre Değiştirme..."));
    EXPECT_EQ(text, QString::fromUtf8("Şifre Değiştirme İşleminin Tamamlanması İçin Kayıt "
                                      "Dosyasını Kaydetmeniz Gerekmektedir !..."));
    EXPECT_EQ(icon, QMessageBox::Information);
    // One byte for each character: Ş is DE, ğ is F0 and ı is FD in Windows-1254, which makes 8
    // bytes in all. UTF-8 would need 11, so a wrong conversion shows up here.
    EXPECT_EQ(app.Values().m_strGecerliSifre, std::string("\xDE"
                                                          "ifre \xF0\xFD"));
    EXPECT_TRUE(doc().IsModified());
}

TEST_F(DialogTest, ChangePasswordCancelledLeavesEverything) {
    // A known old password shows two things: the dialog opens with the stored one, and the typed
    // "yeni" is dropped on cancel.
    app.Values().m_strGecerliSifre = "eski";
    ModalScript script;
    script.Then("CSifreDegistirDlg", [&](QWidget* dlg) {
        EXPECT_EQ(Child<QLineEdit>(dlg, "ctl1001")->text(), "eski");
        Type(dlg, "ctl1001", "yeni");
        ClickId(dlg, 2);
    });
    frame().OnCommand(ID_SIFRE_DEGISTIR);
    EXPECT_TRUE(script.AllDone());
    EXPECT_EQ(app.Values().m_strGecerliSifre, "eski");
    EXPECT_FALSE(doc().IsModified());
}

TEST_F(DialogTest, PasswordBoxesRefuseTheSixteenthCharacterTypedOrPasted) {
    ModalScript script;
    script.Then("CSifreDegistirDlg", [&](QWidget* dlg) {
        auto* edit = Child<QLineEdit>(dlg, "ctl1001");
        // 19 letters are typed, and the box must stop at the 15th, "o".
        Type(dlg, "ctl1001", "abcdefghijklmnopqrs");
        EXPECT_EQ(edit->text(), "abcdefghijklmno");
        // The box is full at this point; without emptying it the paste would have no room and
        // would prove nothing about the limit.
        edit->clear();
        QGuiApplication::clipboard()->setText("12345678901234567890");
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(edit->text(), "123456789012345");
        ClickId(dlg, 2);
    });
    frame().OnCommand(ID_SIFRE_DEGISTIR);
    EXPECT_TRUE(script.AllDone());
}

TEST_F(DialogTest, ALongerPasswordFromAFileIsShownWholeAndRefusedOnOk) {
    // 20 characters, five over the limit for typing. A plain `QLineEdit::setMaxLength` would cut
    // such a text down, so this test guards against replacing the present limit with it.
    app.Values().m_strGecerliSifre = "12345678901234567890";
    QString message, selected;
    ModalScript script;
    script
        .Then("CSifreDegistirDlg",
              [&](QWidget* dlg) {
                  EXPECT_EQ(Child<QLineEdit>(dlg, "ctl1001")->text().size(), 20);
                  // End drops any selection first. Otherwise the x could replace selected text and
                  // shorten it, instead of trying to become the 21st character.
                  QTest::keyClick(Child<QLineEdit>(dlg, "ctl1001"), Qt::Key_End);
                  QTest::keyClick(Child<QLineEdit>(dlg, "ctl1001"), Qt::Key_X);
                  EXPECT_EQ(Child<QLineEdit>(dlg, "ctl1001")->text().size(), 20);
                  ClickId(dlg, 1);
              })
        .Then("QMessageBox",
              [&](QWidget* w) {
                  auto* box = qobject_cast<QMessageBox*>(w);
                  message = box->windowTitle() + "|" + box->text();
                  ExpectPlacedOverItsDialog(box);
                  Press(box, QMessageBox::Ok);
              })
        .Then("CSifreDegistirDlg", [&](QWidget* dlg) {
            // The dialog comes back after the message with the whole text selected, so the next
            // typing replaces it. Cancelling then must leave the stored 20 characters and the
            // unmodified state as they were.
            selected = Child<QLineEdit>(dlg, "ctl1001")->selectedText();
            ClickId(dlg, 2);
        });
    frame().OnCommand(ID_SIFRE_DEGISTIR);
    ASSERT_TRUE(script.AllDone());
    EXPECT_EQ(message, "Telvaro|Please enter no more than 15 characters.");
    EXPECT_EQ(selected, "12345678901234567890");
    EXPECT_EQ(app.Values().m_strGecerliSifre, "12345678901234567890");
    EXPECT_FALSE(doc().IsModified());
}

TEST_F(DialogTest, InstructionsShowTheSevenParagraphsWithTheFocusOnTamam) {
    QStringList lines;
    QString focus;
    bool readOnly = false;
    ModalScript script;
    script.Then("CTalimatnameDlg", [&](QWidget* dlg) {
        auto* edit = Child<QPlainTextEdit>(dlg, "ctl1029");
        lines = edit->toPlainText().split('\n');
        readOnly = edit->isReadOnly();
        focus = dlg->focusWidget()->objectName();
        // Return goes to the widget that has the focus, so the dialog closes by way of the button
        // checked below as "ctl1".
        QTest::keyClick(dlg->focusWidget(), Qt::Key_Return);
    });
    frame().OnCommand(ID_TALIMATNAME);
    ASSERT_TRUE(script.AllDone());
    EXPECT_EQ(focus, "ctl1");
    EXPECT_TRUE(readOnly);
    const auto& expected = telvaro::res::InstructionParagraphs();
    // This must be an ASSERT, since the loop below indexes seven lines.
    ASSERT_EQ(lines.size(), 7);
    for (int i = 0; i < 7; ++i) EXPECT_EQ(lines[i].toStdString(), expected[i]);
    // Finding the second paragraph's start exactly at the length of the first shows that the
    // joined text begins with the first paragraph and separates the two with CR LF and nothing
    // else.
    EXPECT_EQ(telvaro::res::Instructions().find("\r\n* Kayıt dosyaları \" .nmz\" uzantılıdır"),
              expected[0].size());
    // A line break at the end would show as an empty eighth line.
    EXPECT_NE(telvaro::res::Instructions().back(), '\n');
}

TEST_F(DialogTest, AboutShowsNameVersionAndPictureAndClosesWithEnterOrEscape) {
    // Each key gets its own script and a newly opened dialog, because the first key already closes
    // the one it is sent to.
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
        QString title, version;
        QSize picture;
        ModalScript script;
        script.Then("CAboutDlg", [&](QWidget* dlg) {
            title = dlg->windowTitle();
            version = Child<QLabel>(dlg, "surum")->text();
            picture = Child<QLabel>(dlg, "resim")->pixmap().size();
            // With no push button there is no default button to take Return, so the dialog itself
            // has to close on it.
            EXPECT_TRUE(dlg->findChildren<QPushButton*>().isEmpty());
            QTest::keyClick(dlg, key);
        });
        frame().OnCommand(ID_APP_ABOUT);
        ASSERT_TRUE(script.AllDone()) << "key " << key;
        EXPECT_EQ(title, QString::fromUtf8("Telvaro 1.1 Hakkında..."));
        EXPECT_EQ(version, QString::fromUtf8("Telvaro  sürüm 1.1"));
        EXPECT_EQ(picture, QSize(78, 79));
    }
}

TEST_F(DialogTest, DialogsAreFixedSizeAndOwnedByTheMainWindow) {
    ModalScript script;
    script.Then("CIlkDegerlerDlg", [&](QWidget* dlg) {
        // Equal minimum and maximum sizes are what keeps the user from resizing a Qt window.
        EXPECT_EQ(dlg->minimumSize(), dlg->maximumSize());
        EXPECT_EQ(dlg->parentWidget(), &frame());
        ClickId(dlg, 2);
    });
    frame().OnCommand(ID_ILK_DEGERLER);
    EXPECT_TRUE(script.AllDone());
}

}  // namespace
