/*
 * Builds the browser window. The constructor makes the controls in the order in which MainWindow
 * declares them, then the SetUp methods give them their behaviour, and Event_Open loads the pane
 * and applies the colours. FirstTab runs while only WebPP exists, so it must not reach for the
 * controls that follow. Frames are those of a window of kWindowSize, and the locks name the edges
 * that a control keeps to when the size changes. Controls inside another, such as those of RRA,
 * have frames in window coordinates too, and their parent has to be made before them.
 */
#include "browser/Frames.h"
#include "browser/MainWindow.h"
#include "common/Sites.h"
#include "core/MainMenu.h"

namespace quillo {
namespace {

// With 0 taken, the tabs get the full width, {0, 48, 1200, 915}, and the splitter starts at 1200,
// just past the right edge. The toolbar lies at {1203, 49, 496, 27}, its width coming from
// kPaneOpeningWidth - 4. The fixed frames of RURLText and RCV count on that place: the close
// button ends at 1674, inside the toolbar's right end at 1699.
constexpr PaneFrames kClosedPane = PaneFramesFor(kWindowSize, 0);

}  // namespace

// clang-format off
MainWindow::MainWindow(const std::string& firstPage)
    : BrowserWindow({.title = "QuilloLX", .size = kWindowSize, .minimumSize = kMinimumWindowSize,
                     .menuBar = &MainMenu()}),
      WebPP{*this, {.frame = kClosedPane.tabs, .locks = Left | Top | Right | Bottom, .tabIndex = 19}},
      HVCArray{FirstTab(firstPage)},
      URLText{*this, {.frame = {349, 2, 450, 24}, .locks = Left | Top | Right, .tabIndex = 22,
                      .label = "アドレス", .bezel = Bezel::Rounded, .focusRing = false}},
      TitleSC{*this, {.frame = {0, 27, 1160, 22}, .locks = Left | Top | Right, .tabIndex = 0,
                      .label = "タブ"}, {{"One", 1160}}},
      TitleBB{
          {kAddTab, *this, {.frame = {1180, 27, 20, 23}, .locks = Top | Right, .tabIndex = 20, .text = "+",
                            .tooltip = "新しいページ追加", .fontSize = 18, .bezel = Bezel::Square}},
          {kDeleteTab, *this, {.frame = {1161, 27, 20, 23}, .locks = Top | Right, .tabIndex = 21, .text = "-",
                               .tooltip = "選択ページ削除", .fontSize = 20, .bezel = Bezel::Square}},
      },
      LoadingPB{*this, {.frame = {356, 26, 475, 3}, .locks = Left | Top | Right, .visible = false}},
      SearchText{*this, {.frame = {852, 2, 230, 25}, .locks = Top | Right, .tabIndex = 29, .hint = "検索",
                         .bezel = Bezel::Rounded, .focusRing = false}},
      Style{
          {kLeftCap, *this, {.frame = {336, 2, 24, 24}}},
          {kRightCap, *this, {.frame = {788, 2, 24, 24}, .locks = Top | Right}},
      },
      BCV{
          {kBack, *this, {.frame = {73, 2, 24, 24}, .tooltip = "ページを戻る"}},
          {kForward, *this, {.frame = {95, 2, 24, 24}, .tooltip = "ページを進む"}},
          {kHome, *this, {.frame = {123, 2, 24, 24}, .tooltip = "ホームページ"}},
          {kAddBookmark, *this, {.frame = {145, 2, 24, 24}, .tooltip = "ブックマークに追加"}},
          {kLargerText, *this, {.frame = {173, 2, 24, 24}, .tooltip = "文字を拡大"}},
          {kSmallerText, *this, {.frame = {195, 2, 24, 24}, .tooltip = "文字を縮小"}},
          {kSecondPane, *this, {.frame = {267, 2, 24, 24}, .tooltip = "ページを2つ開く"}},
          {kSummary, *this, {.frame = {312, 2, 24, 24}, .tooltip = "ページを要約"}},
          {kSiteIcon, Style[kLeftCap], {.frame = {340, 6, 16, 16}, .tooltip = "アイコン"}},
          {kReloadOrStop, Style[kRightCap], {.frame = {790, 5, 18, 18}, .locks = Top | Right, .tooltip = "再呼び込み"}},
      },
      MCV{
          {kDictionaries, *this, {.frame = {1115, 2, 24, 24}, .locks = Top | Right, .tooltip = "選択文字を辞書で調べる"}},
          {kTranslation, *this, {.frame = {812, 1, 24, 24}, .locks = Top | Right, .tooltip = "英語⇄日本語翻訳"}},
          {kSearchSites, *this, {.frame = {1094, 0, 24, 24}, .locks = Top | Right, .tooltip = "検索サイトで調べる"}},
          {kNews, *this, {.frame = {243, 2, 24, 24}, .tooltip = "NewSサイト"}},
      },

      WebSearchText{*this, {.frame = {140, 967, 260, 20}, .locks = Left | Bottom, .tabIndex = 62,
                            .hint = "ページ内検索", .fontSize = 12, .bezel = Bezel::Rounded}},
      WebSearchButton{*this, {.frame = {404, 968, 80, 20}, .locks = Left | Bottom, .tabIndex = 63,
                              .text = "検索", .tooltip = "ページ内検索", .fontSize = 12}},
      searchResult{*this, {.frame = {4, 969, 136, 18}, .locks = Left | Bottom, .fontSize = 12,
                           .align = Align::Center}},
      EdgeCV{*this, {.frame = {1183, 973, 15, 15}, .locks = Right | Bottom}, pictures::Edge()},

      RHTMLView{*this, {.frame = kClosedPane.view, .locks = Top | Right | Bottom, .tabIndex = 45}},
      SideBarRight{*this, {.frame = kClosedPane.splitter, .locks = Top | Right | Bottom, .tabIndex = 37,
                           .label = "右画面の境界"}, pictures::LeftSidebar()},
      RRA{*this, {.frame = kClosedPane.toolbar, .locks = Top | Right, .tabIndex = 46}},
      RURLText{RRA, {.frame = {1367, 51, 249, 24}, .locks = Left | Top | Right, .hint = "URL",
                     .bezel = Bezel::Rounded}},
      RCV{
          {kPaneHome, RRA, {.frame = {1287, 51, 24, 24}, .label = "スタートページ"}},
          {kPaneBack, RRA, {.frame = {1238, 51, 23, 24}, .label = "ページを戻る"}},
          {kPaneForward, RRA, {.frame = {1261, 51, 24, 24}, .label = "ページを進む"}},
          {kPaneTranslate, RRA, {.frame = {1622, 51, 24, 24}, .locks = Top | Right, .label = "翻訳"}},
          {kPaneToggle, RRA, {.frame = {1312, 51, 24, 24}, .label = "右画面"}},
          {kPaneClose, RRA, {.frame = {1650, 51, 24, 24}, .locks = Top | Right, .label = "右画面を閉じる"}},
      } {
    // clang-format on
    SetUpToolbar();
    // Every control exists by now, so these steps may connect any of them with any other; the
    // initialisers above can count only on members declared earlier.
    SetUpSiteButtons();
    SetUpTabs();
    SetUpPane();
    SetUpFindBar();
    // This is the window's own method, which calls AddMenuHandler once for each command. App has
    // one of the same name for the commands that aren't tied to a window.
    AddMenuHandlers();
    Event_Open();
}

// Not an override: the constructor calls it as its last step. So it runs before App::OpenBrowser
// sets the title and shows the window, and the window first appears with its colours in place.
void MainWindow::Event_Open() {
    // Loaded although the pane is still closed, so opening it needn't begin with an empty view.
    // The address is expanded from the site table, which App::Event_Open loads before windows are
    // made.
    RHTMLView.LoadURL(Sites::Expand("{PaneStartPage}"));
    // The end caps in Style are made without a picture and get their first one here. Later changes
    // between light and dark reach the window through App::Event_AppearanceChanged, which calls
    // the same method.
    FollowAppearance();
}

}  // namespace quillo
