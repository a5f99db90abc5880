/*
 * Builds the help program's menu bar, with a file menu for quitting and an edit menu of text
 * commands.
 */
#include "help/MainMenuBar.h"

namespace quillo::leafread {

// Built on the first call and then shared, so the address that MW passes to its window stays
// valid.
MenuItem& MainMenuBar() {
    // clang-format off
    static MenuItem bar{.items = {
        {.Name = MenuName{"FileMenu"}, .Text = "ファイル", .items = {
            {.Name = MenuName{"FileQuit"}, .Text = "終了", .Shortcut = "Cmd+Q", .kind = MenuItem::Kind::Quit},
        }},
        {.Name = MenuName{"EditMenu"}, .Text = "編集", .items = {
            {MenuName{"EditUndo"}, "取り消す", "Cmd+Z"},
            kSeparator,
            {EditCut, "カット", "Cmd+X"},
            {EditCopy, "コピー", "Cmd+C"},
            {EditPaste, "貼り付け", "Cmd+V"},
            {EditClear, "削除"},
            kSeparator,
            {EditSelectAll, "すべてを選択", "Cmd+A"},
        }},
    }};
    // clang-format on
    return bar;
}

}  // namespace quillo::leafread
