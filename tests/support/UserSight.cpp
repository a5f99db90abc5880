#include "platform/gtk/Native.h"
#include "platform/gtk/WindowPeer.h"
#include "support/User.h"
#include "support/Wait.h"
#include "support/Widgets.h"

namespace quillo::test {

std::string DialogText() {
    for (Gtk::AboutDialog* about : ShowingWidgets<Gtk::AboutDialog>())
        return about->get_program_name() + " " + about->get_version();
    for (Gtk::MessageDialog* box : ShowingWidgets<Gtk::MessageDialog>())
        return box->property_text().get_value();
    return "";
}

std::string TooltipText() {
    for (Gtk::Window* window : Gtk::Window::list_toplevels())
        if (window->get_type_hint() == Gdk::WINDOW_TYPE_HINT_TOOLTIP && window->get_mapped())
            if (const auto* label = FindWidget<Gtk::Label>(*window)) return label->get_text();
    return "";
}

void DismissDialog() {
    AWAIT(!DialogText().empty());
    Gtk::Dialog& dialog = *ShowingWidgets<Gtk::Dialog>().front();
    AWAIT(dialog.is_active());
    Input({"key", "Escape"}, 0);
    AWAIT(DialogText().empty());
}

bool IsShowing(Control& control) {
    return Native(control).get_mapped();
}

bool IsShowing(Window& window) {
    return window.peer().get_mapped();
}

bool IsMinimized(Window& window) {
    return window.peer().get_window()->get_state() & Gdk::WINDOW_STATE_ICONIFIED;
}

std::string TextOf(Label& label) {
    return dynamic_cast<Gtk::Label&>(Native(label)).get_text();
}

std::string AccessibleName(Control& control) {
    return Native(control).get_accessible()->get_name();
}

std::vector<std::string> ClippedTexts(Window& window) {
    std::vector<std::string> clipped;
    ForEachControl(window, [&clipped](Control& control) {
        const auto* label = FindWidget<Gtk::Label>(Native(control));
        if (!label || !IsShowing(control)) return;
        int needed = 0;
        int natural = 0;
        Native(control).get_preferred_width(needed, natural);
        if (needed > control.Frame().width) clipped.push_back(label->get_text());
    });
    return clipped;
}

Color ColorAt(Point point) {
    const auto pixel =
        Gdk::Pixbuf::create(Gdk::Window::get_default_root_window(), point.x, point.y, 1, 1);
    const guint8* rgb = pixel->get_pixels();
    return rgb[0] << 16 | rgb[1] << 8 | rgb[2];
}

void SetDarkAppearance(bool dark) {
    Gio::Settings::create("org.gnome.desktop.interface")
        ->set_string("color-scheme", dark ? "prefer-dark" : "default");
}

}  // namespace quillo::test
