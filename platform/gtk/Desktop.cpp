#include "platform/Desktop.h"

#include <gtkmm.h>

#include "platform/Application.h"
#include "platform/Text.h"
#include "platform/gtk/Dialogs.h"
#include "platform/gtk/Glue.h"
#include "platform/gtk/WindowPeer.h"

namespace platform {
namespace {

struct OpenDialog {
    std::string subject;
    std::unique_ptr<Gtk::Dialog> dialog;
};

std::vector<OpenDialog> openDialogs;

// One dialog for each subject, so that an error that repeats doesn't bury the screen. One that
// blocks nothing takes the keyboard only when it first shows.
void ShowDialog(const std::string& subject,
                const std::function<std::unique_ptr<Gtk::Dialog>()>& make, bool raiseAgain = true) {
    const auto open = std::ranges::find(openDialogs, subject, &OpenDialog::subject);
    if (open != openDialogs.end()) {
        if (raiseAgain) open->dialog->present();
        return;
    }

    Gtk::Dialog& dialog = *openDialogs.emplace_back(OpenDialog{subject, make()}).dialog;
    if (const Window* front = Application::Current().FrontWindow()) {
        dialog.set_transient_for(front->peer());
    } else {
        dialog.set_position(Gtk::WIN_POS_CENTER);
        dialog.set_skip_taskbar_hint(false);
    }
    dialog.signal_response().connect([subject](int) {
        CallLater([subject] {
            std::erase_if(openDialogs, [&](const OpenDialog& d) { return d.subject == subject; });
        });
    });
    dialog.show();
}

}  // namespace

bool IsDialogOpen() {
    return !openDialogs.empty();
}

void CloseDialogs() {
    openDialogs.clear();
}

void MsgBox(const std::string& message, Blocking blocking) {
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

void Application::ShowAboutPanel() {
    ShowDialog(info_.id, [this] {
        auto about = std::make_unique<Gtk::AboutDialog>();
        about->set_program_name(info_.name);
        about->set_version(info_.version);
        about->set_logo(Glib::wrap(gdk_pixbuf_new_from_file(info_.icon.c_str(), nullptr)));
        return about;
    });
}

Glib::RefPtr<Gdk::Monitor> MainMonitor() {
    const auto display = Gdk::Display::get_default();
    const auto primary = display->get_primary_monitor();
    return primary ? primary : display->get_monitor(0);
}

Rect MainScreen() {
    Gdk::Rectangle area;
    MainMonitor()->get_geometry(area);
    return {area.get_x(), area.get_y(), area.get_width(), area.get_height()};
}

void ReadClipboardText(std::function<void(const std::string&)> result) {
    Gtk::Clipboard::get()->request_text(
        [result = std::move(result)](const Glib::ustring& text) { Raise(result, text.raw()); });
}

}  // namespace platform
