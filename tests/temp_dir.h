// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A scratch folder for one test, removed with everything in it at the end. Plain C++, so
// that tests linking none of the program's libraries use it too.
#include <algorithm>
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
