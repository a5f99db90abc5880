#pragma once

#include <filesystem>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace platform {

using FolderItem = std::filesystem::path;

// A kind of document that a program declares.
struct FileType {
    std::string_view Name;
    std::string_view Extensions;  // each with its dot, separated by ";"
    std::string_view MacType;
    std::string_view MimeType;
    std::string_view ConformsTo;
    std::string_view UTI;
    bool Imported = true;

    bool Matches(const FolderItem& file) const;
};

FolderItem ExecutableFile();
// The Contents folder of the running program's bundle.
FolderItem BundleContents();

// The file's "file:" address.
std::string URLPath(const FolderItem& file);

// The user's folders. They need not exist yet.
namespace SpecialFolder {
FolderItem ApplicationData();
FolderItem Desktop();
}  // namespace SpecialFolder

// What follows throws FileError when it fails. Nothing of it makes a file or a folder
// through a link: a link that leads nowhere is an error, and its target stays unmade.

// What stands at a path, once its links are followed.
enum class FileKind { File, Folder, Pipe, Device, Socket };

// A failure at `path`. what() is the path and the system's own words for the failure.
class FileError : public std::system_error {
public:
    FileError(FolderItem path, std::error_code code);

    const FolderItem& path() const { return path_; }
    const char* what() const noexcept override { return what_.c_str(); }

protected:
    FolderItem path_;
    std::string what_;
};

// Thrown where a file or a folder was wanted and something else stands there, which is left
// unopened and as it was. Its words are the program's own to choose: what() is the path alone.
class WrongKind : public FileError {
public:
    WrongKind(FolderItem path, FileKind found);

    FileKind found() const { return found_; }

private:
    FileKind found_;
};

// Makes `folder` and the folders on the way, where they are missing, for the user's eyes only.
// Throws where one of them is anything but a folder, or a link that leads nowhere.
void CreatePrivateFolder(const FolderItem& folder);

// Throws unless `file`, once its links are followed, is a regular file or there is nothing there at
// all, not even a link.
void ExpectFileOrNothing(const FolderItem& file);

// Throws unless what stands at `path` can be written: a file opened for writing, or a folder given
// a file of its own, which has no name and goes again at once. Nothing there has nothing to write
// yet. Nothing is read, and one byte is written, so that a full disk shows too.
void ExpectWritable(const FolderItem& path);

// The file's bytes; nothing if there is no such file. A link to a file that isn't there throws,
// and so does anything but a regular file, such as a device, a pipe or a folder, which is never
// opened.
std::optional<std::string> ReadFile(const FolderItem& file);

// Gives the file new contents, readable by the user alone. However this ends, even in a crash or
// a power cut, the file holds either all of the old contents or all of the new. Where the file is
// a link, its target is replaced and the link stays; where that target is missing or anything but
// a regular file, nothing is written, not even beside it, and this throws.
void ReplaceFile(const FolderItem& file, std::string_view contents);
// The contents in pieces, written one after the other.
void ReplaceFile(const FolderItem& file, std::span<const std::string_view> pieces);

// Renames `file` to `wanted` or, if that exists, to the first free one of "name 2.ext",
// "name 3.ext" and so on. Returns the new name.
FolderItem MoveToFreeName(const FolderItem& file, const FolderItem& wanted);

// One process's claim on a folder, such as the one where a program keeps its data. It lies on the
// folder itself and on a lock file in it, so that removing or replacing the file doesn't undo it,
// and where the folder can't be locked, the file still holds it. A lock file that is a link, a
// pipe or a device holds nothing and is left as it is.
class FolderClaim {
public:
    FolderClaim(FolderItem folder, std::string lockFile);
    FolderClaim(const FolderClaim&) = delete;
    FolderClaim& operator=(const FolderClaim&) = delete;
    ~FolderClaim();

    // Takes the claim, or takes it again where the folder or the lock file has been removed or
    // replaced since. False if another process holds it. Any thread may call this.
    bool Hold();
    void Release();

private:
    struct Lock {
        int descriptor = -1;
        bool Hold(const FolderItem& path, int flags);
        void Release();
    };

    FolderItem folder_;
    std::string lockFile_;
    std::mutex mutex_;
    Lock onFolder_;
    Lock onFile_;
};

// Starts the executable `file` with exactly these arguments and doesn't wait for it. Says so on
// stderr, and throws nothing, if it can't be started.
void Launch(const FolderItem& file, const std::vector<std::string>& arguments = {});

}  // namespace platform
