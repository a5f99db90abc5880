#pragma once

#include <string>
#include <system_error>

#include "common/Namespace.h"

namespace quillo {

// What went wrong with a file or folder, in the user's words: its path, then what stands there in
// its place, or else why it failed, such as a read-only or full disk, or in the system's own words
// where the user can do little about it.
std::string Describe(const std::system_error& error);

// The same, without the path.
std::string Reason(const std::system_error& error);

}  // namespace quillo
