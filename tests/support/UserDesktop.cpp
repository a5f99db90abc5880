// What the user asks of the window manager.

#include "platform/gtk/WindowPeer.h"
#include "support/User.h"
#include "support/Widgets.h"

// Last, because Xlib defines macros with everyday names.
#include <gdk/gdkx.h>

namespace quillo::test {

namespace {

std::string Id(platform::Window& window) {
    return std::to_string(gdk_x11_window_get_xid(window.peer().get_window()->gobj()));
}

}  // namespace

void MinimizeFromDesktop(platform::Window& window) {
    Input({"windowminimize", Id(window)}, 0);
}

void ActivateFromDesktop(platform::Window& window) {
    Input({"windowactivate", Id(window)}, 0);
}

}  // namespace quillo::test
