// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The record book: a fixed table of daily records, the selected record, the password
// as last read or written, and the tallies over the table.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "book/book_image.h"
#include "book/clock.h"
#include "book/disk_merge.h"
#include "book/gunluk_kayit.h"
#include "book/ledger_sections.h"
#include "book/password_gate.h"
#include "book/program_values.h"
#include "book/trailing_block.h"
#include "frame/document.h"
#include "frame/zeroed_block.h"
#include "res/text.h"

inline constexpr std::int32_t KAYIT_KAPASITE = 50000;

namespace telvaro {

// The month and total columns the form shows, in Vakit order.
struct Columns {
    SixCounts month{};
    SixCounts total{};
};

// Raised when a new day would not fit in the table; nothing in the book changes.
class BookFull : public std::runtime_error {
public:
    BookFull();
};

// The table: room for KAYIT_KAPASITE records in one block of zeroed memory, taken from
// the system only once records are written.
class RecordTable {
public:
    RecordTable();
    RecordTable(const RecordTable&) = delete;
    RecordTable& operator=(const RecordTable&) = delete;

    GunlukKayit& operator[](std::int32_t i) { return m_p[i]; }
    const GunlukKayit& operator[](std::int32_t i) const { return m_p[i]; }

    // About to write the first `n` records at once: their pages are taken in one go
    // rather than one fault at a time. Only a speed-up; nothing changes where the
    // system cannot do it.
    void Prefetch(std::int32_t n);

private:
    telvaro::ZeroedBlock m_block;
    GunlukKayit* m_p;
};

}  // namespace telvaro

class CTelvaroDoc : public CDocument {
public:
    explicit CTelvaroDoc(telvaro::ProgramValues& app, telvaro::PasswordGate* gate = nullptr,
                         telvaro::Clock clock = telvaro::SystemClock);

    void SetPasswordGate(telvaro::PasswordGate* gate) { m_gate = gate; }
    telvaro::PasswordGate* GetPasswordGate() const { return m_gate; }
    void SetClock(telvaro::Clock clock) { m_clock = std::move(clock); }
    telvaro::ProgramValues& App() { return m_app; }
    const telvaro::ProgramValues& App() const { return m_app; }

    bool OnNewDocument() override;
    bool OnOpenDocument(const std::string& path) override;
    void Serialize(CArchive& ar) override;

    // Selects the first record of that date in table order, or appends one. Throws
    // BookFull when the table is full and the date is not in it.
    std::int32_t KaydiSec(std::int32_t day, std::int32_t month, std::int32_t year);
    // The index of the first record of that date in table order, or -1; nothing changes.
    std::int32_t FindRecord(std::int32_t day, std::int32_t month, std::int32_t year) const;
    // Rewrites all six marks of the selected record (Vakit order).
    void IsaretleriYaz(const std::array<bool, telvaro::kSlotCount>& marks);

    void ToplamiSay();
    void BuAyiSay();
    telvaro::Columns SutunlariHesapla();

    // Exactly the book's records, in table order.
    std::span<const GunlukKayit> Records() const {
        return {&m_aKayitlar[0], static_cast<std::size_t>(m_nKayitSayisi)};
    }
    std::int32_t RecordCount() const { return m_nKayitSayisi; }
    std::int32_t SelectedIndex() const { return m_nSecili; }
    // The selected record, or null while the selection names no record of the book (an
    // empty book, or a book read after the selection was made).
    const GunlukKayit* SelectedRecord() const;
    // The password as last read from or written to a file.
    const CString& Password() const { return m_strSifre; }

    // Puts a record as it stands (any date, any mark values, a date the book already
    // holds) after the last one; the selection does not move. For filling a book from
    // another source in one pass, where selecting day by day would search the table
    // each time. Throws BookFull when the table is full; nothing changes then.
    void AppendRecord(const GunlukKayit& record);
    // Puts `records` in the place of all the book's records (a merge's result); the
    // selection stays at its index. Throws BookFull when they do not fit; nothing
    // changes then.
    void ReplaceRecords(std::span<const GunlukKayit> records);
    // Everything the trailing block holds, as a save would write it, and back (a merge
    // puts its result in memory so).
    telvaro::BlockContents TrailingContents() const;
    void SetTrailingContents(const telvaro::BlockContents& contents);
    // ---- another copy of the book (book/doc_merge.cpp) ----------------------------
    // The book as last read from or written to its file: the base of a merge with what
    // the file became since. Empty before the first read or write.
    const std::optional<telvaro::BookImage>& MergeBase() const {
        SettleBase();
        return m_base;
    }
    // Also keep that base in the program's state folder (replaced at each save, made at
    // an opening that finds none), so that a restart still has it. Off by default.
    void SetKeepMergeBase(bool keep) { m_keepMergeBase = keep; }
    // Asked for the password of another copy whose password is not the book's; nullptr:
    // such a copy is refused.
    void SetOtherCopyGate(telvaro::PasswordGate* gate) { m_otherGate = gate; }
    // The other copy's book when its password is this book's, or is given at the gate.
    bool OtherCopyReadable(const telvaro::BookImage& other);
    // Takes in what the file at `path` became since it was read (three-way against the
    // base), without saving. Conflicts are settled by `choice` or reported.
    telvaro::DiskMerge MergeWithFile(const std::string& path, telvaro::ConflictChoice choice);
    // The same with the file's bytes and stamp already read.
    telvaro::DiskMerge MergeWithBytes(std::span<const unsigned char> bytes,
                                      const std::optional<telvaro::FileStamp>& stamp,
                                      telvaro::ConflictChoice choice);
    // Saves to the book's own file; when the file changed since it was read, merges it in
    // first and saves the result (nothing is written when the merge conflicts, or when
    // the file already holds the result).
    telvaro::DiskMerge SaveMerging(
        const std::string& path, telvaro::ConflictChoice choice = telvaro::ConflictChoice::Report);
    bool MergeWithDiskAndSave() override;
    // What the book's own file was when last read or written (the merge base and the
    // stamp): a backup put in memory is this program's change to that file, not another
    // version of it, and keeps it.
    struct FileState {
        std::optional<telvaro::BookImage> base;
        std::optional<telvaro::FileStamp> stamp;
    };
    FileState GetFileState() const {
        SettleBase();
        return {m_base, GetDiskStamp()};
    }
    void SetFileState(const FileState& state) {
        m_base = state.base;
        m_baseInTable = false;
        SetDiskStamp(state.stamp);
    }

    // Sets the password as last read or written: the recovery journal writes the book
    // through Serialize and then gives back the one the book had.
    void SetPassword(const CString& password) { m_strSifre = password; }

    // The prayers owed (the kaza debt) when the user has entered them, in Vakit order;
    // empty for a book without them. Kept in a block after the last record body. Every
    // read sets them: empty unless the file holds a good block.
    const std::optional<telvaro::SixCounts>& Debt() const { return m_debt; }
    // A count below 0 owes nothing and is kept as 0: the file holds only 0..2^31-1.
    void SetDebt(const std::optional<telvaro::SixCounts>& debt);
    // True after a read whose trailing bytes began like the block but could not be read
    // (cut, too long, another version, damaged): the book opened without its owed counts,
    // and the user should hear of it. False after any other read and after New.
    bool DebtUnreadable() const { return m_debtUnreadable; }
    // True after a read whose trailing block came from a newer program: kept and written
    // back byte for byte, unless owed counts are entered here (then this version's block
    // takes its place, and the newer one is gone).
    bool WrittenByNewerVersion() const { return m_newerBlock; }

    // The rest of the ledger: the make-up fasts, the days not owed, the calculator's
    // inputs. Kept in sections of the same block; a damaged one is left out, and
    // DebtUnreadable() says so.
    const telvaro::Ledger& GetLedger() const { return m_ledger; }
    void SetLedger(const telvaro::Ledger& ledger) { m_ledger = ledger; }
    // Sets or clears the made-up fast of a day; the caller marks the book modified.
    telvaro::FastMarkResult SetFastMade(const telvaro::Date& day, bool made);

protected:
    void OnMatchesFile(const std::string& path, bool saved) override;

private:
    // The parts of the file, each in its own direction, in file order.
    void StorePassword(CArchive& ar);
    void StoreHeader(CArchive& ar);
    void StoreBodies(CArchive& ar);
    void LoadPassword(CArchive& ar);
    // Returns the number of records the header announces, checked against the table.
    std::int32_t LoadHeader(CArchive& ar);
    // Ends the program through the gate (ProcessEnd) unless the password is given.
    void PassPasswordGate();
    void LoadBodies(CArchive& ar, std::int32_t n);
    // The bytes that follow the last body on a save; throws SaveRefusedException when
    // they could not be read back, before anything is written.
    std::vector<unsigned char> TrailingBytes() const;
    void LoadTrailingBlock(CArchive& ar);
    // The base's records are the table's own until the table is first changed: copied
    // then, not at every read and save, most of which are never followed by a change.
    // Called before anything that changes the table, and before the base is looked at.
    void SettleBase() const;

    telvaro::ProgramValues& m_app;
    telvaro::PasswordGate* m_gate;
    telvaro::Clock m_clock;

    CString m_strSifre;
    std::int32_t m_nSecili = 0;
    telvaro::RecordTable m_aKayitlar;
    std::int32_t m_nKayitSayisi = 0;
    std::optional<telvaro::SixCounts> m_debt;
    bool m_debtUnreadable = false;
    // Sections of the trailing block that a later program wrote and this one does not
    // know: written back as they came.
    std::vector<unsigned char> m_otherSections;
    // Bytes of the file's tail kept as they were read: a newer program's whole block
    // (m_newerBlock), or whatever followed a good block of ours.
    std::vector<unsigned char> m_keptTail;
    bool m_newerBlock = false;
    // Its records are empty while m_baseInTable: they are then the table's first
    // m_nBaseInTable records (days added after them change none of those).
    mutable std::optional<telvaro::BookImage> m_base;
    mutable bool m_baseInTable = false;
    std::int32_t m_nBaseInTable = 0;
    // Set while a file is opened: a read that goes through puts its own base in place of
    // the one in the table, so that one is not copied first.
    bool m_bOpening = false;
    bool m_keepMergeBase = false;
    telvaro::PasswordGate* m_otherGate = nullptr;
    telvaro::Ledger m_ledger;
};

namespace telvaro {

// Puts a gate in front of one reading and gives the book back the gate it had, however the
// reading ends: a book left without its gate would end the program at the next opening
// without a word.
class ScopedPasswordGate {
public:
    ScopedPasswordGate(CTelvaroDoc& doc, PasswordGate* gate)
        : m_doc(doc), m_previous(doc.GetPasswordGate()) {
        doc.SetPasswordGate(gate);
    }
    ~ScopedPasswordGate() { m_doc.SetPasswordGate(m_previous); }
    ScopedPasswordGate(const ScopedPasswordGate&) = delete;
    ScopedPasswordGate& operator=(const ScopedPasswordGate&) = delete;

private:
    CTelvaroDoc& m_doc;
    PasswordGate* m_previous;
};

}  // namespace telvaro
