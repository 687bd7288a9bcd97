// SPDX-License-Identifier: GPL-3.0-or-later
// The book meets another copy of itself: the base kept at every read and write, the file
// merged in when it changed since, and the words for the user.
#include <cstdio>
#include <string>

#include "book/disk_merge.h"
#include "book/telvaro_doc.h"
#include "frame/book_bytes.h"
#include "frame/paths.h"
#include "frame/save_support.h"
#include "res/merge_strings.h"
#include "res/strings.h"

using namespace telvaro;

namespace {

// At most this many rounds of "the file changed again while we merged": a sync tool
// writes a book once, not without end.
constexpr int kSaveTries = 5;

std::string DateText(std::int32_t y, std::int32_t m, std::int32_t d) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", static_cast<int>(y), static_cast<int>(m),
                  static_cast<int>(d));
    return buf;
}

std::string SlotName(int v) {
    return v >= 0 && v < kSlotCount ? res::Translated(res::kSlotNames[static_cast<std::size_t>(v)])
                                    : std::string();
}

}  // namespace

namespace telvaro {

std::string MergeSummaryText(const MergeSummary& s) {
    std::string line =
        res::Format(res::kMergedFromOther, {res::Counted(res::kDayCount, s.daysFromTheirs),
                                            res::Counted(res::kMarkCount, s.marksFromTheirs)});
    // Appended piece by piece: GCC 12 for Windows warns wrongly about " " + a string.
    auto add = [&line](const std::string& part) {
        line += ' ';
        line += part;
    };
    if (s.marksClearedByTheirs > 0) {
        add(res::Counted(res::kMergedCleared, s.marksClearedByTheirs));
    }
    if (s.fieldsFromTheirs) add(res::Translated(res::kMergedSettings));
    if (s.twoWay) add(res::Translated(res::kMergedTwoWay));
    if (s.theirBlockUnreadable) add(res::Translated(res::kMergedUnreadableBlock));
    return line;
}

std::string ConflictsText(const std::vector<MergeConflict>& conflicts) {
    std::string out;
    for (const MergeConflict& c : conflicts) {
        switch (c.kind) {
            case MergeConflict::Kind::Password:
                out += res::Translated(res::kConflictPassword);
                break;
            case MergeConflict::Kind::Initial:
                out += res::Format(res::kConflictInitial, {SlotName(c.slot)});
                break;
            case MergeConflict::Kind::Debt:
                out += c.slot < 0 ? res::Translated(res::kConflictDebtWhole)
                                  : res::Format(res::kConflictDebt, {SlotName(c.slot)});
                break;
            case MergeConflict::Kind::Section: {
                std::string name;
                // A name from another program's file: shown only as far as it is plain.
                for (unsigned char ch : c.section) name += ch >= 0x20 && ch < 0x7F ? char(ch) : '?';
                out += res::Format(res::kConflictSection, {name});
                break;
            }
            case MergeConflict::Kind::Mark:
                out += res::Format(res::kConflictMark,
                                   {DateText(c.year, c.month, c.day), SlotName(c.slot)});
                break;
        }
        out += "\n";
    }
    return out;
}

}  // namespace telvaro

void CTelvaroDoc::OnMatchesFile(const std::string& path, bool saved) {
    // The table holds the records just read or written: they stay there until the table
    // changes. The rest of the book is small and copied now. The base's records keep
    // their memory, ready for that later copy.
    if (!m_base) m_base.emplace();
    m_base->password = m_app.m_strGecerliSifre;
    m_base->initial = m_app.m_aIlkDegerler;
    m_base->sections = SectionsOf(TrailingContents());
    m_base->block = m_base->sections.empty() ? BlockState::Absent : BlockState::Good;
    m_base->records.clear();
    m_baseInTable = true;
    m_nBaseInTable = m_nKayitSayisi;
    if (!m_keepMergeBase) return;
    // Replaced at every save; at an opening only when there is none, so that what a
    // restart needs (the version its unsaved marks were made on) is not lost to the
    // version just read.
    if (!saved) {
        const std::string kept = MergeBasePath(path);
        if (!kept.empty() && FileExists(kept)) return;
    }
    SettleBase();
    WriteMergeBase(path, WriteBookImage(*m_base));
}

void CTelvaroDoc::SettleBase() const {
    if (!m_baseInTable) return;
    const std::span<const GunlukKayit> records =
        Records().first(static_cast<std::size_t>(m_nBaseInTable));
    m_base->records.assign(records.begin(), records.end());
    m_baseInTable = false;
}

bool CTelvaroDoc::OtherCopyReadable(const BookImage& other) {
    if (other.password == m_strSifre || other.password == m_app.m_strGecerliSifre) return true;
    if (!m_otherGate) return false;
    const std::optional<TypedPassword> typed = m_otherGate->AskPassword();
    return typed && typed->Matches(other.password);
}

DiskMerge CTelvaroDoc::MergeWithFile(const std::string& path, ConflictChoice choice) {
    DiskMerge out;
    const Outcome<FileBytes, std::exception_ptr> read = ReadWholeFile(path);
    if (!read) {
        if (!FileExists(path)) {
            // Gone: nothing to take in; the save makes the file anew.
            SetDiskStamp(std::nullopt);
            return out;
        }
        ReportSaveLoadException(path, read.Failure(), false);
        out.status = DiskMergeStatus::Failed;
        return out;
    }
    return MergeWithBytes(read->bytes, read->stamp, choice);
}

DiskMerge CTelvaroDoc::MergeWithBytes(std::span<const unsigned char> bytes,
                                      const std::optional<FileStamp>& stamp,
                                      ConflictChoice choice) {
    DiskMerge out;
    const Outcome<BookImage, ImageError> theirs = ReadBookImage(bytes);
    if (!theirs) {
        out.imageError = theirs.Failure();
        out.status = DiskMergeStatus::NotABook;
        return out;
    }
    if (!OtherCopyReadable(*theirs)) {
        out.status = DiskMergeStatus::PasswordRefused;
        return out;
    }
    SettleBase();
    const BookImage ours = ImageOfDoc(*this);
    MergeResult r = m_base ? MergeBooks(*m_base, ours, *theirs, choice)
                           : MergeBooksTwoWay(ours, *theirs, choice);
    out.summary = r.summary;
    if (r.status == MergeStatus::Conflict) {
        out.status = DiskMergeStatus::Conflict;
        out.conflicts = std::move(r.conflicts);
        return out;
    }
    if (r.status == MergeStatus::Full) {
        out.status = DiskMergeStatus::Full;
        return out;
    }
    PutImageInDoc(r.book, *this);
    // The file's version is now the base, and its password the one last read.
    m_strSifre = theirs->password;
    m_base = std::move(*theirs);
    SetDiskStamp(stamp);
    out.merged = r.summary.theirsChanged || r.summary.oursChanged;
    // Only what the file does not hold yet is unsaved.
    SetModifiedFlag(r.summary.theirsChanged);
    return out;
}

DiskMerge CTelvaroDoc::SaveMerging(const std::string& path, ConflictChoice choice) {
    DiskMerge total;
    auto add = [&total](const DiskMerge& m) {
        if (!m.merged) return;
        total.merged = true;
        total.summary.daysFromTheirs += m.summary.daysFromTheirs;
        total.summary.marksFromTheirs += m.summary.marksFromTheirs;
        total.summary.marksClearedByTheirs += m.summary.marksClearedByTheirs;
        total.summary.fieldsFromTheirs |= m.summary.fieldsFromTheirs;
        total.summary.twoWay |= m.summary.twoWay;
        total.summary.theirBlockUnreadable |= m.summary.theirBlockUnreadable;
    };
    // Another writer found under the save's lock is merged there and then, and the result
    // written before the lock is let go: a busy book cannot keep changing between our
    // reading it and our save. What cannot be settled there (a conflict, another
    // password) ends the save with that answer.
    std::optional<DiskMerge> refused;
    const TakeIn takeIn = [&](const std::string& bytes, const FileStamp& stamp) {
        const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
        DiskMerge m = MergeWithBytes(std::span(data, bytes.size()), stamp, choice);
        if (m.status != DiskMergeStatus::Done) {
            refused = std::move(m);
            return false;
        }
        add(m);
        return true;
    };
    for (int attempt = 0; attempt < kSaveTries; ++attempt) {
        refused.reset();
        switch (SaveIfUnchanged(path, GetDiskStamp(), takeIn)) {
            case SaveOutcome::Saved:
                return total;
            case SaveOutcome::Failed:
                total.status = DiskMergeStatus::Failed;
                return total;
            case SaveOutcome::ChangedOnDisk:
                break;
        }
        if (refused) return *refused;
        DiskMerge m = MergeWithFile(path, choice);
        if (m.status != DiskMergeStatus::Done) return m;
        add(m);
        // The file holds the merged book already: nothing to write.
        if (!IsModified() && GetDiskStamp()) return total;
    }
    total.status = DiskMergeStatus::KeepsChanging;
    return total;
}

bool CTelvaroDoc::MergeWithDiskAndSave() {
    const std::string path = GetPathName();
    const std::string name = NameOf(path);
    ConflictChoice choice = ConflictChoice::Report;
    for (;;) {
        const DiskMerge m = SaveMerging(path, choice);
        switch (m.status) {
            case DiskMergeStatus::Done:
                if (m.merged && m_port) m_port->Merged(MergeSummaryText(m.summary));
                return true;
            case DiskMergeStatus::Conflict: {
                const UserPort::ConflictAnswer answer =
                    m_port ? m_port->AskMergeConflict(res::Format(
                                 res::kMergeConflictQuestion, {name, ConflictsText(m.conflicts)}))
                           : UserPort::ConflictAnswer::Cancel;
                if (answer == UserPort::ConflictAnswer::Cancel) return false;
                choice = answer == UserPort::ConflictAnswer::KeepOurs ? ConflictChoice::Ours
                                                                      : ConflictChoice::Theirs;
                continue;
            }
            case DiskMergeStatus::Failed:
                return false;
            case DiskMergeStatus::Full:
                if (m_port)
                    m_port->AfxMessageBox(res::Translated(res::kBookFullText),
                                          UserPort::Buttons::Ok);
                return false;
            case DiskMergeStatus::NotABook:
                if (m_port)
                    m_port->AfxMessageBox(res::Format(res::kMergeNotABook, {name}),
                                          UserPort::Buttons::Ok);
                return false;
            case DiskMergeStatus::PasswordRefused:
                if (m_port)
                    m_port->AfxMessageBox(res::Format(res::kMergeOtherPassword, {name}),
                                          UserPort::Buttons::Ok);
                return false;
            case DiskMergeStatus::KeepsChanging:
                if (m_port)
                    m_port->AfxMessageBox(res::Format(res::kMergeKeepsChanging, {name}),
                                          UserPort::Buttons::Ok);
                return false;
        }
        return false;
    }
}
