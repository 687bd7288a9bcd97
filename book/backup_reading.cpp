// SPDX-License-Identifier: GPL-3.0-or-later
#include "book/backup_reading.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <tuple>

#include "book/telvaro_doc.h"
#include "frame/archive.h"
#include "frame/exceptions.h"
#include "frame/file.h"
#include "frame/little_endian.h"
#include "frame/os_file.h"
#include "frame/recovery.h"
#include "frame/save_support.h"

namespace telvaro {
namespace {

// Slot v goes to bit v, so a record with slots 0 and 2 marked gives 1 + 4 = 5. DatedMarks narrows
// the result to eight bits, so kSlotCount must not go above 8.
unsigned MarkBits(const GunlukKayit& k) {
    unsigned bits = 0;
    for (int v = 0; v < kSlotCount; ++v) bits |= k.IsMarked(static_cast<Vakit>(v)) ? 1u << v : 0u;
    return bits;
}

// The tuple holds references into d and must not outlive it. The order field is left out, so two
// records of one date compare equal.
auto DateOf(const DatedMarks::Day& d) { return std::tie(d.year, d.month, d.day); }

// The summary file: a tag, the copy it is of, what it says, and a checksum of it all.
constexpr char kSummaryTag[8] = {'T', 'L', 'V', 'S', 'U', 'M', '0', '1'};
constexpr std::size_t kSummaryFields =
    8;  // inode, size, mtime s, mtime ns, days, marks, check, sum
// 8 bytes of tag and 8 fields of 8 bytes: 72 in all.
constexpr std::size_t kSummaryBytes = sizeof kSummaryTag + 8 * kSummaryFields;

// Passing an earlier result as h carries the hash on, as if both pieces were one run of bytes. The
// product wraps modulo 2^64, as unsigned arithmetic does.
std::uint64_t Fnv1a(const unsigned char* p, std::size_t n,
                    std::uint64_t h = 0xcbf29ce484222325ull) {
    for (std::size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 0x100000001b3ull;
    return h;
}

// A gate that lets a refusal end the reading rather than the program.
class RefusalNotingGate : public PasswordGate {
public:
    explicit RefusalNotingGate(PasswordGate& inner) : m_inner(inner) {}
    std::optional<TypedPassword> AskPassword() override { return m_inner.AskPassword(); }
    // Only notes the refusal and returns; ReadBookFile looks at the flag when it catches
    // ProcessEnd, to tell a refused password from another ending.
    void EndProgram(const std::string&, const std::string&) override { m_refused = true; }
    bool Refused() const { return m_refused; }

private:
    PasswordGate& m_inner;
    bool m_refused = false;
};

}  // namespace

// Counts records as they stand: two records of one date are two days here, while DatedMarks keeps
// only the first of them.
BookSize SizeOf(std::span<const GunlukKayit> records) {
    BookSize s;
    s.days = static_cast<std::int64_t>(records.size());
    for (const GunlukKayit& k : records) s.marks += std::popcount(MarkBits(k));
    return s;
}

DatedMarks::DatedMarks(std::span<const GunlukKayit> records) {
    m_days.reserve(records.size());
    std::uint32_t order = 0;
    for (const GunlukKayit& k : records) {
        m_days.push_back(
            {k.m_nYil, k.m_nAy, k.m_nGun, static_cast<std::uint8_t>(MarkBits(k)), order++});
    }
    // A book is mostly in date order already (days are added as they come), so the check
    // usually saves the sort.
    auto before = [](const Day& a, const Day& b) {
        // The order number breaks ties between equal dates, because std::sort is not stable.
        // Records of the 3rd, 1st and 3rd, numbered 0, 1, 2, sort to 1, 0, 2, and the erase below
        // then drops number 2.
        return std::tie(a.year, a.month, a.day, a.order) <
               std::tie(b.year, b.month, b.day, b.order);
    };
    if (!std::is_sorted(m_days.begin(), m_days.end(), before)) {
        std::sort(m_days.begin(), m_days.end(), before);
    }
    // The first record of each date is the one the book selects.
    m_days.erase(std::unique(m_days.begin(), m_days.end(),
                             [](const Day& a, const Day& b) { return DateOf(a) == DateOf(b); }),
                 m_days.end());
}

// Walks both lists once, side by side. This relies on each being in date order with no date twice,
// which the DatedMarks constructor sees to.
BookDifference Compare(const DatedMarks& then, const DatedMarks& now) {
    BookDifference d;
    const auto& a = then.Days();
    const auto& b = now.Days();
    std::size_t i = 0, j = 0;
    while (i < a.size() || j < b.size()) {
        // The end of b is tested first, so b[j] is never read past the end. A date found only in
        // the older list counts as removed, with all its marks.
        if (j == b.size() || (i < a.size() && DateOf(a[i]) < DateOf(b[j]))) {
            ++d.daysRemoved;
            d.marksRemoved += std::popcount(static_cast<unsigned>(a[i++].marks));
        } else if (i == a.size() || DateOf(b[j]) < DateOf(a[i])) {
            ++d.daysAdded;
            d.marksAdded += std::popcount(static_cast<unsigned>(b[j++].marks));
        } else {
            // Same date on both sides, so only changed marks count: was 3 (binary 011) and is 6
            // (binary 110) give one added, bit 2, and one removed, bit 0.
            const unsigned was = a[i++].marks, is = b[j++].marks;
            d.marksAdded += std::popcount(is & ~was);
            d.marksRemoved += std::popcount(was & ~is);
        }
    }
    return d;
}

BookDifference Compare(std::span<const GunlukKayit> then, std::span<const GunlukKayit> now) {
    return Compare(DatedMarks(then), DatedMarks(now));
}

std::uint64_t PasswordCheck(const CString& password) {
    static const char kSalt[] = "telvaro backup summary";
    // sizeof takes in the closing zero byte. Changing this text changes every check, so summaries
    // already kept would no longer match.
    const std::uint64_t h = Fnv1a(reinterpret_cast<const unsigned char*>(kSalt), sizeof kSalt);
    return Fnv1a(reinterpret_cast<const unsigned char*>(password.data()), password.size(), h);
}

// A missing, malformed or outdated summary gives nullopt alike. The password check is handed back
// untested; comparing it is left to the caller.
std::optional<CopySummary> KeptSummary(const BackupCopy& copy) {
    os::OpenOptions options;
    options.noFollow = true;
    const Outcome<os::FileHandle> opened = os::OpenFile(BackupSummaryPath(copy.path), options);
    if (!opened) return std::nullopt;
    os::UniqueFile file(*opened);
    // One byte more than a summary holds, so a longer file reads as 73 bytes and fails the length
    // test.
    unsigned char buf[kSummaryBytes + 1];
    const Outcome<std::size_t> n = os::ReadAt(file.Get(), buf, sizeof buf, 0);
    file.Reset();
    if (!n || *n != kSummaryBytes || std::memcmp(buf, kSummaryTag, sizeof kSummaryTag) != 0) {
        return std::nullopt;
    }
    const unsigned char* f = buf + sizeof kSummaryTag;
    // The sum in the last field covers the 64 bytes before it, tag included.
    if (GetU64(f + 7 * 8) != Fnv1a(buf, kSummaryBytes - 8)) return std::nullopt;
    const FileStamp& st = copy.stamp;
    // A copy replaced or rewritten since the summary was made differs in one of these, and its old
    // figures are not used.
    if (GetU64(f) != st.inode || GetU64(f + 8) != static_cast<std::uint64_t>(st.size) ||
        GetU64(f + 16) != static_cast<std::uint64_t>(st.mtimeSec) ||
        GetU64(f + 24) != static_cast<std::uint64_t>(st.mtimeNsec)) {
        return std::nullopt;
    }
    CopySummary s;
    s.size.days = static_cast<std::int64_t>(GetU64(f + 32));
    s.size.marks = static_cast<std::int64_t>(GetU64(f + 40));
    s.passwordCheck = GetU64(f + 48);
    return s;
}

// The offsets must stay in step with those KeptSummary reads. A failure is not reported.
void KeepSummary(const BackupCopy& copy, const CopySummary& summary) {
    unsigned char buf[kSummaryBytes];
    std::memcpy(buf, kSummaryTag, sizeof kSummaryTag);
    unsigned char* f = buf + sizeof kSummaryTag;
    const FileStamp& st = copy.stamp;
    PutU64(f, st.inode);
    PutU64(f + 8, static_cast<std::uint64_t>(st.size));
    PutU64(f + 16, static_cast<std::uint64_t>(st.mtimeSec));
    PutU64(f + 24, static_cast<std::uint64_t>(st.mtimeNsec));
    PutU64(f + 32, static_cast<std::uint64_t>(summary.size.days));
    PutU64(f + 40, static_cast<std::uint64_t>(summary.size.marks));
    PutU64(f + 48, summary.passwordCheck);
    PutU64(f + 56, Fnv1a(buf, kSummaryBytes - 8));
    // Whole or not at all: written under a temporary name, then renamed over. No sync: a
    // summary a power cut takes is only made again.
    const std::string folder = FolderOf(copy.path);
    // Made in the copy's own folder, so that the rename stays within one file system.
    const Outcome<os::NewFile> temp = os::CreateTemporaryFile(folder);
    if (!temp) return;
    const Status written =
        WriteAllAt(temp->file, reinterpret_cast<const char*>(buf), sizeof buf, 0);
    // Closing comes first in the test, so the file is closed even after a failed write; the rename
    // happens only when both went well.
    if (!os::CloseFile(temp->file) || !written ||
        !os::RenameOver(temp->path, BackupSummaryPath(copy.path))) {
        (void)os::RemoveFile(temp->path);
    }
}

CopyReport ReportOnCopy(const BackupCopy& copy, const std::vector<CString>& passwords,
                        const DatedMarks& now, CTelvaroDoc& scratch) {
    CopyReport report;
    for (const CString& password : passwords) {
        KnownPasswordGate gate(password);
        report.read = ReadBookFile(copy.path, scratch, gate);
        // Only a refused password is worth another try; success or any other failure ends the
        // loop.
        if (report.read != ReadOutcome::OtherPassword) break;
    }
    if (report.read != ReadOutcome::Read) return report;
    report.size = SizeOf(scratch.Records());
    report.difference = Compare(DatedMarks(scratch.Records()), now);
    // The summary is of the file as listed; one that changed since is not summarised.
    const std::optional<FileStamp> stamp = StampOf(copy.path);
    if (stamp && *stamp == copy.stamp) {
        const std::optional<CopySummary> kept = KeptSummary(copy);
        const CopySummary fresh{report.size, PasswordCheck(scratch.Password())};
        // An identical summary is left alone, which saves a write on each later reading.
        if (!kept || kept->size.days != fresh.size.days || kept->size.marks != fresh.size.marks ||
            kept->passwordCheck != fresh.passwordCheck) {
            KeepSummary(copy, fresh);
        }
    }
    return report;
}

Outcome<ReadOutcome> ReadBookFile(const std::string& path, CTelvaroDoc& doc, PasswordGate& gate) {
    RefusalNotingGate noting(gate);
    try {
        CFile f;
        f.Open(path, CFile::modeRead | CFile::shareDenyWrite);
        CArchive ar(&f, CArchive::load);
        {
            // The inner block ends the scoped gate before the archive is closed, and also when
            // Serialize throws; noting is a local that doc must not keep.
            const ScopedPasswordGate asked(doc, &noting);
            doc.Serialize(ar);
        }
        ar.Close();
        f.Close();
        return ReadOutcome::Read;
    } catch (const ProcessEnd&) {
        if (noting.Refused()) return ReadOutcome::OtherPassword;
        return Status(EIO, "Failed to open document.");
    } catch (const CFileException& e) {
        // A zero system error becomes EIO, so that the failure still carries an error code.
        return Status(e.m_lOsError != 0 ? e.m_lOsError : EIO, e.GetErrorMessage());
    } catch (const CArchiveException&) {
        return Status(EILSEQ, "Unexpected file format.");
    } catch (...) {
    }
    return Status(EIO, "Failed to open document.");
}

}  // namespace telvaro
