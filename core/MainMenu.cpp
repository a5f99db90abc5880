/*
 * Builds the menu bar as one static tree on the first call and finds the places in it where lists
 * of rows go. ListEntries looks up a mark through MenuHolding and measures the run of rows below
 * it, so that a caller can replace them. As MainMenu returns a reference, such changes stay in the
 * tree and the next search meets them.
 */
#include "core/MainMenu.h"

#include <algorithm>
#include <stdexcept>

#include "core/Commands.h"

namespace quillo {
namespace {

using namespace Commands;
using Kind = MenuItem::Kind;

MenuItem Menu(MenuName name, const char* text, std::vector<MenuItem> items) {
    return {.Name = name, .Text = text, .items = std::move(items)};
}

// The separator above a list's entries.
MenuItem Mark(MenuName list) {
    // Looks like kSeparator but can be found by its name, so items can be added above it without
    // any position being adjusted.
    return {.Name = list, .Text = kSeparator.Text};
}

// Searches depth first, comparing the items of menu but not menu itself, and answers with the
// vector that directly holds the first match. That vector is part of an item one level up, so the
// pointer is good only until the items of that level move.
std::vector<MenuItem>* MenuHolding(MenuItem& menu, MenuName name) {
    for (MenuItem& item : menu.items) {
        if (item.Name == name) return &menu.items;
        if (std::vector<MenuItem>* found = MenuHolding(item, name)) return found;
    }
    return nullptr;
}

}  // namespace

// Of two enabled items with the same shortcut, the key goes to the one that stands first here.
MenuItem& MainMenu() {
    // clang-format off
    static MenuItem bar = Menu({}, "", {
        Menu(FileMenu, "ファイル", {
            {FileNew, "新規ウインドウ", "Cmd+N"},
            {FileOpen, "ファイルを開く...", "Cmd+O"},
            {FileURLOpen, "場所を開く...", "Cmd+L"},
            kSeparator,
            {FileNewTab, "新規タブ"},
            {FileCloseTab, "タブを閉じる"},
            kSeparator,
            {FilePageSet, "ページ設定", "Cmd+Shift+P"},
            {FilePrint, "プリント", "Cmd+P"},
            {FilePDF, "PDFで書き出す"},
            kSeparator,
            {WebSpeed, "Webの動きを早くする"},
            kSeparator,
            Menu(FileSpeach, "ページを読み上げる", {
                {SpeachOn, "読み上げ開始"},
                {SpeachOff, "読み上げ停止"},
            }),
            {.Name = FileQuit, .Text = "終了", .Shortcut = "Cmd+Q", .kind = Kind::Quit},
        }),
        Menu(EditMenu, "編集", {
            {EditUndo, "取り消し", "Cmd+Z"},
            kSeparator,
            {EditCut, "カット", "Cmd+X"},
            {EditCopy, "コピー", "Cmd+C"},
            {EditPaste, "ペースト", "Cmd+V"},
            {EditSelectAll, "すべてを選択", "Cmd+A"},
            kSeparator,
            {EditFined, "検索", "Cmd+F"},
        }),
        Menu(ShowMenu, "表示", {
            {ShowAdress, "アドレスバー表示"},
            {ShowToolBar, "ツールバー表示"},
            kSeparator,
            {ShowRight, "右画面で表示...", "Cmd+R"},
            kSeparator,
            {ShowEncord, "エンコーディング(UTF-8)"},
            Menu(ShowWordSize, "文字サイズ", {
                {ShowSize, "標準", "Cmd+0", 0},
                {ShowSize, "大きく", "Cmd++", 1},
                {.Name = ShowSize, .Text = "小さく", .Shortcut = "Cmd+-", .Index = 2,
                 .AutoEnable = false},
            }),
            kSeparator,
            {DisplayZoom, "実際のサイズ", "Cmd+0", 0},
            {DisplayZoom, "文字を拡大", "Cmd+.", 1},
            {DisplayZoom, "文字を縮小", "Cmd+,", 2},
            {WindowFullScreen, "フルスクリーンにする", "Cmd+Control+F"},
            kSeparator,
        }),
        Menu(HistoryMenu, "履歴", {
            {HistoryBack, "前に戻る"},
            {HistoryProgress, "次へ進む"},
            kSeparator,
            {HistoryHome, "ホームへ戻る"},
            {HistoryClear, "履歴を消去"},
            Mark(HistoryEntries),
        }),
        Menu(BookMenu, "ブックマーク", {
            {AddBookMark, "ブックマークに追加...", "Cmd+B"},
            {DeleteBookmark, "ブックマークの削除... ⌘ 選択"},
            {BookClear, "ブックマーク全削除..."},
            kSeparator,
            {SetHomePage, "ホームページに設定..."},
            Mark(BookEntries),
        }),
        Menu(toolMenu, "ツール", {
            {BookMarkLetAdd, "ブックマークレット登録..."},
            {BookMarkLetDel, "ブックマークレット削除... ⌘ 選択"},
            Mark(BookLetEntries),
            {YoutubeDownload, "Youtube動画ダウンロード", "Cmd+Y"},
        }),
        Menu(windowMenu, "ウインドウ", {
            {WindowLS, "拡大/縮小", "Cmd+M"},
            {WindowToDock, "ウインドウをしまう...", "Cmd+T"},
            {WindowClose, "ウインドウを閉じる", "Cmd+W"},
            Mark(WindowEntries),
        }),
        Menu(HelpMenu, "ヘルプ", {
            {Help, "Quillo ヘルプ"},
            {.Name = About, .Text = "Quillo について...", .kind = Kind::Application},
            {.Name = Prefarance, .Text = "環境設定...", .Shortcut = "Cmd+,",
             .kind = Kind::Application},
        }),
    });
    // clang-format on
    return bar;
}

ListPlace ListEntries(MenuName mark) {
    std::vector<MenuItem>* items = MenuHolding(MainMenu(), mark);
    // A name that stands nowhere gives null, which must not reach the search below.
    if (!items) throw std::out_of_range("no list mark named " + std::string(mark.view()));
    // The search can't miss, as MenuHolding met the mark in this same vector, so one step further
    // is at most the end.
    const auto first = std::ranges::find(*items, mark, &MenuItem::Name) + 1;
    // The first item without an Action ends the list. In toolMenu the mark has index 2 and
    // YoutubeDownload 3: with no rows, first and last are both 3; with two rows, first is 3 and
    // last is 5, where YoutubeDownload then stands. A fixed item right below a mark must therefore
    // have no Action, or it would be erased with the rows.
    const auto last = std::find_if_not(
        first, items->end(), [](const MenuItem& item) { return static_cast<bool>(item.Action); });
    return {*items, first, last};
}

}  // namespace quillo
