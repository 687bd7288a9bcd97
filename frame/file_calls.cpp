// SPDX-License-Identifier: GPL-3.0-or-later
#include "frame/file_calls.h"

#include <atomic>

namespace telvaro::os {
namespace {

// Routes file calls through one replaceable object: Calls returns the one set by a
// ScopedFileCalls, or this shared default, built on first use, whose methods forward to the free
// functions of the same names.
FileCalls& SystemCalls() {
    static FileCalls calls;
    return calls;
}

// Read by the journal's writer thread too.
std::atomic<FileCalls*> g_calls{nullptr};

}  // namespace

Outcome<FileHandle> FileCalls::OpenFile(const std::string& path, const OpenOptions& options) {
    // The os:: prefix picks the free function; without it the method would call itself.
    return os::OpenFile(path, options);
}

Outcome<NewFile> FileCalls::CreateTemporaryFile(const std::string& folder) {
    return os::CreateTemporaryFile(folder);
}

Outcome<NewFile> FileCalls::RenameToTemporaryName(FileHandle file, const std::string& path,
                                                  const std::string& folder) {
    return os::RenameToTemporaryName(file, path, folder);
}

bool FileCalls::CarryAccess(FileHandle from, FileHandle to) { return os::CarryAccess(from, to); }

Outcome<std::size_t> FileCalls::WriteSome(FileHandle file, const void* buffer, std::size_t count) {
    return os::WriteSome(file, buffer, count);
}

Status FileCalls::SyncFile(FileHandle file) { return os::SyncFile(file); }

Status FileCalls::CloseFile(FileHandle file) { return os::CloseFile(file); }

void FileCalls::Reached(SavePoint) {}

FileCalls& Calls() {
    // Loaded once, so the null test and the dereference see the same pointer even if another
    // thread swaps it.
    FileCalls* calls = g_calls.load();
    return calls != nullptr ? *calls : SystemCalls();
}

ScopedFileCalls::ScopedFileCalls(FileCalls& calls) : m_previous(g_calls.exchange(&calls)) {}

// Nested scopes must end in reverse order, or an ended scope's calls could be put back.
ScopedFileCalls::~ScopedFileCalls() { g_calls.store(m_previous); }

}  // namespace telvaro::os
