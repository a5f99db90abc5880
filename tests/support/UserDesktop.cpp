// What the user asks of the window manager.

#include "platform/gtk/WindowPeer.h"
#include "support/User.h"
#include "support/Widgets.h"

// Last, because Xlib defines macros with everyday names.
#include <gdk/gdkx.h>

namespace quillo::test {

namespace {

// The X window id in decimal, as an argument for xdotool.
std::string Id(platform::Window& window) {
    return std::to_string(gdk_x11_window_get_xid(window.peer().get_window()->gobj()));
}

}  // namespace

// Climbs from the window to its ancestor just below the root, which is the window manager's frame
// if there is one, and checks that the window ends within it. Without a frame the two are the same
// window, and the check holds.
bool IsInItsPlace(Gtk::Widget& toplevel) {
    GdkWindow* native = toplevel.get_window()->gobj();
    GdkDisplay* gdkDisplay = gdk_window_get_display(native);
    Display* display = GDK_DISPLAY_XDISPLAY(gdkDisplay);
    const ::Window window = GDK_WINDOW_XID(native);
    // The desktop may be taking the frame down just now.
    gdk_x11_display_error_trap_push(gdkDisplay);
    ::Window frame = window;
    ::Window root = 0;
    ::Window parent = 0;
    ::Window* children = nullptr;
    unsigned int count = 0;
    // A failing query, as for a window that has just gone, ends the climb too; the attributes
    // asked for below then decide.
    while (XQueryTree(display, frame, &root, &parent, &children, &count)) {
        XFree(std::exchange(children, nullptr));
        if (parent == root) break;
        frame = parent;
    }
    XWindowAttributes inner{};
    XWindowAttributes outer{};
    int x = 0;
    int y = 0;
    ::Window child = 0;
    const bool known = XGetWindowAttributes(display, window, &inner) &&
                       XGetWindowAttributes(display, frame, &outer) &&
                       XTranslateCoordinates(display, window, frame, 0, 0, &x, &y, &child);
    gdk_x11_display_error_trap_pop_ignored(gdkDisplay);
    // A window 300 wide that starts 5 into its frame needs a frame at least 305 wide.
    return known && x + inner.width <= outer.width && y + inner.height <= outer.height;
}

void MinimizeFromDesktop(platform::Window& window) {
    Input({"windowminimize", Id(window)}, 0);
}

void ActivateFromDesktop(platform::Window& window) {
    Input({"windowactivate", Id(window)}, 0);
}

}  // namespace quillo::test
