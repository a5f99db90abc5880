#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// What menu items and their handlers are matched by. A name is made once, as a constant that the
// menu, its handlers and its lookups share, so that a misspelt one doesn't compile.
class MenuName {
public:
    constexpr MenuName() = default;
    explicit constexpr MenuName(std::string_view name) : name_(name) {}

    constexpr std::string_view view() const { return name_; }
    constexpr bool empty() const { return name_.empty(); }
    bool operator==(const MenuName&) const = default;
    bool operator<(const MenuName& other) const { return name_ < other.name_; }

private:
    std::string_view name_;  // of a constant
};

// The commands that text fields and page views answer themselves.
inline constexpr MenuName EditCut{"EditCut"};
inline constexpr MenuName EditCopy{"EditCopy"};
inline constexpr MenuName EditPaste{"EditPaste"};
inline constexpr MenuName EditClear{"EditClear"};
inline constexpr MenuName EditSelectAll{"EditSelectAll"};

// A menu bar, a menu or one of their items.
struct MenuItem {
    enum class Kind {
        Plain,
        Application,  // shown in a first menu that bears the program's name
        Quit,         // shown in that menu too, if there is one; quits when chosen
    };
    // Whose words Text holds: the program's own, shown as they are, or what a page or the user
    // gave, such as a title, shown on one line and as a piece of its own.
    enum class Words { Program, Given };

    MenuName Name{};         // what handlers are bound to
    std::string Text{};      // "-" makes a separator line
    std::string Shortcut{};  // as in "Cmd+Shift+P"
    int Index = 0;           // tells the handler which item of its Name was chosen
    Kind kind = Kind::Plain;
    Words words = Words::Program;
    bool Enabled = true;
    bool AutoEnable = true;  // if not, Enabled is left as the program sets it
    bool Checked = false;
    std::function<void()> Action{};  // if set, runs in place of a handler
    std::vector<MenuItem> items{};

    bool IsSeparator() const { return Text == "-" && !Action; }

    // The first item of that name anywhere below this one. Throws std::out_of_range if none.
    MenuItem& Item(MenuName name);
};

inline const MenuItem kSeparator{.Text = "-"};

// A row shows no more of a given text than its first this many characters.
inline constexpr std::size_t kShownCharacters = 112;

// Whether Command was held while the menu item whose action is now running was chosen.
bool CommandKeyDown();

// Something that answers menu items by their Name. A chosen item goes to the focused control,
// else to its window, else to the application; an item that none of them answers is disabled.
class MenuTarget {
public:
    using Handler = std::function<void(int index)>;
    using EnablingTest = std::function<bool()>;

    // A handler with the test that enables its items, asked each time the menus are used.
    struct Binding {
        Handler handler;
        EnablingTest enabled;

        bool Enabled() const { return !enabled || enabled(); }
    };

    MenuTarget(const MenuTarget&) = delete;
    MenuTarget& operator=(const MenuTarget&) = delete;
    virtual ~MenuTarget() = default;

    // Null if this target doesn't answer that name.
    const Binding* MenuHandler(MenuName name) const;

    // Raised before menus are used, when every item has been given its automatic state. For the
    // items that have no handler of their own.
    virtual void Event_EnableMenuItems() {}

protected:
    MenuTarget() = default;

    // Without a test, the handler's items are always enabled.
    void AddMenuHandler(MenuName name, Handler handler, EnablingTest enabled = {});
    void AddMenuHandler(MenuName name, std::function<void()> handler, EnablingTest enabled = {});

private:
    std::map<MenuName, Binding> handlers_;
};

}  // namespace platform
