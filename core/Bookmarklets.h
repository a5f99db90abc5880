#pragma once

#include <string>
#include <string_view>

#include "common/Namespace.h"

namespace quillo {

// The script that a bookmarklet runs. One that starts with "javascript:" is an address, as
// bookmarklets copied from web pages are: the rest of it, percent-decoded once. Any other text
// runs as it stands.
std::string BookmarkletScript(std::string_view typed);

}  // namespace quillo
