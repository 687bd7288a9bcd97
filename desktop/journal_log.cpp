// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/journal_log.h"

#include <QFile>
#include <cstring>
#include <system_error>

#include "book/telvaro_doc.h"
#include "book/trailing_block.h"
#include "frame/little_endian.h"

namespace telvaro::desktop {
namespace {

// Encodes a journal's changed days as checksummed entries, replays them onto a snapshot's records,
// and runs the disk work on a thread of its own. EncodeLogEntry and ReplayLog have to agree byte
// for byte, so a change to one layout constant or field order needs both. Replay stops at the
// first entry that fails a check and keeps what came before it. Post and Run share the job queue
// and its flags under one mutex, and Finished closes each job on either path.
constexpr char kLogMagic[8] = {'T', 'V', 'J', 'L', 'O', 'G', '\r', '\n'};
constexpr std::size_t kEntryHead = 8;
// With the 36-byte body a day takes 40 bytes, so an entry for one day has a payload of 16 + 40 =
// 56 and fills 64 bytes with its head.
constexpr std::size_t kDayBytes = 4 + kRecordBodySize;
constexpr std::size_t kFixedPayload = 4 + 8 + 4;

}  // namespace

std::vector<unsigned char> LogHeader(std::uint32_t generation) {
    std::vector<unsigned char> out(std::begin(kLogMagic), std::end(kLogMagic));
    PutU32(out, generation);
    return out;
}

std::vector<unsigned char> EncodeLogEntry(std::int32_t count, std::int64_t when,
                                          std::span<const DayChange> days) {
    std::vector<unsigned char> payload;
    payload.reserve(kFixedPayload + days.size() * kDayBytes);
    PutU32(payload, static_cast<std::uint32_t>(count));
    // Low half first, then the high half. Going through the unsigned type keeps the bits of a
    // negative time intact for replay to join again.
    PutU32(payload, static_cast<std::uint32_t>(static_cast<std::uint64_t>(when)));
    PutU32(payload, static_cast<std::uint32_t>(static_cast<std::uint64_t>(when) >> 32));
    PutU32(payload, static_cast<std::uint32_t>(days.size()));
    for (const DayChange& d : days) {
        PutU32(payload, static_cast<std::uint32_t>(d.index));
        unsigned char body[kRecordBodySize];
        d.record.WriteBody(body);
        payload.insert(payload.end(), body, body + kRecordBodySize);
    }
    std::vector<unsigned char> out;
    out.reserve(kEntryHead + payload.size());
    // The length leaves out the 8-byte head, and the checksum covers the payload alone.
    PutU32(out, static_cast<std::uint32_t>(payload.size()));
    PutU32(out, Crc32(payload));
    out.insert(out.end(), payload.begin(), payload.end());
    return out;
}

LogReplay ReplayLog(const QString& path, std::uint32_t generation,
                    std::vector<GunlukKayit>& records) {
    LogReplay r;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return r;
    const QByteArray all = f.readAll();
    const auto* data = reinterpret_cast<const unsigned char*>(all.constData());
    const std::size_t size = static_cast<std::size_t>(all.size());
    // The size test comes first, so that neither the magic nor the generation is read past the end
    // of a short file. On a mismatch the records stay untouched.
    if (size < sizeof kLogMagic + 4 || std::memcmp(data, kLogMagic, sizeof kLogMagic) != 0 ||
        GetU32(data + sizeof kLogMagic) != generation) {
        return r;
    }
    r.matched = true;
    std::size_t at = sizeof kLogMagic + 4;
    while (at < size) {
        if (size - at < kEntryHead) break;
        const std::uint32_t n = GetU32(data + at);
        // The lower bound makes the fixed fields readable; the subtraction cannot wrap, since the
        // head was just found to fit.
        if (n < kFixedPayload || n > size - at - kEntryHead) break;
        const std::span<const unsigned char> payload(data + at + kEntryHead, n);
        if (Crc32(payload) != GetU32(data + at + 4)) break;
        const auto count = static_cast<std::int32_t>(GetU32(payload.data()));
        const std::int64_t when =
            static_cast<std::int64_t>(static_cast<std::uint64_t>(GetU32(payload.data() + 4)) |
                                      static_cast<std::uint64_t>(GetU32(payload.data() + 8)) << 32);
        const std::uint32_t k = GetU32(payload.data() + 12);
        // Dividing bounds k before it is multiplied, so the product cannot overflow. For n = 56, k
        // may be at most 1, and only k = 1 gives 56 again.
        if (count < 0 || count > KAYIT_KAPASITE || k > (n - kFixedPayload) / kDayBytes ||
            n != kFixedPayload + k * kDayBytes) {
            break;
        }
        // Checked whole before any of it is applied: an entry is taken whole or not at all.
        const unsigned char* days = payload.data() + kFixedPayload;
        // A dry run of the growth: with 10 records and a count of 12, indexes 10 and 11 pass in
        // that order, while 11 first would leave a gap and fails.
        std::size_t grown = records.size();
        bool good = true;
        for (std::uint32_t i = 0; i < k && good; ++i) {
            const std::uint32_t index = GetU32(days + i * kDayBytes);
            if (index > grown || index >= static_cast<std::uint32_t>(count)) good = false;
            if (index == grown) ++grown;
        }
        // The count must equal the size reached, so an entry can change or append days but never
        // shorten the book.
        if (!good || grown != static_cast<std::size_t>(count)) break;
        for (std::uint32_t i = 0; i < k; ++i) {
            const unsigned char* d = days + i * kDayBytes;
            const std::uint32_t index = GetU32(d);
            GunlukKayit rec;
            rec.ReadBody(d + 4);
            if (index == records.size()) {
                records.push_back(rec);
            } else {
                records[index] = rec;
            }
        }
        ++r.entries;
        r.last = when;
        at += kEntryHead + n;
    }
    // Only whole entries move `at`, so every early break leaves it short of the end; a log with
    // just its header is not torn.
    r.torn = at < size;
    return r;
}

// ---- the writer's thread -------------------------------------------------------------

// The thread starts with the first job: a run that never changes its book never needs
// one, and the start of the program does not wait for it.
JournalWriter::JournalWriter() = default;

JournalWriter::~JournalWriter() {
    {
        // Set under the lock, or the thread could miss the wake between testing its condition and
        // going to sleep.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_all();
    if (m_thread.joinable()) m_thread.join();
}

void JournalWriter::Post(Job job) {
    std::unique_lock<std::mutex> lock(m_mutex);
    if (!m_thread.joinable() && !m_onCaller) {
        try {
            m_thread = std::thread([this] { Run(); });
        } catch (const std::system_error&) {
            // No thread to be had (the user's limit of processes reached): the jobs run on
            // the caller's thread from now on, which then waits for each write. Slower,
            // but every change still reaches the journal.
            m_onCaller = true;
        }
    }
    if (m_onCaller) {
        m_busy = true;
        // Finished takes the same mutex, which is not recursive, so it has to be released first.
        lock.unlock();
        Finished(job());
        return;
    }
    m_jobs.push_back(std::move(job));
    lock.unlock();
    m_wake.notify_one();
}

void JournalWriter::Drain() {
    std::unique_lock<std::mutex> lock(m_mutex);
    // A job must not call this: m_busy stays true while it runs, so the wait would never end.
    m_idle.wait(lock, [this] { return m_jobs.empty() && !m_busy; });
}

QString JournalWriter::TakeError() {
    std::lock_guard<std::mutex> lock(m_mutex);
    QString e = m_error;
    m_error.clear();
    return e;
}

void JournalWriter::Run() {
    for (;;) {
        Job job;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stop || !m_jobs.empty(); });
            // Whatever was posted is written before the thread ends: the last changes of
            // a closing program are the ones that matter most.
            if (m_jobs.empty()) return;
            job = std::move(m_jobs.front());
            m_jobs.pop_front();
            // Set in the same locked step as the pop; otherwise Drain could see an empty queue
            // while the job is still to run.
            m_busy = true;
        }
        Finished(job());
    }
}

void JournalWriter::Finished(const QString& error) {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_busy = false;
        // Later errors are dropped until TakeError empties the slot, though each failure still
        // calls m_notify.
        if (!error.isEmpty() && m_error.isEmpty()) m_error = error;
    }
    m_idle.notify_all();
    // Called outside the lock, so the callback may itself call TakeError.
    if (!error.isEmpty() && m_notify) m_notify();
}

}  // namespace telvaro::desktop
