#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "common/Namespace.h"
#include "core/Preferences.h"
#include "platform/Files.h"
#include "platform/Lifetime.h"
#include "platform/Worker.h"

namespace quillo {

// The operations that can fail return a message for the user if something went wrong. None writes
// unless Load has found that the file holds nothing that would be lost, nor, once another process
// has taken `claim`, ever again.
class PreferencesFile {
public:
    explicit PreferencesFile(FolderItem file, std::shared_ptr<FolderClaim> claim = nullptr)
        : file_(std::move(file)), claim_(std::move(claim)) {}

    // Takes over what the file holds. A damaged file is first kept beside it under a free name,
    // then replaced by what could be read of it.
    [[nodiscard]] std::optional<std::string> Load(Preferences& preferences);

    // Writes now. A write in the background that has begun ends first; one that hasn't never
    // begins.
    [[nodiscard]] std::optional<std::string> Save(const Preferences& preferences);

    // Writes on a thread of its own, unless the file holds these already. Of the writes that
    // failed in a row, the first is told to `failed`, on the interface thread.
    void SaveInBackground(const Preferences& preferences,
                          std::function<void(const std::string& message)> failed);

private:
    std::optional<std::string> ExpectWritableFolder() const;
    FolderItem KeepCopy(const std::string& text) const;
    // `lost` is whether another process had taken the claim.
    static std::optional<std::string> Write(const FolderItem& file, FolderClaim* claim,
                                            const Preferences& preferences, bool& lost);
    std::optional<std::string> GiveUp(const std::string& message);

    FolderItem file_;
    std::shared_ptr<FolderClaim> claim_;
    bool mayOverwrite_ = false;
    std::optional<Preferences> written_;  // once the writes under way are done
    bool failing_ = false;
    platform::Worker writer_;
    platform::Lifetime lifetime_;
};

}  // namespace quillo
