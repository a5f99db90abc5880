#include "platform/gtk/Dialogs.h"

#include <gtkmm.h>

#include "platform/Application.h"
#include "platform/Timer.h"
#include "platform/gtk/Glue.h"
#include "platform/gtk/WindowPeer.h"

namespace platform {
namespace {

struct OpenDialog {
    std::string subject;
    std::unique_ptr<Gtk::Dialog> dialog;
};

std::vector<OpenDialog> openDialogs;

}  // namespace

void ShowDialog(const std::string& subject,
                const std::function<std::unique_ptr<Gtk::Dialog>()>& make, bool raiseAgain) {
    const auto open = std::ranges::find(openDialogs, subject, &OpenDialog::subject);
    if (open != openDialogs.end()) {
        if (raiseAgain) open->dialog->present();
        return;
    }

    UseProgramIcon();
    Gtk::Dialog& dialog = *openDialogs.emplace_back(OpenDialog{subject, make()}).dialog;
    if (const Window* front = Application::Current().FrontWindow()) {
        dialog.set_transient_for(front->peer());
    } else {
        // Nothing of the program lies behind it, and a window that comes later, perhaps of
        // another program starting at the same time, would cover it while the program waits
        // for it.
        dialog.set_position(Gtk::WIN_POS_CENTER);
        dialog.set_skip_taskbar_hint(false);
        dialog.set_keep_above(true);
    }
    dialog.signal_response().connect([subject](int) {
        CallLater([subject] {
            std::erase_if(openDialogs, [&](const OpenDialog& d) { return d.subject == subject; });
        });
    });
    dialog.show();
}

bool IsDialogOpen() {
    return !openDialogs.empty();
}

void CloseDialogs() {
    openDialogs.clear();
}

}  // namespace platform
