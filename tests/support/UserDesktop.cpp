// What the user asks of the window manager.

#include "platform/gtk/WindowPeer.h"
#include "support/User.h"
#include "support/Widgets.h"

// Last, because Xlib defines macros with everyday names.
#include <gdk/gdkx.h>

namespace quillo::test {

void MinimizeFromDesktop() {
    Input({"getactivewindow", "windowminimize"}, 0);
}

void ActivateFromDesktop(platform::Window& window) {
    const XID id = gdk_x11_window_get_xid(window.peer().get_window()->gobj());
    Input({"windowactivate", std::to_string(id)}, 0);
}

}  // namespace quillo::test
