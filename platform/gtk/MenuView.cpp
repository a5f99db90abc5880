/*
 * Shows a tree of menu items as GTK menus and runs the item that the user picks. The bar keeps
 * references to its window and to the model, so both must outlive it. Each menu under a title is
 * rebuilt from the model when it opens, after the items' enabled states have been brought up to
 * date. A click and a shortcut both end in Choose, which looks for a handler at that moment, from
 * the focused control outwards.
 */
#include "platform/gtk/MenuView.h"

#include <gtkmm.h>

#include "platform/Application.h"
#include "platform/Text.h"
#include "platform/gtk/Glue.h"
#include "platform/gtk/WindowPeer.h"

namespace platform {
namespace {

constexpr int kWidestRow = 56;  // in Latin letters

struct Keystroke {
    guint key = 0;
    guint modifiers = 0;

    bool operator==(const Keystroke&) const = default;
};

// The last character is the key and the words before it are modifiers, with Cmd standing for the
// Control key and Control for Super. "Cmd+Shift+S" gives the key s with Control and Shift. An
// empty shortcut gives key 0 without modifiers.
Keystroke ParseShortcut(const std::string& shortcut) {
    if (shortcut.empty()) return {};
    const auto flag = [&shortcut](const char* word, guint mask) {
        return shortcut.find(word) != std::string::npos ? mask : 0;
    };
    return {gdk_unicode_to_keyval(g_ascii_tolower(shortcut.back())),
            flag("Cmd+", GDK_CONTROL_MASK) | flag("Shift+", GDK_SHIFT_MASK) |
                flag("Control+", GDK_SUPER_MASK)};
}

Keystroke PressedKey(const GdkEventKey& event) {
    guint modifiers = event.state & (GDK_CONTROL_MASK | GDK_MOD1_MASK | GDK_SUPER_MASK);
    if (event.state & GDK_MOD4_MASK) modifiers |= GDK_SUPER_MASK;
    // On some keyboards it takes Shift to type a digit or a sign at all.
    const guint key = gdk_keyval_to_lower(event.keyval);
    // Shift counts only for keys that have two cases. Control+Shift+S stays distinct from
    // Control+S, but where Shift+7 types a slash, Control+Shift+7 becomes a slash with Control
    // alone and so matches "Cmd+/".
    if (key != gdk_keyval_to_upper(key)) modifiers |= event.state & GDK_SHIFT_MASK;
    return {key, modifiers};
}

void ForEachItem(MenuItem& menu, const std::function<void(MenuItem&)>& visit) {
    for (MenuItem& item : menu.items) {
        visit(item);
        ForEachItem(item, visit);
    }
}

std::vector<MenuItem> ItemsOfKind(MenuItem& bar, MenuItem::Kind kind) {
    std::vector<MenuItem> found;
    ForEachItem(bar, [&](const MenuItem& item) {
        if (item.kind == kind) found.push_back(item);
    });
    return found;
}

std::string RowText(const MenuItem& item) {
    if (item.words == MenuItem::Words::Program) return item.Text;
    // Measuring a very long text is slow even though only its start shows. A page's title must
    // neither break its row into lines nor reorder what the row shows beside it.
    return IsolatedText(OneLineText(LeftCharacters(item.Text, kShownCharacters)));
}

// A row draws within its own frame: a text of stacked marks reaches far above and below its line,
// over the rows beside it and the menu's edge.
template <typename Row>
class ClippedRow : public Row {
public:
    using Row::Row;

private:
    bool on_draw(const Cairo::RefPtr<Cairo::Context>& canvas) override {
        canvas->rectangle(0, 0, this->get_allocated_width(), this->get_allocated_height());
        canvas->clip();
        return Row::on_draw(canvas);
    }
};

std::unique_ptr<Gtk::MenuItem> MakeRow(const MenuItem& item, const MenuView::Choose& choose) {
    if (item.IsSeparator()) return std::make_unique<Gtk::SeparatorMenuItem>();

    std::unique_ptr<Gtk::MenuItem> row;
    if (item.Checked) {
        auto checked = std::make_unique<ClippedRow<Gtk::CheckMenuItem>>(RowText(item));
        // Setting the tick makes the toolkit emit the activate signal, so this must come before
        // the handler is connected below, or building the menu would choose the item.
        checked->set_active();
        row = std::move(checked);
    } else {
        row = std::make_unique<ClippedRow<Gtk::MenuItem>>(RowText(item));
    }
    row->set_sensitive(item.Enabled);

    auto& label = dynamic_cast<Gtk::AccelLabel&>(*row->get_child());
    const Keystroke shortcut = ParseShortcut(item.Shortcut);
    // This only draws the shortcut in the row. The key itself is acted on in HandleShortcut.
    label.set_accel(shortcut.key, Gdk::ModifierType(shortcut.modifiers));
    label.set_ellipsize(Pango::ELLIPSIZE_END);
    label.set_max_width_chars(kWidestRow);

    if (item.items.empty())
        row->signal_activate().connect([item, choose] { Raise(choose, item); });
    else
        row->set_submenu(*Gtk::make_managed<MenuView>(item.items, choose));
    return row;
}

}  // namespace

MenuView::MenuView(const std::vector<MenuItem>& items, const Choose& choose) {
    Fill(items, choose);
}

void MenuView::Fill(const std::vector<MenuItem>& items, const Choose& choose) {
    // The menu doesn't own its rows: destroying them here is what takes the old ones out of it.
    rows_.clear();
    for (const MenuItem& item : items) {
        append(*rows_.emplace_back(MakeRow(item, choose)));
        rows_.back()->show();
    }
}

MenuBarView::MenuBarView(Window& window, MenuItem& bar) : window_(window), bar_(bar) {
    using Kind = MenuItem::Kind;
    const bool hasApplicationMenu = !ItemsOfKind(bar_, Kind::Application).empty();
    if (hasApplicationMenu)
        AddTitle(Application::Current().info().name, [this] {
            std::vector<MenuItem> items = ItemsOfKind(bar_, Kind::Application);
            items.push_back(kSeparator);
            std::ranges::move(ItemsOfKind(bar_, Kind::Quit), std::back_inserter(items));
            return items;
        });

    // Each title holds a reference to its menu in the model, so menus mustn't be added to or
    // removed from the bar's list while this view exists.
    for (const MenuItem& menu : bar_.items)
        AddTitle(menu.Text, [&menu, hasApplicationMenu] {
            std::vector<MenuItem> items = menu.items;
            // These items already stand in the application menu. Without one, they stay where the
            // model has them.
            if (hasApplicationMenu)
                std::erase_if(items, [](const MenuItem& item) { return item.kind != Kind::Plain; });
            return items;
        });
    show_all();
}

void MenuBarView::AddTitle(const std::string& text, std::function<std::vector<MenuItem>()> items) {
    auto& menu = *Gtk::make_managed<MenuView>();
    // The states must be settled first, since `items` returns copies that carry them into the
    // rows.
    const auto fill = [this, &menu, items = std::move(items)] {
        EnableItems();
        menu.Fill(items(), [this](const MenuItem& item) { Choose(item); });
    };
    menu.signal_show().connect([fill] { Raise(fill); });
    auto& title = *Gtk::make_managed<Gtk::MenuItem>(text);
    title.set_submenu(menu);
    append(title);
}

bool MenuBarView::HandleShortcut(const GdkEventKey& key) {
    const Keystroke pressed = PressedKey(key);
    // Leaves ordinary typing alone, without working out the state of every item at each key. It
    // also keeps items without a shortcut from matching, as theirs has no modifiers.
    if (!(pressed.modifiers & GDK_CONTROL_MASK)) return false;

    EnableItems();
    std::optional<MenuItem> chosen;
    ForEachItem(bar_, [&](const MenuItem& item) {
        // The first enabled match in menu order wins. A disabled item doesn't block a later one
        // with the same shortcut.
        if (!chosen && item.Enabled && ParseShortcut(item.Shortcut) == pressed) chosen = item;
    });
    if (!chosen) return false;

    // A control knows its own keys, and a page may want to see them.
    const Control* focused = window_.peer().FocusedControl();
    if (focused && focused->MenuHandler(chosen->Name)) return false;
    Choose(*chosen);
    return true;
}

// The nearest target wins: the focused control, if there is one, then the window, then the
// application. If its enabling test says no, the search doesn't go on to the next.
const MenuTarget::Binding* MenuBarView::FindHandler(MenuName name) const {
    for (const MenuTarget* target : std::initializer_list<const MenuTarget*>{
             window_.peer().FocusedControl(), &window_, &Application::Current()})
        if (const auto* handler = target ? target->MenuHandler(name) : nullptr) return handler;
    return nullptr;
}

void MenuBarView::EnableItems() {
    ForEachItem(bar_, [this](MenuItem& item) {
        // Such an item keeps the state that the program gave it.
        if (!item.AutoEnable) return;
        const MenuTarget::Binding* binding = FindHandler(item.Name);
        item.Enabled = item.Action || !item.items.empty() || item.kind == MenuItem::Kind::Quit ||
                       (binding && binding->Enabled());
    });
    // The events come after the general rule so that their handlers can overrule it, the window's
    // last.
    Application::Current().Event_EnableMenuItems();
    window_.Event_EnableMenuItems();
}

void MenuBarView::Choose(const MenuItem& item) {
    // Commands act on the front window, and the desktop's word on the focus may still be to come.
    window_.peer().Activated();
    // Quitting takes precedence over an item's own action, and that over a handler found by name.
    // If there is none of these, nothing happens.
    if (item.kind == MenuItem::Kind::Quit)
        Application::Current().Quit();
    else if (item.Action)
        Raise(item.Action);
    else if (const auto* binding = FindHandler(item.Name))
        Raise(binding->handler, item.Index);
}

}  // namespace platform
