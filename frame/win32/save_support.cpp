// SPDX-License-Identifier: GPL-3.0-or-later
#include "frame/save_support.h"

#include <aclapi.h>
#include <windows.h>

#include "frame/win32/win32_support.h"

namespace telvaro::os {

int CreateTemporaryFile(const std::string& folder, std::string& path, FileHandle& out) {
    for (int attempt = 0; attempt < 8; ++attempt) {
        std::string candidate;
        FileHandle file = kNoFile;
        if (int err = CreateUniqueFile(folder, kTempPrefix, kTempSuffix, candidate, file)) {
            return err;
        }
        // Held locked for the whole save, so that no other save's clean-up takes it for
        // a leftover.
        if (LockFile(file, Lock::Exclusive) == 0) {
            path = candidate;
            out = file;
            return 0;
        }
        CloseQuietly(file);
        RemoveFile(candidate);
    }
    return EEXIST;
}

int RemoveStaleTemporaryFiles(const std::string& folder) {
    std::vector<std::string> names;
    if (ListFolder(folder, names) != 0) return 0;
    int removed = 0;
    for (const std::string& name : names) {
        if (!IsTemporaryFileName(name)) continue;
        const std::string path = folder + "\\" + name;
        FileHandle file = kNoFile;
        if (OpenFile(path, {}, file) != 0) continue;
        FileInfo info;
        // A save that is still running holds its file locked; only a file nobody holds
        // is a leftover. Removed while held, so that nothing takes its place meanwhile;
        // a file this user may not remove stays.
        if (InfoOf(file, info) == 0 && info.regular && LockFile(file, Lock::Exclusive) == 0 &&
            RemoveFile(path) == 0) {
            ++removed;
        }
        CloseQuietly(file);
    }
    return removed;
}

bool CarryAccess(FileHandle from, FileHandle to) {
    // The owner cannot be given away without a privilege: a book owned by someone else
    // is written in place, which keeps it. The access list is copied as it stands,
    // protected from the folder's inheritance when the old one was.
    PSID oldOwner = nullptr, newOwner = nullptr;
    PACL dacl = nullptr;
    PSECURITY_DESCRIPTOR oldSd = nullptr, newSd = nullptr;
    const SECURITY_INFORMATION what = OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION;
    if (::GetSecurityInfo(win32::Native(from), SE_FILE_OBJECT, what, &oldOwner, nullptr, &dacl,
                          nullptr, &oldSd) != ERROR_SUCCESS) {
        return false;
    }
    bool same = false;
    if (::GetSecurityInfo(win32::Native(to), SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION, &newOwner,
                          nullptr, nullptr, nullptr, &newSd) == ERROR_SUCCESS) {
        SECURITY_DESCRIPTOR_CONTROL control = 0;
        DWORD revision = 0;
        const bool isProtected = ::GetSecurityDescriptorControl(oldSd, &control, &revision) &&
                                 (control & SE_DACL_PROTECTED);
        same = oldOwner && newOwner && ::EqualSid(oldOwner, newOwner) &&
               ::SetSecurityInfo(win32::Native(to), SE_FILE_OBJECT,
                                 DACL_SECURITY_INFORMATION |
                                     (isProtected ? PROTECTED_DACL_SECURITY_INFORMATION
                                                  : UNPROTECTED_DACL_SECURITY_INFORMATION),
                                 nullptr, nullptr, dacl, nullptr) == ERROR_SUCCESS;
        ::LocalFree(newSd);
    }
    ::LocalFree(oldSd);
    return same;
}

}  // namespace telvaro::os
