/*
 * Takes a title and a script from the sheet and, if BookLet can keep an entry of that length, adds
 * it to the bookmarklet menu.
 */
#include "dialogs/BookMarkLetWindow.h"

#include "core/GrovalModule.h"
#include "core/ListMenus.h"
#include "platform/Desktop.h"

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
    const Entry bookmarklet{ASTitle.Text(), ASString.Text()};
    // On refusal the sheet stays open with its text, so that the user can shorten it and try
    // again.
    if (!GrovalModule::BookLet.Keeps(bookmarklet))
        return MsgBox(
            "このブックマークレットは長すぎるため登録できません。"
            "名前とスクリプトは、それぞれ 16 MB までにしてください。");
    GrovalModule::BookLetMenuAdd(bookmarklet.title, bookmarklet.url);
    Hide();
}

}  // namespace quillo
