#include "dialogs/BookMarkLetWindow.h"

#include "core/ListMenus.h"

namespace quillo {

BookMarkLetWindow::BookMarkLetWindow()
    : Window({.kind = WindowLayout::Kind::Sheet,
              .title = "AppleScript定義",
              .size = {580, 280},
              .minimumSize = Size{64, 64}}) {
    ok.Action = [this] { ok_Action(); };
    Cancel.Action = [this] { Hide(); };
}

void BookMarkLetWindow::ok_Action() {
    GrovalModule::BookLetMenuAdd(ASTitle.Text(), ASString.Text());
    Hide();
}

}  // namespace quillo
