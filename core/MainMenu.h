#pragma once

#include "common/Namespace.h"
#include "platform/Menu.h"

namespace quillo {

// The one menu bar, which every browser window shows.
MenuItem& MainMenu();

}  // namespace quillo
