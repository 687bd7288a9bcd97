// SPDX-License-Identifier: GPL-3.0-or-later
// merge: other copies of the book (a sync tool's conflict copies, say) merged into it.
#include <exception>
#include <optional>

#include "book/book_image.h"
#include "book/book_merge.h"
#include "book/disk_merge.h"
#include "cli/book_session.h"
#include "cli/book_tool.h"
#include "cli/commands.h"
#include "frame/book_bytes.h"
#include "res/merge_strings.h"
#include "res/strings.h"

namespace telvaro::cli {

namespace {

// A copy of the book as bytes: nullopt with the exit status when it cannot be merged.
std::optional<BookImage> ReadCopy(CTelvaroDoc& doc, const std::string& path, int& status) {
    const Outcome<FileBytes, std::exception_ptr> read = ReadWholeFile(path);
    if (!read) {
        doc.ReportSaveLoadException(path, read.Failure(), false);
        status = kExitFile;
        return std::nullopt;
    }
    Outcome<BookImage, ImageError> image = ReadBookImage(read->bytes);
    DiskMerge refused;
    if (!image) {
        refused.status = DiskMergeStatus::NotABook;
    } else if (!doc.OtherCopyReadable(*image)) {
        refused.status = DiskMergeStatus::PasswordRefused;
    } else {
        return std::move(*image);
    }
    status = MergeStatusOf(refused, doc.GetPathName(), path);
    return std::nullopt;
}

}  // namespace

// Each other copy in turn into the book in memory (three-way against --base, else
// two-way), then one save. Nothing is written when any of them conflicts or cannot be
// read, nor when the book already holds every one of them.
int RunMerge(const std::vector<std::string>& args) {
    Arguments a;
    std::string why = ParseArguments(args, {{"--base", true}}, a);
    if (why.empty() && a.files.size() < 2) why = res::Translated(res::kBookToolMergeNeedsOther);
    if (!why.empty()) return UsageError("merge", why);

    BookSession book;
    CTelvaroDoc& doc = book.doc;
    doc.SetKeepMergeBase(true);
    if (int status = ReadBook(doc, a.files[0])) return status;
    int status = kExitOk;
    std::optional<BookImage> base;
    if (a.Has("--base")) {
        base = ReadCopy(doc, a.Value("--base"), status);
        if (!base) return status;
    }
    bool changed = false;
    std::string told;
    for (std::size_t i = 1; i < a.files.size(); ++i) {
        const std::optional<BookImage> other = ReadCopy(doc, a.files[i], status);
        if (!other) return status;
        const BookImage ours = ImageOfDoc(doc);
        MergeResult r = base ? MergeBooks(*base, ours, *other) : MergeBooksTwoWay(ours, *other);
        DiskMerge m;
        m.summary = r.summary;
        if (r.status == MergeStatus::Conflict) {
            m.status = DiskMergeStatus::Conflict;
            m.conflicts = std::move(r.conflicts);
        } else if (r.status == MergeStatus::Full) {
            m.status = DiskMergeStatus::Full;
        }
        if (m.status != DiskMergeStatus::Done) return MergeStatusOf(m, a.files[0], a.files[i]);
        if (r.summary.oursChanged) {
            PutImageInDoc(r.book, doc);
            changed = true;
        }
        told += res::Format(res::kBookToolMerged, {a.files[i], MergeSummaryText(r.summary)});
    }
    if (changed) {
        doc.SetModifiedFlag(true);
        status = SaveBook(doc, a.files[0]);
        if (status != kExitOk) return status;
    }
    return WriteOut(told);
}

}  // namespace telvaro::cli
