#include "platform/Files.h"

#include <fcntl.h>
#include <glibmm/convert.h>
#include <glibmm/miscutils.h>
#include <glibmm/spawn.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <span>
#include <system_error>

#include "platform/Text.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

[[noreturn]] void Throw(const FolderItem& file, int error) {
    throw FileError(file, std::error_code(error, std::generic_category()));
}

[[noreturn]] void ThrowLastError(const FolderItem& file) {
    Throw(file, errno);
}

FileKind KindOf(mode_t mode) {
    switch (mode & S_IFMT) {
        case S_IFREG:
            return FileKind::File;
        case S_IFDIR:
            return FileKind::Folder;
        case S_IFIFO:
            return FileKind::Pipe;
        case S_IFSOCK:
            return FileKind::Socket;
        default:
            return FileKind::Device;
    }
}

// Throws if `file`, once its links are followed, is there but isn't a regular file: a device, such
// as /dev/null, a pipe that would block whoever opens it, a socket or a folder. None of them is
// read or replaced.
void ExpectRegularFile(const FolderItem& file, const struct stat& status) {
    if (!S_ISREG(status.st_mode)) throw WrongKind(file, KindOf(status.st_mode));
}

// Whether `path` is a link, to whatever it leads.
bool IsLink(const FolderItem& path) {
    struct stat status {};
    return lstat(path.c_str(), &status) == 0 && S_ISLNK(status.st_mode);
}

class OpenFile {
public:
    OpenFile(const FolderItem& file, int flags)
        : file_(file), descriptor_(open(file.c_str(), flags | O_CLOEXEC, S_IRUSR | S_IWUSR)) {
        if (descriptor_ < 0) ThrowLastError(file);
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    ~OpenFile() { close(descriptor_); }

    // A file's bytes, up to the size that it had when it was opened.
    std::string ReadFile() {
        struct stat status {};
        if (fstat(descriptor_, &status) != 0) ThrowLastError(file_);
        ExpectRegularFile(file_, status);
        std::string contents(static_cast<std::size_t>(status.st_size), '\0');
        std::size_t filled = 0;
        while (filled < contents.size()) {
            const ssize_t count =
                read(descriptor_, contents.data() + filled, contents.size() - filled);
            if (count < 0) ThrowLastError(file_);
            if (count == 0) break;
            filled += static_cast<std::size_t>(count);
        }
        contents.resize(filled);
        return contents;
    }

    void WriteDurably(std::span<const std::string_view> pieces) {
        for (std::string_view bytes : pieces)
            while (!bytes.empty()) {
                const ssize_t count = write(descriptor_, bytes.data(), bytes.size());
                if (count < 0) ThrowLastError(file_);
                bytes.remove_prefix(count);
            }
        if (fsync(descriptor_) != 0) ThrowLastError(file_);
    }

private:
    FolderItem file_;
    int descriptor_;
};

// False if `to` exists.
bool MoveUnlessTaken(const FolderItem& from, const FolderItem& to) {
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno == EEXIST) return false;
    if (errno != EINVAL) ThrowLastError(to);

    // Network file systems can't check and rename in one step.
    if (fs::exists(fs::symlink_status(to))) return false;
    fs::rename(from, to);
    return true;
}

}  // namespace

FileError::FileError(FolderItem path, std::error_code code)
    : std::system_error(code),
      path_(std::move(path)),
      what_(path_.string() + ": " + code.message()) {}

// A kind of its own, so that nothing reads an error number into it.
class WrongKindCategory : public std::error_category {
public:
    const char* name() const noexcept override { return "wrong kind"; }
    std::string message(int /*kind*/) const override { return {}; }
};

WrongKind::WrongKind(FolderItem path, FileKind found)
    : FileError(std::move(path), std::error_code(
                                     static_cast<int>(found), []() -> auto& {
                                         static const WrongKindCategory category;
                                         return category;
                                     }())),
      found_(found) {
    what_ = path_.string();
}

bool FileType::Matches(const FolderItem& file) const {
    return std::ranges::any_of(Split(Extensions, ';'), [&file](const std::string& extension) {
        return EndsWithIgnoringCase(file.native(), extension);
    });
}

FolderItem ExecutableFile() {
    return fs::read_symlink("/proc/self/exe");
}

FolderItem BundleContents() {
    return ExecutableFile().parent_path().parent_path();
}

std::string URLPath(const FolderItem& file) {
    return Glib::filename_to_uri(fs::absolute(file));
}

FolderItem SpecialFolder::ApplicationData() {
    return Glib::get_user_data_dir();
}

FolderItem SpecialFolder::Desktop() {
    return Glib::get_user_special_dir(Glib::USER_DIRECTORY_DESKTOP);
}

void CreatePrivateFolder(const FolderItem& folder) {
    FolderItem path;
    for (const FolderItem& part : folder) {
        path /= part;
        struct stat status {};
        if (stat(path.c_str(), &status) == 0) {
            if (!S_ISDIR(status.st_mode)) throw WrongKind(path, KindOf(status.st_mode));
            continue;
        }
        // A link that leads nowhere stays so: its target might be a drive that isn't there.
        if (const int error = errno; error != ENOENT || IsLink(path)) Throw(path, error);
        if (mkdir(path.c_str(), S_IRWXU) == 0) continue;
        // Made meanwhile by another, it is looked at again.
        if (errno != EEXIST) ThrowLastError(path);
        if (stat(path.c_str(), &status) != 0) ThrowLastError(path);
        if (!S_ISDIR(status.st_mode)) throw WrongKind(path, KindOf(status.st_mode));
    }
}

void ExpectFileOrNothing(const FolderItem& file) {
    struct stat status {};
    if (stat(file.c_str(), &status) == 0) return ExpectRegularFile(file, status);
    if (const int error = errno; error != ENOENT || IsLink(file)) Throw(file, error);
}

void ExpectWritable(const FolderItem& path) {
    struct stat status {};
    if (stat(path.c_str(), &status) != 0) {
        if (errno == ENOENT && !IsLink(path)) return;
        ThrowLastError(path);
    }
    int descriptor = -1;
    if (S_ISREG(status.st_mode)) {
        descriptor = open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    } else if (S_ISDIR(status.st_mode)) {
        descriptor = open(path.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, S_IRUSR | S_IWUSR);
        // A file system without unnamed files is given a named one, removed at once.
        if (descriptor < 0 && (errno == EOPNOTSUPP || errno == EISDIR)) {
            std::string probe = (path / ".probe-XXXXXX").string();
            descriptor = mkostemp(probe.data(), O_CLOEXEC);
            if (descriptor >= 0) unlink(probe.c_str());
        }
        if (descriptor >= 0 && write(descriptor, "", 1) != 1) {
            const int error = errno;
            close(descriptor);
            Throw(path, error);
        }
    } else {
        throw WrongKind(path, KindOf(status.st_mode));
    }
    if (descriptor < 0) ThrowLastError(path);
    close(descriptor);
}

std::optional<std::string> ReadFile(const FolderItem& file) {
    // A link that leads nowhere, say to a drive that isn't there, is a file that can't be read.
    if (!fs::exists(fs::symlink_status(file))) return std::nullopt;
    // Whatever isn't a file is left unopened, since opening a device can do something of its
    // own. Should it be swapped for one in between, the open doesn't wait for a pipe's writer and
    // the check after it holds.
    struct stat status {};
    if (stat(file.c_str(), &status) != 0) ThrowLastError(file);
    ExpectRegularFile(file, status);
    return OpenFile(file, O_RDONLY | O_NONBLOCK).ReadFile();
}

void ReplaceFile(const FolderItem& file, std::string_view contents) {
    ReplaceFile(file, std::span(&contents, 1));
}

void ReplaceFile(const FolderItem& file, std::span<const std::string_view> pieces) {
    // A file that the user has linked to another place stays linked.
    const FolderItem target = fs::weakly_canonical(file);
    // Renamed over a device, the draft would take the device's place for every program.
    struct stat status {};
    if (stat(target.c_str(), &status) == 0)
        ExpectRegularFile(target, status);
    else if (const int error = errno; error != ENOENT || IsLink(file))
        Throw(file, error);
    const FolderItem draft = target.string() + ".new";
    try {
        fs::remove(draft);
        OpenFile(draft, O_WRONLY | O_CREAT | O_EXCL).WriteDurably(pieces);
        fs::rename(draft, target);
    } catch (const std::system_error&) {
        unlink(draft.c_str());
        throw;
    }
}

FolderItem MoveToFreeName(const FolderItem& file, const FolderItem& wanted) {
    FolderItem name = wanted;
    for (int number = 2; !MoveUnlessTaken(file, name); ++number)
        name.replace_filename(wanted.stem().string() + " " + std::to_string(number) +
                              wanted.extension().string());
    return name;
}

FolderClaim::FolderClaim(FolderItem folder, std::string lockFile)
    : folder_(std::move(folder)), lockFile_(std::move(lockFile)) {}

FolderClaim::~FolderClaim() {
    Release();
}

// Where a lock can't be made at all, nothing could be saved beside it either, and where the file
// system has no locks, there is nothing to hold.
bool FolderClaim::Lock::Hold(const FolderItem& path, int flags) {
    struct stat held {};
    struct stat there {};
    if (descriptor >= 0 && fstat(descriptor, &held) == 0 && stat(path.c_str(), &there) == 0 &&
        held.st_dev == there.st_dev && held.st_ino == there.st_ino)
        return true;
    // A pipe in its place would hold up the start until another program opened it, and a device
    // is no lock of this program's: neither is opened where it can be seen beforehand.
    struct stat standing {};
    if (lstat(path.c_str(), &standing) == 0 && !S_ISREG(standing.st_mode) &&
        !S_ISDIR(standing.st_mode))
        return true;
    const int opened = open(path.c_str(), flags | O_CLOEXEC | O_NONBLOCK, S_IRUSR | S_IWUSR);
    if (opened < 0) return true;
    struct stat status {};
    if (fstat(opened, &status) != 0 || !(S_ISREG(status.st_mode) || S_ISDIR(status.st_mode))) {
        close(opened);
        return true;
    }
    if (flock(opened, LOCK_EX | LOCK_NB) != 0) {
        const bool heldElsewhere = errno == EWOULDBLOCK;
        close(opened);
        return !heldElsewhere;
    }
    Release();
    descriptor = opened;
    return true;
}

void FolderClaim::Lock::Release() {
    if (descriptor >= 0) close(std::exchange(descriptor, -1));
}

bool FolderClaim::Hold() {
    const std::lock_guard lock(mutex_);
    try {
        CreatePrivateFolder(folder_);
    } catch (const std::system_error&) {
        // Then nothing is locked, and nothing is kept there either.
    }
    // Opened through a link, the file would be made wherever the link leads.
    return onFolder_.Hold(folder_, O_RDONLY | O_DIRECTORY) &&
           onFile_.Hold(folder_ / lockFile_, O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW);
}

void FolderClaim::Release() {
    const std::lock_guard lock(mutex_);
    onFolder_.Release();
    onFile_.Release();
}

void Launch(const FolderItem& file, const std::vector<std::string>& arguments) {
    std::vector<std::string> command{file.string()};
    command.insert(command.end(), arguments.begin(), arguments.end());
    try {
        Glib::spawn_async("", command);
    } catch (const Glib::Error& error) {
        std::cerr << error.what().raw() << '\n';
    }
}

}  // namespace platform
