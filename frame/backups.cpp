// SPDX-License-Identifier: GPL-3.0-or-later
#include "frame/backups.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <limits>
#include <map>
#include <mutex>
#include <random>
#include <set>
#include <tuple>

#include "frame/calendar.h"
#include "frame/error_text.h"
#include "frame/file.h"
#include "frame/file_calls.h"
#include "frame/paths.h"
#include "frame/recovery.h"
#include "frame/save_support.h"
#include "res/strings.h"

namespace telvaro {
namespace {

// A backup is a book: it has the books' extension.
constexpr const char* kCopySuffix = res::kDocumentExtension;
constexpr const char* kSummarySuffix = ".summary";
constexpr const char* kBookPathFile = "book-path";
constexpr std::size_t kMaxStemBytes = 64;

BackupClock g_clock = nullptr;

// The civil date of a day counted from 1970-01-01 (proleptic Gregorian).
void CivilFromDays(std::int64_t z, int& y, int& m, int& d) {
    z += 719468;
    const std::int64_t era = FloorDiv(z, 146097);
    const std::int64_t doe = z - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yoe + era * 400 + (m <= 2 ? 1 : 0));
}

std::int64_t DaysFromCivil(int y, int m, int d) {
    y -= m <= 2 ? 1 : 0;
    const std::int64_t era = FloorDiv(y, 400);
    const std::int64_t yoe = y - era * 400;
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

struct Civil {
    int year, month, day, hour, minute, second, micros;
};

Civil CivilOf(BackupTime when) {
    Civil c{};
    const std::int64_t days = FloorDiv(when, kMicrosPerDay);
    std::int64_t rest = when - days * kMicrosPerDay;
    CivilFromDays(days, c.year, c.month, c.day);
    c.micros = static_cast<int>(rest % kMicrosPerSecond);
    rest /= kMicrosPerSecond;
    c.second = static_cast<int>(rest % 60);
    c.minute = static_cast<int>(rest / 60 % 60);
    c.hour = static_cast<int>(rest / 3600);
    return c;
}

bool EndsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// A name of the safe save's temporary pattern, for a copy that is not whole yet: the
// clean-up of leftovers knows it, and no listing ever shows it.
std::string RandomTemporaryName() {
    static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    static std::mt19937_64 random{std::random_device{}()};
    std::string name = kTempPrefix;
    for (int i = 0; i < 6; ++i) name += kLetters[random() % (sizeof kLetters - 1)];
    return name + kTempSuffix;
}

// The note naming the book of a folder, for a person looking at the folders; written
// once, whole or not at all.
void WriteBookPathNote(const std::string& folder, const std::string& realPath) {
    const std::string note = folder + "/" + kBookPathFile;
    if (FileExists(note)) return;
    const Outcome<os::NewFile> temp = os::CreateTemporaryFile(folder);
    if (!temp) return;
    const std::string text = realPath + "\n";
    const Status written = WriteAllAt(temp->file, text.data(), text.size(), 0);
    if (!os::CloseFile(temp->file) || !written || !os::RenameNoReplace(temp->path, note)) {
        (void)os::RemoveFile(temp->path);
    }
}

}  // namespace

// ---- names -------------------------------------------------------------------------

std::string BackupFileName(BackupTime when) {
    const Civil c = CivilOf(when);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d-%02d-%02d.%06dZ", c.year, c.month, c.day,
                  c.hour, c.minute, c.second, c.micros);
    return std::string(buf) + kCopySuffix;
}

std::optional<BackupTime> ParseBackupFileName(const std::string& name) {
    // YYYY-MM-DDTHH-MM-SS.uuuuuuZ.nmz
    static const std::string kShape = "dddd-dd-ddTdd-dd-dd.ddddddZ";
    const std::string suffix = kCopySuffix;
    if (name.size() != kShape.size() + suffix.size() || !EndsWith(name, suffix)) {
        return std::nullopt;
    }
    for (std::size_t i = 0; i < kShape.size(); ++i) {
        const char want = kShape[i];
        const char c = name[i];
        if (want == 'd' ? (c < '0' || c > '9') : c != want) return std::nullopt;
    }
    auto num = [&](std::size_t at, std::size_t len) { return std::stoi(name.substr(at, len)); };
    const int y = num(0, 4), mo = num(5, 2), d = num(8, 2);
    const int h = num(11, 2), mi = num(14, 2), s = num(17, 2), us = num(20, 6);
    if (!IsCalendarDay(y, static_cast<unsigned>(mo), static_cast<unsigned>(d)) || h > 23 ||
        mi > 59 || s > 59) {
        return std::nullopt;
    }
    const std::int64_t days = DaysFromCivil(y, mo, d);
    return days * kMicrosPerDay + ((h * 60 + mi) * 60 + s) * kMicrosPerSecond + us;
}

std::string FormatUtc(BackupTime when, bool withMicros) {
    const Civil c = CivilOf(when);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", c.year, c.month, c.day, c.hour,
                  c.minute, c.second);
    std::string out = buf;
    if (withMicros) {
        std::snprintf(buf, sizeof buf, ".%06d", c.micros);
        out += buf;
    }
    return out;
}

std::string BackupFolderName(const std::string& realPath) {
    std::string name = NameOf(realPath);
    if (name.size() > 4) {
        std::string ext = name.substr(name.size() - 4);
        for (char& ch : ext) ch = static_cast<char>(ch >= 'A' && ch <= 'Z' ? ch - 'A' + 'a' : ch);
        if (ext == kCopySuffix) name.resize(name.size() - 4);
    }
    // Letters of any script stay (a Turkish "Kayıt Defteri" stays readable); what a
    // folder name or a shell would stumble on becomes "_".
    std::string stem;
    for (char ch : name) {
        const auto u = static_cast<unsigned char>(ch);
        const bool odd = u < 0x20 || u == 0x7F || std::strchr(" /\\:*?\"<>|", ch) != nullptr;
        stem += odd ? '_' : ch;
    }
    while (!stem.empty() && stem.front() == '.') stem.front() = '_';
    if (stem.size() > kMaxStemBytes) {
        std::size_t cut = kMaxStemBytes;
        while (cut > 0 && (static_cast<unsigned char>(stem[cut]) & 0xC0) == 0x80) --cut;
        stem.resize(cut);
    }
    if (stem.empty()) stem = "defter";
    return stem + "-" + HashOf(realPath);
}

// ---- folders -----------------------------------------------------------------------

std::string BackupsRoot() {
    const std::string data = os::DataFolder();
    if (data.empty()) return {};
    return ProgramFolder(data, "backups");
}

namespace {

// The book folder whose whole chain of folders was last found sound. Every save of a
// book looks at its folder again, but the folders above it only when the folder is no
// longer the one checked (another device or inode: removed, moved, or put in its place
// by someone), as the folders above are what would let anyone do that.
struct CheckedFolder {
    std::string path;
    FileStamp id;
    bool noted = false;  // its "book-path" note was seen or written
};
std::mutex g_checkedLock;
CheckedFolder g_checked;

bool StillChecked(const std::string& folder, bool noted) {
    const Outcome<FileStamp> id = os::IdentifyPrivateFolder(folder);
    if (!id) return false;
    const std::lock_guard<std::mutex> hold(g_checkedLock);
    return g_checked.path == folder && g_checked.id.device == id->device &&
           g_checked.id.inode == id->inode && (g_checked.noted || !noted);
}

void RememberChecked(const std::string& folder, bool noted) {
    const Outcome<FileStamp> id = os::IdentifyPrivateFolder(folder);
    const std::lock_guard<std::mutex> hold(g_checkedLock);
    g_checked = id ? CheckedFolder{folder, *id, noted} : CheckedFolder{};
}

}  // namespace

Outcome<std::string> BackupFolderOf(const std::string& bookPath, bool create) {
    const std::string root = BackupsRoot();
    if (root.empty()) return Status(ENOENT);
    const std::string real = os::RealPath(FullPath(bookPath));
    const std::string folder = root + "/" + BackupFolderName(real);
    if (StillChecked(folder, create)) return folder;
    // Copies hold the password in the clear: only a folder of this user, closed to
    // everyone else, may take them.
    if (Status own = os::EnsurePrivateFolder(folder, create); !own) return own;
    if (create) WriteBookPathNote(folder, real);
    RememberChecked(folder, create);
    return folder;
}

// ---- the policy --------------------------------------------------------------------

std::vector<bool> CopiesToKeep(const std::vector<BackupTime>& times, BackupTime now,
                               const std::vector<std::int64_t>& sizes) {
    enum Tier { kHourly, kDaily, kWeekly, kMonthly, kYearly };
    constexpr BackupTime kMicrosPerHour = kMicrosPerDay / 24;
    std::vector<bool> keep(times.size(), false);
    if (times.empty()) return keep;
    // (tier, period) -> index of the newest copy in it
    std::map<std::pair<int, std::int64_t>, std::size_t> newest;
    std::size_t newestOfAll = 0;
    for (std::size_t i = 0; i < times.size(); ++i) {
        const BackupTime t = times[i];
        if (times[newestOfAll] < t) newestOfAll = i;
        const BackupTime age = std::max<BackupTime>(now - t, 0);
        const std::int64_t day = FloorDiv(t, kMicrosPerDay);
        Tier tier;
        std::int64_t period = 0;
        if (t > now) {
            // From a clock put back: one of them, however many there are.
            tier = kHourly;
            period = std::numeric_limits<std::int64_t>::max();
        } else if (age < kMicrosPerDay) {
            tier = kHourly;
            period = FloorDiv(t, kMicrosPerHour);
        } else if (age < 7 * kMicrosPerDay) {
            tier = kDaily;
            period = day;
        } else if (age < 13 * 7 * kMicrosPerDay) {
            tier = kWeekly;
            period = FloorDiv(day + 3, 7);  // 1970-01-01 was a Thursday: weeks from Monday
        } else {
            int y = 0, m = 0, d = 0;
            CivilFromDays(day, y, m, d);
            if (age < 365 * kMicrosPerDay) {
                tier = kMonthly;
                period = std::int64_t{y} * 12 + (m - 1);
            } else {
                tier = kYearly;
                period = y;
            }
        }
        const auto key = std::make_pair(static_cast<int>(tier), period);
        auto it = newest.find(key);
        if (it == newest.end()) {
            newest.emplace(key, i);
        } else if (times[it->second] < t) {
            it->second = i;
        }
    }
    // The map is in (tier, period) order: the yearly ones come last, oldest first.
    std::size_t years = 0;
    for (const auto& [key, index] : newest) years += key.first == Tier::kYearly ? 1 : 0;
    for (const auto& [key, index] : newest) {
        if (key.first == Tier::kYearly && years-- > static_cast<std::size_t>(kYearlyCopies)) {
            continue;
        }
        keep[index] = true;
    }
    // The last few saves' versions whatever their times: a slip noticed a few saves
    // later can still be undone.
    std::vector<std::size_t> byAge(times.size());
    for (std::size_t i = 0; i < byAge.size(); ++i) byAge[i] = i;
    const std::size_t newestFew = std::min(byAge.size(), kNewestCopies);
    std::partial_sort(byAge.begin(), byAge.begin() + static_cast<std::ptrdiff_t>(newestFew),
                      byAge.end(),
                      [&](std::size_t a, std::size_t b) { return times[a] > times[b]; });
    for (std::size_t i = 0; i < newestFew; ++i) keep[byAge[i]] = true;

    if (sizes.size() == times.size()) {
        // Newest first, the copies kept add up; past the bound, the older ones go.
        std::vector<std::size_t> order;
        for (std::size_t i = 0; i < times.size(); ++i) {
            if (keep[i]) order.push_back(i);
        }
        std::sort(order.begin(), order.end(),
                  [&](std::size_t a, std::size_t b) { return times[a] > times[b]; });
        std::int64_t bytes = 0;
        for (std::size_t i : order) {
            bytes += std::max<std::int64_t>(sizes[i], 0);
            if (bytes > kMaxKeptBytes && i != newestOfAll) keep[i] = false;
        }
    }
    return keep;
}

// ---- listing and pruning -------------------------------------------------------------

namespace {

// The spare of this process; removed when the process ends normally.
struct HeldSpare {
    std::mutex lock;
    SpareFile spare;
    std::string folder;  // the backup folder it is in
    ~HeldSpare() { DiscardSpareFile(spare); }
};

HeldSpare& Held() {
    static HeldSpare held;
    return held;
}

// Makes the copy at `path` (in `folder`) the spare instead of removing it; false when
// one of the same book is held already or this copy may not be written over, and the
// copy is then removed as usual. One of another book gives way: the next save is most
// likely one more of the book just saved.
bool HoldAsSpare(const std::string& path, const std::string& folder) {
    HeldSpare& held = Held();
    const std::lock_guard<std::mutex> hold(held.lock);
    if (held.spare.file.IsOpen() && held.folder == folder) return false;
    os::OpenOptions options;
    options.access = os::Access::ReadWrite;
    options.noFollow = true;
    const Outcome<os::FileHandle> opened = os::OpenFile(path, options);
    if (!opened) return false;
    os::UniqueFile file(*opened);
    const Outcome<os::FileInfo> info = os::InfoOf(file.Get());
    if (!info) return false;
    // Locked before it takes the temporary name, so that no clean-up of leftovers ever
    // sees it unlocked under that name while this process holds it.
    if (!os::IsPrivatePlainFile(file.Get()) || !os::LockFile(file.Get(), os::Lock::Exclusive)) {
        return false;
    }
    const Outcome<os::NewFile> renamed =
        os::Calls().RenameToTemporaryName(file.Get(), path, folder);
    if (!renamed) return false;
    // A copy's pages left the memory when it was made; a write over part of a page not in
    // memory has to read that page from the disk first. Whole pages are written over
    // without a read, and past the end there is nothing to read, so the partial page at
    // the end goes (cut at a multiple of the largest page size in use).
    constexpr std::int64_t kLargestPage = 64 * 1024;
    (void)os::Truncate(file.Get(),
                       static_cast<std::uint64_t>(info->stamp.size / kLargestPage * kLargestPage));
    DiscardSpareFile(held.spare);
    held.spare.path = renamed->path;
    held.spare.file = std::move(file);
    held.folder = folder;
    os::Calls().Reached(os::SavePoint::SpareHeld);
    return true;
}

std::vector<BackupCopy> CopiesIn(const std::string& folder) {
    std::vector<BackupCopy> out;
    const Outcome<std::vector<std::string>> names = os::ListFolder(folder);
    if (!names) return out;
    for (const std::string& name : *names) {
        const std::optional<BackupTime> t = ParseBackupFileName(name);
        if (!t) continue;
        const std::string path = folder + "/" + name;
        const Outcome<os::FileInfo> info = os::InfoOfPath(path);
        if (!info || !info->regular) continue;
        out.push_back({path, *t, info->stamp});
    }
    std::sort(out.begin(), out.end(),
              [](const BackupCopy& a, const BackupCopy& b) { return a.time > b.time; });
    return out;
}

}  // namespace

std::vector<BackupCopy> ListBackups(const std::string& bookPath) {
    const Outcome<std::string> folder = BackupFolderOf(bookPath, false);
    if (!folder) return {};
    return CopiesIn(*folder);
}

std::string BackupSummaryPath(const std::string& copyPath) {
    std::string path = copyPath;
    if (EndsWith(path, kCopySuffix)) path.resize(path.size() - std::strlen(kCopySuffix));
    return path + kSummarySuffix;
}

int PruneBackups(const std::string& folder, BackupTime now) {
    const auto isCopy = [](const std::string& name) {
        return ParseBackupFileName(name).has_value();
    };
    const Outcome<std::vector<os::FolderEntry>> listed = os::ListFolder(folder, isCopy);
    if (!listed) return 0;
    const std::vector<os::FolderEntry>& entries = *listed;
    std::vector<BackupCopy> copies;
    std::vector<std::string> summaries;
    // What killed saves left goes too; the folder is listed once a save for both.
    if (std::any_of(entries.begin(), entries.end(),
                    [](const os::FolderEntry& e) { return IsTemporaryFileName(e.name); })) {
        os::RemoveStaleTemporaryFiles(folder);
    }
    for (const os::FolderEntry& e : entries) {
        if (EndsWith(e.name, kSummarySuffix)) {
            summaries.push_back(e.name);
            continue;
        }
        const std::optional<BackupTime> t = ParseBackupFileName(e.name);
        if (!t || !e.looked || !e.info.regular) continue;
        copies.push_back({folder + "/" + e.name, *t, e.info.stamp});
    }
    std::vector<BackupTime> times;
    std::vector<std::int64_t> sizes;
    for (const BackupCopy& c : copies) {
        times.push_back(c.time);
        sizes.push_back(c.stamp.size);
    }
    const std::vector<bool> keep = CopiesToKeep(times, now, sizes);
    int removed = 0;
    std::set<std::string> kept;
    for (std::size_t i = 0; i < copies.size(); ++i) {
        if (!keep[i] && (HoldAsSpare(copies[i].path, folder) || os::RemoveFile(copies[i].path))) {
            ++removed;
        } else {
            kept.insert(BackupSummaryPath(copies[i].path));
        }
    }
    // The summaries of the copies that went, and any whose copy is gone otherwise (removed
    // by hand, or by a prune killed between the two); only those the listing saw, so that
    // a copy without one costs nothing.
    for (const std::string& name : summaries) {
        const std::string path = folder + "/" + name;
        if (kept.count(path) == 0 &&
            ParseBackupFileName(name.substr(0, name.size() - std::strlen(kSummarySuffix)) +
                                kCopySuffix)) {
            (void)os::RemoveFile(path);
        }
    }
    return removed;
}

std::optional<SpareFile> TakeSpareFile(const std::string& folder) {
    HeldSpare& held = Held();
    const std::lock_guard<std::mutex> hold(held.lock);
    if (!held.spare.file.IsOpen() || held.folder != folder) return std::nullopt;
    std::optional<SpareFile> taken(std::move(held.spare));
    held.spare = SpareFile{};
    return taken;
}

void DiscardSpareFile(SpareFile& spare) {
    if (!spare.file.IsOpen()) return;
    const Outcome<os::FileInfo> held = os::InfoOf(spare.file.Get());
    const Outcome<os::FileInfo> named = os::InfoOfPath(spare.path);
    if (held && named && held->stamp.device == named->stamp.device &&
        held->stamp.inode == named->stamp.inode) {
        (void)os::RemoveFile(spare.path);
    }
    spare.file.Reset();
    spare.path.clear();
}

void ReleaseSpareFile() {
    HeldSpare& held = Held();
    const std::lock_guard<std::mutex> hold(held.lock);
    DiscardSpareFile(held.spare);
}

void RemoveStaleBackupParts(const std::string& bookPath) {
    const Outcome<std::string> folder = BackupFolderOf(bookPath, false);
    if (folder) os::RemoveStaleTemporaryFiles(*folder);
}

BackupTime BackupNow() {
    if (g_clock) return g_clock();
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

void SetBackupClock(BackupClock clock) { g_clock = clock; }

std::string BackupFailedMessage(const std::string& bookPath, const BackupResult& result) {
    // In one pass, so that a "%2" in the book's name stays as it is.
    return res::Format(res::kBackupFailedText,
                       {NameOf(bookPath), result.folder.empty() ? BackupsRoot() : result.folder,
                        SystemErrorText(result.status.Error())});
}

// ---- one save's backup ---------------------------------------------------------------

PendingBackup::~PendingBackup() { Drop(); }

void PendingBackup::Fail(const Status& failure) {
    m_result.status = failure.Failed() ? failure : Status(EIO);
    m_tempFile.Reset();
    if (!m_temp.empty()) (void)os::RemoveFile(m_temp);
    m_temp.clear();
}

void PendingBackup::Take(const std::string& bookPath, os::FileHandle oldBook,
                         const std::string& linkSource) {
    m_result = BackupResult{};
    m_result.attempted = true;
    const Outcome<std::string> backupFolder = BackupFolderOf(bookPath, true);
    if (!backupFolder) return Fail(backupFolder.Failure());
    m_result.folder = *backupFolder;
    const std::string& folder = m_result.folder;

    // A second name of the old book's file costs nothing; the bytes are copied only
    // when the file system or the file's owner does not allow it.
    if (!linkSource.empty()) {
        for (int attempt = 0; attempt < 8 && m_temp.empty(); ++attempt) {
            const std::string candidate = folder + "/" + RandomTemporaryName();
            const Status linked = os::LinkFile(linkSource, candidate);
            if (linked.Error() == EEXIST) continue;
            if (!linked) break;
            m_temp = candidate;
        }
        if (!m_temp.empty()) {
            os::OpenOptions options;
            options.noFollow = true;
            const Outcome<os::FileHandle> opened = os::OpenFile(m_temp, options);
            if (opened) m_tempFile.Reset(*opened);
            const Outcome<os::FileInfo> linked =
                opened ? os::InfoOf(m_tempFile.Get()) : Outcome<os::FileInfo>(opened.Failure());
            bool good = linked && linked->regular;
            // A link to the book itself must be the very file this save holds.
            const bool ofHeldBook = linkSource == bookPath;
            if (good && ofHeldBook) {
                const Outcome<os::FileInfo> old = os::InfoOf(oldBook);
                good = old && old->stamp.inode == linked->stamp.inode &&
                       old->stamp.device == linked->stamp.device;
            }
            if (good) {
                // Marks it as in use for the clean-up of leftovers; when the save already
                // holds the file locked, that lock does the same (and one of our own
                // would only be refused by it).
                if (!ofHeldBook) (void)os::LockFile(m_tempFile.Get(), os::Lock::Exclusive);
                m_linked = true;
                return;
            }
            m_tempFile.Reset();
            (void)os::RemoveFile(m_temp);
            m_temp.clear();
        }
    }
    const Outcome<os::NewFile> temp = os::CreateTemporaryFile(folder);
    if (!temp) return Fail(temp.Failure());
    m_temp = temp->path;
    m_tempFile.Reset(temp->file);
    if (const Outcome<std::uint64_t> copied = CopyBytes(oldBook, m_tempFile.Get()); !copied) {
        return Fail(copied.Failure());
    }
}

void PendingBackup::Keep() {
    if (!m_result.attempted || m_result.status.Failed() || m_temp.empty()) return;
    // The second name of the old book's file is all that is left of it once the new
    // book has its name: it is this user's copy now, readable by the owner only. A copy
    // of the bytes is synced before it takes its name, so no name ever shows less.
    const Status ready =
        m_linked ? os::MakeOwnerOnly(m_tempFile.Get()) : os::SyncFile(m_tempFile.Get());
    if (!ready) return Fail(ready);
    os::Calls().Reached(os::SavePoint::BeforeBackupNamed);
    BackupTime when = BackupNow();
    Status renamed(EEXIST);
    std::string target;
    for (int attempt = 0; attempt < 100 && renamed.Error() == EEXIST; ++attempt, ++when) {
        target = m_result.folder + "/" + BackupFileName(when);
        renamed = os::RenameNoReplace(m_temp, target);
    }
    if (!renamed) return Fail(renamed);
    m_temp.clear();
    // A copy is read again only if the user looks for it, and it is on the disk already
    // (the old book was synced when it was saved, a copy of its bytes just now). Its
    // pages go now, while the processor still has them at hand, as a save without a
    // backup would let the old book's go; the copy the policy lets go later has none.
    os::ForgetCachedData(m_tempFile.Get());
    m_tempFile.Reset();
    m_result.copy = target;
    os::Calls().Reached(os::SavePoint::AfterBackupNamed);
    PruneBackups(m_result.folder, when);
}

void PendingBackup::Drop() {
    // A save that did not go through replaced nothing.
    if (m_result.copy.empty()) m_result = BackupResult{};
    m_tempFile.Reset();
    if (!m_temp.empty()) (void)os::RemoveFile(m_temp);
    m_temp.clear();
}

}  // namespace telvaro
