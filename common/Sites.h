#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "common/Namespace.h"
#include "platform/Files.h"

// Every outside address comes from Sites.json: one object of strings.
namespace quillo::Sites {

// Returns a message for the user if the file can't be read or lacks one of its settings.
[[nodiscard]] std::optional<std::string> Load(const FolderItem& file);

// Replaces each "{name}" in `pattern` by that value of `values` or else by that setting. What has
// been put in is not looked at again.
std::string Expand(std::string_view pattern, const std::map<std::string, std::string>& values = {});

}  // namespace quillo::Sites
