// Saves of the largest book, and saves killed part-way: whatever moment the process
// dies at, the book on disk is the old one or the new one, never anything between.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <random>
#include <thread>

#include "fault_support.h"

using namespace faults;

namespace {

// Passwords of different lengths move the record bodies to different offsets against
// the archive's 64 KB buffer, so bodies straddle its refills and flushes in different
// places; the 300-byte one also takes the three-byte length prefix.
class LargestBook : public ::testing::TestWithParam<std::size_t> {};

TEST_P(LargestBook, IsSavedByteForByteAndReadBackWhole) {
    TempDir dir;
    const std::string path = dir.File("defter.nmz");
    BookContent c = MakeContent(KAYIT_KAPASITE, 3, CString(GetParam(), 'k'));

    Book writer;
    writer.Load(c);
    ASSERT_TRUE(writer.doc.OnSaveDocument(path)) << ::testing::PrintToString(writer.port.messages);
    EXPECT_EQ(ReadFile(path), ExpectedBytes(c));
    EXPECT_FALSE(writer.doc.IsModified());

    Book reader;
    reader.gate.answer = c.password;
    ASSERT_TRUE(reader.doc.OnOpenDocument(path));
    EXPECT_TRUE(reader.Holds(c));
    EXPECT_TRUE(reader.port.messages.empty());
}
INSTANTIATE_TEST_SUITE_P(PasswordLengths, LargestBook, ::testing::Values(0u, 5u, 300u));

// The save runs in a child process that is killed with SIGKILL after a random delay
// drawn across the length of a whole save, again and again, each time over the book the
// previous round left. The two books differ in length, initial values and marks, so
// any mixture of them shows.
TEST(KilledWhileSaving, TargetIsAlwaysTheOldOrTheNewBookAndAtMostOneTempIsLeft) {
    TempDir dir;
    const std::string name = "defter.nmz";
    const std::string path = dir.File(name);
    const BookContent books[2] = {MakeContent(KAYIT_KAPASITE, 1),
                                  MakeContent(KAYIT_KAPASITE - 700, 2)};
    const Bytes bytes[2] = {ExpectedBytes(books[0]), ExpectedBytes(books[1])};
    Book docs[2];
    docs[0].Load(books[0]);
    docs[1].Load(books[1]);
    WriteFile(path, bytes[0]);

    auto saveInChild = [&](int which) {
        pid_t pid = ::fork();
        if (pid == 0) ::_exit(docs[which].doc.OnSaveDocument(path) ? 0 : 1);
        return pid;
    };
    auto waitFor = [](pid_t pid) {
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        return status;
    };

    // How long one whole save takes here, child process included.
    int current = 0;
    std::vector<double> took;
    for (int i = 0; i < 3; ++i) {
        auto t0 = std::chrono::steady_clock::now();
        int status = waitFor(saveInChild(1 - current));
        took.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0)
                .count());
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        current = 1 - current;
        ASSERT_EQ(ReadFile(path), bytes[current]);
    }
    std::sort(took.begin(), took.end());
    const double saveUs = took[1];

    const char* seedText = std::getenv("TELVARO_FAULT_SEED");
    const unsigned seed = seedText ? static_cast<unsigned>(std::strtoul(seedText, nullptr, 10))
                                   : std::random_device{}();
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> delayUs(0.0, saveUs * 1.1);

    const int kRounds = 200;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(90);
    int rounds = 0, killed = 0, finished = 0, killedWithTemp = 0, becameNew = 0;
    for (; rounds < kRounds && std::chrono::steady_clock::now() < deadline; ++rounds) {
        const int next = 1 - current;
        pid_t pid = saveInChild(next);
        ASSERT_GT(pid, 0);
        std::this_thread::sleep_for(
            std::chrono::microseconds(static_cast<long long>(delayUs(rng))));
        ::kill(pid, SIGKILL);
        int status = waitFor(pid);

        const Bytes now = ReadFile(path);
        const bool isOld = now == bytes[current];
        const bool isNew = now == bytes[next];
        ASSERT_TRUE(isOld || isNew)
            << "round " << rounds << " (seed " << seed
            << "): the book on disk is neither the old nor the new one, " << now.size() << " bytes";
        std::vector<std::string> temps = TempFilesOf(dir, name);
        ASSERT_LE(temps.size(), 1u) << "round " << rounds << " (seed " << seed << ")";

        if (WIFSIGNALED(status)) {
            ++killed;
            if (!temps.empty()) ++killedWithTemp;
        } else {
            // A save that got to its end before the signal must have succeeded.
            ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "round " << rounds;
            ASSERT_TRUE(isNew) << "round " << rounds;
            ++finished;
        }
        // A stray temporary file is the only trace of a killed save; clear it so that the
        // next round counts its own.
        for (const std::string& t : temps) ::unlink(dir.File(t).c_str());
        if (isNew) {
            ++becameNew;
            current = next;
        }
    }
    std::cout << "[ stats    ] seed " << seed << ", save " << static_cast<int>(saveUs) << " us, "
              << rounds << " rounds: " << killed << " killed (" << killedWithTemp
              << " with a temporary file left), " << finished << " finished, " << becameNew
              << " left the new book\n";
    EXPECT_GE(rounds, 50);
    // The kills must have landed inside saves, not only before or after them.
    EXPECT_GT(killedWithTemp, 0);
    EXPECT_GT(killed, rounds / 4);
}

}  // namespace
