#pragma once

#include <optional>
#include <string>

#include "common/Namespace.h"
#include "core/Preferences.h"
#include "platform/Files.h"

namespace quillo {

// Both operations return a message for the user if something went wrong.
class PreferencesFile {
public:
    explicit PreferencesFile(FolderItem file) : file_(std::move(file)) {}

    // Takes over what the file holds. A damaged file is first kept beside it under a free name,
    // then replaced by what could be read of it.
    [[nodiscard]] std::optional<std::string> Load(Preferences& preferences);

    // Does nothing unless Load has found that the file holds nothing that would be lost.
    [[nodiscard]] std::optional<std::string> Save(const Preferences& preferences) const;

private:
    FolderItem KeepCopy(const std::string& text) const;

    FolderItem file_;
    bool mayOverwrite_ = false;
};

}  // namespace quillo
