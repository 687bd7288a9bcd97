// SPDX-License-Identifier: GPL-3.0-or-later
// The window and another copy of its book: a version that arrives while the book is open
// (read again, or merged into unsaved ticks), "Birleştir" as the change-on-disk
// question's default, and a sync tool's conflict copy merged and put among the backups;
// and what other versions of the program leave: the copy of a save cut off in place, a
// trailing block of a newer Telvaro.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QCheckBox>
#include <QFile>
#include <QPushButton>
#include <QTest>

#include "book/backup_reading.h"
#include "book/telvaro_doc.h"
#include "book/trailing_block.h"
#include "frame/backups.h"
#include "frame/os_file.h"
#include "frame/recovery.h"
#include "res/resource.h"
#include "window_test_support.h"

namespace {

std::string ReadAll(const std::string& path) {
    QFile f(QString::fromStdString(path));
    return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string();
}

class SyncWindowTest : public ::testing::Test, public AppFixture {
protected:
    // A book "gizli" with yesterday's Sabah marked; today is the day the form shows.
    std::string Book(const std::string& name = "defter.nmz") {
        const QDate y = QDate::currentDate().addDays(-1);
        return MakeBook(dir, name, "gizli", {0, 0, 0, 0, 0, 0},
                        {{y.day(), y.month(), y.year(), 1, 0, 0, 0, 0, 0}});
    }
    void Open(const std::string& path, ModalScript& script) {
        script.Then("CSifreGirisDlg", TypePassword(QStringLiteral("gizli")));
        ASSERT_TRUE(app.InitInstance(CommandLineOf({QString::fromStdString(path)})));
        // The book's file is watched once the opening is through, as before any click.
        QTest::qWait(100);
    }
    // What another computer does: reads the book, ticks `slot` of `date`, saves it.
    static void OtherComputerTicks(const std::string& path, QDate date, Vakit slot) {
        telvaro::ProgramValues values;
        CTelvaroDoc other(values);
        telvaro::KnownPasswordGate gate("gizli");
        ASSERT_TRUE(telvaro::ReadBookFile(path, other, gate) == telvaro::ReadOutcome::Read);
        other.KaydiSec(date.day(), date.month(), date.year());
        std::array<bool, telvaro::kSlotCount> marks{};
        for (int v = 0; v < telvaro::kSlotCount; ++v)
            marks[v] = other.SelectedRecord()->IsMarked(static_cast<Vakit>(v));
        marks[slot] = true;
        other.IsaretleriYaz(marks);
        ASSERT_TRUE(other.OnSaveDocument(path));
    }
    // The marks of `date` in the book on disk, as six digits; "" for no such day.
    static std::string OnDisk(const std::string& path, QDate date) {
        telvaro::ProgramValues values;
        CTelvaroDoc read(values);
        telvaro::KnownPasswordGate gate("gizli");
        if (!(telvaro::ReadBookFile(path, read, gate) == telvaro::ReadOutcome::Read)) return "?";
        return MarksOf(read, date);
    }
    static std::string MarksOf(const CTelvaroDoc& d, QDate date) {
        const std::int32_t i = d.FindRecord(date.day(), date.month(), date.year());
        if (i < 0) return "";
        std::string s;
        for (int v = 0; v < telvaro::kSlotCount; ++v)
            s += std::to_string(d.Records()[i].Mark(static_cast<Vakit>(v)));
        return s;
    }
    static ModalScript::Action Ok(QString& text) {
        return [&text](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            text = box->text();
            box->button(QMessageBox::Ok)->click();
        };
    }
    void Tick(Vakit v) { QTest::mouseClick(view().MarkBox(v), Qt::LeftButton); }
};

const QDate kToday = QDate::currentDate();
const QDate kYesterday = QDate::currentDate().addDays(-1);

TEST_F(SyncWindowTest, AVersionArrivingUnderUnsavedTicksIsMergedIntoThem) {
    const std::string path = Book();
    ModalScript script;
    Open(path, script);
    Tick(Ikindi);  // today, unsaved
    ASSERT_TRUE(doc().IsModified());
    QString merged;
    script.Then("QMessageBox", Ok(merged));
    OtherComputerTicks(path, kYesterday, Yatsi);
    ASSERT_TRUE(QTest::qWaitFor([&] { return script.Finished(); }, 10000));
    EXPECT_TRUE(script.AllDone());
    EXPECT_EQ(merged, QStringLiteral("Diğer kopyadan 0 gün ve 1 işaret alındı."));
    EXPECT_EQ(MarksOf(doc(), kYesterday), "100010");
    EXPECT_EQ(MarksOf(doc(), kToday), "001000");
    EXPECT_TRUE(doc().IsModified());
    // The form still shows today's tick.
    EXPECT_TRUE(view().MarkBox(Ikindi)->isChecked());
    // Saving asks nothing: the book holds the file's version already.
    app.OnFileSave();
    EXPECT_FALSE(doc().IsModified());
    EXPECT_EQ(OnDisk(path, kYesterday), "100010");
    EXPECT_EQ(OnDisk(path, kToday), "001000");
}

TEST_F(SyncWindowTest, WithNothingUnsavedTheBookIsReadAgainInPlace) {
    const std::string path = Book();
    ModalScript script;
    Open(path, script);
    OtherComputerTicks(path, kToday, Sabah);
    ASSERT_TRUE(QTest::qWaitFor([&] { return view().MarkBox(Sabah)->isChecked(); }, 10000));
    EXPECT_FALSE(doc().IsModified());
    EXPECT_EQ(MarksOf(doc(), kToday), "100000");
    // Again, after the first version replaced the file by a rename: still watched.
    OtherComputerTicks(path, kToday, Vitir);
    ASSERT_TRUE(QTest::qWaitFor([&] { return view().MarkBox(Vitir)->isChecked(); }, 10000));
}

TEST_F(SyncWindowTest, MergeIsTheDefaultOfTheChangedOnDiskQuestion) {
    const std::string path = Book();
    ModalScript script;
    Open(path, script);
    Tick(Aksam);
    OtherComputerTicks(path, kToday, Ogle);
    QString defaultButton, merged;
    script.Then("QMessageBox", [&](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        defaultButton = box->defaultButton() ? box->defaultButton()->text() : QString();
        QTest::keyClick(box, Qt::Key_Return);
    });
    script.Then("QMessageBox", Ok(merged));
    // Saved before the watcher had a turn: the question is asked.
    app.OnFileSave();
    ASSERT_TRUE(QTest::qWaitFor([&] { return script.Finished(); }, 10000));
    EXPECT_TRUE(script.AllDone());
    EXPECT_EQ(defaultButton, QStringLiteral("Birleştir"));
    EXPECT_EQ(merged, QStringLiteral("Diğer kopyadan 0 gün ve 1 işaret alındı."));
    EXPECT_EQ(OnDisk(path, kToday), "010100");
    EXPECT_FALSE(doc().IsModified());
}

TEST_F(SyncWindowTest, AConflictCopyIsMergedAndPutAmongTheBackups) {
    const std::string path = Book();
    const std::string copy = dir.File("defter.sync-conflict-20261216-101500-ABCDEFG.nmz");
    QFile::copy(QString::fromStdString(path), QString::fromStdString(copy));
    OtherComputerTicks(copy, kToday, Vitir);
    const std::string notACopy = dir.File("defter (2).nmz");
    QFile::copy(QString::fromStdString(path), QString::fromStdString(notACopy));
    ModalScript script;
    QString offer, merged;
    script.Then("CSifreGirisDlg", TypePassword(QStringLiteral("gizli")));
    script.Then("QMessageBox", [&](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        offer = box->text();
        box->button(QMessageBox::Yes)->click();
    });
    script.Then("QMessageBox", Ok(merged));
    ASSERT_TRUE(app.InitInstance(CommandLineOf({QString::fromStdString(path)})));
    ASSERT_TRUE(QTest::qWaitFor([&] { return script.Finished(); }, 10000));
    EXPECT_TRUE(script.AllDone());
    EXPECT_TRUE(offer.contains(QStringLiteral("defter.sync-conflict-20261216-101500-ABCDEFG.nmz")));
    EXPECT_TRUE(offer.startsWith(QString::fromUtf8(
        "“defter.nmz” defterinin yanında eşitleme programlarının bıraktığı 1 çakışma kopyası "
        "bulundu:\n\ndefter.sync-conflict")))
        << offer.toStdString();
    EXPECT_FALSE(offer.contains(QStringLiteral("defter (2).nmz")));
    // Today was in the book already: the form selects it at the opening.
    EXPECT_TRUE(merged.startsWith(QStringLiteral("Diğer kopyadan 0 gün ve 1 işaret alındı.")))
        << merged.toStdString();
    EXPECT_EQ(OnDisk(path, kToday), "000001");
    EXPECT_EQ(OnDisk(path, kYesterday), "100000");
    // The copy left the folder only to be among the backups.
    EXPECT_FALSE(QFile::exists(QString::fromStdString(copy)));
    EXPECT_TRUE(QFile::exists(QString::fromStdString(notACopy)));
    bool kept = false;
    for (const telvaro::BackupCopy& b : telvaro::ListBackups(path))
        kept |= OnDisk(b.path, kToday) == "000001";
    EXPECT_TRUE(kept);
}

// A save that was cut off while writing the book in place left its copy of the book
// from before; the opening asks, and "Kopyayı Geri Yükle" brings that book back, keeps
// the cut file among the backups, and leaves nothing to ask next time.
TEST_F(SyncWindowTest, AnInterruptedSaveIsSettledAtTheOpening) {
    const std::string path = Book();
    const std::string whole = ReadAll(path);
    std::string copy;
    {
        const telvaro::Outcome<telvaro::os::FileHandle> fd = telvaro::os::OpenFile(path, {});
        ASSERT_TRUE(fd.Ok()) << fd.Error();
        const telvaro::os::UniqueFile held(*fd);
        const telvaro::Outcome<std::string> written = telvaro::WriteRecoveryCopy(*fd, path);
        ASSERT_TRUE(written.Ok()) << written.Error();
        copy = *written;
    }
    // What the cut write left: the book's first 40 bytes.
    ASSERT_EQ(::truncate(path.c_str(), 40), 0);
    const std::string cut = ReadAll(path);

    ModalScript script;
    QString question;
    script.Then("QMessageBox", [&](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        question = box->text();
        // Neither answer is taken for the user: Enter changes nothing.
        EXPECT_EQ(box->defaultButton(), Child<QPushButton>(box, "laterButton"));
        Child<QPushButton>(box, "restoreCopyButton")->click();
    });
    script.Then("CSifreGirisDlg", TypePassword(QStringLiteral("gizli")));
    ASSERT_TRUE(app.InitInstance(CommandLineOf({QString::fromStdString(path)})));
    ASSERT_TRUE(QTest::qWaitFor([&] { return script.Finished(); }, 10000));
    EXPECT_TRUE(script.AllDone()) << ::testing::PrintToString(script.Missed());
    EXPECT_TRUE(question.contains(QString::fromStdString(copy))) << question.toStdString();
    EXPECT_EQ(ReadAll(path), whole);
    EXPECT_EQ(MarksOf(doc(), kYesterday), "100000");
    EXPECT_TRUE(telvaro::RecoveryCopiesOf(path).empty());
    bool cutKept = false, copyKept = false;
    for (const telvaro::BackupCopy& b : telvaro::ListBackups(path)) {
        cutKept |= ReadAll(b.path) == cut;
        copyKept |= ReadAll(b.path) == whole;
    }
    EXPECT_TRUE(cutKept);
    EXPECT_TRUE(copyKept);
}

// A book whose trailing block a newer Telvaro wrote opens with a notice that says so,
// and a tick saved by this version carries that block through byte for byte.
TEST_F(SyncWindowTest, ABlockOfANewerVersionIsToldAndKeptThroughASave) {
    const std::string path = Book();
    // Version 2 of the block, with a section this version does not know.
    std::string block = std::string("TVEXT\r\n\x1A", 8);
    const auto u32 = [&block](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) block += static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    u32(2);
    u32(12);
    block += "YENI";
    u32(4);
    block += "abcd";
    u32(telvaro::Crc32({reinterpret_cast<const unsigned char*>(block.data()), block.size()}));
    {
        QFile f(QString::fromStdString(path));
        ASSERT_TRUE(f.open(QIODevice::Append));
        f.write(block.data(), static_cast<qint64>(block.size()));
    }
    QString notice, caption;
    ModalScript script;
    script.Then("CSifreGirisDlg", TypePassword(QStringLiteral("gizli")))
        .Then("QMessageBox", NoteMessageAndOk(notice, caption));
    ASSERT_TRUE(app.InitInstance(CommandLineOf({QString::fromStdString(path)})));
    ASSERT_TRUE(QTest::qWaitFor([&] { return script.Finished(); }, 10000));
    EXPECT_TRUE(script.AllDone()) << ::testing::PrintToString(script.Missed());
    EXPECT_TRUE(notice.contains(QString::fromUtf8("daha yeni bir sürümüyle yazılmış")))
        << notice.toStdString();
    Tick(Ogle);
    frame().OnCommand(ID_FILE_SAVE);
    EXPECT_EQ(OnDisk(path, kToday), "010000");
    const std::string saved = ReadAll(path);
    ASSERT_GE(saved.size(), block.size());
    EXPECT_EQ(saved.substr(saved.size() - block.size()), block);
}

}  // namespace
