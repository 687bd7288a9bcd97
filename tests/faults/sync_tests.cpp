// SPDX-License-Identifier: GPL-3.0-or-later
// What a save asks the disk to keep, seen at the system's own door. The fault tests are
// linked with -Wl,--wrap=fsync,--wrap=link: every fsync of the program goes through the
// wrapper below, which notes the file synced and what a watched name held at that moment,
// and fails the syncs a test chooses; a hard link of a book into the backups can be
// refused the same way, so that the backup copies the old book's bytes.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "fault_support.h"
#include "frame/paths.h"

extern "C" int __real_fsync(int fd);
extern "C" int __real_link(const char* from, const char* to);

namespace {

struct Sync {
    std::string path;  // the file's name when it was synced
    dev_t device = 0;
    ino_t inode = 0;
    bool folder = false;
    ino_t watchedInode = 0;  // what the watched name held then; 0: nothing
};

struct Seam {
    bool on = false;
    std::string watched;
    std::vector<Sync> syncs;
    std::function<bool(const Sync&)> fails;  // the sync fails with EIO
    std::string refuseLinksOutOf;            // links from outside this folder fail (EXDEV)
};
Seam seam;

// Records and fails syncs for the length of a scope.
struct SeamScope {
    explicit SeamScope(std::string watched) {
        seam = Seam{};
        seam.watched = std::move(watched);
        seam.on = true;
    }
    ~SeamScope() { seam = Seam{}; }
};

}  // namespace

extern "C" int __wrap_fsync(int fd) {
    if (!seam.on) return __real_fsync(fd);
    Sync s;
    struct stat st {};
    if (::fstat(fd, &st) == 0) {
        s.device = st.st_dev;
        s.inode = st.st_ino;
        s.folder = S_ISDIR(st.st_mode);
    }
    char name[PATH_MAX + 1];
    const ssize_t n =
        ::readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), name, sizeof name - 1);
    if (n > 0) s.path.assign(name, static_cast<std::size_t>(n));
    struct stat watched {};
    if (!seam.watched.empty() && ::stat(seam.watched.c_str(), &watched) == 0) {
        s.watchedInode = watched.st_ino;
    }
    seam.syncs.push_back(s);
    if (seam.fails && seam.fails(s)) {
        errno = EIO;
        return -1;
    }
    return __real_fsync(fd);
}

extern "C" int __wrap_link(const char* from, const char* to) {
    const std::string& folder = seam.refuseLinksOutOf;
    if (seam.on && !folder.empty() && std::string(from).rfind(folder + "/", 0) != 0) {
        errno = EXDEV;
        return -1;
    }
    return __real_link(from, to);
}

namespace {

using faults::Book;
using faults::ExpectedBytes;
using faults::MakeContent;

std::vector<std::string> Names(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder)) {
        names.push_back(e.path().filename().string());
    }
    return names;
}

ino_t InodeOf(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

// A book saved once, so that the next save replaces it.
struct SavedBook {
    TempDir dir;
    PrivateData data;
    std::string path = dir.File("defter.nmz");
    SavedBook() {
        Book first;
        first.Load(MakeContent(40, 1));
        EXPECT_TRUE(first.doc.OnSaveDocument(path));
    }
};

// The new book's file is synced while it still has its temporary name, and the folder
// once the book's name is the new file's: then a power cut leaves the old book or the
// whole new one.
TEST(Syncs, ASaveSyncsItsFileBeforeTheRenameAndTheFolderAfterIt) {
    SavedBook saved;
    const ino_t old = InodeOf(saved.path);
    Book b;
    b.Load(MakeContent(40, 2));
    {
        SeamScope scope(saved.path);
        ASSERT_TRUE(b.doc.OnSaveDocument(saved.path));
        const ino_t now = InodeOf(saved.path);
        ASSERT_NE(now, old);
        bool fileSynced = false, folderSynced = false;
        for (const Sync& s : seam.syncs) {
            if (!s.folder && s.inode == now && s.watchedInode == old) fileSynced = true;
            if (s.folder && s.inode == InodeOf(saved.dir.path()) && s.watchedInode == now) {
                folderSynced = true;
            }
        }
        EXPECT_TRUE(fileSynced) << "the new file was not synced before it took the book's name";
        EXPECT_TRUE(folderSynced) << "the folder was not synced after the rename";
    }
    EXPECT_EQ(ReadFile(saved.path), ExpectedBytes(MakeContent(40, 2)));
}

// A backup that copies the old book's bytes syncs the copy before it takes its name: a
// backup's name never shows less than the whole book.
TEST(Syncs, ABackupCopyIsSyncedBeforeItIsNamed) {
    SavedBook saved;
    Book b;
    b.Load(MakeContent(40, 2));
    SeamScope scope(saved.path);
    seam.refuseLinksOutOf = saved.data.Root();
    ASSERT_TRUE(b.doc.OnSaveDocument(saved.path));
    const std::string copy = b.doc.LastBackup().copy;
    ASSERT_FALSE(copy.empty()) << b.doc.LastBackup().status.Error();
    EXPECT_EQ(ReadFile(copy), ExpectedBytes(MakeContent(40, 1)));
    bool synced = false;
    for (const Sync& s : seam.syncs) {
        if (!s.folder && s.inode == InodeOf(copy) && s.path != copy) synced = true;
    }
    EXPECT_TRUE(synced) << "the backup copy was not synced before it had its name";
}

// A sync that fails at each place of a save: what the user is told and what is left.
TEST(Syncs, AFailedSyncAtEachPlaceOfASave) {
    enum class Place { NewFile, Folder, BackupCopy };
    for (Place place : {Place::NewFile, Place::Folder, Place::BackupCopy}) {
        SCOPED_TRACE(static_cast<int>(place));
        SavedBook saved;
        const Bytes before = ReadFile(saved.path);
        Book b;
        b.Load(MakeContent(40, 2));
        SeamScope scope(saved.path);
        seam.refuseLinksOutOf = saved.data.Root();
        const std::string backups = saved.data.Root();
        const ino_t folder = InodeOf(saved.dir.path());
        seam.fails = [&](const Sync& s) {
            switch (place) {
                case Place::NewFile:
                    return !s.folder && s.path.rfind(saved.dir.path() + "/", 0) == 0;
                case Place::Folder:
                    return s.folder && s.inode == folder;
                case Place::BackupCopy:
                    return !s.folder && s.path.rfind(backups + "/", 0) == 0;
            }
            return false;
        };
        const bool saved_ = b.doc.OnSaveDocument(saved.path);
        const Bytes after = ReadFile(saved.path);
        switch (place) {
            case Place::NewFile:
                // Nothing replaced, nothing left beside the book, the book still unsaved.
                EXPECT_FALSE(saved_);
                EXPECT_EQ(after, before);
                EXPECT_TRUE(b.doc.IsModified());
                EXPECT_EQ(Names(saved.dir.path()), std::vector<std::string>{"defter.nmz"});
                EXPECT_EQ(b.port.messages.size(), 1u);
                break;
            case Place::Folder:
                // The new book has its name already; the user hears that it may not be
                // on the disk yet.
                EXPECT_EQ(after, ExpectedBytes(MakeContent(40, 2)));
                EXPECT_FALSE(saved_);
                EXPECT_EQ(b.port.messages.size(), 1u);
                break;
            case Place::BackupCopy:
                // The save goes through; no backup is named, and the user hears why.
                EXPECT_TRUE(saved_);
                EXPECT_EQ(after, ExpectedBytes(MakeContent(40, 2)));
                EXPECT_EQ(b.doc.LastBackup().status.Error(), EIO);
                EXPECT_TRUE(b.doc.LastBackup().copy.empty());
                EXPECT_EQ(b.port.messages.size(), 1u);
                break;
        }
    }
}

}  // namespace
