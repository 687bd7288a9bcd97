// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading a book's backups: a copy is a record file like the book itself and is read
// through the same reader and its password gate. What a listing shows of a copy (how
// many days and marks it holds, and how it differs from the book that is open) and
// how a copy is put back in memory.
#include <cerrno>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "book/gunluk_kayit.h"
#include "book/password_gate.h"
#include "frame/backups.h"
#include "frame/cstring.h"
#include "frame/outcome.h"

class CTelvaroDoc;

namespace telvaro {

// Days in the table, and marks set in them (a mark counts when it is exactly 1).
struct BookSize {
    std::int64_t days = 0;
    std::int64_t marks = 0;
};
BookSize SizeOf(std::span<const GunlukKayit> records);

// What the book `now` has that the book `then` had not, and the other way round: days
// by their date (the first record of a date in table order, as the book selects it)
// and marks by day and prayer time.
struct BookDifference {
    std::int64_t daysAdded = 0, daysRemoved = 0;
    std::int64_t marksAdded = 0, marksRemoved = 0;
    bool operator==(const BookDifference&) const = default;
};

// A book's days in date order, each date once (its first record in table order), with
// its marks as six bits: what a comparison needs, made once for a book that is compared
// with many.
class DatedMarks {
public:
    explicit DatedMarks(std::span<const GunlukKayit> records);

    struct Day {
        std::int32_t year, month, day;
        std::uint8_t marks;   // bit v: Vakit v is marked
        std::uint32_t order;  // place in the table, so that the first of a date wins
    };
    const std::vector<Day>& Days() const { return m_days; }

private:
    std::vector<Day> m_days;
};

// One pass over both, in date order.
BookDifference Compare(const DatedMarks& then, const DatedMarks& now);
BookDifference Compare(std::span<const GunlukKayit> then, std::span<const GunlukKayit> now);

// What a reading of a record file found when the file could be read: the book, or a
// book that the passwords given do not open (no failure of the file).
enum class ReadOutcome { Read, OtherPassword };

// Reads the record file at `path` into `doc` (and its program values) through the
// reader, asking `gate`; a password not given or wrong is OtherPassword and never ends
// the program. A file that cannot be read is a failure whose message is the framework's.
// `doc` holds the file only on Read; otherwise it may hold part of it and is to be
// thrown away or started afresh.
Outcome<ReadOutcome> ReadBookFile(const std::string& path, CTelvaroDoc& doc, PasswordGate& gate);

// What a listing of backups shows of a copy without reading it again: kept beside the
// copy once the copy has been read. Only ever a listing's shortcut: a restore reads the
// copy itself, and a summary that is missing, damaged or of another file than the copy
// now is (its size or last write changed) is not used and is made again.
struct CopySummary {
    BookSize size;
    // Which password opens the copy, as a number that says whether a given password is
    // that one (the copy itself holds the password in the clear beside it).
    std::uint64_t passwordCheck = 0;
};
std::uint64_t PasswordCheck(const CString& password);
std::optional<CopySummary> KeptSummary(const BackupCopy& copy);
// Keeps `summary` beside `copy`; nothing when it cannot be written (it is made again).
void KeepSummary(const BackupCopy& copy, const CopySummary& summary);

// What the backups window shows of one copy: read with each of `passwords` in turn
// (into `scratch`, a book kept for the purpose), summarised (the summary is kept beside
// the copy) and compared with `now`.
struct CopyReport {
    Outcome<ReadOutcome> read{Status(EIO)};  // no password tried: not read
    BookSize size;
    BookDifference difference;
};
CopyReport ReportOnCopy(const BackupCopy& copy, const std::vector<CString>& passwords,
                        const DatedMarks& now, CTelvaroDoc& scratch);

// A gate that answers a password known beforehand and, when it does not match, only
// notes that the reading was refused.
class KnownPasswordGate : public PasswordGate {
public:
    explicit KnownPasswordGate(CString password) : m_password(std::move(password)) {}
    std::optional<TypedPassword> AskPassword() override { return TypedPassword(m_password); }
    void EndProgram(const std::string&, const std::string&) override { m_refused = true; }
    bool Refused() const { return m_refused; }

private:
    CString m_password;
    bool m_refused = false;
};

}  // namespace telvaro
