// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Helpers of the fault tests: books of the largest size with their expected bytes
// built independently of the writer, a book document wired to scripted answers, the
// and child processes.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "book/telvaro_doc.h"
#include "test_support.h"

namespace faults {

// A framework message with the file's path put in for its "%1".
inline std::string Message(const char* format, const std::string& path) {
    std::string text = format;
    text.replace(text.find("%1"), 2, path);
    return text;
}

// The content of a book, kept apart from any document so that tests can build the
// bytes a save must produce and check what a read put in the table.
struct BookContent {
    CString password;
    telvaro::SixCounts initial{};
    std::vector<GunlukKayit> records;
};

// `count` consecutive days from 1 January 1890 with marks drawn from `seed`; different
// seeds give different marks on most days and different initial values.
inline BookContent MakeContent(std::int32_t count, std::uint32_t seed,
                               const CString& password = "gizli") {
    using namespace std::chrono;
    BookContent c;
    c.password = password;
    for (int v = 0; v < telvaro::kSlotCount; ++v)
        c.initial[v] = static_cast<std::int32_t>(seed * 7 + v);
    c.records.reserve(static_cast<std::size_t>(count));
    sys_days day = sys_days(year(1890) / January / 1);
    std::uint32_t x = seed * 2654435761u + 1;
    for (std::int32_t i = 0; i < count; ++i, day += days(1)) {
        year_month_day ymd(day);
        GunlukKayit k;
        k.m_nGun = static_cast<std::int32_t>(static_cast<unsigned>(ymd.day()));
        k.m_nAy = static_cast<std::int32_t>(static_cast<unsigned>(ymd.month()));
        k.m_nYil = static_cast<std::int32_t>(ymd.year());
        for (int v = 0; v < telvaro::kSlotCount; ++v) {
            x = x * 1103515245u + 12345u;
            k.Mark(static_cast<Vakit>(v)) = static_cast<std::int32_t>((x >> 16) & 1u);
        }
        c.records.push_back(k);
    }
    return c;
}

// The length prefix of a byte string, in its shortest form.
inline Bytes PrefixedString(const CString& s) {
    Bytes b;
    const std::size_t n = s.size();
    if (n < 0xFF) {
        b.push_back(static_cast<unsigned char>(n));
    } else if (n < 0xFFFE) {
        b = {0xFF, static_cast<unsigned char>(n), static_cast<unsigned char>(n >> 8)};
    } else {
        b = {0xFF, 0xFF, 0xFF};
        PutI32(b, static_cast<std::int32_t>(n));
    }
    b.insert(b.end(), s.begin(), s.end());
    return b;
}

// The record file of `c`, written out field by field from the format.
inline Bytes ExpectedBytes(const BookContent& c) {
    Bytes b = PrefixedString(c.password);
    PutI32(b, static_cast<std::int32_t>(c.records.size()));
    for (std::int32_t v : c.initial) PutI32(b, v);
    for (const GunlukKayit& k : c.records) {
        for (std::int32_t v : {k.m_nGun, k.m_nAy, k.m_nYil, k.m_nSabah, k.m_nOgle, k.m_nIkindi,
                               k.m_nAksam, k.m_nYatsi, k.m_nVitir}) {
            PutI32(b, v);
        }
    }
    return b;
}

inline telvaro::YearMonth FixedMonth() { return {2024, 5}; }

// A book document with scripted answers around it.
struct Book {
    Book() : doc(app, &gate, FixedMonth) {
        doc.Attach(&port, &host);
        doc.OnNewDocument();
    }
    // Puts `c` in memory as if it had been typed in; the book is then modified.
    void Load(const BookContent& c) {
        app.m_strGecerliSifre = c.password;
        app.m_aIlkDegerler = c.initial;
        if (doc.RecordCount() != 0) {
            // The records are replaced; the book stays the file it was.
            const std::string path = doc.GetPathName();
            doc.OnNewDocument();
            if (!path.empty()) doc.SetPathName(path, false);
        }
        for (const GunlukKayit& k : c.records) doc.AppendRecord(k);
        doc.SetModifiedFlag(true);
        gate.answer = c.password;
    }
    // True when the book in memory is exactly `c`.
    bool Holds(const BookContent& c) const {
        if (doc.RecordCount() != static_cast<std::int32_t>(c.records.size())) return false;
        if (app.m_strGecerliSifre != c.password || app.m_aIlkDegerler != c.initial) return false;
        for (std::size_t i = 0; i < c.records.size(); ++i) {
            const GunlukKayit& a = doc.Records()[i];
            const GunlukKayit& e = c.records[i];
            if (std::memcmp(&a, &e, sizeof a) != 0) return false;
        }
        return true;
    }

    telvaro::ProgramValues app;
    ScriptedGate gate;
    ScriptedPort port;
    CountingHost host;
    CTelvaroDoc doc;
};

// Names of the program's temporary files in a folder (".telvaro-XXXXXX.tmp"), matched
// here independently of the file layer's own test of the pattern.
inline std::vector<std::string> TempFilesIn(const std::string& folder) {
    std::vector<std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(folder)) {
        const std::string n = e.path().filename().string();
        if (n.size() == 19 && n.rfind(".telvaro-", 0) == 0 && n.substr(15) == ".tmp") {
            out.push_back(n);
        }
    }
    return out;
}

// A state folder of the test's own for the length of a scope: recovery copies go there
// and nowhere else.
class PrivateState {
public:
    PrivateState() {
        const char* old = std::getenv("XDG_STATE_HOME");
        if (old) m_old = old;
        m_had = old != nullptr;
        ::setenv("XDG_STATE_HOME", m_dir.path().c_str(), 1);
    }
    ~PrivateState() {
        if (m_had) {
            ::setenv("XDG_STATE_HOME", m_old.c_str(), 1);
        } else {
            ::unsetenv("XDG_STATE_HOME");
        }
    }
    PrivateState(const PrivateState&) = delete;
    PrivateState& operator=(const PrivateState&) = delete;

    std::string Folder() const { return m_dir.path() + "/Ruvank/Telvaro/recovery"; }
    // The recovery copies in the folder (their path files left out).
    std::vector<std::string> Copies() const {
        std::vector<std::string> out;
        std::error_code ec;
        for (const auto& e : std::filesystem::directory_iterator(Folder(), ec)) {
            const std::string n = e.path().string();
            if (n.size() < 5 || n.substr(n.size() - 5) != ".path") out.push_back(n);
        }
        std::sort(out.begin(), out.end());
        return out;
    }

private:
    TempDir m_dir;
    std::string m_old;
    bool m_had = false;
};

struct FileId {
    dev_t dev = 0;
    ino_t ino = 0;
    mode_t mode = 0;
};
inline FileId IdOf(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return {};
    return {st.st_dev, st.st_ino, st.st_mode & 07777};
}

// Runs `body` in a child process (which ends with _exit of what it returns, 99 when it
// throws) and returns the child's wait status, as waitpid gives it: the kill tests ask
// it whether the child was killed; -1 when no child could be made.
inline int WaitStatusOfChild(const std::function<int()>& body) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        int rc = 1;
        try {
            rc = body();
        } catch (...) {
            rc = 99;
        }
        ::_exit(rc);
    }
    if (pid < 0) return -1;
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return status;
}

// The same, giving the child's exit status (the value given to _exit), or -1 when it did
// not exit normally.
inline int RunInChild(const std::function<int()>& body) {
    const int status = WaitStatusOfChild(body);
    return status >= 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace faults
