#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// A menu bar, a menu or one of their items.
struct MenuItem {
    enum class Kind {
        Plain,
        Application,  // shown in a first menu that bears the program's name
        Quit,         // shown in that menu too, if there is one; quits when chosen
    };

    std::string Name{};      // what handlers are bound to
    std::string Text{};      // "-" makes a separator line
    std::string Shortcut{};  // as in "Cmd+Shift+P"
    int Index = 0;           // tells the handler which item of its Name was chosen
    Kind kind = Kind::Plain;
    bool Enabled = true;
    bool AutoEnable = true;  // if not, Enabled is left as the program sets it
    bool Checked = false;
    std::function<void()> Action{};  // if set, runs in place of a handler
    std::vector<MenuItem> items{};

    bool IsSeparator() const { return Text == "-" && !Action; }

    // The first item of that name anywhere below this one. Throws std::out_of_range if none.
    MenuItem& Item(std::string_view name);
};

inline const MenuItem kSeparator{.Text = "-"};

// Whether Command was held while the menu item whose action is now running was chosen.
bool CommandKeyDown();

// Something that answers menu items by their Name. A chosen item goes to the focused control,
// else to its window, else to the application; an item that none of them answers is disabled.
class MenuTarget {
public:
    using Handler = std::function<void(int index)>;

    MenuTarget(const MenuTarget&) = delete;
    MenuTarget& operator=(const MenuTarget&) = delete;
    virtual ~MenuTarget() = default;

    // Null if this target doesn't answer that name.
    const Handler* MenuHandler(const std::string& name) const;

    // Raised before menus are used, when every item has been given its automatic state.
    virtual void Event_EnableMenuItems() {}

protected:
    MenuTarget() = default;

    void AddMenuHandler(const std::string& name, Handler handler);
    void AddMenuHandler(const std::string& name, std::function<void()> handler);

private:
    std::map<std::string, Handler> handlers_;
};

}  // namespace platform
