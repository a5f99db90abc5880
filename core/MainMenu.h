#pragma once

#include <vector>

#include "common/Namespace.h"
#include "platform/Menu.h"

namespace quillo {

// The one menu bar, which every browser window shows.
MenuItem& MainMenu();

// Where a list's entries stand in the menu bar: right below the list's mark, a separator that
// bears its name, for as long as the items have actions of their own.
struct ListPlace {
    std::vector<MenuItem>& items;  // of the menu that holds the mark
    std::vector<MenuItem>::iterator first;
    std::vector<MenuItem>::iterator last;  // one past the entries: where the next one would go
};

// Throws std::out_of_range if the menu bar has no such mark.
ListPlace ListEntries(MenuName mark);

}  // namespace quillo
