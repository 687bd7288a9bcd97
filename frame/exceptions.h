// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The failures that travel from the file layer up to the document flow, which turns
// them into the user's message (CDocument::ReportSaveLoadException).
#include <exception>
#include <string>

class CException : public std::exception {
public:
    const char* what() const noexcept override { return "CException"; }
};

class CFileException : public CException {
public:
    enum Cause {
        none,
        generic,
        fileNotFound,
        badPath,
        tooManyOpenFiles,
        accessDenied,
        invalidFile,
        removeCurrentDir,
        directoryFull,
        badSeek,
        hardIO,
        sharingViolation,
        lockViolation,
        diskFull,
        endOfFile,
    };

    CFileException(Cause cause, int osError, std::string fileName)
        : m_cause(cause), m_lOsError(osError), m_strFileName(std::move(fileName)) {}

    // The cause an errno value stands for.
    static Cause OsErrorToCause(int osError);
    // Builds the exception for errno `osError` on `fileName`.
    static CFileException FromErrno(int osError, const std::string& fileName);

    // The user's message for this cause, "%1" replaced by the file name (UTF-8).
    std::string GetErrorMessage() const;
    const char* what() const noexcept override { return "CFileException"; }

    Cause m_cause;
    int m_lOsError;
    std::string m_strFileName;
    // For a sharing violation: the program holding the file, when it could be known.
    std::string m_holder;
};

class CArchiveException : public CException {
public:
    enum Cause { none, generic, readOnly, endOfFile, writeOnly, badIndex, badClass, badSchema };
    explicit CArchiveException(Cause cause, std::string fileName = {})
        : m_cause(cause), m_strFileName(std::move(fileName)) {}
    const char* what() const noexcept override { return "CArchiveException"; }

    Cause m_cause;
    std::string m_strFileName;
};

namespace telvaro {

// A book that must be written in place could not first be copied to the recovery
// folder; it was not touched.
class RecoveryCopyException : public CException {
public:
    RecoveryCopyException(int osError, std::string folder)
        : m_lOsError(osError), m_folder(std::move(folder)) {}
    const char* what() const noexcept override { return "CRecoveryCopyException"; }
    int m_lOsError;
    std::string m_folder;  // empty when the folder itself could not be had
};

// A save the document refused before writing anything, for a reason it explains in its
// own words (the user's language): the file was not touched.
class SaveRefusedException : public CException {
public:
    explicit SaveRefusedException(std::string message) : m_message(std::move(message)) {}
    const char* what() const noexcept override { return "CSaveRefusedException"; }
    std::string m_message;
};

// Thrown when a step asked for the process to end (the password gate). It is not a
// failure of the file: the document flow lets it pass untouched.
class ProcessEnd {
public:
    explicit ProcessEnd(int status) : m_status(status) {}
    int m_status;
};

}  // namespace telvaro
