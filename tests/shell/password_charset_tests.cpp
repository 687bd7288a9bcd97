// SPDX-License-Identifier: GPL-3.0-or-later
// Letters the book's code page cannot hold, typed into the password dialogs: the
// change-password dialog refuses them, and the password prompt takes them as wrong.
#include <gtest/gtest.h>

#include "res/resource.h"
#include "window_test_support.h"

namespace {

class PasswordCharsetTest : public ::testing::Test, public AppFixture {};

TEST_F(PasswordCharsetTest, TheNewPasswordMayHoldOnlyLettersTheBookCanKeep) {
    ASSERT_TRUE(app.InitInstance({}));
    // Sets a known current password, so the third step can show that the refusal left it alone.
    app.Values().m_strGecerliSifre = "eski";
    QString refusal;
    QWidget* refusalOwner = nullptr;
    QWidget* dialog = nullptr;
    ModalScript script;
    script
        .Then("CSifreDegistirDlg",
              [&](QWidget* dlg) {
                  dialog = dlg;
                  // One usable letter and a repeated α: the message must leave out "a" and name α
                  // and β once each.
                  Type(dlg, "ctl1001", QString::fromUtf8("aαβα"));
                  ClickId(dlg, 1);
              })
        .Then("QMessageBox",
              [&](QWidget* box) {
                  refusal = qobject_cast<QMessageBox*>(box)->text();
                  refusalOwner = box->parentWidget();
                  Press(box, QMessageBox::Ok);
              })
        .Then("CSifreDegistirDlg",
              [&](QWidget* dlg) {
                  // Still open, the text selected for retyping.
                  EXPECT_EQ(dlg, dialog);
                  EXPECT_TRUE(Child<QLineEdit>(dlg, "ctl1001")->hasSelectedText());
                  EXPECT_EQ(app.Values().m_strGecerliSifre, "eski");
                  // Typed as real characters, the same text must be accepted.
                  Type(dlg, "ctl1001", QStringLiteral("??"));
                  ClickId(dlg, 1);
              })
        .Then("QMessageBox", [](QWidget* box) { Press(box, QMessageBox::Ok); });
    frame().OnCommand(ID_SIFRE_DEGISTIR);
    // Checked first, since an unplayed step would leave the noted values empty.
    ASSERT_TRUE(script.AllDone()) << ::testing::PrintToString(script.Missed());
    EXPECT_EQ(refusal, QString::fromUtf8("Şifrede kullanılamayan karakterler var: \"α\", \"β\"\n\n"
                                         "Lütfen yalnızca Türkçe klavyedeki harf, rakam ve "
                                         "işaretleri kullanın."));
    EXPECT_EQ(refusalOwner, dialog);
    // Real question marks are letters like any other.
    EXPECT_EQ(app.Values().m_strGecerliSifre, "??");
}

TEST_F(PasswordCharsetTest, GreekLettersDoNotOpenABookWhosePasswordIsQuestionMarks) {
    // Two question marks against two Greek letters: replaced one for one, they would match and
    // open the book.
    const std::string path = MakeBook(dir, "soru.nmz", "??");
    QString text, caption;
    ModalScript script;
    script.Then("CSifreGirisDlg", TypePassword(QString::fromUtf8("αβ")))
        .Then("QMessageBox", NoteMessageAndOk(text, caption));
    EXPECT_FALSE(app.InitInstance(CommandLineOf({QString::fromStdString(path)})));
    ASSERT_TRUE(script.AllDone()) << ::testing::PrintToString(script.Missed());
    EXPECT_EQ(text, QString::fromUtf8("Hatalı Şifre... Uygulama Kapatılacak..."));
    // The exit is asked for exactly once, with status 0.
    EXPECT_EQ(exitCalls, std::vector<int>{0});
}

}  // namespace
