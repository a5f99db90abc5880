#pragma once

#include <gtkmm/dialog.h>

#include <functional>
#include <memory>
#include <string>

namespace platform {

// One dialog for each subject, so that an error that repeats doesn't bury the screen. One that
// blocks nothing takes the keyboard only when it first shows.
void ShowDialog(const std::string& subject,
                const std::function<std::unique_ptr<Gtk::Dialog>()>& make, bool raiseAgain = true);

// Whether a message box or the About panel is showing.
bool IsDialogOpen();
void CloseDialogs();

}  // namespace platform
