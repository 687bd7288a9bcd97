// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The tail of a recovery journal: the days changed since the journal's snapshot, appended
// as they change, and the thread that puts snapshots and changes on disk, so that a tick
// costs the window's thread only the encoding of what it changed.
//
// The log "<journal>.log" starts with its own magic and the generation of the snapshot
// it continues; a log of another generation (a snapshot written since, and a kill before
// its log was begun afresh) is not applied. Then entries, one per write:
//
//   4   payload length n
//   4   CRC-32 of the payload
//   n   payload: the book's record count after the change (4), the time (8), the number
//       of days k (4), then k times the day's index (4) and its 36-byte body
//
// A torn or damaged entry ends the log: everything before it is whole.
#include <QString>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <span>
#include <thread>
#include <vector>

#include "book/gunluk_kayit.h"

namespace telvaro::desktop {

struct DayChange {
    std::int32_t index = 0;
    GunlukKayit record;
};

// The log's first bytes for a snapshot of `generation`.
std::vector<unsigned char> LogHeader(std::uint32_t generation);
// One entry: the record count after the change, when it was made, and the changed days.
std::vector<unsigned char> EncodeLogEntry(std::int32_t count, std::int64_t when,
                                          std::span<const DayChange> days);

struct LogReplay {
    bool matched = false;   // the log belongs to this snapshot
    int entries = 0;        // whole entries applied
    bool torn = false;      // bytes after the last whole entry (a write cut short)
    std::int64_t last = 0;  // time of the last entry applied, 0 for none
};
// Applies the entries of the log at `path` that continue snapshot `generation` to
// `records`. An entry naming a day beyond the records, or a count that does not match,
// ends the replay like a torn one.
LogReplay ReplayLog(const QString& path, std::uint32_t generation,
                    std::vector<GunlukKayit>& records);

// One background thread running jobs in the order they were posted, started with the
// first job (and where no thread can be started, the jobs run on the caller's thread). A
// job returns an error text, empty on success; the first error is kept until taken.
class JournalWriter {
public:
    JournalWriter();
    ~JournalWriter();
    JournalWriter(const JournalWriter&) = delete;
    JournalWriter& operator=(const JournalWriter&) = delete;

    using Job = std::function<QString()>;
    void Post(Job job);
    // Waits until every job posted so far has run.
    void Drain();
    // The first error since the last call, or empty.
    QString TakeError();
    // Called on the writer's thread after a job failed (to tell the window's thread).
    void OnError(std::function<void()> notify) { m_notify = std::move(notify); }

private:
    void Run();
    // After a job: its error kept and told, and whoever waits in Drain woken.
    void Finished(const QString& error);

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::deque<Job> m_jobs;
    bool m_busy = false;
    bool m_stop = false;
    bool m_onCaller = false;  // no thread could be started: jobs run in Post
    QString m_error;
    std::function<void()> m_notify;
    std::thread m_thread;
};

}  // namespace telvaro::desktop
