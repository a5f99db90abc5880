#pragma once

#include <gtkmm/menu.h>
#include <gtkmm/menubar.h>

#include <functional>
#include <memory>
#include <vector>

#include "platform/Menu.h"

namespace platform {

class Window;

// A menu that shows copies of the items it is given, so that they may change while it is open.
class MenuView : public Gtk::Menu {
public:
    using Choose = std::function<void(const MenuItem&)>;

    MenuView() = default;
    MenuView(const std::vector<MenuItem>& items, const Choose& choose);

    void Fill(const std::vector<MenuItem>& items, const Choose& choose);

private:
    std::vector<std::unique_ptr<Gtk::MenuItem>> rows_;
};

// One window's view of a menu bar. Each menu is read from the model as it opens.
class MenuBarView : public Gtk::MenuBar {
public:
    MenuBarView(Window& window, MenuItem& bar);

    // Runs the enabled item that has this key as its shortcut. False if there is none.
    bool HandleShortcut(const GdkEventKey& key);

private:
    void AddTitle(const std::string& text, std::function<std::vector<MenuItem>()> items);
    const MenuTarget::Binding* FindHandler(MenuName name) const;
    void EnableItems();
    void Choose(const MenuItem& item);

    Window& window_;
    MenuItem& bar_;
};

}  // namespace platform
