#include "platform/Menu.h"

#include <gtk/gtk.h>

#include <stdexcept>

namespace platform {
namespace {

MenuItem* FindBelow(MenuItem& menu, std::string_view name) {
    for (MenuItem& item : menu.items) {
        if (item.Name == name) return &item;
        if (MenuItem* found = FindBelow(item, name)) return found;
    }
    return nullptr;
}

}  // namespace

MenuItem& MenuItem::Item(std::string_view name) {
    if (MenuItem* found = FindBelow(*this, name)) return *found;
    throw std::out_of_range("no menu item named " + std::string(name));
}

bool CommandKeyDown() {
    GdkModifierType modifiers{};
    return gtk_get_current_event_state(&modifiers) && (modifiers & GDK_CONTROL_MASK);
}

const MenuTarget::Handler* MenuTarget::MenuHandler(const std::string& name) const {
    const auto found = handlers_.find(name);
    return found == handlers_.end() ? nullptr : &found->second;
}

void MenuTarget::AddMenuHandler(const std::string& name, Handler handler) {
    handlers_[name] = std::move(handler);
}

void MenuTarget::AddMenuHandler(const std::string& name, std::function<void()> handler) {
    handlers_[name] = [handler = std::move(handler)](int) { handler(); };
}

}  // namespace platform
