#pragma once
// What a safe save needs from the file system beyond reading and writing: temporary
// files of the program's own pattern beside a book, the owner, group, ACL and other
// extended attributes of a book carried over to the file that replaces it, and folders
// synced so that a rename survives a power cut.
#include <sys/stat.h>

#include <string>

namespace telvaro::posix {

// Temporary files are named ".telvaro-XXXXXX.tmp": short whatever the book is called,
// so a book whose name is near the file system's limit still gets one, and a name no
// other program uses, so leftovers can be told apart from everything else.
inline constexpr const char* kTempPrefix = ".telvaro-";
inline constexpr const char* kTempSuffix = ".tmp";

// True for a name of that pattern (the six random characters of mkostemps).
bool IsTemporaryFileName(const std::string& name);

// Creates a new temporary file in `folder`, exclusively, readable and writable by its
// owner only, and holds an exclusive lock on it, so that no other save's clean-up takes
// it for a leftover. Returns the descriptor and sets `path`, or -1 with errno set.
int CreateTemporaryFile(const std::string& folder, std::string& path);

// Removes the temporary files of the program's pattern in `folder` that this user owns
// and that no live save holds locked: what a killed save left. Nothing else is touched.
// Returns how many were removed.
int RemoveStaleTemporaryFiles(const std::string& folder);

// Gives the file of `fd` the owner and group of `old`: both at once, else the group
// alone, which a member of that group may give. True only when both are as in `old`.
bool CarryOwnerAndGroup(int fd, const struct stat& old);

// Copies every extended attribute of `from` that this process can read onto `to`, the
// access ACL ("system.posix_acl_access") among them. True when every one was copied
// (also when there are none); false when one could not be read or set.
bool CopyExtendedAttributes(int from, int to);

// Syncs the folder itself, so that names created or renamed in it are on disk.
// Returns 0 or the errno of the failure.
int SyncFolder(const std::string& folder);

// The folder and file name parts of a path ("." for a bare name).
std::string FolderOf(const std::string& path);
std::string NameOf(const std::string& path);

}  // namespace telvaro::posix
