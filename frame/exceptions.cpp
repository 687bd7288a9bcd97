// SPDX-License-Identifier: GPL-3.0-or-later
#include "frame/exceptions.h"

#include <cerrno>

// Sorts system errors into the causes that have a message. Several errors share a cause, so the
// exact number survives only in m_lOsError; an error not listed becomes generic.
CFileException::Cause CFileException::OsErrorToCause(int osError) {
    switch (osError) {
        case 0:
            return none;
        case ENOENT:
            return fileNotFound;
        case ENOTDIR:
        case ENAMETOOLONG:
        case ELOOP:
        case EINVAL:
            return badPath;
        case EMFILE:
        case ENFILE:
            return tooManyOpenFiles;
        case EACCES:
        case EPERM:
        case EROFS:
        // CFile::Open and CMirrorFile::Open raise this themselves for a directory, and EACCES for
        // anything else that is not a regular file.
        case EISDIR:
        case EEXIST:
        case ETXTBSY:
            return accessDenied;
        case EBADF:
            return invalidFile;
        case EBUSY:
        // CMirrorFile also raises this when the file reopened for writing in place is no longer
        // the one it had locked. On Linux EAGAIN has the same value, so a separate case for it
        // would not compile.
        case EWOULDBLOCK:
            return sharingViolation;
        case ENOLCK:
            return lockViolation;
        case ENOSPC:
#ifdef EDQUOT  // a quota, where the system has them
        case EDQUOT:
#endif
        // A file grown past the allowed size is reported as a full disk, like a used-up quota.
        case EFBIG:
            return diskFull;
        case EIO:
            return hardIO;
        case ESPIPE:
            return badSeek;
        default:
            return generic;
    }
}

CFileException CFileException::FromErrno(int osError, const std::string& fileName) {
    // ENOSPC on "a.nmz" gives diskFull, and GetErrorMessage then yields "Disk full while accessing
    // a.nmz."
    return CFileException(OsErrorToCause(osError), osError, fileName);
}

std::string CFileException::GetErrorMessage() const {
    // The switch has no default, so a cause added to the enum needs a case here; otherwise this
    // stays null and building the string from it is undefined.
    const char* format = nullptr;
    switch (m_cause) {
        // ReportSaveLoadException does not ask for this text when the cause is none; it keeps its
        // own general message.
        case none:
        case generic:
            format = "An unknown error occurred while accessing %1.";
            break;
        case fileNotFound:
            format = "%1 was not found.";
            break;
        case badPath:
            format = "%1 contains an invalid path.";
            break;
        case tooManyOpenFiles:
            format = "%1 could not be opened because there are too many open files.";
            break;
        case accessDenied:
            format = "Access to %1 was denied.";
            break;
        case invalidFile:
            format = "An invalid file handle was associated with %1.";
            break;
        case removeCurrentDir:
            format = "%1 could not be removed because it is the current directory.";
            break;
        case directoryFull:
            format = "%1 could not be created because the directory is full.";
            break;
        case badSeek:
            format = "Seek failed on %1";
            break;
        case hardIO:
            format = "A hardware I/O error was reported while accessing %1.";
            break;
        case sharingViolation:
            format = "A sharing violation occurred while accessing %1.";
            break;
        case lockViolation:
            format = "A locking violation occurred while accessing %1.";
            break;
        case diskFull:
            format = "Disk full while accessing %1.";
            break;
        case endOfFile:
            format = "An attempt was made to access %1 past its end.";
            break;
    }
    std::string text = format;
    auto at = text.find("%1");
    // Replaces one placeholder and does not search again, so a file name that itself contains "%1"
    // comes out unchanged.
    if (at != std::string::npos) text.replace(at, 2, m_strFileName);
    return text;
}
