// SPDX-License-Identifier: GPL-3.0-or-later
// One process saves a book over and over while another opens it over and over: every
// opening sees one whole book, the old or the new, or is refused cleanly as a sharing
// violation while the file is held; never a mixture, never a book cut short. And a
// program that holds the book for a moment only delays a save; one that keeps holding
// it is named in the message.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <iostream>
#include <map>
#include <random>
#include <thread>

#include "fault_support.h"
#include "frame/os_file.h"
#include "res/strings.h"

using namespace faults;

namespace {

struct WriterCounts {
    int saved = 0;
    int busy = 0;   // refused as a sharing violation: a reader held the file
    int other = 0;  // any other failure
};

// Both with a temporary file renamed over the target and written in place (no
// temporary file could be made).
class ReadWhileWriting : public ::testing::TestWithParam<bool> {};

TEST_P(ReadWhileWriting, EveryReadSeesOneWholeBookOrASharingViolation) {
    const bool inPlace = GetParam();
    TempDir dir;
    const std::string path = dir.File("defter.nmz");
    // Different lengths, initial values and marks: any mixture of the two shows.
    const BookContent books[2] = {MakeContent(KAYIT_KAPASITE, 1),
                                  MakeContent(KAYIT_KAPASITE - 500, 2)};
    WriteFile(path, ExpectedBytes(books[0]));
    // The book held longer than a save or an opening waits: said as such.
    const std::string busyStart = telvaro::res::Format(telvaro::res::kBookInUseBy, {path, "|"});
    const auto isBusy = [&](const std::vector<std::string>& messages) {
        return messages.size() == 1 &&
               messages[0].compare(0, busyStart.find('|'), busyStart, 0, busyStart.find('|')) == 0;
    };

    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    pid_t writer = ::fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
        ::close(fds[0]);
        FaultScope scope({}, inPlace);
        Book docs[2];
        docs[0].Load(books[0]);
        docs[1].Load(books[1]);
        std::mt19937 rng(2);
        WriterCounts n;
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        for (int i = 1; std::chrono::steady_clock::now() < end; ++i) {
            Book& b = docs[i % 2];
            b.port.messages.clear();
            if (b.doc.OnSaveDocument(path)) {
                ++n.saved;
            } else if (isBusy(b.port.messages)) {
                ++n.busy;
                --i;  // the same book again
            } else {
                ++n.other;
            }
            std::this_thread::sleep_for(std::chrono::microseconds(rng() % 2000));
        }
        (void)!::write(fds[1], &n, sizeof n);
        ::_exit(0);
    }
    ::close(fds[1]);

    Book reader;
    reader.gate.answer = books[0].password;
    std::mt19937 rng(1);
    int sawOld = 0, sawNew = 0, refused = 0, mixed = 0;
    std::map<std::string, int> otherFailures;
    int status = 0;
    while (::waitpid(writer, &status, WNOHANG) == 0) {
        reader.port.messages.clear();
        if (reader.doc.OnOpenDocument(path)) {
            if (reader.Holds(books[0])) {
                ++sawOld;
            } else if (reader.Holds(books[1])) {
                ++sawNew;
            } else {
                ++mixed;
            }
        } else if (isBusy(reader.port.messages)) {
            ++refused;
        } else {
            ++otherFailures[reader.port.messages.empty() ? "(no message)"
                                                         : reader.port.messages.front()];
        }
        std::this_thread::sleep_for(std::chrono::microseconds(rng() % 1000));
    }
    WriterCounts w;
    ASSERT_EQ(::read(fds[0], &w, sizeof w), static_cast<ssize_t>(sizeof w));
    ::close(fds[0]);

    std::cout << "[ stats    ] reads: " << sawOld << " first book, " << sawNew << " second book, "
              << refused << " refused while held, " << mixed << " mixed; saves: " << w.saved
              << " done, " << w.busy << " refused while read, " << w.other << " failed otherwise\n";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(mixed, 0);
    EXPECT_TRUE(otherFailures.empty()) << ::testing::PrintToString(otherFailures);
    EXPECT_EQ(w.other, 0);
    // Both books were really read while the other was being written.
    EXPECT_GT(sawOld, 0);
    EXPECT_GT(sawNew, 0);
    EXPECT_GT(w.saved, 2);
}
INSTANTIATE_TEST_SUITE_P(Saves, ReadWhileWriting, ::testing::Bool(), [](const auto& info) {
    return std::string(info.param ? "InPlace" : "TempFile");
});

// A second program, named "tutucu", that takes the book's lock, says so through the pipe
// and lets go after `holdMs` (never, when negative: until it is killed), having written
// `write` into the book first when given.
pid_t HoldLock(const std::string& path, bool exclusive, int holdMs, const Bytes* write = nullptr) {
    int ready[2];
    if (::pipe(ready) != 0) return -1;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(ready[0]);
        ::prctl(PR_SET_NAME, "tutucu");
        const telvaro::Outcome<telvaro::os::FileHandle> opened = telvaro::os::OpenFile(path, {});
        if (!opened) ::_exit(1);
        const telvaro::os::FileHandle f = *opened;
        if (!telvaro::os::LockFile(
                f, exclusive ? telvaro::os::Lock::Exclusive : telvaro::os::Lock::Shared)) {
            ::_exit(1);
        }
        (void)!::write(ready[1], "x", 1);
        if (holdMs < 0) {
            for (;;) ::pause();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(holdMs));
        if (write) WriteFile(path, *write);
        ::_exit(0);
    }
    ::close(ready[1]);
    char c = 0;
    const bool ok = ::read(ready[0], &c, 1) == 1;
    ::close(ready[0]);
    return ok ? child : -1;
}

TEST(BusyBook, AMomentsHoldOnlyDelaysTheSaveAndTheOpening) {
    TempDir dir;
    const std::string path = dir.File("defter.nmz");
    const BookContent books[2] = {MakeContent(300, 1), MakeContent(200, 2)};
    WriteFile(path, ExpectedBytes(books[0]));
    for (bool exclusive : {false, true}) {
        SCOPED_TRACE(exclusive ? "held for writing" : "held for reading");
        Book b;
        b.Load(books[1]);
        const pid_t holder = HoldLock(path, exclusive, 300);
        ASSERT_GT(holder, 0);
        EXPECT_TRUE(b.doc.OnSaveDocument(path)) << ::testing::PrintToString(b.port.messages);
        int status = 0;
        ::waitpid(holder, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        EXPECT_EQ(ReadFile(path), ExpectedBytes(books[1]));
        WriteFile(path, ExpectedBytes(books[0]));
    }
    Book r;
    r.gate.answer = books[0].password;
    const pid_t holder = HoldLock(path, true, 300);
    ASSERT_GT(holder, 0);
    EXPECT_TRUE(r.doc.OnOpenDocument(path)) << ::testing::PrintToString(r.port.messages);
    EXPECT_TRUE(r.Holds(books[0]));
    ::waitpid(holder, nullptr, 0);
}

// Ctrl+K on a book that looked unchanged compares it again under the save's own lock: a
// program that writes the book between that look and the lock is asked about, never
// overwritten.
TEST(BusyBook, AWriterBetweenTheFirstLookAndTheLockIsNotOverwritten) {
    TempDir dir;
    const std::string path = dir.File("defter.nmz");
    const BookContent books[2] = {MakeContent(300, 1), MakeContent(200, 2)};
    WriteFile(path, ExpectedBytes(books[0]));
    Book b;
    b.gate.answer = books[0].password;
    ASSERT_TRUE(b.doc.OnOpenDocument(path));
    b.doc.SetPathName(path, false);
    b.doc.AppendRecord(books[1].records.front());
    b.doc.SetModifiedFlag(true);
    // The other program holds the book when the save looks at it (unchanged then), and
    // writes its own version before it lets go.
    const Bytes theirs = ExpectedBytes(books[1]);
    const pid_t holder = HoldLock(path, true, 300, &theirs);
    ASSERT_GT(holder, 0);
    EXPECT_FALSE(b.doc.DoFileSave());  // the question is answered with İptal
    int status = 0;
    ::waitpid(holder, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(b.port.changedQuestions.size(), 1u);
    EXPECT_EQ(ReadFile(path), theirs);
    EXPECT_TRUE(b.doc.IsModified());
}

// Tells when an opening has its file open, before it takes the lock.
class OpenedSignal : public telvaro::os::FileCalls {
public:
    telvaro::Outcome<telvaro::os::FileHandle> OpenFile(
        const std::string& path, const telvaro::os::OpenOptions& options) override {
        telvaro::Outcome<telvaro::os::FileHandle> opened = FileCalls::OpenFile(path, options);
        {
            const std::lock_guard<std::mutex> hold(m_lock);
            ++m_opened;
        }
        m_changed.notify_all();
        return opened;
    }
    void WaitForOpenings(int n) {
        std::unique_lock<std::mutex> hold(m_lock);
        m_changed.wait(hold, [&] { return m_opened >= n; });
    }

private:
    std::mutex m_lock;
    std::condition_variable m_changed;
    int m_opened = 0;
};

// An opening that waits for the lock while the book is replaced, and the file it had open
// cut short (as a backup let go is, before a save writes over it), reads the book the
// name now holds, not the file it first opened.
TEST(BusyBook, AnOpeningThatWaitedReadsWhatTheNameHoldsOnceItHasTheLock) {
    TempDir dir;
    const std::string path = dir.File("defter.nmz");
    const BookContent books[2] = {MakeContent(3000, 1), MakeContent(2000, 2)};
    WriteFile(path, ExpectedBytes(books[0]));
    const int holder = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(holder, 0);
    ASSERT_EQ(::flock(holder, LOCK_EX), 0);

    OpenedSignal signal;
    telvaro::os::ScopedFileCalls door(signal);
    Book reader;
    reader.gate.answer = books[1].password;
    bool read = false;
    std::thread opening([&] { read = reader.doc.OnOpenDocument(path); });
    signal.WaitForOpenings(1);
    // The save goes through meanwhile; the old file is cut short afterwards.
    const std::string next = dir.File("yeni.tmp");
    WriteFile(next, ExpectedBytes(books[1]));
    ASSERT_EQ(::rename(next.c_str(), path.c_str()), 0);
    ASSERT_EQ(::ftruncate(holder, 1000), 0);
    ::close(holder);
    opening.join();
    EXPECT_TRUE(read) << ::testing::PrintToString(reader.port.messages);
    EXPECT_TRUE(reader.Holds(books[1]));
}

TEST(BusyBook, AHolderThatKeepsTheBookIsNamedAndNothingIsWritten) {
    TempDir dir;
    const std::string path = dir.File("defter.nmz");
    const BookContent books[2] = {MakeContent(300, 1), MakeContent(200, 2)};
    WriteFile(path, ExpectedBytes(books[0]));
    const pid_t holder = HoldLock(path, true, -1);
    ASSERT_GT(holder, 0);
    const std::string expected = telvaro::res::Format(
        telvaro::res::kBookInUseBy, {path, "tutucu (PID " + std::to_string(holder) + ")"});
    Book b;
    b.Load(books[1]);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(b.doc.OnSaveDocument(path));
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(b.port.messages, std::vector<std::string>{expected});
    EXPECT_EQ(ReadFile(path), ExpectedBytes(books[0]));
    EXPECT_TRUE(b.doc.IsModified());
    Book r;
    r.gate.answer = books[0].password;
    EXPECT_FALSE(r.doc.OnOpenDocument(path));
    EXPECT_EQ(r.port.messages, std::vector<std::string>{expected});
    ::kill(holder, SIGKILL);
    ::waitpid(holder, nullptr, 0);
    // Bounded: it gave up rather than wait for the holder (which never let go).
    std::cout << "[ stats    ] a held save gave up after "
              << std::chrono::duration_cast<std::chrono::milliseconds>(waited).count() << " ms\n";
    EXPECT_TRUE(b.doc.OnSaveDocument(path));
    EXPECT_EQ(ReadFile(path), ExpectedBytes(books[1]));
}

}  // namespace
