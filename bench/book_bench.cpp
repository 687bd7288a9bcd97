// SPDX-License-Identifier: GPL-3.0-or-later
// Speed of the largest book the program allows (50,000 days): reading its file,
// writing it, selecting a day that is not in it, and the recount after a tick. Every
// figure has a baseline beside it that only touches the same number of bytes in
// memory, so the ratio says how far each operation is from the cost of the bytes alone.
//
// The benchmark label names the byte count; scripts/bench.sh pairs each figure with
// the baselines of that count and prints the ratios.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "book/prayer_debt.h"
#include "book/telvaro_doc.h"
#include "frame/archive.h"
#include "frame/backups.h"
#include "frame/file.h"
#include "frame/recovery.h"

using namespace telvaro;

namespace {

namespace fs = std::filesystem;

// The bench book's password; the gate below answers it in code.
const CString kPassword = "defter";

YearMonth FixedMonth() { return {2024, 5}; }

class CodeGate : public PasswordGate {
public:
    std::optional<TypedPassword> AskPassword() override { return kPassword; }
    void EndProgram(const std::string&, const std::string&) override {
        std::fprintf(stderr, "the bench book was refused at the password gate\n");
        std::abort();
    }
};

// Records every message; a benchmark that sees one reports an error instead of a figure.
class RecordingPort : public UserPort {
public:
    Answer AfxMessageBox(const std::string& text, Buttons) override {
        messages.push_back(text);
        return Answer::Ok;
    }
    std::optional<std::string> PromptSaveAsFileName(const std::string&) override {
        return std::nullopt;
    }
    std::vector<std::string> messages;
};

// `n` consecutive days from 1 January 1900, marks from a fixed pseudo-random sequence.
// The table is filled directly: selecting each day in turn would scan the book 50,000
// times just to set the bench up.
void Fill(CTelvaroDoc& doc, std::int32_t n) {
    using namespace std::chrono;
    sys_days day = sys_days(year(1900) / January / 1);
    std::uint32_t x = 12345;
    for (std::int32_t i = 0; i < n; ++i, day += days(1)) {
        year_month_day ymd(day);
        GunlukKayit k;
        k.m_nGun = static_cast<int>(static_cast<unsigned>(ymd.day()));
        k.m_nAy = static_cast<int>(static_cast<unsigned>(ymd.month()));
        k.m_nYil = static_cast<int>(ymd.year());
        for (int v = 0; v < kSlotCount; ++v) {
            x = x * 1103515245u + 12345u;
            k.Mark(static_cast<Vakit>(v)) = static_cast<std::int32_t>((x >> 16) & 1u);
        }
        doc.AppendRecord(k);
    }
    doc.App().m_aIlkDegerler = {120, 95, 80, 77, 60, 40};
}

// One book document with everything it needs around it.
struct BenchBook {
    explicit BenchBook(std::int32_t n) : doc(app, &gate, FixedMonth) {
        doc.Attach(&port, nullptr);
        app.m_strGecerliSifre = kPassword;
        Fill(doc, n);
    }
    ProgramValues app;
    CodeGate gate;
    RecordingPort port;
    CTelvaroDoc doc;
};

// Folders for the files: one on the disk (the build folder unless TELVARO_BENCH_DIR
// names another) and one in /dev/shm, where writing never waits for a disk.
struct Folders {
    Folders() {
        const char* env = std::getenv("TELVARO_BENCH_DIR");
        std::string base = env && *env ? env : fs::current_path().string();
        disk = TempFolder(base + "/telvaro-bench.XXXXXX");
        shm = TempFolder("/dev/shm/telvaro-bench.XXXXXX");
        state = TempFolder(base + "/telvaro-bench-state.XXXXXX");
    }
    ~Folders() {
        std::error_code ec;
        if (!disk.empty()) fs::remove_all(disk, ec);
        if (!shm.empty()) fs::remove_all(shm, ec);
        if (!state.empty()) fs::remove_all(state, ec);
    }
    static std::string TempFolder(std::string tmpl) {
        if (::mkdtemp(tmpl.data()) == nullptr) {
            std::perror(tmpl.c_str());
            std::exit(1);
        }
        return tmpl;
    }
    static Folders& Get() {
        static Folders k;
        return k;
    }
    std::string disk;
    std::string shm;
    std::string state;  // a state folder (XDG_STATE_HOME) beside the book's, not in it
};

std::uint64_t FileSize(const std::string& path) { return fs::file_size(path); }

void Label(benchmark::State& st, std::uint64_t bytes) {
    st.SetBytesProcessed(static_cast<std::int64_t>(st.iterations() * bytes));
    st.counters["bytes"] = static_cast<double>(bytes);
}

bool Clean(benchmark::State& st, const RecordingPort& port) {
    if (port.messages.empty()) return true;
    st.SkipWithError(port.messages.front().c_str());
    return false;
}

// Saves the 50,000-day book to `folder`/book.nmz once, as the file the readers read.
std::string BookFile(const std::string& folder) {
    std::string path = folder + "/book.nmz";
    if (!fs::exists(path)) {
        BenchBook d(KAYIT_KAPASITE);
        if (!d.doc.OnSaveDocument(path)) std::exit(1);
    }
    return path;
}

// ---- reading --------------------------------------------------------------------------

// The whole opening path of the document: open and lock the file, read and parse it,
// pass the password gate, count both columns.
void BM_Read_OnOpenDocument(benchmark::State& st) {
    std::string path = BookFile(Folders::Get().disk);
    // The program's state folder of its own, as a user's is: made, its recovery folder
    // empty. The real one of the user who runs the bench may hold other programs' test
    // leftovers, which every opening would list.
    ::setenv("XDG_STATE_HOME", Folders::Get().state.c_str(), 1);
    if (!RecoveryFolder(true)) {
        st.SkipWithError("no state folder");
        return;
    }
    BenchBook d(0);
    for (auto _ : st) {
        if (!d.doc.OnOpenDocument(path)) break;
    }
    if (!Clean(st, d.port)) return;
    if (d.doc.RecordCount() != KAYIT_KAPASITE) st.SkipWithError("book read short");
    Label(st, FileSize(path));
}
BENCHMARK(BM_Read_OnOpenDocument)->UseRealTime()->Unit(benchmark::kMicrosecond);

// The floor under the figure above: the same file opened, locked and read through the
// file layer in one call into memory as large as the file (as the document reads its
// records), nothing parsed. What reading costs beyond this is ours.
void BM_Read_FileBytesOnly(benchmark::State& st) {
    std::string path = BookFile(Folders::Get().disk);
    std::vector<char> buf(FileSize(path));
    std::uint64_t total = 0;
    for (auto _ : st) {
        CFile f;
        f.Open(path, CFile::modeRead | CFile::shareDenyWrite);
        total = f.Read(buf.data(), buf.size());
        f.Close();
    }
    if (total != FileSize(path)) st.SkipWithError("file read short");
    Label(st, total);
}
BENCHMARK(BM_Read_FileBytesOnly)->UseRealTime()->Unit(benchmark::kMicrosecond);

// ---- writing --------------------------------------------------------------------------

// The real save over an existing book: temporary file, every byte written, fsync of the
// file, rename over the target, fsync of the folder; with `backups`, the replaced book
// kept as a backup too (in a data folder on the same file system, as the user's home
// usually is). The copies stay as a user's would, and the retention policy of each save
// removes what it does not keep, inside the timing: what the backup step costs includes
// listing the folder and letting old copies go.
void SaveOver(benchmark::State& st, const std::string& folder, bool backups) {
    const std::string data = folder + "/data";
    ::setenv("XDG_DATA_HOME", data.c_str(), 1);
    BenchBook d(KAYIT_KAPASITE);
    d.doc.SetKeepBackups(backups);
    std::string path = folder + "/save.nmz";
    if (!d.doc.OnSaveDocument(path)) {
        st.SkipWithError("first save failed");
        return;
    }
    bool kept = true;
    for (auto _ : st) {
        if (!d.doc.OnSaveDocument(path)) break;
        kept = kept && (!backups || d.doc.LastBackup().ok());
    }
    if (!Clean(st, d.port)) return;
    if (!kept) st.SkipWithError("a backup was not kept");
    std::size_t copies = 0;
    if (backups) {
        copies = ListBackups(path).size();
        if (copies > kMaxKeptCopies) st.SkipWithError("more copies than the policy keeps");
    }
    st.counters["copies"] = static_cast<double>(copies);
    Label(st, FileSize(path));
}
void BM_Write_OnSaveDocument_Disk(benchmark::State& st) { SaveOver(st, Folders::Get().disk, true); }
void BM_Write_OnSaveDocument_Disk_NoBackup(benchmark::State& st) {
    SaveOver(st, Folders::Get().disk, false);
}
void BM_Write_OnSaveDocument_Shm(benchmark::State& st) { SaveOver(st, Folders::Get().shm, true); }
void BM_Write_OnSaveDocument_Shm_NoBackup(benchmark::State& st) {
    SaveOver(st, Folders::Get().shm, false);
}
BENCHMARK(BM_Write_OnSaveDocument_Disk)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Write_OnSaveDocument_Disk_NoBackup)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Write_OnSaveDocument_Shm)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Write_OnSaveDocument_Shm_NoBackup)->UseRealTime()->Unit(benchmark::kMicrosecond);

// The floor under the backup step: the bare file operations of a save by renaming
// (a new file written and synced, the old one held open, the rename, the folder synced),
// with `kept` replaced versions kept alive by a second name each and the oldest of them
// removed once there are more, and nothing else: no folder checks, no listing, no policy.
// With `kept` 0 the old file goes when its last handle closes, as a save without backups
// lets it go. What keeping versions costs here comes from the memory alone: the pages
// the file system takes back are those of a version several saves old, no longer in the
// processor's caches, and the next save writes into them. On a disk the backups avoid
// most of it by letting a copy's cached pages go at once; on tmpfs the pages are the
// copy, and this is the floor under any backup step that gives a version's file back.
// With `recycle`, the version let go is not removed but renamed to be the next save's
// temporary file and written over from its start (cut to the bytes written), as the
// backups do: the floor under theirs.
void SaveBare(benchmark::State& st, const std::string& folder, std::size_t kept,
              bool recycle = false) {
    const std::string src = BookFile(Folders::Get().disk);
    std::vector<char> bytes(FileSize(src));
    {
        CFile f;
        f.Open(src, CFile::modeRead);
        if (f.Read(bytes.data(), bytes.size()) != bytes.size()) st.SkipWithError("short");
    }
    const std::string versions = folder + "/bare-versions";
    fs::create_directories(versions);
    const std::string target = folder + "/bare.nmz", temp = folder + "/bare.tmp";
    std::vector<std::string> names;
    int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    bool good = dir >= 0;
    std::string spare;  // a version let go, to be written over
    auto save = [&](std::size_t n) {
        const bool over = !spare.empty() && ::rename(spare.c_str(), temp.c_str()) == 0;
        spare.clear();
        const int fd = over ? ::open(temp.c_str(), O_WRONLY | O_CLOEXEC)
                            : ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        good = good && fd >= 0 &&
               ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
        good = good && (!over || ::ftruncate(fd, static_cast<off_t>(bytes.size())) == 0);
        good = good && ::fsync(fd) == 0 && ::close(fd) == 0;
        const int old = ::open(target.c_str(), O_RDONLY | O_CLOEXEC);
        if (old >= 0 && kept > 0) {
            names.push_back(versions + "/" + std::to_string(n));
            good = good && ::link(target.c_str(), names.back().c_str()) == 0;
        }
        good = good && ::rename(temp.c_str(), target.c_str()) == 0 && ::fsync(dir) == 0;
        if (old >= 0) ::close(old);
        if (names.size() > kept) {
            if (recycle) {
                spare = names.front();
            } else {
                good = good && ::unlink(names.front().c_str()) == 0;
            }
            names.erase(names.begin());
        }
    };
    std::size_t n = 0;
    for (; n <= kept; ++n) save(n);  // as many versions as are kept, before the timing
    for (auto _ : st) save(n++);
    if (!good) st.SkipWithError("a file operation failed");
    for (const std::string& name : names) ::unlink(name.c_str());
    if (!spare.empty()) ::unlink(spare.c_str());
    if (dir >= 0) ::close(dir);
    Label(st, bytes.size());
}
void BM_Write_BareReplace_Shm(benchmark::State& st) {
    SaveBare(st, Folders::Get().shm, kNewestCopies);
}
void BM_Write_BareReplace_Shm_NoBackup(benchmark::State& st) {
    SaveBare(st, Folders::Get().shm, 0);
}
void BM_Write_BareReplace_Disk(benchmark::State& st) {
    SaveBare(st, Folders::Get().disk, kNewestCopies);
}
void BM_Write_BareReplace_Disk_NoBackup(benchmark::State& st) {
    SaveBare(st, Folders::Get().disk, 0);
}
void BM_Write_BareRecycle_Shm(benchmark::State& st) {
    SaveBare(st, Folders::Get().shm, kNewestCopies, true);
}
void BM_Write_BareRecycle_Disk(benchmark::State& st) {
    SaveBare(st, Folders::Get().disk, kNewestCopies, true);
}
BENCHMARK(BM_Write_BareReplace_Shm)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Write_BareReplace_Shm_NoBackup)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Write_BareReplace_Disk)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Write_BareReplace_Disk_NoBackup)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Write_BareRecycle_Shm)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Write_BareRecycle_Disk)->UseRealTime()->Unit(benchmark::kMicrosecond);

// Writes a file in /dev/shm once a pass, with no temporary file and no fsync:
// `truncate` makes each pass start from an empty file (the memory pages are given back
// and taken again), without it the same pages are overwritten.
template <typename Writer>
void WriteShmFile(benchmark::State& st, const std::string& name, bool truncate, Writer write) {
    std::string path = Folders::Get().shm + "/" + name + (truncate ? "-new.nmz" : "-over.nmz");
    unsigned flags = CFile::modeReadWrite | CFile::shareExclusive | CFile::modeCreate;
    {
        CFile f;
        f.Open(path, flags);
    }
    for (auto _ : st) {
        if (truncate) std::filesystem::resize_file(path, 0);
        CFile f;
        f.Open(path, flags);
        write(f);
        f.Close();
    }
    Label(st, FileSize(path));
}

// The serialization alone.
void SerializeToShm(benchmark::State& st, bool truncate) {
    BenchBook d(KAYIT_KAPASITE);
    WriteShmFile(st, "ser", truncate, [&d](CFile& f) {
        CArchive ar(&f, CArchive::store);
        d.doc.Serialize(ar);
        ar.Close();
    });
}
void BM_Write_Serialize_Shm_Truncate(benchmark::State& st) { SerializeToShm(st, true); }
void BM_Write_Serialize_Shm_Overwrite(benchmark::State& st) { SerializeToShm(st, false); }
BENCHMARK(BM_Write_Serialize_Shm_Truncate)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Write_Serialize_Shm_Overwrite)->UseRealTime()->Unit(benchmark::kMicrosecond);

// The floors under the two figures above: the file's bytes, already encoded, written in
// one call, as the document writes its records.
void RawToShm(benchmark::State& st, bool truncate) {
    std::string src = BookFile(Folders::Get().disk);
    std::vector<char> bytes(FileSize(src));
    {
        CFile f;
        f.Open(src, CFile::modeRead);
        if (f.Read(bytes.data(), bytes.size()) != bytes.size()) st.SkipWithError("short");
    }
    WriteShmFile(st, "raw", truncate, [&bytes](CFile& f) { f.Write(bytes.data(), bytes.size()); });
}
void BM_Write_FileBytesOnly_Shm_Truncate(benchmark::State& st) { RawToShm(st, true); }
void BM_Write_FileBytesOnly_Shm_Overwrite(benchmark::State& st) { RawToShm(st, false); }
BENCHMARK(BM_Write_FileBytesOnly_Shm_Truncate)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Write_FileBytesOnly_Shm_Overwrite)->UseRealTime()->Unit(benchmark::kMicrosecond);

// ---- selecting a day ----------------------------------------------------------------

// The worst case a user meets: a day that is not in the book, so the whole table is
// scanned and the day is appended. The table holds 49,999 days, the miss makes the
// 50,000th; it is taken back after each pass so that every pass is the same full scan.
// (A miss on a full table scans as much and then refuses the day: the variant below.)
void BM_KaydiSec_Miss_49999(benchmark::State& st) {
    BenchBook d(KAYIT_KAPASITE - 1);
    const std::vector<GunlukKayit> records(d.doc.Records().begin(), d.doc.Records().end());
    for (auto _ : st) {
        std::int32_t i = d.doc.KaydiSec(15, 6, 2200);
        benchmark::DoNotOptimize(i);
        // The book goes back to its 49,999 days outside the timing.
        st.PauseTiming();
        d.doc.OnNewDocument();
        for (const GunlukKayit& k : records) d.doc.AppendRecord(k);
        st.ResumeTiming();
    }
    Label(st, static_cast<std::uint64_t>(KAYIT_KAPASITE - 1) * sizeof(GunlukKayit));
}
BENCHMARK(BM_KaydiSec_Miss_49999)->UseRealTime()->Unit(benchmark::kMicrosecond);

void BM_KaydiSec_Miss_Full(benchmark::State& st) {
    BenchBook d(KAYIT_KAPASITE);
    std::int64_t refused = 0;
    for (auto _ : st) {
        try {
            d.doc.KaydiSec(15, 6, 2200);
        } catch (const BookFull&) {
            ++refused;
        }
    }
    if (refused != st.iterations()) st.SkipWithError("a full book took a new day");
    Label(st, static_cast<std::uint64_t>(KAYIT_KAPASITE) * sizeof(GunlukKayit));
}
BENCHMARK(BM_KaydiSec_Miss_Full)->UseRealTime()->Unit(benchmark::kMicrosecond);

// ---- the recount after a tick -------------------------------------------------------

void BM_SutunlariHesapla(benchmark::State& st) {
    BenchBook d(KAYIT_KAPASITE);
    for (auto _ : st) {
        Columns s = d.doc.SutunlariHesapla();
        benchmark::DoNotOptimize(s);
    }
    Label(st, static_cast<std::uint64_t>(KAYIT_KAPASITE) * sizeof(GunlukKayit));
}
BENCHMARK(BM_SutunlariHesapla)->UseRealTime()->Unit(benchmark::kMicrosecond);

// The month test's worst case: half of the records, at random, in the counted month
// (a book no calendar makes, but a file can hold), so that test cannot be guessed.
void BM_SutunlariHesapla_HalfThisMonth(benchmark::State& st) {
    BenchBook d(KAYIT_KAPASITE);
    std::vector<GunlukKayit> records(d.doc.Records().begin(), d.doc.Records().end());
    std::uint32_t x = 777;
    const YearMonth now = FixedMonth();
    for (GunlukKayit& k : records) {
        x = x * 1103515245u + 12345u;
        if ((x >> 16) & 1u) {
            k.m_nAy = now.month;
            k.m_nYil = now.year;
        }
    }
    const SixCounts first = d.app.m_aIlkDegerler;
    d.doc.OnNewDocument();
    for (const GunlukKayit& k : records) d.doc.AppendRecord(k);
    d.app.m_aIlkDegerler = first;
    for (auto _ : st) {
        Columns s = d.doc.SutunlariHesapla();
        benchmark::DoNotOptimize(s);
    }
    Label(st, static_cast<std::uint64_t>(KAYIT_KAPASITE) * sizeof(GunlukKayit));
}
BENCHMARK(BM_SutunlariHesapla_HalfThisMonth)->UseRealTime()->Unit(benchmark::kMicrosecond);

// ---- the progress window and the calendar ---------------------------------------------

// The day of the book's last record: the bench book is a user who ticks every day.
std::chrono::year_month_day LastDay(const CTelvaroDoc& doc) {
    const GunlukKayit& k = doc.Records().back();
    return std::chrono::year_month_day{std::chrono::year{k.m_nYil},
                                       std::chrono::month{static_cast<unsigned>(k.m_nAy)},
                                       std::chrono::day{static_cast<unsigned>(k.m_nGun)}};
}

// Everything the progress window shows, in the one pass it takes over the records.
void BM_SummarizeProgress(benchmark::State& st) {
    BenchBook d(KAYIT_KAPASITE);
    const std::optional<SixCounts> debt = SixCounts{20000, 20000, 20000, 20000, 20000, 20000};
    const auto today = LastDay(d.doc);
    for (auto _ : st) {
        telvaro::Progress p =
            telvaro::SummarizeProgress(d.doc.Records(), d.app.m_aIlkDegerler, debt, today);
        benchmark::DoNotOptimize(p);
    }
    Label(st, static_cast<std::uint64_t>(KAYIT_KAPASITE) * sizeof(GunlukKayit));
}
BENCHMARK(BM_SummarizeProgress)->UseRealTime()->Unit(benchmark::kMicrosecond);

// The worst a file can hold: every record within the last year, in random order, so that
// each needs its day reckoned and no branch can be guessed.
void BM_SummarizeProgress_AllInLastYear(benchmark::State& st) {
    BenchBook d(KAYIT_KAPASITE);
    const auto today = LastDay(d.doc);
    std::vector<GunlukKayit> records(d.doc.Records().begin(), d.doc.Records().end());
    std::uint32_t x = 4242;
    for (GunlukKayit& k : records) {
        x = x * 1103515245u + 12345u;
        const std::chrono::year_month_day ymd{std::chrono::sys_days{today} -
                                              std::chrono::days{(x >> 8) % 365}};
        k.m_nGun = static_cast<int>(static_cast<unsigned>(ymd.day()));
        k.m_nAy = static_cast<int>(static_cast<unsigned>(ymd.month()));
        k.m_nYil = static_cast<int>(ymd.year());
    }
    const SixCounts first = d.app.m_aIlkDegerler;
    d.doc.OnNewDocument();
    for (const GunlukKayit& k : records) d.doc.AppendRecord(k);
    const std::optional<SixCounts> debt = SixCounts{20000, 20000, 20000, 20000, 20000, 20000};
    for (auto _ : st) {
        telvaro::Progress p = telvaro::SummarizeProgress(d.doc.Records(), first, debt, today);
        benchmark::DoNotOptimize(p);
    }
    Label(st, static_cast<std::uint64_t>(KAYIT_KAPASITE) * sizeof(GunlukKayit));
}
BENCHMARK(BM_SummarizeProgress_AllInLastYear)->UseRealTime()->Unit(benchmark::kMicrosecond);

// One month of the calendar's marks, as each switch of month in the date picker asks.
void BM_MonthMarks(benchmark::State& st) {
    BenchBook d(KAYIT_KAPASITE);
    const auto today = LastDay(d.doc);
    for (auto _ : st) {
        auto m = telvaro::MonthMarks(d.doc.Records(), static_cast<int>(today.year()),
                                     static_cast<int>(static_cast<unsigned>(today.month())));
        benchmark::DoNotOptimize(m);
    }
    Label(st, static_cast<std::uint64_t>(KAYIT_KAPASITE) * sizeof(GunlukKayit));
}
BENCHMARK(BM_MonthMarks)->UseRealTime()->Unit(benchmark::kMicrosecond);

// ---- baselines: the same number of bytes, touched in memory and nothing else ----------

std::vector<std::int64_t> BaselineSizes() {
    std::vector<std::int64_t> sizes;
    // The record file of the bench book (its length does not depend on the folder).
    sizes.push_back(static_cast<std::int64_t>(1 + kPassword.size() + 28 +
                                              kRecordBodySize * std::size_t{KAYIT_KAPASITE}));
    sizes.push_back(static_cast<std::int64_t>(sizeof(GunlukKayit)) * KAYIT_KAPASITE);
    sizes.push_back(static_cast<std::int64_t>(sizeof(GunlukKayit)) * (KAYIT_KAPASITE - 1));
    return sizes;
}

// Reads every byte once and sums them as 64-bit words, in four independent sums so
// that the adds keep up with the loads: this is as fast as the bytes can be read.
void BM_Baseline_ReadSum(benchmark::State& st) {
    const auto n = static_cast<std::size_t>(st.range(0));
    std::vector<unsigned char> buf(n);
    for (std::size_t i = 0; i < n; ++i) buf[i] = static_cast<unsigned char>(i * 131u);
    for (auto _ : st) {
        const unsigned char* p = buf.data();
        std::uint64_t s0 = 0, s1 = 0, s2 = 0, s3 = 0;
        std::size_t i = 0;
        for (; i + 32 <= n; i += 32) {
            std::uint64_t w[4];
            std::memcpy(w, p + i, 32);
            s0 += w[0];
            s1 += w[1];
            s2 += w[2];
            s3 += w[3];
        }
        for (; i < n; ++i) s0 += p[i];
        std::uint64_t sum = s0 + s1 + s2 + s3;
        benchmark::DoNotOptimize(sum);
        benchmark::ClobberMemory();
    }
    Label(st, n);
}

// Copies the bytes from one buffer to another.
void BM_Baseline_Memcpy(benchmark::State& st) {
    const auto n = static_cast<std::size_t>(st.range(0));
    std::vector<unsigned char> src(n, 0x5a), dst(n);
    for (auto _ : st) {
        std::memcpy(dst.data(), src.data(), n);
        benchmark::DoNotOptimize(dst.data());
        benchmark::ClobberMemory();
    }
    Label(st, n);
}

void RegisterBaselines() {
    for (std::int64_t n : BaselineSizes()) {
        benchmark::RegisterBenchmark("BM_Baseline_ReadSum", BM_Baseline_ReadSum)
            ->Arg(n)
            ->UseRealTime()
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("BM_Baseline_Memcpy", BM_Baseline_Memcpy)
            ->Arg(n)
            ->UseRealTime()
            ->Unit(benchmark::kMicrosecond);
    }
}

}  // namespace

int main(int argc, char** argv) {
    RegisterBaselines();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
