#pragma once

namespace platform {

// Whether a message box or the About panel is showing.
bool IsDialogOpen();
void CloseDialogs();

}  // namespace platform
