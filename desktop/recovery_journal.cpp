// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/recovery_journal.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <csignal>
#include <cstring>

#include "desktop/language.h"
#include "frame/archive.h"
#include "frame/exceptions.h"
#include "frame/file.h"
#include "frame/mirror_file.h"
#include "frame/signal_pipe.h"
#include "res/strings.h"
#include "res/text.h"

namespace telvaro::desktop {
namespace {

// What a journal starts with: no book begins so (its first field is the password's
// length), and the version leaves room for a later layout.
constexpr const char* kMagic = "Telvaro recovery journal";
constexpr std::int32_t kVersion = 1;
constexpr const char* kSuffix = ".journal";
constexpr const char* kNewBookName = telvaro::res::kUntitled;

QString ErrorText(std::exception_ptr e) {
    try {
        if (e) std::rethrow_exception(e);
    } catch (const CFileException& fe) {
        return QString::fromStdString(fe.GetErrorMessage());
    } catch (const std::exception& ex) {
        return QString::fromUtf8(ex.what());
    } catch (...) {
    }
    return Text(TELVARO_TEXT("Telvaro", "bilinmeyen hata"));
}

std::string FromQString(const QString& path) { return QFile::encodeName(path).toStdString(); }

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
};

// Reads the header; false when the file is not a journal of ours.
bool ReadHeader(CArchive& ar, Header& h) {
    CString magic;
    ar >> magic;
    if (magic != kMagic) return false;
    std::int32_t version = 0;
    ar >> version;
    if (version != kVersion) return false;
    ar >> h.bookPath >> h.title;
    std::int32_t low = 0;
    std::int32_t high = 0;
    ar >> low >> high;
    h.written =
        static_cast<qint64>((static_cast<std::uint64_t>(static_cast<std::uint32_t>(high)) << 32) |
                            static_cast<std::uint32_t>(low));
    return true;
}

// Reads the journal's book into `doc`; throws on a damaged file.
void LoadBook(const QString& file, CTelvaroDoc& doc) {
    CFile f;
    f.Open(FromQString(file), CFile::modeRead | CFile::shareDenyWrite);
    CArchive ar(&f, CArchive::load);
    Header h;
    if (!ReadHeader(ar, h)) throw CArchiveException(CArchiveException::badSchema, f.GetFilePath());
    JournalGate gate(doc);
    doc.SetPasswordGate(&gate);
    try {
        doc.Serialize(ar);
    } catch (...) {
        doc.SetPasswordGate(nullptr);
        throw;
    }
    doc.SetPasswordGate(nullptr);
    ar.Close();
    f.Close();
}

}  // namespace

// ---- the folder --------------------------------------------------------------------

RecoveryJournal::RecoveryJournal(QString folder) : m_folder(std::move(folder)) {}

QString RecoveryJournal::DefaultFolder() {
#ifdef Q_OS_WIN
    // Beside the recovery copies and the backups, in the user's local application data
    // (%LOCALAPPDATA%\Ruvank\Telvaro\journal), which stays on this computer.
    const QString local = qEnvironmentVariable("LOCALAPPDATA");
    if (!local.isEmpty() && QDir::isAbsolutePath(local))
        return QDir::fromNativeSeparators(local) + QStringLiteral("/Ruvank/Telvaro/journal");
#endif
    QString state = qEnvironmentVariable("XDG_STATE_HOME");
    // Relative values are to be ignored, as the base-directory rules say.
    if (state.isEmpty() || !QDir::isAbsolutePath(state)) {
        state = QDir::homePath() + QStringLiteral("/.local/state");
    }
    return state + QStringLiteral("/Ruvank/Telvaro/journal");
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
    if (!QDir().mkpath(m_folder)) {
        if (error)
            *error = Text(TELVARO_TEXT("Telvaro", "%1 klasörü oluşturulamadı.")).arg(m_folder);
        return false;
    }
    // The journal holds the book's password: only its owner may enter the folders.
    const auto ownerOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    for (const QString& dir : {QFileInfo(parent).absolutePath(), parent, m_folder}) {
        const QFileInfo info(dir);
        if (info.isSymLink() || !info.isDir() || !QFile::setPermissions(dir, ownerOnly)) {
            if (error)
                *error =
                    Text(TELVARO_TEXT("Telvaro", "%1 klasörü yalnızca size ait değil.")).arg(dir);
            return false;
        }
    }
    return true;
}

std::optional<QString> RecoveryJournal::Write(CTelvaroDoc& doc, QString* error) {
    if (!EnsureFolder(error)) return std::nullopt;
    const QString file = FileFor(doc.GetPathName());
    // Writing sets the book's password as last written; a journal is not a save.
    const CString lastWritten = doc.Password();
    CMirrorFile f;
    try {
        f.Open(FromQString(file), CFile::modeCreate | CFile::modeReadWrite | CFile::shareExclusive);
        CArchive ar(&f, CArchive::store);
        ar << CString(kMagic) << kVersion << CString(doc.GetPathName()) << CString(doc.GetTitle());
        const auto now = static_cast<std::uint64_t>(QDateTime::currentSecsSinceEpoch());
        ar << static_cast<std::int32_t>(static_cast<std::uint32_t>(now))
           << static_cast<std::int32_t>(static_cast<std::uint32_t>(now >> 32));
        doc.Serialize(ar);
        ar.Close();
        f.Close();
    } catch (...) {
        doc.SetPassword(lastWritten);
        f.Abort();
        if (error) *error = ErrorText(std::current_exception());
        return std::nullopt;
    }
    doc.SetPassword(lastWritten);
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
        return JournalInfo{file, h.bookPath, h.title, QDateTime::fromSecsSinceEpoch(h.written)};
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

void RecoveryJournal::Remove(const QString& file) const {
    QFile::remove(file);
    QFile::remove(file + QStringLiteral(".lock"));
}

std::unique_ptr<CFile> RecoveryJournal::Lock(const QString& file) const {
    if (!EnsureFolder(nullptr)) return nullptr;
    auto lock = std::make_unique<CFile>();
    try {
        lock->Open(FromQString(file + QStringLiteral(".lock")),
                   CFile::modeCreate | CFile::modeReadWrite | CFile::shareExclusive);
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
                   CFile::modeReadWrite | CFile::shareExclusive);
    } catch (const CFileException& e) {
        return e.m_cause == CFileException::sharingViolation;
    }
    return false;
}

// ---- keeping it in step ------------------------------------------------------------

JournalKeeper::JournalKeeper(RecoveryJournal& journal, CTelvaroDoc& doc, QObject* parent)
    : QObject(parent), m_journal(journal), m_doc(doc) {
    m_timer.setSingleShot(true);
    m_timer.setInterval(kDelayMs);
    connect(&m_timer, &QTimer::timeout, this, [this] { WriteNow(); });
}

JournalKeeper::~JournalKeeper() = default;

void JournalKeeper::Changed() {
    if (m_reading || m_frozen) return;
    // Not restarted by later changes: steady ticking must not put the journal off.
    if (!m_timer.isActive()) m_timer.start();
}

void JournalKeeper::Discarded() {
    if (m_frozen) return;
    m_timer.stop();
    if (m_current.isEmpty()) return;
    m_journal.Remove(m_current);
    ForgetCurrent();
}

void JournalKeeper::ForgetCurrent() {
    m_current.clear();
    m_lock.reset();
}

bool JournalKeeper::WriteNow() {
    m_timer.stop();
    if (m_frozen) return true;
    // Half-read books and books without changes have nothing to keep.
    if (m_reading || !m_doc.IsModified()) return true;
    const QString file = m_journal.FileFor(m_doc.GetPathName());
    std::unique_ptr<CFile> lock;
    if (file != m_current) {
        lock = m_journal.Lock(file);
        if (!lock) {
            const QString why =
                Text(TELVARO_TEXT("Telvaro",
                                  "Bu defterin kurtarma kaydını programın başka bir "
                                  "kopyası tutuyor."));
            if (!m_failed) emit writeFailed(why);
            m_failed = true;
            return false;
        }
    }
    QString error;
    const std::optional<QString> written = m_journal.Write(m_doc, &error);
    if (!written) {
        if (!m_failed) emit writeFailed(error);
        m_failed = true;
        return false;
    }
    m_failed = false;
    if (file != m_current) {
        // The book took another path since: the journal under the old one is stale.
        if (!m_current.isEmpty()) m_journal.Remove(m_current);
        m_current = file;
        m_lock = std::move(lock);
    }
    return true;
}

void JournalKeeper::Adopt(const QString& file) {
    if (file != m_current && !m_current.isEmpty()) m_journal.Remove(m_current);
    m_current = file;
    m_lock = m_journal.Lock(file);
}

void JournalKeeper::Freeze() {
    m_timer.stop();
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
