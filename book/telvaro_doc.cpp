// SPDX-License-Identifier: GPL-3.0-or-later
#include "book/telvaro_doc.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "book/mark_count.h"
#include "book/trailing_block.h"
#include "frame/archive.h"
#include "frame/exceptions.h"
#include "res/strings.h"

using namespace telvaro;

BookFull::BookFull() : std::runtime_error(res::kBookFullText) {}

namespace {
constexpr std::size_t kTableBytes = std::size_t{KAYIT_KAPASITE} * sizeof(GunlukKayit);
}  // namespace

// The zeroed bytes are records of all zeros: GunlukKayit is a plain aggregate of numbers.
RecordTable::RecordTable() : m_block(kTableBytes), m_p(static_cast<GunlukKayit*>(m_block.Data())) {}

void RecordTable::Prefetch(std::int32_t n) {
    if (n > 0) m_block.Prepare(static_cast<std::size_t>(n) * sizeof(GunlukKayit));
}

CTelvaroDoc::CTelvaroDoc(ProgramValues& app, PasswordGate* gate, Clock clock)
    : m_app(app), m_gate(gate), m_clock(std::move(clock)) {}

bool CTelvaroDoc::OnNewDocument() {
    SettleBase();
    if (!CDocument::OnNewDocument()) return false;
    SetTitle(res::Translated(res::kUntitled));
    m_nKayitSayisi = 0;
    m_debt.reset();
    m_debtUnreadable = false;
    m_otherSections.clear();
    m_keptTail.clear();
    m_newerBlock = false;
    m_ledger = {};
    m_app.m_aIlkDegerler.fill(0);
    m_app.m_aBuAy.fill(0);
    m_app.m_aToplam.fill(0);
    // The password stays: a new book is saved with the current one.
    return true;
}

bool CTelvaroDoc::OnOpenDocument(const std::string& path) {
    m_bOpening = true;
    try {
        const bool read = CDocument::OnOpenDocument(path);
        m_bOpening = false;
        return read;
    } catch (...) {
        m_bOpening = false;
        throw;
    }
}

// The file, in order: the password, the header (the number of records and the six
// initial values), then one 36-byte body a record. Loading checks each part before the
// next is read, and asks for the password once the header is known to be a book's.
void CTelvaroDoc::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        // The tail is made first: a book that could not be read back is refused before
        // a byte of it is written.
        const std::vector<unsigned char> tail = TrailingBytes();
        StorePassword(ar);
        StoreHeader(ar);
        StoreBodies(ar);
        if (!tail.empty()) ar.Write(tail.data(), tail.size());
        return;
    }
    if (m_bOpening && m_baseInTable) {
        // The table is about to hold another file. A read that fails leaves a new book
        // (with no base of its own to merge with); one that goes through brings its base.
        m_base.reset();
        m_baseInTable = false;
    }
    SettleBase();
    m_nKayitSayisi = 0;
    m_debt.reset();
    m_debtUnreadable = false;
    m_otherSections.clear();
    m_keptTail.clear();
    m_newerBlock = false;
    m_ledger = {};
    LoadPassword(ar);
    const std::int32_t n = LoadHeader(ar);
    PassPasswordGate();
    LoadBodies(ar, n);
    // Only once the password is accepted, like the records.
    LoadTrailingBlock(ar);
}

void CTelvaroDoc::SetDebt(const std::optional<SixCounts>& debt) {
    m_debt = debt;
    if (m_debt) {
        for (std::int32_t& v : *m_debt) v = std::max(v, 0);
    }
}

// Nothing at all when there is nothing to keep: such a book is the old format, byte for
// byte, and every other reader of it reads all of it. A newer program's block goes back
// as it came while nothing this version understands was entered in its place.
std::vector<unsigned char> CTelvaroDoc::TrailingBytes() const {
    if (m_newerBlock && !m_debt && m_otherSections.empty() &&
        telvaro::JoinLedger(m_ledger, {}).empty())
        return m_keptTail;
    telvaro::BlockContents contents;
    contents.debt = m_debt;
    contents.otherSections = telvaro::JoinLedger(m_ledger, m_otherSections);
    std::vector<unsigned char> out;
    try {
        out = telvaro::EncodeBlock(contents, !m_newerBlock && !m_keptTail.empty());
    } catch (const telvaro::BlockTooLarge& e) {
        throw SaveRefusedException(res::Format(
            res::kBlockTooLargeText,
            {std::to_string(e.SectionsSize()), std::to_string(telvaro::kMaxSectionsSize)}));
    }
    if (!m_newerBlock) out.insert(out.end(), m_keptTail.begin(), m_keptTail.end());
    return out;
}

// What follows the last body is never a reason to refuse the book: bytes that are not the
// block are ignored (and gone at the next save), a block that cannot be read leaves the
// book without owed counts, with DebtUnreadable() saying so, and a newer program's block
// and the bytes after a good block are kept for the next save.
void CTelvaroDoc::LoadTrailingBlock(CArchive& ar) {
    const std::uint64_t left = ar.BytesLeft();
    if (left == 0) return;
    // The tag first, so that a long tail of someone else's bytes is not read at all; then
    // at most what may be kept, never more than the file has.
    std::vector<unsigned char> tail(
        static_cast<std::size_t>(std::min<std::uint64_t>(left, sizeof telvaro::kBlockTag)));
    ar.Read(tail.data(), tail.size());
    telvaro::BlockContents contents;
    if (telvaro::DecodeBlock(tail, contents) == telvaro::BlockState::Absent) return;
    const bool whole = left <= telvaro::kMaxKeptTail;
    const std::size_t more = static_cast<std::size_t>(std::min<std::uint64_t>(
        ar.BytesLeft(), (whole ? telvaro::kMaxKeptTail : telvaro::kMaxBlockSize) - tail.size()));
    const std::size_t had = tail.size();
    tail.resize(had + more);
    ar.Read(tail.data() + had, more);
    std::size_t used = 0;
    switch (telvaro::DecodeBlock(tail, contents, &used)) {
        case telvaro::BlockState::Good: {
            m_debt = contents.debt;
            telvaro::LedgerSplit split = telvaro::SplitLedger(contents.otherSections);
            m_ledger = std::move(split.ledger);
            m_otherSections = std::move(split.rest);
            // A section of ours that breaks its rules is left out, never guessed at.
            if (split.damaged) m_debtUnreadable = true;
            // What follows the block is someone's too; too much of it cannot be kept, and
            // the user hears that something goes.
            if (whole) {
                m_keptTail.assign(tail.begin() + static_cast<std::ptrdiff_t>(used), tail.end());
            } else {
                m_debtUnreadable = true;
            }
            return;
        }
        case telvaro::BlockState::Newer:
            if (whole) {
                m_newerBlock = true;
                m_keptTail = std::move(tail);
            } else {
                m_debtUnreadable = true;
            }
            return;
        default:
            m_debtUnreadable = true;
            return;
    }
}

telvaro::FastMarkResult CTelvaroDoc::SetFastMade(const telvaro::Date& day, bool made) {
    if (!m_ledger.fasts) m_ledger.fasts.emplace();
    return telvaro::SetFastMade(*m_ledger.fasts, day, made);
}

void CTelvaroDoc::StorePassword(CArchive& ar) {
    m_strSifre = m_app.m_strGecerliSifre;
    ar << m_strSifre;
}

void CTelvaroDoc::StoreHeader(CArchive& ar) {
    ar << m_nKayitSayisi;
    for (std::int32_t v : m_app.m_aIlkDegerler) ar << v;
}

void CTelvaroDoc::StoreBodies(CArchive& ar) {
    if constexpr (kTableInFileOrder) {
        // The table is the file's bytes already: one write, past the buffer.
        ar.Write(&m_aKayitlar[0], static_cast<std::size_t>(m_nKayitSayisi) * kRecordBodySize);
    } else {
        // Encoded straight into the archive's buffer, as many bodies as it holds.
        for (std::int32_t i = 0; i < m_nKayitSayisi;) {
            unsigned char* g = nullptr;
            const auto sigan = static_cast<std::int32_t>(
                ar.ReserveBlocks(kRecordBodySize, static_cast<std::size_t>(m_nKayitSayisi - i), g));
            for (std::int32_t j = i; j < i + sigan; ++j, g += kRecordBodySize) {
                m_aKayitlar[j].WriteBody(g);
            }
            i += sigan;
        }
    }
}

void CTelvaroDoc::LoadPassword(CArchive& ar) { ar >> m_strSifre; }

std::int32_t CTelvaroDoc::LoadHeader(CArchive& ar) {
    std::int32_t n = 0;
    ar >> n;
    // A count the table cannot hold means the file is not a book of ours.
    if (n < 0 || n > KAYIT_KAPASITE) {
        throw CArchiveException(CArchiveException::badIndex, ar.GetFile()->GetFilePath());
    }
    // From here on the file is taken for a book, and its password is the current one.
    m_app.m_strGecerliSifre = m_strSifre;
    for (std::int32_t& v : m_app.m_aIlkDegerler) ar >> v;
    return n;
}

void CTelvaroDoc::PassPasswordGate() {
    std::optional<TypedPassword> typed = m_gate ? m_gate->AskPassword() : std::nullopt;
    if (!typed) {
        if (m_gate) m_gate->EndProgram(res::kNoPasswordText, res::kNoPasswordCaption);
        throw ProcessEnd(0);
    }
    if (!typed->Matches(m_strSifre)) {
        m_gate->EndProgram(res::kWrongPasswordText, res::kWrongPasswordCaption);
        throw ProcessEnd(0);
    }
}

void CTelvaroDoc::LoadBodies(CArchive& ar, std::int32_t n) {
    // The bodies go straight from the file into the table in one read (each system call
    // costs more than the loop that counts from memory afterwards), then both columns
    // are counted in one pass. Reading in shorter runs and counting each while it is
    // fresh gains nothing: the kernel's copy into memory not in the processor's cache
    // leaves the bytes out of the nearer caches, so the count reads them from as far
    // either way. A body counts as a record only once it is complete, so a file that ends
    // inside a body leaves exactly the whole ones.
    // A forged count is no reason to take memory the file cannot fill.
    m_aKayitlar.Prefetch(static_cast<std::int32_t>(
        std::min<std::uint64_t>(static_cast<std::uint64_t>(n), ar.BytesLeft() / kRecordBodySize)));
    GunlukKayit* const first = &m_aKayitlar[0];
    const std::size_t got = ar.ReadBlocks(first, kRecordBodySize, static_cast<std::size_t>(n));
    if constexpr (!kTableInFileOrder) {
        for (GunlukKayit* k = first; k != first + got; ++k) {
            unsigned char body[kRecordBodySize];
            std::memcpy(body, k, kRecordBodySize);
            k->ReadBody(body);
        }
    }
    m_nKayitSayisi = static_cast<std::int32_t>(got);
    if (m_nKayitSayisi < n) {
        throw CArchiveException(CArchiveException::endOfFile, ar.GetFile()->GetFilePath());
    }
    SixCounts total{};
    SixCounts month{};
    CountMarks(first, got, m_clock(), total, month);
    m_app.m_aBuAy = month;
    m_app.m_aToplam = total;
}

std::int32_t CTelvaroDoc::FindRecord(std::int32_t day, std::int32_t month,
                                     std::int32_t year) const {
    for (std::int32_t i = 0; i < m_nKayitSayisi; ++i) {
        const GunlukKayit& k = m_aKayitlar[i];
        if (k.m_nGun == day && k.m_nAy == month && k.m_nYil == year) return i;
    }
    return -1;
}

std::int32_t CTelvaroDoc::KaydiSec(std::int32_t day, std::int32_t month, std::int32_t year) {
    if (const std::int32_t found = FindRecord(day, month, year); found >= 0) {
        m_nSecili = found;
        return m_nSecili;
    }
    if (m_nKayitSayisi >= KAYIT_KAPASITE) throw BookFull();
    GunlukKayit added;
    added.m_nAy = month;
    added.m_nGun = day;
    added.m_nYil = year;
    m_aKayitlar[m_nKayitSayisi] = added;
    m_nSecili = m_nKayitSayisi;
    ++m_nKayitSayisi;
    return m_nSecili;
}

const GunlukKayit* CTelvaroDoc::SelectedRecord() const {
    if (m_nSecili < 0 || m_nSecili >= m_nKayitSayisi) return nullptr;
    return &m_aKayitlar[m_nSecili];
}

void CTelvaroDoc::AppendRecord(const GunlukKayit& record) {
    if (m_nKayitSayisi >= KAYIT_KAPASITE) throw BookFull();
    m_aKayitlar[m_nKayitSayisi] = record;
    ++m_nKayitSayisi;
}

void CTelvaroDoc::ReplaceRecords(std::span<const GunlukKayit> records) {
    if (records.size() > static_cast<std::size_t>(KAYIT_KAPASITE)) throw BookFull();
    const auto n = static_cast<std::int32_t>(records.size());
    SettleBase();
    m_aKayitlar.Prefetch(n);
    if (n > 0) std::memcpy(&m_aKayitlar[0], records.data(), records.size() * sizeof(GunlukKayit));
    // What lay beyond the new end goes back to zeros, as a table never written there.
    if (n < m_nKayitSayisi) {
        std::memset(static_cast<void*>(&m_aKayitlar[n]), 0,
                    static_cast<std::size_t>(m_nKayitSayisi - n) * sizeof(GunlukKayit));
    }
    m_nKayitSayisi = n;
}

telvaro::BlockContents CTelvaroDoc::TrailingContents() const {
    telvaro::BlockContents contents;
    contents.debt = m_debt;
    contents.otherSections = telvaro::JoinLedger(m_ledger, m_otherSections);
    return contents;
}

void CTelvaroDoc::SetTrailingContents(const telvaro::BlockContents& contents) {
    SetDebt(contents.debt);
    telvaro::LedgerSplit split = telvaro::SplitLedger(contents.otherSections);
    m_ledger = std::move(split.ledger);
    m_otherSections = std::move(split.rest);
}

void CTelvaroDoc::IsaretleriYaz(const std::array<bool, kSlotCount>& marks) {
    // Nothing is selected in an empty book, nor past the end of a shorter book read
    // since the selection was made: the marks would land on no day of the book.
    if (m_nSecili < 0 || m_nSecili >= m_nKayitSayisi) return;
    SettleBase();
    GunlukKayit& k = m_aKayitlar[m_nSecili];
    for (int v = 0; v < kSlotCount; ++v) k.Mark(static_cast<Vakit>(v)) = marks[v] ? 1 : 0;
}

void CTelvaroDoc::ToplamiSay() {
    SixCounts total{};
    SixCounts month{};
    CountMarks(&m_aKayitlar[0], static_cast<std::size_t>(m_nKayitSayisi), m_clock(), total, month);
    m_app.m_aToplam = total;
}

void CTelvaroDoc::BuAyiSay() {
    SixCounts total{};
    SixCounts month{};
    CountMarks(&m_aKayitlar[0], static_cast<std::size_t>(m_nKayitSayisi), m_clock(), total, month);
    m_app.m_aBuAy = month;
}

Columns CTelvaroDoc::SutunlariHesapla() {
    // Both columns in one pass over the table.
    SixCounts total{};
    SixCounts month{};
    CountMarks(&m_aKayitlar[0], static_cast<std::size_t>(m_nKayitSayisi), m_clock(), total, month);
    m_app.m_aToplam = total;
    m_app.m_aBuAy = month;
    Columns s;
    for (int v = 0; v < kSlotCount; ++v) {
        s.month[v] = m_app.m_aBuAy[v];
        // A total beyond the 32-bit range wraps, as the stored numbers themselves would.
        s.total[v] = static_cast<std::int32_t>(static_cast<std::uint32_t>(m_app.m_aToplam[v]) +
                                               static_cast<std::uint32_t>(m_app.m_aIlkDegerler[v]));
    }
    return s;
}
