// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Shared helpers of the tests: a scratch folder, byte builders, the file layer's fault
// hooks for one scope, and scripted stand-ins for the person at the keyboard.
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "book/password_gate.h"
#include "frame/file.h"
#include "frame/file_calls.h"
#include "frame/mirror_file.h"
#include "frame/user_port.h"
#include "temp_dir.h"

using Bytes = std::vector<unsigned char>;

inline void PutI32(Bytes& b, std::int32_t v) {
    auto u = static_cast<std::uint32_t>(v);
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<unsigned char>(u >> (8 * i)));
}

inline void PutU32(Bytes& b, std::uint32_t v) { PutI32(b, static_cast<std::int32_t>(v)); }

// One section of the trailing block: its four-letter name, its length, its data.
inline Bytes Section(const char* name, const Bytes& data) {
    Bytes s(name, name + 4);
    PutU32(s, static_cast<std::uint32_t>(data.size()));
    s.insert(s.end(), data.begin(), data.end());
    return s;
}

// A record's body: day, month, year, then the six marks in slot order.
inline std::vector<std::int32_t> Body(std::int32_t d, std::int32_t m, std::int32_t y,
                                      std::vector<std::int32_t> marks) {
    std::vector<std::int32_t> b{d, m, y};
    b.insert(b.end(), marks.begin(), marks.end());
    return b;
}

// A record file assembled by hand, independent of the writer under test.
inline Bytes BookBytes(const Bytes& passwordWithPrefix, const std::vector<std::int32_t>& initial,
                       const std::vector<std::vector<std::int32_t>>& bodies,
                       std::optional<std::int32_t> count = std::nullopt) {
    Bytes b = passwordWithPrefix;
    PutI32(b, count.value_or(static_cast<std::int32_t>(bodies.size())));
    for (auto v : initial) PutI32(b, v);
    for (const auto& body : bodies)
        for (auto v : body) PutI32(b, v);
    return b;
}

// Where each part of a record file lies: the password with its length prefix, the
// record count, the six initial values, then one body per record of nine 32-bit values
// (day, month, year, then the six marks in slot order).
class BookLayout {
public:
    static constexpr std::size_t kValueSize = 4;
    static constexpr std::size_t kBodySize = 9 * kValueSize;

    // The layout of a file whose password is `password` (stored in one byte a character).
    explicit BookLayout(const std::string& password) {
        const std::size_t n = password.size();
        m_passwordEnd = (n < 0xFF ? 1 : n < 0xFFFE ? 3 : 7) + n;
    }
    std::size_t Count() const { return m_passwordEnd; }
    std::size_t Initial(int slot) const {
        return Count() + kValueSize + kValueSize * static_cast<std::size_t>(slot);
    }
    std::size_t Body(std::size_t record) const { return Initial(6) + kBodySize * record; }
    // A mark's place inside a body, and inside the file.
    static std::size_t MarkInBody(int slot) {
        return kValueSize * (3 + static_cast<std::size_t>(slot));
    }
    std::size_t Mark(std::size_t record, int slot) const { return Body(record) + MarkInBody(slot); }
    // The size of a file of `records` records.
    std::size_t Size(std::size_t records) const { return Body(records); }

private:
    std::size_t m_passwordEnd = 1;
};

inline Bytes ShortString(const std::string& s) {
    Bytes b{static_cast<unsigned char>(s.size())};
    b.insert(b.end(), s.begin(), s.end());
    return b;
}

// What a test has the file layer's writers meet: a write that fails once so many bytes
// went into the file (a disk that fills up), a sync or close that fails, no room for a
// temporary file beside a book (so that it is written in place), or the process killed
// once so many bytes are in the file or at a moment of the save.
struct FaultHooks {
    int failWriteAfterBytes = -1;  // >=0: writes fail with writeErrno once this many went out
    int writeErrno = ENOSPC;
    int failSyncErrno = 0;
    int failCloseErrno = 0;
    long long killAfterBytes = -1;  // >=0: SIGKILL once this many bytes are in the file
    std::optional<telvaro::os::SavePoint> killAt;
    bool failTempCreation = false;
    bool failCarryAccess = false;  // the old book's access cannot be given to another file
};

// The test's stand-in in the file calls' door: it does what the hooks say and passes
// every other call to the system. Bytes are counted per file, from its opening.
class FaultingCalls : public telvaro::os::FileCalls {
public:
    explicit FaultingCalls(const FaultHooks& hooks) : m_hooks(hooks) {}

    telvaro::Outcome<telvaro::os::FileHandle> OpenFile(
        const std::string& path, const telvaro::os::OpenOptions& options) override {
        telvaro::Outcome<telvaro::os::FileHandle> opened = FileCalls::OpenFile(path, options);
        if (opened) Written(*opened) = 0;
        return opened;
    }
    telvaro::Outcome<telvaro::os::NewFile> CreateTemporaryFile(const std::string& folder) override {
        if (m_hooks.failTempCreation) return telvaro::Status(ENOSPC);
        telvaro::Outcome<telvaro::os::NewFile> made = FileCalls::CreateTemporaryFile(folder);
        if (made) Written(made->file) = 0;
        return made;
    }
    // A file made a temporary file counts as one just made.
    telvaro::Outcome<telvaro::os::NewFile> RenameToTemporaryName(
        telvaro::os::FileHandle file, const std::string& path, const std::string& folder) override {
        if (m_hooks.failTempCreation) return telvaro::Status(ENOSPC);
        telvaro::Outcome<telvaro::os::NewFile> made =
            FileCalls::RenameToTemporaryName(file, path, folder);
        if (made) Written(made->file) = 0;
        return made;
    }
    bool CarryAccess(telvaro::os::FileHandle from, telvaro::os::FileHandle to) override {
        return !m_hooks.failCarryAccess && FileCalls::CarryAccess(from, to);
    }
    telvaro::Outcome<std::size_t> WriteSome(telvaro::os::FileHandle file, const void* buffer,
                                            std::size_t count) override {
        std::uint64_t& written = Written(file);
        if (m_hooks.killAfterBytes >= 0) {
            const auto limit = static_cast<std::uint64_t>(m_hooks.killAfterBytes);
            if (written >= limit) telvaro::os::EndProcessNow();
            if (written + count > limit) count = static_cast<std::size_t>(limit - written);
        }
        if (m_hooks.failWriteAfterBytes >= 0) {
            const auto limit = static_cast<std::uint64_t>(m_hooks.failWriteAfterBytes);
            if (written >= limit) return telvaro::Status(m_hooks.writeErrno);
            if (written + count > limit) count = static_cast<std::size_t>(limit - written);
        }
        telvaro::Outcome<std::size_t> n = FileCalls::WriteSome(file, buffer, count);
        if (n) written += *n;
        return n;
    }
    telvaro::Status SyncFile(telvaro::os::FileHandle file) override {
        if (m_hooks.failSyncErrno != 0) return telvaro::Status(m_hooks.failSyncErrno);
        return FileCalls::SyncFile(file);
    }
    telvaro::Status CloseFile(telvaro::os::FileHandle file) override {
        const telvaro::Status closed = FileCalls::CloseFile(file);
        if (m_hooks.failCloseErrno != 0) return telvaro::Status(m_hooks.failCloseErrno);
        return closed;
    }
    void Reached(telvaro::os::SavePoint point) override {
        if (m_hooks.killAt == point) telvaro::os::EndProcessNow();
    }

private:
    std::uint64_t& Written(telvaro::os::FileHandle file) {
        const std::lock_guard<std::mutex> lock(m_mutex);
        return m_written[file];
    }

    const FaultHooks m_hooks;
    std::mutex m_mutex;
    std::map<telvaro::os::FileHandle, std::uint64_t> m_written;
};

// The hooks, set for one scope: the one way tests reach them, so that a failed assertion
// between setting and clearing them cannot leave them set for the tests that follow.
class FaultScope {
public:
    explicit FaultScope(FaultHooks hooks = {}, bool failTempCreation = false)
        : m_calls(WithTempCreation(hooks, failTempCreation)), m_door(m_calls) {}
    FaultScope(const FaultScope&) = delete;
    FaultScope& operator=(const FaultScope&) = delete;

private:
    static FaultHooks WithTempCreation(FaultHooks hooks, bool failTempCreation) {
        hooks.failTempCreation = hooks.failTempCreation || failTempCreation;
        return hooks;
    }

    FaultingCalls m_calls;
    telvaro::os::ScopedFileCalls m_door;
};

// Hooks for a write that fails once `bytes` bytes have gone out (a disk that fills up),
// and for a sync or close that fails.
inline FaultHooks WriteFailsAfter(std::int64_t bytes, int err = ENOSPC) {
    FaultHooks h;
    h.failWriteAfterBytes = static_cast<int>(bytes);
    h.writeErrno = err;
    return h;
}
inline FaultHooks SyncFails(int err) {
    FaultHooks h;
    h.failSyncErrno = err;
    return h;
}
inline FaultHooks CloseFails(int err) {
    FaultHooks h;
    h.failCloseErrno = err;
    return h;
}

inline void WriteFile(const std::string& path, const Bytes& bytes) {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

inline Bytes ReadFile(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(f), {});
}

// Answers the password question from a script and records how the reading ended.
class ScriptedGate : public telvaro::PasswordGate {
public:
    std::optional<telvaro::TypedPassword> answer;  // nullopt: the question is not confirmed
    // When set, gives the answer in place of `answer`, at the moment of the question (to
    // look at what the reading has taken over so far, or to answer with what it read).
    std::function<std::optional<telvaro::TypedPassword>()> reply;
    int asked = 0;
    std::string endText, endCaption;
    std::optional<telvaro::TypedPassword> AskPassword() override {
        ++asked;
        return reply ? reply() : answer;
    }
    void EndProgram(const std::string& text, const std::string& caption) override {
        endText = text;
        endCaption = caption;
    }
};

// Answers the framework's questions from a queue and records every message.
class ScriptedPort : public telvaro::UserPort {
public:
    std::deque<Answer> answers;
    Answer unscripted = Answer::Cancel;  // a question beyond `answers`
    std::deque<std::optional<std::string>> saveAsAnswers;
    std::vector<std::string> messages;
    std::vector<std::string> saveAsProposals;
    Answer AfxMessageBox(const std::string& text, Buttons buttons) override {
        messages.push_back(text);
        if (buttons == Buttons::Ok) return Answer::Ok;
        if (answers.empty()) return unscripted;
        Answer a = answers.front();
        answers.pop_front();
        return a;
    }
    std::deque<ChangedFileAnswer> changedAnswers;
    std::vector<std::string> changedQuestions;
    ChangedFileAnswer AskOverwriteChanged(const std::string& path,
                                          const std::string& text) override {
        changedQuestions.push_back(path + ": " + text);
        if (changedAnswers.empty()) return ChangedFileAnswer::Cancel;
        ChangedFileAnswer a = changedAnswers.front();
        changedAnswers.pop_front();
        return a;
    }
    std::deque<ConflictAnswer> conflictAnswers;
    std::vector<std::string> conflictQuestions;
    std::vector<std::string> merged;
    ConflictAnswer AskMergeConflict(const std::string& text) override {
        conflictQuestions.push_back(text);
        if (conflictAnswers.empty()) return ConflictAnswer::Cancel;
        ConflictAnswer a = conflictAnswers.front();
        conflictAnswers.pop_front();
        return a;
    }
    void Merged(const std::string& text) override { merged.push_back(text); }
    // Unscripted, the default: the report is shown and both files stay.
    std::deque<InterruptedSaveAnswer> interruptedAnswers;
    std::vector<std::string> interruptedQuestions;
    InterruptedSaveAnswer AskInterruptedSave(const std::string& text,
                                             const std::string& report) override {
        if (interruptedAnswers.empty()) return telvaro::UserPort::AskInterruptedSave(text, report);
        interruptedQuestions.push_back(text);
        const InterruptedSaveAnswer a = interruptedAnswers.front();
        interruptedAnswers.pop_front();
        return a;
    }
    std::optional<std::string> PromptSaveAsFileName(const std::string& proposed) override {
        saveAsProposals.push_back(proposed);
        if (saveAsAnswers.empty()) return std::nullopt;
        auto a = saveAsAnswers.front();
        saveAsAnswers.pop_front();
        return a;
    }
};

class CountingHost : public telvaro::DocHost {
public:
    int initialUpdates = 0, activations = 0;
    std::vector<std::string> recent;
    void OnInitialUpdate() override { ++initialUpdates; }
    void ActivateFrame() override { ++activations; }
    void AddToRecentFileList(const std::string& p) override { recent.push_back(p); }
};
