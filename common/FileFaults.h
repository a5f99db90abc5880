#pragma once

#include <string>
#include <system_error>

#include "common/Namespace.h"

namespace quillo {

// What went wrong with a file or folder, in the user's words: its path, then what stands there in
// its place, or else the system's own words for the failure.
std::string Describe(const std::system_error& error);

// The same, without the path.
std::string Reason(const std::system_error& error);

}  // namespace quillo
