/*
 * Gives access to the help program's one shared menu bar.
 */
#pragma once

#include "common/Namespace.h"
#include "platform/Menu.h"

namespace quillo::leafread {

MenuItem& MainMenuBar();

}  // namespace quillo::leafread
