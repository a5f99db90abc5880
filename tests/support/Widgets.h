#pragma once

#include <gtkmm.h>

#include "platform/Geometry.h"

namespace quillo::test {

// Waits until the widget is on screen and laid out.
platform::Point TopLeftOf(Gtk::Widget& widget);
platform::Point CenterOf(Gtk::Widget& widget);

// The desktop glides a window that it minimises or brings back between its place and the Dock,
// with only its title bar showing, and the window moves along with that frame. A window is in its
// place when the desktop's frame around it holds it whole.
bool IsInItsPlace(Gtk::Widget& toplevel);

// Runs xdotool, and waits for that many key presses and button releases to have been handled.
void Input(std::vector<std::string> arguments, int strokes);

// The first widget of that class at or below `widget`; null if there is none.
template <class W>
W* FindWidget(Gtk::Widget& widget) {
    if (auto* found = dynamic_cast<W*>(&widget)) return found;
    if (auto* container = dynamic_cast<Gtk::Container*>(&widget))
        for (Gtk::Widget* child : container->get_children())
            if (W* found = FindWidget<W>(*child)) return found;
    return nullptr;
}

// Those that are on screen.
template <class W>
std::vector<W*> ShowingWidgets() {
    std::vector<W*> showing;
    for (Gtk::Window* window : Gtk::Window::list_toplevels())
        if (W* found = window->get_mapped() ? FindWidget<W>(*window) : nullptr)
            showing.push_back(found);
    return showing;
}

}  // namespace quillo::test
