// SPDX-License-Identifier: GPL-3.0-or-later
// The recent-file list in the File menu and in the profile, and the profile written back
// at a normal end only.
#include "desktop_window_support.h"

namespace {

// --- Recent files ---------------------------------------------------------------------

TEST_F(DesktopTest, FiveBooksOpenedInTurnLeaveTheLastFourInTheMenuAndTheProfile) {
    QDir::setCurrent(Q(dir.path()));
    ASSERT_TRUE(app.InitInstance({}));
    const QString recentFiles = QString::fromUtf8("Geçmiş Dosyalar...");
    EXPECT_TRUE(FileMenuTexts().contains(recentFiles));
    EXPECT_FALSE(frame().Action(ID_FILE_MRU_FILE1)->isEnabled());

    // Letter case counts: "kitap" and "KITAP" are two books.
    QDir(Q(dir.path())).mkdir("alt");
    const std::string a = Book("a.nmz"), b = Book("b.nmz"), kitap = Book("kitap.nmz"),
                      KITAP = Book("KITAP.nmz"), e = Book("alt/e.nmz");
    for (const std::string& p : {a, b, kitap, KITAP, e}) ASSERT_TRUE(OpenTyped(app, p));
    EXPECT_EQ(app.RecentFiles().Entries(), (QStringList{Q(e), Q(KITAP), Q(kitap), Q(b)}));

    QStringList texts = FileMenuTexts();
    EXPECT_FALSE(texts.contains(recentFiles));
    ASSERT_EQ(texts.size(), 10);  // Yeni, Aç, Kaydet, Yedekler, Dışa Aktar, four books, Çıkış
    // A book of the current folder shows its display name; one elsewhere its path.
    EXPECT_EQ(texts.mid(6, 3), (QStringList{"&2 KITAP", "&3 kitap", "&4 b"}));
    EXPECT_TRUE(texts[5].startsWith("&1 ")) << texts[5].toStdString();
    EXPECT_TRUE(texts[5].endsWith("/alt/e.nmz")) << texts[5].toStdString();

    // Chosen from the menu, an entry opens its book and moves to the top.
    ModalScript script;
    script.Then("CSifreGirisDlg", TypePassword("gizli"));
    ChooseRecent(4);
    ASSERT_TRUE(SpinUntil([&] { return script.Finished(); }));
    ASSERT_TRUE(script.AllDone());
    EXPECT_EQ(doc().GetPathName(), b);
    EXPECT_EQ(app.RecentFiles().Entries(), (QStringList{Q(b), Q(e), Q(KITAP), Q(kitap)}));
    EXPECT_EQ(FileMenuTexts().mid(5, 1), QStringList{"&1 b"});

    // Opening a listed book again does not list it twice.
    ASSERT_TRUE(OpenTyped(app, kitap));
    EXPECT_EQ(app.RecentFiles().Entries(), (QStringList{Q(kitap), Q(b), Q(e), Q(KITAP)}));

    // Nothing reaches the profile before the end; then exactly the list.
    EXPECT_EQ(ProfileEntries(), QStringList(4, QString()));
    app.ExitInstance();
    EXPECT_EQ(ProfileEntries(), (QStringList{Q(kitap), Q(b), Q(e), Q(KITAP)}));

    // The next start offers them again.
    AppFixture next;
    ASSERT_TRUE(next.app.InitInstance({}));
    EXPECT_EQ(next.app.RecentFiles().Entries(), (QStringList{Q(kitap), Q(b), Q(e), Q(KITAP)}));
}

TEST_F(DesktopTest, AChosenEntryWhoseOpeningDoesNotGoThroughIsTakenOff) {
    enum class Way { Deleted, CutShort, PromptCancelled, SaveFailed };
    for (Way way : {Way::Deleted, Way::CutShort, Way::PromptCancelled, Way::SaveFailed}) {
        SCOPED_TRACE(static_cast<int>(way));
        AppFixture f;
        ASSERT_TRUE(f.app.InitInstance({}));
        const std::string x = MakeBook(f.dir, "x.nmz", "gizli");
        const std::string y = MakeBook(f.dir, "y.nmz", "gizli");
        const std::string z = MakeBook(f.dir, "z.nmz", "gizli");
        for (const std::string& p : {x, y, z}) ASSERT_TRUE(OpenTyped(f.app, p));
        ASSERT_EQ(f.app.RecentFiles().Entries(), (QStringList{Q(z), Q(y), Q(x), ""}));

        QString message;
        ModalScript script;
        const auto note = [&](QWidget* w) { message = qobject_cast<QMessageBox*>(w)->text(); };
        switch (way) {
            case Way::Deleted:
                ASSERT_TRUE(QFile::remove(Q(y)));
                script.Then("QMessageBox", [&](QWidget* w) {
                    note(w);
                    Press(w, QMessageBox::Ok);
                });
                break;
            case Way::CutShort:
                // The password is right, then the file ends inside its one record.
                WriteFile(y,
                          BookBytes(ShortString("gizli"), {0, 0, 0, 0, 0, 0}, {{1, 2, 2026}}, 1));
                script.Then("CSifreGirisDlg", TypePassword("gizli"))
                    .Then("QMessageBox", [&](QWidget* w) {
                        note(w);
                        Press(w, QMessageBox::Ok);
                    });
                break;
            case Way::PromptCancelled:
                f.doc().SetModifiedFlag(true);
                script.Then("QMessageBox", [&](QWidget* w) {
                    note(w);
                    Press(w, QMessageBox::Cancel);
                });
                break;
            case Way::SaveFailed:
                // The book's file is read-only, so Yes asks for a new name: cancelled.
                ASSERT_EQ(::chmod(z.c_str(), 0444), 0);
                f.doc().SetModifiedFlag(true);
                script
                    .Then("QMessageBox",
                          [&](QWidget* w) {
                              note(w);
                              Press(w, QMessageBox::Yes);
                          })
                    .Then("QFileDialog", [](QWidget* w) { qobject_cast<QDialog*>(w)->reject(); });
                break;
        }
        emit f.frame().FileMenu()->aboutToShow();
        auto* entry = f.frame().FileMenu()->findChild<QAction*>("gecmis2");
        ASSERT_NE(entry, nullptr);
        entry->trigger();
        ASSERT_TRUE(SpinUntil([&] { return script.Finished(); }));
        ASSERT_TRUE(script.AllDone()) << script.Missed().front();

        switch (way) {
            case Way::Deleted:
                EXPECT_EQ(message, Q(y + " was not found."));
                EXPECT_EQ(f.doc().GetPathName(), z);
                break;
            case Way::CutShort:
                EXPECT_EQ(message, "Unexpected file format.");
                break;
            case Way::PromptCancelled:
            case Way::SaveFailed:
                EXPECT_EQ(message, "Save changes to z?");
                EXPECT_EQ(f.doc().GetPathName(), z);
                EXPECT_TRUE(f.doc().IsModified());
                break;
        }
        // The entries below move up; the others stay in their order.
        EXPECT_EQ(f.app.RecentFiles().Entries(), (QStringList{Q(z), Q(x), "", ""}));
        EXPECT_TRUE(f.exitCalls.empty());
        ::chmod(z.c_str(), 0644);
        f.doc().SetModifiedFlag(false);
    }
}

TEST_F(DesktopTest, AnEntryThatFailsToOpenIsTakenOffByItsPathWhenTheListMovedMeanwhile) {
    ASSERT_TRUE(app.InitInstance({}));
    const std::string x = Book("x.nmz"), y = Book("y.nmz"), z = Book("z.nmz");
    for (const std::string& p : {x, y, z}) ASSERT_TRUE(OpenTyped(app, p));
    ASSERT_EQ(app.RecentFiles().Entries(), (QStringList{Q(z), Q(y), Q(x), ""}));

    // y (second entry) is chosen while z has changes and cannot be written in place:
    // Yes saves z under a new name, which goes on top of the list and moves y down one
    // place; then y turns out to be gone.
    const std::string w = dir.File("w.nmz");
    ASSERT_TRUE(QFile::remove(Q(y)));
    ASSERT_EQ(::chmod(z.c_str(), 0444), 0);
    doc().SetModifiedFlag(true);
    QString notFound;
    ModalScript script;
    script.Then("QMessageBox", [](QWidget* b) { Press(b, QMessageBox::Yes); })
        .Then("QFileDialog", [&](QWidget* d) { ChooseFile(d, w); })
        .Then("QMessageBox", [&](QWidget* b) {
            notFound = qobject_cast<QMessageBox*>(b)->text();
            Press(b, QMessageBox::Ok);
        });
    ChooseRecent(2);
    ASSERT_TRUE(SpinUntil([&] { return script.Finished(); }));
    ASSERT_TRUE(script.AllDone()) << script.Missed().front();
    ::chmod(z.c_str(), 0644);

    EXPECT_EQ(notFound, Q(y + " was not found."));
    EXPECT_EQ(doc().GetPathName(), w);
    // y goes; z, which took y's old place, stays.
    EXPECT_EQ(app.RecentFiles().Entries(), (QStringList{Q(w), Q(z), Q(x), ""}));
}

// --- The profile at the end -----------------------------------------------------------

TEST_F(DesktopTest, TheProfileIsWrittenAtANormalEndAndNotAfterARefusedPassword) {
    const std::string book = Book("k.nmz");
    const QByteArray seeded =
        "[Recent%20File%20List]\nFile1=/eski/defter.nmz\n\n[Settings]\nPreviewPages=3\n";
    WriteText(ProfileFile(), seeded);

    // Refused at start: the program ends inside the reading, the profile stays as it was.
    {
        AppFixture f;
        ModalScript script;
        script.Then("CSifreGirisDlg", TypePassword("yanlis")).Then("QMessageBox", [](QWidget* w) {
            Press(w, QMessageBox::Ok);
        });
        EXPECT_FALSE(f.app.InitInstance(CommandLineOf({Q(book)})));
        ASSERT_TRUE(script.AllDone());
        ASSERT_EQ(f.exitCalls, std::vector<int>{0});
        f.app.ExitInstance();
        EXPECT_EQ(ReadAll(ProfileFile()), seeded);
    }
    // Refused later, after a book was opened in this run: nothing of the run is written.
    {
        AppFixture f;
        ASSERT_TRUE(f.app.InitInstance({}));
        const std::string other = MakeBook(f.dir, "o.nmz", "gizli");
        ASSERT_TRUE(OpenTyped(f.app, other));
        ModalScript script;
        script.Then("CSifreGirisDlg", [](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); })
            .Then("QMessageBox", [](QWidget* w) { Press(w, QMessageBox::Ok); });
        EXPECT_FALSE(f.app.OpenDocumentFile(Q(book)));
        ASSERT_TRUE(script.AllDone());
        ASSERT_EQ(f.exitCalls, std::vector<int>{0});
        f.app.ExitInstance();
        EXPECT_EQ(ReadAll(ProfileFile()), seeded);
    }
    // A normal end writes the list; the value the program never changes is kept.
    {
        AppFixture f;
        ModalScript script;
        script.Then("CSifreGirisDlg", TypePassword("gizli"));
        ASSERT_TRUE(f.app.InitInstance(CommandLineOf({Q(book)})));
        ASSERT_TRUE(script.AllDone());
        f.app.OnAppExit();
        EXPECT_FALSE(f.frame().isVisible());
        f.app.ExitInstance();
        EXPECT_EQ(ProfileEntries(), (QStringList{Q(book), "/eski/defter.nmz", "", ""}));
        EXPECT_TRUE(ReadAll(ProfileFile()).contains("PreviewPages=3"));
    }
}

}  // namespace
