// SPDX-License-Identifier: GPL-3.0-or-later
#include "frame/save_support.h"

#include <aclapi.h>
#include <windows.h>

#include "frame/win32/win32_support.h"

namespace telvaro::os {

Outcome<NewFile> CreateTemporaryFile(const std::string& folder) {
    for (int attempt = 0; attempt < 8; ++attempt) {
        Outcome<NewFile> made = CreateUniqueFile(folder, kTempPrefix, kTempSuffix);
        if (!made) return made;
        // Held locked for the whole save, so that no other save's clean-up takes it for
        // a leftover.
        if (LockFile(made->file, Lock::Exclusive)) return made;
        CloseQuietly(made->file);
        (void)RemoveFile(made->path);
    }
    return Status(EEXIST);
}

int RemoveStaleTemporaryFiles(const std::string& folder) {
    const Outcome<std::vector<std::string>> names = ListFolder(folder);
    if (!names) return 0;
    int removed = 0;
    for (const std::string& name : *names) {
        if (!IsTemporaryFileName(name)) continue;
        const std::string path = folder + "\\" + name;
        const Outcome<FileHandle> opened = OpenFile(path, {});
        if (!opened) continue;
        const UniqueFile file(*opened);
        const Outcome<FileInfo> info = InfoOf(file.Get());
        // A save that is still running holds its file locked; only a file nobody holds
        // is a leftover. Removed while held, so that nothing takes its place meanwhile;
        // a file this user may not remove stays.
        if (info && info->regular && LockFile(file.Get(), Lock::Exclusive) && RemoveFile(path)) {
            ++removed;
        }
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

// Files are not written over for another save here: a file's access list would have to
// be compared whole, and an open file cannot be renamed without its handle's consent.
bool IsPrivatePlainFile(FileHandle) { return false; }

bool AccessDiffersInModeOnly(FileHandle, FileHandle) { return false; }

bool CanMoveInto(FileHandle, const std::string&) { return false; }

Outcome<NewFile> RenameToTemporaryName(FileHandle, const std::string&, const std::string&) {
    return Status(ENOSYS);
}

}  // namespace telvaro::os
