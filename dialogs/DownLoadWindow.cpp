/*
 * Passes the chosen place and the typed address to YouTubeDownLoad, then hides the sheet; the
 * cancel button only hides it.
 */
#include "dialogs/DownLoadWindow.h"

namespace quillo {

DownLoadWindow::DownLoadWindow()
    : Window({.kind = WindowLayout::Kind::Sheet,
              .title = "AppleScript定義",
              .size = {450, 130},
              .minimumSize = Size{64, 64}}) {
    PopupMenu1.SetControlSize(ControlSize::Mini);
    PushButton1.SetControlSize(ControlSize::Mini);
    PushButton2.SetControlSize(ControlSize::Mini);
    PushButton1.Action = [this] { PushButton1_Action(); };
    PushButton2.Action = [this] { Hide(); };
}

void DownLoadWindow::PushButton1_Action() {
    // The row's own text is the argument, "Desktop" or "Downloads", so renaming a row changes what
    // is passed on.
    const std::string dawnLoadPlace = PopupMenu1.SelectedRow();
    const std::string fileURL = URLPath.Text();
    YouTubeDownLoad(dawnLoadPlace, fileURL);
    Hide();
}

}  // namespace quillo
