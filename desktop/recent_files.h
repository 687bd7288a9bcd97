// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The per-user profile (organisation "Ruvank", application "Telvaro") and the list of the
// four books opened or saved last.
//
// Where the profile lives is QSettings' native place for that name: on Windows the
// registry key HKEY_CURRENT_USER\Software\Ruvank\Telvaro, on Linux the file
// $XDG_CONFIG_HOME/Ruvank/Telvaro.conf (~/.config when XDG_CONFIG_HOME is not set).
//
//   [Recent File List]  File1..File4   full paths, the most recent first; a missing
//                                      value is an empty entry
//   [Settings]          PreviewPages   read at start (0 when missing), written back only
//                                      when not 0; nothing in the program changes it
//
// The profile is read at start and written back at a normal end of the program only: an
// end through a refused password and an unregistering write nothing.
#include <QString>
#include <QStringList>
#include <memory>

class QSettings;

namespace telvaro::desktop {

// The list of recent books: newest first, each file at most once.
class RecentFileList {
public:
    static constexpr int kSize = 4;

    // Always kSize entries; an unused place holds an empty string.
    const QStringList& Entries() const { return m_entries; }
    const QString& At(int index) const { return m_entries.at(index); }
    // True while the first place is empty: the menu then shows its greyed placeholder.
    bool IsEmpty() const { return m_entries.at(0).isEmpty(); }

    // A book took this full path: it goes to the top. An entry naming the same file on
    // disk (same device and inode; for a file that does not exist, the same path text,
    // letter case counting) moves up instead of being listed twice; otherwise every entry
    // moves down one place and the last drops off.
    void Add(const QString& fullPath);
    // Takes the entry at `index` off the list; the ones below move up. Used when the
    // opening of a chosen entry did not go through.
    void Remove(int index);

    // The menu texts of the non-empty entries, in list order: "&1 " followed by the short
    // name (the display name for a file in `currentDir`, else the path cut to at most 30
    // characters with the display name kept at its end). An "&" inside a name is doubled
    // so that it shows as itself and does not become a keyboard mnemonic.
    QStringList MenuLabels(const QString& currentDir) const;

    // "Recent File List"/"File1".."File4". Reading keeps empty places where a value is
    // missing or empty; writing removes the group and writes one value per non-empty entry.
    void Read(QSettings& settings);
    void Write(QSettings& settings) const;
    // True when the group holds exactly what Write would write for this list.
    bool WrittenIn(QSettings& settings) const;
    // True when this run added or took off an entry.
    bool Changed() const { return !m_added.isEmpty() || !m_removed.isEmpty(); }

    // This run's changes laid over `onDisk`, the list as another running copy may have
    // written it meanwhile: the books this run added, newest first, then the entries of
    // `onDisk` that this run did not take off, each file once, cut to kSize. Without
    // changes of this run, `onDisk` as it is.
    RecentFileList MergedOnto(const RecentFileList& onDisk) const;

private:
    // The index of the entry of `entries` naming the same file as `path`, or -1.
    static qsizetype Find(const QStringList& entries, const QString& path);

    QStringList m_entries = QStringList(kSize, QString());
    // What this run did to the list, for MergedOnto: paths added (newest first) and
    // paths taken off.
    QStringList m_added;
    QStringList m_removed;
};

struct Profile {
    RecentFileList recentFiles;
    int previewPages = 0;

    // Reads the recent-file list and "Settings"/"PreviewPages". Also makes sure the
    // profile itself exists from the first start on.
    // (An INI file has no empty groups: "Recent File List" and "Settings" appear there
    // with their first value.) Failures give the defaults, silently.
    void Load(QSettings& settings);
    // Writes the recent-file list and, when not 0, PreviewPages, and flushes. Another
    // copy of the program may have written the list since it was read: under a lock
    // file beside the profile, the list on disk is read again and this run's changes are
    // laid over it (RecentFileList::MergedOnto), and the group is written afresh as a
    // whole. A run that changed nothing, with no preview pages to keep, writes nothing and
    // takes no lock while the list on disk is already in that form. Silent on failure.
    // Returns false when the profile could not be written (for tests).
    bool Save(QSettings& settings) const;
};

// The profile's QSettings: organisation "Ruvank", application "Telvaro", the platform's
// native format, per user. Tests redirect it with XDG_CONFIG_HOME or QSettings::setPath.
std::unique_ptr<QSettings> OpenUserProfile();

// Deletes the profile with everything in it, and then the "Ruvank" folder (the
// organisation's registry key on Windows) when nothing else is left in it. Nothing may
// write the profile afterwards in the same run. Returns false when something could not
// be removed.
bool RemoveUserProfile();

}  // namespace telvaro::desktop
