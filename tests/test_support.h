#pragma once
// Shared helpers of the core tests: a scratch folder, byte builders, and scripted
// stand-ins for the person at the keyboard.
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "book/password_gate.h"
#include "frame/user_port.h"

using Bytes = std::vector<unsigned char>;

inline void PutI32(Bytes& b, std::int32_t v) {
    auto u = static_cast<std::uint32_t>(v);
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<unsigned char>(u >> (8 * i)));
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

inline Bytes ShortString(const std::string& s) {
    Bytes b{static_cast<unsigned char>(s.size())};
    b.insert(b.end(), s.begin(), s.end());
    return b;
}

class TempDir {
public:
    // A new folder of a random name, closed to other users where the system has modes.
    TempDir() {
        std::random_device random;
        for (int attempt = 0; attempt < 100 && m_path.empty(); ++attempt) {
            const auto candidate = std::filesystem::temp_directory_path() /
                                   ("telvaro-test-" + std::to_string(random()));
            std::error_code ec;
            if (!std::filesystem::create_directory(candidate, ec)) continue;
            std::filesystem::permissions(candidate, std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::replace, ec);
            m_path = candidate.generic_string();
        }
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::permissions(m_path, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(m_path, ec);
    }
    std::string File(const std::string& name) const { return m_path + "/" + name; }
    const std::string& path() const { return m_path; }
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (const auto& e : std::filesystem::directory_iterator(m_path))
            out.push_back(e.path().filename().string());
        return out;
    }

private:
    std::string m_path;
};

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
class ScriptedGate : public PasswordGate {
public:
    std::optional<TypedPassword> answer;  // nullopt: the question is not confirmed
    int asked = 0;
    std::string endText, endCaption;
    std::optional<TypedPassword> AskPassword() override {
        ++asked;
        return answer;
    }
    void EndProgram(const std::string& text, const std::string& caption) override {
        endText = text;
        endCaption = caption;
    }
};

// Answers the framework's questions from a queue and records every message.
class ScriptedPort : public UserPort {
public:
    std::deque<Answer> answers;
    std::deque<std::optional<std::string>> saveAsAnswers;
    std::vector<std::string> messages;
    std::vector<std::string> saveAsProposals;
    Answer AfxMessageBox(const std::string& text, Buttons buttons) override {
        messages.push_back(text);
        if (buttons == Buttons::Ok) return Answer::Ok;
        if (answers.empty()) return Answer::Cancel;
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
    std::optional<std::string> PromptSaveAsFileName(const std::string& proposed) override {
        saveAsProposals.push_back(proposed);
        if (saveAsAnswers.empty()) return std::nullopt;
        auto a = saveAsAnswers.front();
        saveAsAnswers.pop_front();
        return a;
    }
};

class CountingHost : public DocHost {
public:
    int initialUpdates = 0, activations = 0;
    std::vector<std::string> recent;
    void OnInitialUpdate() override { ++initialUpdates; }
    void ActivateFrame() override { ++activations; }
    void AddToRecentFileList(const std::string& p) override { recent.push_back(p); }
};
