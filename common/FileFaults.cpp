#include "common/FileFaults.h"

#include <cerrno>
#include <filesystem>

#include "platform/Files.h"

namespace quillo {

namespace {

// The failures that a user can mend, in the user's words; the others in the system's own.
std::string SystemReason(const std::error_code& code) {
    if (code == std::errc::permission_denied || code == std::errc::operation_not_permitted)
        return "使う権限がありません。";
    if (code == std::errc::read_only_file_system) return "読み出し専用のディスクにあります。";
    if (code == std::errc::no_space_on_device ||
        code == std::error_condition(EDQUOT, std::generic_category()))
        return "ディスクに空きがありません。";
    if (code == std::errc::no_such_file_or_directory) return "見つかりません。";
    return code.message();
}

}  // namespace

std::string Reason(const std::system_error& error) {
    const auto* wrong = dynamic_cast<const WrongKind*>(&error);
    if (!wrong) return SystemReason(error.code());
    // A file is found only where a folder is wanted, and a folder only where a file is.
    switch (wrong->found()) {
        case FileKind::File:
            return "フォルダではなく、ファイルです。";
        case FileKind::Folder:
            return "ファイルではなく、フォルダです。";
        case FileKind::Pipe:
            return "ファイルでもフォルダでもなく、パイプです。";
        case FileKind::Socket:
            return "ファイルでもフォルダでもなく、ソケットです。";
        case FileKind::Device:
            break;
    }
    return "ファイルでもフォルダでもなく、デバイスです。";
}

std::string Describe(const std::system_error& error) {
    if (const auto* file = dynamic_cast<const FileError*>(&error))
        return file->path().string() + ": " + Reason(error);
    if (const auto* file = dynamic_cast<const std::filesystem::filesystem_error*>(&error))
        return file->path1().string() + ": " + Reason(error);
    return error.what();
}

}  // namespace quillo
