// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How the document flow talks to the person at the keyboard, and to the window that
// shows the book. The window program answers with real dialogs; tests answer in code.
#include <optional>
#include <string>

namespace telvaro {

class UserPort {
public:
    enum class Buttons { Ok, YesNoCancel };
    enum class Answer { Ok, Yes, No, Cancel };
    // What to do with a book whose file another program changed since it was read.
    enum class ChangedFileAnswer { Overwrite, SaveAs, Cancel, Merge };
    // What to do when two copies of a book changed the same thing differently.
    enum class ConflictAnswer { KeepOurs, TakeTheirs, Cancel };
    // What to do with a book whose save in place was cut off: keep the file as it is,
    // put back the copy of it from before that save, or leave both for now.
    enum class InterruptedSaveAnswer { KeepBook, RestoreCopy, Later };

    virtual ~UserPort() = default;
    // A message of the program's framework: the application title as caption, the
    // exclamation icon, and the buttons asked for. Text is UTF-8.
    virtual Answer AfxMessageBox(const std::string& text, Buttons buttons) = 0;
    // The "Save As" question; `proposed` is the path or name offered. nullopt: cancelled.
    virtual std::optional<std::string> PromptSaveAsFileName(const std::string& proposed) = 0;
    // Asked before a save to the book's own file when that file is no longer what was
    // read or last written there; `text` is the question (UTF-8, Turkish). A port that
    // cannot ask anybody writes nothing.
    virtual ChangedFileAnswer AskOverwriteChanged(const std::string& /*path*/,
                                                  const std::string& /*text*/) {
        return ChangedFileAnswer::Cancel;
    }
    // Two copies of the book changed the same thing differently; `text` says what (UTF-8).
    // A port that cannot ask anybody settles nothing.
    virtual ConflictAnswer AskMergeConflict(const std::string& /*text*/) {
        return ConflictAnswer::Cancel;
    }
    // An opening found the copy a save cut off in place left of the book; `text` says so
    // and names it (UTF-8). A port that cannot ask anybody shows `report`, which says
    // that nothing was done, and leaves both.
    virtual InterruptedSaveAnswer AskInterruptedSave(const std::string& /*text*/,
                                                     const std::string& report) {
        AfxMessageBox(report, Buttons::Ok);
        return InterruptedSaveAnswer::Later;
    }
    // A merge went through; `text` is one line on what came from the other copy.
    virtual void Merged(const std::string& text) { AfxMessageBox(text, Buttons::Ok); }
    // A save went through but the version it replaced could not be backed up; `text`
    // says why (UTF-8, Turkish). The save itself is not in question.
    virtual void BackupFailed(const std::string& text) { AfxMessageBox(text, Buttons::Ok); }
};

class DocHost {
public:
    virtual ~DocHost() = default;
    // The view's initial update, after every New and every successful Open.
    virtual void OnInitialUpdate() {}
    // Show the main window, restore it when minimized and bring it to the front.
    virtual void ActivateFrame() {}
    // A book took this path (a successful read or Save As).
    virtual void AddToRecentFileList(const std::string& /*fullPath*/) {}
};

}  // namespace telvaro
