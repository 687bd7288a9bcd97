// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/recovery_journal.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <csignal>
#include <cstring>

#include "book/book_image.h"
#include "desktop/language.h"
#include "desktop/path_bytes.h"
#include "frame/archive.h"
#include "frame/exceptions.h"
#include "frame/file.h"
#include "frame/file_calls.h"
#include "frame/mirror_file.h"
#include "frame/os_file.h"
#include "frame/signal_pipe.h"
#include "res/strings.h"
#include "res/text.h"

namespace telvaro::desktop {
namespace {

// What a journal starts with: no book begins so (its first field is the password's
// length), and the version leaves room for a later layout.
constexpr const char* kMagic = "Telvaro recovery journal";
// 1: the header and the book; 2: also the base and a log beside it.
constexpr std::int32_t kVersion = 2;
constexpr const char* kSuffix = ".journal";
constexpr const char* kNewBookName = telvaro::res::kUntitled;

namespace os = telvaro::os;

QString ErrorText(std::exception_ptr e) {
    try {
        if (e) std::rethrow_exception(e);
    } catch (const CFileException& fe) {
        return QString::fromStdString(fe.GetErrorMessage());
    } catch (const CArchiveException& ae) {
        // The reader's own words for what is wrong, not the name of its exception.
        return Text(ae.m_cause == CArchiveException::endOfFile ? res::kJournalCut
                                                               : res::kJournalDamaged);
    } catch (const std::exception& ex) {
        return QString::fromUtf8(ex.what());
    } catch (...) {
    }
    return Text(TELVARO_TEXT("Telvaro", "bilinmeyen hata"));
}

std::string FromQString(const QString& path) { return PathBytes(path); }

// The whole file at `path`, read without a lock (nothing here writes it); nullopt when it
// cannot be read. Through the file layer, which takes any name the system has.
std::optional<QByteArray> ReadBookFile(const std::string& path) {
    try {
        CFile f;
        f.Open(path, CFile::modeRead);
        QByteArray out;
        char buffer[64 * 1024];
        while (const std::size_t n = f.Read(buffer, sizeof buffer)) {
            out.append(buffer, static_cast<qsizetype>(n));
        }
        f.Close();
        return out;
    } catch (...) {
        return std::nullopt;
    }
}

// Answers the password question of a journal's book with the book's own password: the
// journal is the user's own copy of a book that was open in the program.
class JournalGate : public PasswordGate {
public:
    explicit JournalGate(const CTelvaroDoc& doc) : m_doc(doc) {}
    std::optional<TypedPassword> AskPassword() override { return m_doc.Password(); }
    void EndProgram(const std::string&, const std::string&) override {}

private:
    const CTelvaroDoc& m_doc;
};

struct Header {
    std::string bookPath;
    std::string title;
    qint64 written = 0;
    std::int32_t version = kVersion;
    std::uint32_t generation = 0;
    std::optional<FileStamp> baseStamp;
    CString basePassword;
    bool hasBase = false;
    std::optional<std::vector<unsigned char>> base;
};

void Put64(CArchive& ar, std::uint64_t v) {
    ar << static_cast<std::int32_t>(static_cast<std::uint32_t>(v))
       << static_cast<std::int32_t>(static_cast<std::uint32_t>(v >> 32));
}

std::uint64_t Get64(CArchive& ar) {
    std::int32_t low = 0;
    std::int32_t high = 0;
    ar >> low >> high;
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(high)) << 32) |
           static_cast<std::uint32_t>(low);
}

// Reads the header; false when the file is not a journal of ours. With `withBase` the
// base's bytes are read too, otherwise skipped.
bool ReadHeader(CArchive& ar, Header& h, bool withBase = false) {
    CString magic;
    ar >> magic;
    if (magic != kMagic) return false;
    ar >> h.version;
    if (h.version != 1 && h.version != kVersion) return false;
    ar >> h.bookPath >> h.title;
    h.written = static_cast<qint64>(Get64(ar));
    if (h.version == 1) return true;
    std::int32_t generation = 0;
    std::int32_t hasStamp = 0;
    ar >> generation >> hasStamp;
    h.generation = static_cast<std::uint32_t>(generation);
    FileStamp st;
    st.device = Get64(ar);
    st.inode = Get64(ar);
    st.size = static_cast<std::int64_t>(Get64(ar));
    st.mtimeSec = static_cast<std::int64_t>(Get64(ar));
    st.mtimeNsec = static_cast<std::int64_t>(Get64(ar));
    if (hasStamp) h.baseStamp = st;
    ar >> h.basePassword;
    std::int32_t baseLength = 0;
    ar >> baseLength;
    if (baseLength < -1) throw CArchiveException(CArchiveException::badIndex);
    if (baseLength >= 0) {
        h.hasBase = true;
        if (static_cast<std::uint64_t>(baseLength) > ar.BytesLeft()) {
            throw CArchiveException(CArchiveException::endOfFile);
        }
        std::vector<unsigned char> bytes(static_cast<std::size_t>(baseLength));
        ar.Read(bytes.data(), bytes.size());
        if (withBase) h.base = std::move(bytes);
    }
    return true;
}

void WriteHeader(CArchive& ar, const Header& h) {
    ar << CString(kMagic) << kVersion << CString(h.bookPath) << CString(h.title);
    Put64(ar, static_cast<std::uint64_t>(h.written));
    ar << static_cast<std::int32_t>(h.generation) << std::int32_t{h.baseStamp ? 1 : 0};
    const FileStamp st = h.baseStamp.value_or(FileStamp{});
    Put64(ar, st.device);
    Put64(ar, st.inode);
    Put64(ar, static_cast<std::uint64_t>(st.size));
    Put64(ar, static_cast<std::uint64_t>(st.mtimeSec));
    Put64(ar, static_cast<std::uint64_t>(st.mtimeNsec));
    ar << h.basePassword;
    if (h.base) {
        ar << static_cast<std::int32_t>(h.base->size());
        if (!h.base->empty()) ar.Write(h.base->data(), h.base->size());
    } else {
        ar << std::int32_t{-1};
    }
}

// Reads the journal's snapshot into `doc`, then its log; throws on a damaged snapshot.
// The header is left in `h` when given.
void LoadBook(const QString& file, CTelvaroDoc& doc, Header* h = nullptr) {
    CFile f;
    f.Open(FromQString(file), CFile::modeRead | CFile::shareDenyWrite);
    CArchive ar(&f, CArchive::load);
    Header header;
    if (!ReadHeader(ar, header, h != nullptr)) {
        throw CArchiveException(CArchiveException::badSchema, f.GetFilePath());
    }
    JournalGate gate(doc);
    {
        const ScopedPasswordGate asked(doc, &gate);
        doc.Serialize(ar);
    }
    ar.Close();
    f.Close();
    if (header.version != 1) {
        std::vector<GunlukKayit> records(doc.Records().begin(), doc.Records().end());
        const LogReplay replay =
            ReplayLog(RecoveryJournal::LogFor(file), header.generation, records);
        if (replay.entries > 0) {
            doc.ReplaceRecords(records);
            header.written = std::max<qint64>(header.written, replay.last);
        }
    }
    if (h) *h = std::move(header);
}

std::uint32_t NewGeneration() {
    static std::uint32_t counter = 0;
    return static_cast<std::uint32_t>(QDateTime::currentMSecsSinceEpoch()) * 2654435761u +
           ++counter;
}

}  // namespace

// ---- the folder --------------------------------------------------------------------

RecoveryJournal::RecoveryJournal(QString folder) : m_folder(std::move(folder)) {}

QString RecoveryJournal::DefaultFolder() {
    // Beside the recovery copies and the merge bases, in the user's state folder
    // ($XDG_STATE_HOME, ~/.local/state; %LOCALAPPDATA% on Windows), which stays on this
    // computer.
    const std::string state = os::StateFolder();
    if (state.empty()) return {};
    return QDir::fromNativeSeparators(PathText(ProgramFolder(state, "journal")));
}

QString RecoveryJournal::FileFor(const std::string& bookPath) const {
    if (bookPath.empty()) return m_folder + '/' + QString::fromUtf8(kNewBookName) + kSuffix;
    // The path itself may be longer than a file name may be, and holds slashes: its
    // hash names the journal, the header keeps the path.
    const QByteArray hash =
        QCryptographicHash::hash(QByteArray::fromStdString(bookPath), QCryptographicHash::Sha256)
            .toHex()
            .left(32);
    return m_folder + '/' + QString::fromLatin1(hash) + kSuffix;
}

bool RecoveryJournal::EnsureFolder(QString* error) const {
    const QString parent = QFileInfo(m_folder).absolutePath();  // .../Ruvank/Telvaro
    if (m_folder.isEmpty() || !QDir().mkpath(m_folder)) {
        if (error)
            *error = Text(TELVARO_TEXT("Telvaro", "%1 klasörü oluşturulamadı.")).arg(m_folder);
        return false;
    }
    // The journal holds the book's password: only its owner may enter the folders, ours
    // and the two of the program's above it (closed here when they are not yet).
    for (const QString& dir : {QFileInfo(parent).absolutePath(), parent, m_folder}) {
        if (!os::EnsurePrivateFolder(PathBytes(dir), false)) {
            if (error)
                *error =
                    Text(TELVARO_TEXT("Telvaro", "%1 klasörü yalnızca size ait değil.")).arg(dir);
            return false;
        }
    }
    return true;
}

RecoveryJournal::Base RecoveryJournal::BaseOf(const CTelvaroDoc& doc) {
    Base base;
    base.password = doc.Password();
    base.stamp = doc.GetDiskStamp();
    const std::string& path = doc.GetPathName();
    if (path.empty() || !base.stamp) return base;
    // The file's bytes are the base only while the file is what the book was read from.
    if (StampOf(path) != base.stamp) return base;
    const std::optional<QByteArray> bytes = ReadBookFile(path);
    if (!bytes || StampOf(path) != base.stamp) return base;
    base.bytes.emplace(bytes->begin(), bytes->end());
    return base;
}

void RecoveryJournal::WriteSnapshot(CFile& file, CTelvaroDoc& doc, const Base& base,
                                    std::uint32_t generation) {
    // Writing sets the book's password as last written; a journal is not a save.
    const CString lastWritten = doc.Password();
    try {
        CArchive ar(&file, CArchive::store);
        Header h;
        h.bookPath = doc.GetPathName();
        h.title = doc.GetTitle();
        h.written = QDateTime::currentSecsSinceEpoch();
        h.generation = generation;
        h.baseStamp = base.stamp;
        h.basePassword = base.password;
        h.base = base.bytes;
        WriteHeader(ar, h);
        doc.Serialize(ar);
        ar.Close();
    } catch (...) {
        doc.SetPassword(lastWritten);
        throw;
    }
    doc.SetPassword(lastWritten);
}

std::optional<QString> RecoveryJournal::Write(CTelvaroDoc& doc, QString* error) {
    if (!EnsureFolder(error)) return std::nullopt;
    const QString file = FileFor(doc.GetPathName());
    CMirrorFile f;
    try {
        f.Open(FromQString(file), CFile::modeCreate | CFile::modeReadWrite | CFile::shareExclusive);
        WriteSnapshot(f, doc, BaseOf(doc), NewGeneration());
        f.Close();
    } catch (...) {
        f.Abort();
        if (error) *error = ErrorText(std::current_exception());
        return std::nullopt;
    }
    QFile::remove(LogFor(file));
    QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
    return file;
}

std::optional<JournalInfo> RecoveryJournal::Peek(const QString& file) const {
    try {
        CFile f;
        f.Open(FromQString(file), CFile::modeRead | CFile::shareDenyWrite);
        CArchive ar(&f, CArchive::load);
        Header h;
        if (!ReadHeader(ar, h)) return std::nullopt;
        // The log's last entry says when the journal was last written.
        const QFileInfo log(LogFor(file));
        if (h.version != 1 && log.exists()) {
            h.written = std::max<qint64>(h.written, log.lastModified().toSecsSinceEpoch());
        }
        JournalInfo info;
        info.file = file;
        info.bookPath = h.bookPath;
        info.title = h.title;
        info.written = QDateTime::fromSecsSinceEpoch(h.written);
        info.baseStamp = h.baseStamp;
        info.basePassword = h.version == 1 ? CString() : h.basePassword;
        info.generation = h.generation;
        info.hasBase = h.hasBase;
        return info;
    } catch (...) {
        return std::nullopt;
    }
}

std::vector<JournalInfo> RecoveryJournal::List() const {
    std::vector<JournalInfo> found;
    const QDir dir(m_folder);
    for (const QString& name :
         dir.entryList({QStringLiteral("*") + kSuffix}, QDir::Files | QDir::NoDotAndDotDot)) {
        const QString file = dir.filePath(name);
        if (IsHeldElsewhere(file)) continue;  // a running copy's own
        if (auto info = Peek(file)) found.push_back(*info);
    }
    std::stable_sort(found.begin(), found.end(), [](const JournalInfo& a, const JournalInfo& b) {
        return a.written > b.written;
    });
    return found;
}

bool RecoveryJournal::Restore(const JournalInfo& info, CTelvaroDoc& doc, PasswordGate* gate,
                              QString* error) const {
    bool touched = false;
    try {
        // First into a book of its own, so that a damaged journal harms nothing.
        {
            ProgramValues values;
            CTelvaroDoc trial(values);
            LoadBook(info.file, trial);
        }
        touched = true;
        LoadBook(info.file, doc);
    } catch (...) {
        doc.SetPasswordGate(gate);
        if (error) *error = ErrorText(std::current_exception());
        // Changed between the two reads: what is in memory is no whole book any more.
        if (touched) doc.OnNewDocument();
        return false;
    }
    doc.SetPasswordGate(gate);
    return true;
}

RestoreResult RecoveryJournal::RestoreOnto(const JournalInfo& info, CTelvaroDoc& doc,
                                           PasswordGate* gate, const ConflictQuestion& ask,
                                           QString* error) const {
    RestoreResult result;
    ProgramValues values;
    CTelvaroDoc trial(values);
    Header h;
    try {
        LoadBook(info.file, trial, &h);
    } catch (...) {
        if (error) *error = ErrorText(std::current_exception());
        return result;
    }
    const auto asWritten = [&](RestoreKind kind) {
        result.kind = Restore(info, doc, gate, error) ? kind : RestoreKind::Failed;
        return result;
    };
    if (h.bookPath.empty()) return asWritten(RestoreKind::AsWritten);
    result.fileStamp = StampOf(h.bookPath);
    // A file that is gone loses nothing: the next save asks for a name.
    if (!result.fileStamp) return asWritten(RestoreKind::AsWritten);
    if (h.baseStamp && *result.fileStamp == *h.baseStamp) return asWritten(RestoreKind::AsWritten);

    // The file changed since the book was read. Whose is it now? The journal's book was
    // read with the password the file had then; a file with another one (or no book at
    // all) is not the same book, and never gets this one's days or password.
    std::optional<BookImage> theirs;
    if (const std::optional<QByteArray> bytes = ReadBookFile(h.bookPath)) {
        Outcome<BookImage, ImageError> read =
            ReadBookImage({reinterpret_cast<const unsigned char*>(bytes->constData()),
                           static_cast<std::size_t>(bytes->size())});
        if (read) theirs = std::move(*read);
    }
    const CString identity = h.version == 1 ? trial.Password() : h.basePassword;
    if (!theirs || theirs->password != identity) {
        result.fileStamp.reset();
        return asWritten(RestoreKind::OtherBook);
    }
    const BookImage ours = ImageOfDoc(trial);
    std::optional<BookImage> base;
    if (h.base) {
        if (Outcome<BookImage, ImageError> read = ReadBookImage(*h.base)) base = std::move(*read);
    }
    const auto merge = [&](ConflictChoice choice) {
        return base ? MergeBooks(*base, ours, *theirs, choice)
                    : MergeBooksTwoWay(ours, *theirs, choice);
    };
    MergeResult merged = merge(ConflictChoice::Report);
    if (merged.status == MergeStatus::Conflict) {
        const std::optional<ConflictChoice> choice = ask ? ask(merged.conflicts) : std::nullopt;
        if (!choice) {
            result.kind = RestoreKind::Cancelled;
            return result;
        }
        merged = merge(*choice);
    }
    if (merged.status != MergeStatus::Merged) {
        if (error) *error = QString::fromStdString(res::Translated(res::kBookFullText));
        return result;
    }
    try {
        PutImageInDoc(merged.book, doc);
    } catch (...) {
        if (error) *error = ErrorText(std::current_exception());
        return result;
    }
    // The file on disk holds this password: the book was read with it, as far as a later
    // save is concerned.
    doc.SetPassword(theirs->password);
    doc.SetPasswordGate(gate);
    result.kind = RestoreKind::Merged;
    result.summary = merged.summary;
    return result;
}

void RecoveryJournal::Remove(const QString& file) const {
    QFile::remove(LogFor(file));
    QFile::remove(file);
    QFile::remove(file + QStringLiteral(".lock"));
}

std::unique_ptr<CFile> RecoveryJournal::Lock(const QString& file) const {
    if (!EnsureFolder(nullptr)) return nullptr;
    auto lock = std::make_unique<CFile>();
    try {
        lock->Open(
            FromQString(file + QStringLiteral(".lock")),
            CFile::modeCreate | CFile::modeReadWrite | CFile::shareExclusive | CFile::modeNoWait);
    } catch (...) {
        return nullptr;
    }
    QFile::setPermissions(file + QStringLiteral(".lock"), QFile::ReadOwner | QFile::WriteOwner);
    return lock;
}

bool RecoveryJournal::IsHeldElsewhere(const QString& file) const {
    if (!QFileInfo::exists(file + QStringLiteral(".lock"))) return false;
    CFile probe;
    try {
        probe.Open(FromQString(file + QStringLiteral(".lock")),
                   CFile::modeReadWrite | CFile::shareExclusive | CFile::modeNoWait);
    } catch (const CFileException& e) {
        return e.m_cause == CFileException::sharingViolation;
    }
    return false;
}

// ---- keeping it in step ------------------------------------------------------------

// The log being appended to; touched on the writer's thread only.
struct JournalKeeper::LogFile {
    os::UniqueFile fd;
    std::uint64_t size = 0;
    void Close() {
        fd.Reset();
        size = 0;
    }
};

JournalKeeper::JournalKeeper(RecoveryJournal& journal, CTelvaroDoc& doc, QObject* parent)
    : QObject(parent), m_journal(journal), m_doc(doc), m_log(std::make_shared<LogFile>()) {
    m_timer.setSingleShot(true);
    m_timer.setInterval(kDelayMs);
    connect(&m_timer, &QTimer::timeout, this, [this] { Flush(); });
    // A write that failed on the writer's thread is told on this one, and the next write
    // starts from a whole snapshot again.
    m_writer.OnError([this] {
        QMetaObject::invokeMethod(
            this,
            [this] {
                const QString why = m_writer.TakeError();
                if (why.isEmpty()) return;
                Failed(why);
                // What was handed over since may not have reached the disk: it is
                // written again, whole, at the next turn.
                if (m_doc.IsModified() && !m_frozen && !m_timer.isActive()) m_timer.start();
            },
            Qt::QueuedConnection);
    });
}

JournalKeeper::~JournalKeeper() = default;

void JournalKeeper::Failed(const QString& why) {
    m_needSnapshot = true;
    if (!m_failed) emit writeFailed(why);
    m_failed = true;
}

void JournalKeeper::Changed() {
    if (m_reading || m_frozen) return;
    // Not restarted by later changes: steady ticking must not put the journal off.
    if (!m_timer.isActive()) m_timer.start();
}

void JournalKeeper::Discarded() {
    if (m_frozen) return;
    m_timer.stop();
    if (m_current.isEmpty()) return;
    const QString file = m_current;
    std::shared_ptr<LogFile> log = m_log;
    RecoveryJournal& journal = m_journal;
    m_writer.Post([log, file, &journal] {
        log->Close();
        journal.Remove(file);
        return QString();
    });
    m_writer.Drain();
    ForgetCurrent();
}

void JournalKeeper::ForgetCurrent() {
    m_current.clear();
    m_lock.reset();
    m_needSnapshot = true;
    m_shadow.clear();
    m_base = {};
}

JournalKeeper::Fields JournalKeeper::FieldsOf() const {
    Fields f;
    f.path = m_doc.GetPathName();
    f.title = m_doc.GetTitle();
    f.password = m_doc.App().m_strGecerliSifre;
    f.initial = m_doc.App().m_aIlkDegerler;
    const BlockContents block = m_doc.TrailingContents();
    f.debt = block.debt;
    f.otherSections = block.otherSections;
    return f;
}

bool JournalKeeper::WriteNow() {
    const bool ok = Flush();
    Sync();
    return ok && !m_failed;
}

void JournalKeeper::Sync() {
    m_writer.Drain();
    const QString why = m_writer.TakeError();
    if (!why.isEmpty()) Failed(why);
}

bool JournalKeeper::Flush() {
    m_timer.stop();
    if (m_frozen) return true;
    // Half-read books and books without changes have nothing to keep.
    if (m_reading || !m_doc.IsModified()) return true;
    const QString file = m_journal.FileFor(m_doc.GetPathName());
    if (file != m_current) {
        std::unique_ptr<CFile> lock = m_journal.Lock(file);
        if (!lock) {
            Failed(Text(TELVARO_TEXT("Telvaro",
                                     "Bu defterin kurtarma kaydını programın başka bir "
                                     "kopyası tutuyor.")));
            return false;
        }
        // The book took another path since: the journal under the old one is stale.
        if (!m_current.isEmpty()) {
            const QString old = m_current;
            std::shared_ptr<LogFile> log = m_log;
            RecoveryJournal& journal = m_journal;
            m_writer.Post([log, old, &journal] {
                log->Close();
                journal.Remove(old);
                return QString();
            });
        }
        m_current = file;
        m_lock = std::move(lock);
        m_needSnapshot = true;
        m_base = RecoveryJournal::BaseOf(m_doc);
    }
    // Only days changed, none gone, and the log still small: an entry of those days.
    const std::span<const GunlukKayit> now = m_doc.Records();
    if (!m_needSnapshot && m_logBytes <= kCompactBytes && now.size() >= m_shadow.size() &&
        FieldsOf() == m_fields) {
        std::vector<DayChange> days;
        // Compared a run of days at a time: a tick changes one, and the rest of the table
        // is passed over at the speed of memcmp.
        constexpr std::size_t kRun = 64;
        for (std::size_t i = 0; i < m_shadow.size(); i += kRun) {
            const std::size_t n = std::min(kRun, m_shadow.size() - i);
            if (std::memcmp(&now[i], &m_shadow[i], n * sizeof(GunlukKayit)) == 0) continue;
            for (std::size_t j = i; j < i + n; ++j) {
                if (std::memcmp(&now[j], &m_shadow[j], sizeof(GunlukKayit)) != 0) {
                    days.push_back({static_cast<std::int32_t>(j), now[j]});
                }
            }
        }
        for (std::size_t j = m_shadow.size(); j < now.size(); ++j) {
            days.push_back({static_cast<std::int32_t>(j), now[j]});
        }
        if (!days.empty()) Append(std::move(days));
        return true;
    }
    return Snapshot(file);
}

void JournalKeeper::Append(std::vector<DayChange> days) {
    std::vector<unsigned char> entry =
        EncodeLogEntry(m_doc.RecordCount(), QDateTime::currentSecsSinceEpoch(), days);
    for (const DayChange& d : days) {
        if (static_cast<std::size_t>(d.index) < m_shadow.size()) {
            m_shadow[static_cast<std::size_t>(d.index)] = d.record;
        } else {
            m_shadow.push_back(d.record);
        }
    }
    m_logBytes += static_cast<std::int64_t>(entry.size());
    std::shared_ptr<LogFile> log = m_log;
    m_writer.Post([log, entry = std::move(entry)] {
        if (!log->fd.IsOpen()) return QString();  // its snapshot failed and was told
        const telvaro::Outcome<std::size_t> done =
            os::WriteAt(log->fd.Get(), entry.data(), entry.size(), log->size);
        telvaro::Status written = done.Failure();
        if (written && *done != entry.size()) written = telvaro::Status(ENOSPC);
        if (written) written = os::SyncFile(log->fd.Get());
        if (!written) {
            log->Close();
            return QString::fromUtf8(std::strerror(written.Error()));
        }
        log->size += entry.size();
        return QString();
    });
}

bool JournalKeeper::Snapshot(const QString& file) {
    QString error;
    if (!m_journal.EnsureFolder(&error)) {
        Failed(error);
        return false;
    }
    // Written here into a file of its own (the book's bytes only pass through the page
    // cache), synced and put in place on the writer's thread.
    const std::string folder = FromQString(m_journal.Folder());
    std::string temp;
    {
        const telvaro::Outcome<os::NewFile> probe =
            os::CreateUniqueFile(folder, ".journal-", ".tmp");
        if (!probe) {
            Failed(QString::fromUtf8(std::strerror(probe.Error())));
            return false;
        }
        os::CloseQuietly(probe->file);
        temp = probe->path;
    }
    const std::uint32_t generation = NewGeneration();
    try {
        CFile f;
        f.Open(temp, CFile::modeReadWrite);
        RecoveryJournal::WriteSnapshot(f, m_doc, m_base, generation);
        f.Close();
    } catch (...) {
        (void)os::RemoveFile(temp);
        Failed(ErrorText(std::current_exception()));
        return false;
    }
    m_generation = generation;
    m_shadow.assign(m_doc.Records().begin(), m_doc.Records().end());
    m_fields = FieldsOf();
    m_needSnapshot = false;
    m_logBytes = 0;
    std::shared_ptr<LogFile> log = m_log;
    const std::string target = FromQString(file);
    const std::string logPath = FromQString(RecoveryJournal::LogFor(file));
    m_writer.Post([log, temp, target, logPath, folder, generation] {
        log->Close();
        auto fail = [&](const telvaro::Status& failure) {
            (void)os::RemoveFile(temp);
            return QString::fromUtf8(std::strerror(failure.Error()));
        };
        os::OpenOptions rw;
        rw.access = os::Access::ReadWrite;
        const telvaro::Outcome<os::FileHandle> opened = os::OpenFile(temp, rw);
        if (!opened) return fail(opened.Failure());
        os::UniqueFile snap(*opened);
        const telvaro::Status synced = os::SyncFile(snap.Get());
        snap.Reset();
        if (!synced) return fail(synced);
        os::Calls().Reached(os::SavePoint::BeforeRename);
        if (const telvaro::Status renamed = os::RenameOver(temp, target); !renamed) {
            return fail(renamed);
        }
        os::Calls().Reached(os::SavePoint::BeforeFolderSync);
        // The log of this snapshot starts empty; until it has its name, an older log is
        // still there and is refused for its generation.
        const telvaro::Outcome<os::NewFile> made =
            os::CreateUniqueFile(folder, ".journal-", ".tmp");
        if (!made) return QString::fromUtf8(std::strerror(made.Error()));
        const std::string logTemp = made->path;
        os::UniqueFile lf(made->file);
        const std::vector<unsigned char> head = LogHeader(generation);
        const telvaro::Outcome<std::size_t> done =
            os::WriteAt(lf.Get(), head.data(), head.size(), 0);
        telvaro::Status written = done.Failure();
        if (written && *done != head.size()) written = telvaro::Status(ENOSPC);
        if (written) written = os::SyncFile(lf.Get());
        if (written) written = os::RenameOver(logTemp, logPath);
        if (written) written = os::SyncFolder(folder);
        if (!written) {
            lf.Reset();
            (void)os::RemoveFile(logTemp);
            return QString::fromUtf8(std::strerror(written.Error()));
        }
        log->fd = std::move(lf);
        log->size = head.size();
        return QString();
    });
    m_failed = false;
    return true;
}

void JournalKeeper::Adopt(const QString& file) {
    if (file != m_current && !m_current.isEmpty()) {
        m_writer.Drain();
        m_log->Close();
        m_journal.Remove(m_current);
    }
    m_current = file;
    m_lock = m_journal.Lock(file);
    // The restored book is written afresh at the next change, with the base of the file
    // as it is now.
    m_needSnapshot = true;
    m_base = RecoveryJournal::BaseOf(m_doc);
}

void JournalKeeper::Freeze() {
    m_timer.stop();
    m_writer.Drain();
    m_frozen = true;
}

// ---- the book ----------------------------------------------------------------------

void JournaledDoc::SetModifiedFlag(bool modified) {
    CTelvaroDoc::SetModifiedFlag(modified);
    if (!m_keeper) return;
    if (modified) {
        m_keeper->Changed();
    } else {
        m_keeper->Discarded();
    }
}

bool JournaledDoc::SaveModified() {
    const bool wasModified = IsModified();
    const bool goOn = CTelvaroDoc::SaveModified();
    // Going on with the changes still unsaved is the answer "No": they are given up.
    if (goOn && wasModified && IsModified() && m_keeper) m_keeper->Discarded();
    return goOn;
}

bool JournaledDoc::OnOpenDocument(const std::string& path) {
    if (!m_keeper) return CTelvaroDoc::OnOpenDocument(path);
    struct Reading {
        JournalKeeper& keeper;
        explicit Reading(JournalKeeper& k) : keeper(k) { keeper.SetReading(true); }
        ~Reading() { keeper.SetReading(false); }
    } reading(*m_keeper);
    return CTelvaroDoc::OnOpenDocument(path);
}

// ---- signals -----------------------------------------------------------------------

TerminationSignals::TerminationSignals(QObject* parent) : QObject(parent) {}

bool TerminationSignals::Catch() {
#ifdef Q_OS_WIN
    // A window program gets no ending signals there (the window system's own messages
    // announce the end), and the pipe catches none.
    return false;
#else
    if (!SignalPipe::Catch({SIGTERM, SIGHUP, SIGINT})) return false;
    m_notifier = std::make_unique<QSocketNotifier>(SignalPipe::ReadFd(), QSocketNotifier::Read);
    connect(m_notifier.get(), &QSocketNotifier::activated, this, [this] {
        while (const int sig = SignalPipe::Take()) emit received(sig);
    });
    return true;
#endif
}

}  // namespace telvaro::desktop
