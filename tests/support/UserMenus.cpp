/*
 * Works the menus with real clicks and keys, and reads their rows from the GTK widgets. A path is
 * followed by opening one menu after another from the bar, each found by the text of its row;
 * reading functions then close the menu with Escape. Those that choose or dismiss return only when
 * no menu is showing, because a menu still open would take the next click.
 */
#include "platform/gtk/Native.h"
#include "platform/gtk/WindowPeer.h"
#include "support/User.h"
#include "support/Wait.h"
#include "support/Widgets.h"

namespace quillo::test {
namespace {

std::string TextOfRow(Gtk::Widget& row) {
    const auto* label = FindWidget<Gtk::Label>(row);
    if (!label) return "-";
    // A row that shows what a page or the user gave is an isolate: its marks show nothing.
    std::string text = label->get_text().raw();
    // Each mark is three bytes long in UTF-8, so a text of 11 bytes keeps the 5 in its middle.
    if (text.starts_with("\u2068") && text.ends_with("\u2069"))
        text = text.substr(3, text.size() - 6);
    return text;
}

std::vector<std::string> Describe(Gtk::MenuShell& menu) {
    std::vector<std::string> rows;
    for (Gtk::Widget* row : menu.get_children()) {
        const auto* check = dynamic_cast<Gtk::CheckMenuItem*>(row);
        const std::string text = (check && check->get_active() ? "✓" : "") + TextOfRow(*row);
        // A separator is written "-" even if it is disabled, never "(-)".
        rows.push_back(row->get_sensitive() || text == "-" ? text : "(" + text + ")");
    }
    return rows;
}

// Finds the first enabled row with that text, given without "✓" or parentheses. A disabled row
// counts as missing, and the exception lists the rows as Describe writes them, which shows such a
// row in parentheses.
Gtk::MenuItem& RowOf(Gtk::MenuShell& menu, const std::string& text) {
    for (Gtk::Widget* row : menu.get_children())
        if (TextOfRow(*row) == text && row->get_sensitive())
            return dynamic_cast<Gtk::MenuItem&>(*row);
    throw std::runtime_error("no row " + text + " in " + testing::PrintToString(Describe(menu)));
}

Gtk::MenuShell& Open(Gtk::MenuShell& menu, const std::string& text) {
    Gtk::MenuItem& row = RowOf(menu, text);
    Click(CenterOf(row));
    AWAIT(row.get_submenu()->get_mapped());
    return *row.get_submenu();
}

Gtk::MenuBar& BarOf(Window& window) {
    return *FindWidget<Gtk::MenuBar>(window.peer());
}

// Opens every menu but the last name's and returns where that last row is, without clicking it.
// For {"File", "Recent", "a"} it opens File, then Recent, and gives the centre of "a". The path
// must not be empty.
Point OpenUpTo(Window& window, const MenuPath& path) {
    Gtk::MenuShell* menu = &BarOf(window);
    for (std::size_t i = 0; i + 1 < path.size(); ++i) menu = &Open(*menu, path[i]);
    return CenterOf(RowOf(*menu, path.back()));
}

Gtk::Menu& PopUp() {
    // Exactly one menu may be showing, so this doesn't serve while a submenu is open beside its
    // parent.
    AWAIT_THAT(ShowingWidgets<Gtk::Menu>(), testing::SizeIs(1));
    return *ShowingWidgets<Gtk::Menu>().front();
}

void WaitForMenusToClose() {
    AWAIT(ShowingWidgets<Gtk::Menu>().empty());
}

}  // namespace

void Choose(Window& window, const MenuPath& path) {
    Click(OpenUpTo(window, path));
    WaitForMenusToClose();
}

void ChooseWithCommandKey(Window& window, const MenuPath& path) {
    MoveTo(OpenUpTo(window, path));
    // Ctrl is held from before the press until after the release, so the click carries it. As a
    // modifier it adds no stroke, which leaves the button's release as the one to wait for.
    Input({"keydown", "ctrl", "mousedown", "1", "mouseup", "1", "keyup", "ctrl"}, 1);
    WaitForMenusToClose();
}

std::vector<std::string> MenuRows(Window& window, const std::string& title) {
    std::vector<std::string> rows = Describe(Open(BarOf(window), title));
    DismissPopUp();
    return rows;
}

std::vector<ShownRow> ShownRows(Window& window, const std::string& title) {
    std::vector<ShownRow> rows;
    for (Gtk::Widget* row : Open(BarOf(window), title).get_children()) {
        const auto* label = FindWidget<Gtk::Label>(*row);
        // Unlike TextOfRow, this keeps the isolate marks. A row without a label, such as a
        // separator, has an empty text.
        rows.push_back({label ? label->get_text().raw() : "", row->get_accessible()->get_name()});
    }
    DismissPopUp();
    return rows;
}

std::vector<std::string> MenuLooks(Window& window, const std::string& title) {
    Gtk::MenuShell& menu = Open(BarOf(window), title);
    const auto look = [](Point corner, int width, int height) {
        const auto shot = Gdk::Pixbuf::create(Gdk::Window::get_default_root_window(), corner.x,
                                              corner.y, width, height);
        // The rows of a picture may end in padding that holds anything.
        const auto* bytes = reinterpret_cast<const char*>(shot->get_pixels());
        const std::size_t stride = shot->get_rowstride();
        // Only the bytes that hold pixels go into the digest: with three channels, a row 10 wide
        // uses 30 bytes even where the stride is 32.
        const std::size_t rowBytes = std::size_t(width) * shot->get_n_channels();
        std::string pixels;
        for (std::size_t y = 0; y < std::size_t(height); ++y)
            pixels.append(bytes + y * stride, rowBytes);
        // A row of 200 by 24 begins with "200x24 #". The hash is sure to be the same for the same
        // pixels only within one run of the program, so looks shouldn't be stored.
        return std::to_string(width) + "x" + std::to_string(height) + " #" +
               std::to_string(std::hash<std::string>{}(pixels));
    };
    // A row's frame counts from the window that the menu draws its rows in.
    TopLeftOf(*menu.get_toplevel());
    Point rows;
    menu.get_children().front()->get_window()->get_origin(rows.x, rows.y);
    // The picture comes from the X server, which must have handled the drawing first.
    Gdk::Display::get_default()->sync();

    std::vector<std::string> looks;
    for (Gtk::Widget* row : menu.get_children()) {
        const Gtk::Allocation place = row->get_allocation();
        looks.push_back(look({rows.x + place.get_x(), rows.y + place.get_y()}, place.get_width(),
                             place.get_height()));
    }
    DismissPopUp();
    return looks;
}

std::vector<std::string> MenuTitles(Window& window) {
    return Describe(BarOf(window));
}

std::vector<std::string> PopUpRows() {
    return Describe(PopUp());
}

void ChooseFromPopUp(const std::string& row) {
    Click(CenterOf(RowOf(PopUp(), row)));
    WaitForMenusToClose();
}

void DismissPopUp() {
    // Waits for the menu before pressing the key, as an Escape that came earlier would go to the
    // window instead.
    PopUp();
    Press("Escape");
    WaitForMenusToClose();
}

void ChooseRow(PopupMenu& popup, int row) {
    Click(popup);
    PopUp();
    // Home selects the first row whichever was selected on opening, so the presses of Down count
    // from zero: row 2 takes two of them.
    Press("Home");
    for (int i = 0; i < row; ++i) Press("Down");
    Press("Return");
    WaitForMenusToClose();
}

void ChooseTabOf(TabPanel& panel, int index) {
    auto& notebook = dynamic_cast<Gtk::Notebook&>(Native(panel));
    Click(CenterOf(*notebook.get_tab_label(*notebook.get_nth_page(index))));
}

}  // namespace quillo::test
