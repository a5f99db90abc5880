/*
 * Searches a menu tree by name and keeps the handlers that a menu target offers for its items.
 */
#include "platform/Menu.h"

#include <gtk/gtk.h>

#include <stdexcept>

namespace platform {
namespace {

// Looks depth first, so of two items with one name the first in reading order wins. The menu
// itself isn't tested.
MenuItem* FindBelow(MenuItem& menu, MenuName name) {
    for (MenuItem& item : menu.items) {
        if (item.Name == name) return &item;
        if (MenuItem* found = FindBelow(item, name)) return found;
    }
    return nullptr;
}

}  // namespace

MenuItem& MenuItem::Item(MenuName name) {
    if (MenuItem* found = FindBelow(*this, name)) return *found;
    throw std::out_of_range("no menu item named " + std::string(name.view()));
}

bool CommandKeyDown() {
    GdkModifierType modifiers{};
    // While no event is being handled there is no state to read, and the answer is false.
    return gtk_get_current_event_state(&modifiers) && (modifiers & GDK_CONTROL_MASK);
}

const MenuTarget::Binding* MenuTarget::MenuHandler(MenuName name) const {
    const auto found = handlers_.find(name);
    return found == handlers_.end() ? nullptr : &found->second;
}

void MenuTarget::AddMenuHandler(MenuName name, Handler handler, EnablingTest enabled) {
    // A second handler for a name replaces the first, together with its enabling test.
    handlers_[name] = {std::move(handler), std::move(enabled)};
}

void MenuTarget::AddMenuHandler(MenuName name, std::function<void()> handler,
                                EnablingTest enabled) {
    AddMenuHandler(
        name, [handler = std::move(handler)](int) { handler(); }, std::move(enabled));
}

}  // namespace platform
