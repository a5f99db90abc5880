/*
 * Answers questions about the desktop's appearance and main monitor, and reaches message boxes and
 * the clipboard. It goes through the toolkit's default display and settings, so the toolkit must
 * have been started.
 */
#include "platform/Desktop.h"

#include <gtkmm.h>

#include "platform/Application.h"
#include "platform/Text.h"
#include "platform/Timer.h"
#include "platform/gtk/Dialogs.h"
#include "platform/gtk/Glue.h"
#include "platform/gtk/WindowPeer.h"

namespace platform {

bool IsDarkMode() {
    const auto settings = Gtk::Settings::get_default();
    // This variable overrides the theme of the settings, so it is asked first. A value of
    // "Adwaita:dark" counts as dark, as does any theme name with "dark" in it.
    Glib::ustring name = Glib::getenv("GTK_THEME");
    if (name.empty()) {
        if (settings->property_gtk_application_prefer_dark_theme()) return true;
        name = settings->property_gtk_theme_name();
    }
    return name.lowercase().find("dark") != Glib::ustring::npos;
}

void MsgBox(const std::string& message, Blocking blocking) {
    // The text is also the dialog's subject, so a message that is still showing isn't shown twice.
    // ShowDialog calls the maker before it returns, so capturing the message by reference is
    // enough.
    ShowDialog(
        message,
        [&message, blocking] {
            auto box = std::make_unique<Gtk::MessageDialog>(ValidUTF8(message), false,
                                                            Gtk::MESSAGE_OTHER, Gtk::BUTTONS_OK,
                                                            blocking == Blocking::EveryWindow);
            box->set_title(Application::Current().info().name);
            box->set_default_response(Gtk::RESPONSE_OK);
            return box;
        },
        blocking == Blocking::EveryWindow);
}

Glib::RefPtr<Gdk::Monitor> MainMonitor() {
    const auto display = Gdk::Display::get_default();
    const auto primary = display->get_primary_monitor();
    // Some displays, such as Wayland ones, name no primary monitor; the first one stands in.
    return primary ? primary : display->get_monitor(0);
}

Rect MainScreen() {
    Gdk::Rectangle area;
    MainMonitor()->get_geometry(area);
    return {area.get_x(), area.get_y(), area.get_width(), area.get_height()};
}

void ReadClipboardText(std::function<void(const std::string&)> result) {
    // Returns before the text is there. The callback owns the handler, which runs later from the
    // main loop.
    Gtk::Clipboard::get()->request_text(
        [result = std::move(result)](const Glib::ustring& text) { Raise(result, text.raw()); });
}

void WriteClipboardText(const std::string& text) {
    Gtk::Clipboard::get()->set_text(ValidUTF8(text));
}

}  // namespace platform
