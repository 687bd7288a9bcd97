// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading a book's backups: a copy is a record file like the book itself and is read
// through the same reader and its password gate. What a listing shows of a copy (how
// many days and marks it holds, and how it differs from the book that is open) and
// how a copy is put back in memory.
#include <cstdint>
#include <span>
#include <string>

#include "book/gunluk_kayit.h"
#include "book/password_gate.h"
#include "frame/cstring.h"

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
};
BookDifference Compare(std::span<const GunlukKayit> then, std::span<const GunlukKayit> now);

enum class ReadOutcome { Read, OtherPassword, Unreadable };

// Reads the record file at `path` into `doc` (and its program values) through the
// reader, asking `gate`; a password not given or wrong is OtherPassword and never ends
// the program. On Unreadable, `error` says why (the framework's message). `doc` holds
// the file only on Read; otherwise it may hold part of it and is to be thrown away or
// started afresh.
ReadOutcome ReadBookFile(const std::string& path, CTelvaroDoc& doc, PasswordGate& gate,
                         std::string* error = nullptr);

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
