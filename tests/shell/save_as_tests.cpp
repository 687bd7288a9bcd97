// SPDX-License-Identifier: GPL-3.0-or-later
// Save As into a folder that does not exist.
#include "desktop_window_support.h"

namespace {

// --- Save As ------------------------------------------------------------------------

// A name in a folder that does not exist is refused in the dialog, which stays open and
// says which folder is missing; the book is saved once a real folder is chosen.
TEST_F(DesktopTest, SaveAsRequiresTheChosenFolderToExist) {
    ASSERT_TRUE(app.InitInstance({}));
    QTest::mouseClick(view().MarkBox(Sabah), Qt::LeftButton);
    ASSERT_TRUE(doc().IsModified());
    const std::string missing = dir.File("yok/alt/kitap.nmz");
    const std::string inFile = dir.File("dosya.txt/kitap.nmz");
    WriteText(Q(dir.File("dosya.txt")), "x");
    const std::string good = dir.File("kitap.nmz");

    QStringList messages;
    QWidget* dialog = nullptr;
    QWidget* owner = nullptr;
    ModalScript script;
    const auto note = [&](QWidget* w) {
        messages << qobject_cast<QMessageBox*>(w)->text();
        owner = w->parentWidget();
        Press(w, QMessageBox::Ok);
    };
    script
        .Then("QFileDialog",
              [&](QWidget* w) {
                  dialog = w;
                  ChooseFile(w, missing);
              })
        .Then("QMessageBox", note)
        .Then("QFileDialog", [&](QWidget* w) { ChooseFile(w, inFile); })
        .Then("QMessageBox", note)
        .Then("QFileDialog", [&](QWidget* w) {
            EXPECT_EQ(w, dialog);  // the same dialog, still open
            ChooseFile(w, good);
        });
    frame().OnCommand(ID_FILE_SAVE);
    ASSERT_TRUE(script.AllDone()) << script.Missed().front();
    EXPECT_EQ(messages,
              (QStringList{QString::fromUtf8("“%1” klasörü bulunamadı. Lütfen var olan bir "
                                             "klasör seçin.")
                               .arg(Q(dir.File("yok/alt"))),
                           QString::fromUtf8("“%1” klasörü bulunamadı. Lütfen var olan bir "
                                             "klasör seçin.")
                               .arg(Q(dir.File("dosya.txt")))}));
    EXPECT_EQ(owner, dialog);
    EXPECT_FALSE(QFileInfo::exists(Q(dir.File("yok"))));
    EXPECT_TRUE(QFileInfo::exists(Q(good)));
    EXPECT_EQ(doc().GetPathName(), good);
    EXPECT_FALSE(doc().IsModified());
}

}  // namespace
