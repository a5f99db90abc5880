/*
 * Turns typed bookmarklet text into the script to run.
 */
#include "core/Bookmarklets.h"

#include "platform/Text.h"

namespace quillo {

std::string BookmarkletScript(std::string_view typed) {
    return ScriptOfAddress(typed).value_or(std::string(typed));
}

}  // namespace quillo
