// SPDX-License-Identifier: GPL-3.0-or-later
// One process saves a book over and over while another opens it over and over: every
// opening sees one whole book, the old or the new, or is refused cleanly as a sharing
// violation while the file is held; never a mixture, never a book cut short.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <iostream>
#include <map>
#include <random>
#include <thread>

#include "fault_support.h"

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
    const std::string busy = "A sharing violation occurred while accessing " + path + ".";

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
            } else if (b.port.messages == std::vector<std::string>{busy}) {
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
        } else if (reader.port.messages == std::vector<std::string>{busy}) {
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

}  // namespace
