// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A scratch folder for one test, removed with everything in it at the end, and a data
// folder of the test's own. Plain C++, so that tests linking none of the program's
// libraries (the command-line tests) use them too.
#include <stdlib.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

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
        if (m_path.empty()) throw std::runtime_error("no scratch folder");
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::permissions(m_path, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(m_path, ec);
    }
    std::string File(const std::string& name) const { return m_path + "/" + name; }
    const std::string& path() const { return m_path; }
    // The names in the folder, sorted.
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (const auto& e : std::filesystem::directory_iterator(m_path))
            out.push_back(e.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    }

private:
    std::string m_path;
};

// A data folder of the test's own for the length of a scope: the backups of the books
// the test saves go there and nowhere else.
class PrivateData {
public:
    PrivateData() {
        const char* old = std::getenv(kVariable);
        m_had = old != nullptr;
        if (old) m_old = old;
        Point(m_dir.path());
    }
    ~PrivateData() {
        if (m_had) {
            Set(m_old);
        } else {
            Unset();
        }
    }
    PrivateData(const PrivateData&) = delete;
    PrivateData& operator=(const PrivateData&) = delete;

    // Points the data folder elsewhere (a file, a folder the test closed) until the end
    // of the scope.
    static void Point(const std::string& folder) { Set(folder); }
    const std::string& path() const { return m_dir.path(); }
    std::string Root() const { return m_dir.path() + "/Ruvank/Telvaro/backups"; }

private:
#ifdef _WIN32
    static constexpr const char* kVariable = "LOCALAPPDATA";
    static void Set(const std::string& value) { _putenv_s(kVariable, value.c_str()); }
    static void Unset() { _putenv_s(kVariable, ""); }
#else
    static constexpr const char* kVariable = "XDG_DATA_HOME";
    static void Set(const std::string& value) { ::setenv(kVariable, value.c_str(), 1); }
    static void Unset() { ::unsetenv(kVariable); }
#endif
    TempDir m_dir;
    std::string m_old;
    bool m_had = false;
};
