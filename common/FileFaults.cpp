#include "common/FileFaults.h"

#include "platform/Files.h"

namespace quillo {

std::string Reason(const std::system_error& error) {
    const auto* wrong = dynamic_cast<const WrongKind*>(&error);
    if (!wrong) return error.code().message();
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
    if (dynamic_cast<const WrongKind*>(&error))
        return std::string(error.what()) + ": " + Reason(error);
    return error.what();
}

}  // namespace quillo
