// The right-hand pane, its toolbar and its splitter.

#include "browser/Addresses.h"
#include "browser/Frames.h"
#include "browser/MainWindow.h"
#include "common/LinkDownload.h"
#include "common/Sites.h"

namespace quillo {

void MainWindow::SetUpPane() {
    RHTMLView.CancelLoad = [this](const auto& url, auto startedBy) {
        return DownloadIfLink(RHTMLView, url, startedBy);
    };
    RHTMLView.SaveRequested = [this](const auto& url) { DownloadToDesktop(RHTMLView, url); };
    RHTMLView.LocationChanged = [this] {
        UpdateArrows(RHTMLView, RCV[kPaneBack], RCV[kPaneForward]);
    };
    RHTMLView.DocumentComplete = [this] {
        // A finished load may have changed the history, so the arrows are brought up to date
        // through the handler bound just above.
        RHTMLView.LocationChanged();
        RURLText.SetText(ShortenedForField(RHTMLView.Address()));
    };

    RCV[kPaneBack].SetBackdrop(pictures::LArrowB());
    RCV[kPaneForward].SetBackdrop(pictures::RArrowB());
    RCV[kPaneHome].SetLooks({pictures::HomeB, pictures::Home});
    RCV[kPaneToggle].SetLooks({pictures::RSideBarB, pictures::RSideBar});
    RCV[kPaneTranslate].SetLooks({pictures::TranslateB, pictures::Translate});
    RCV[kPaneClose].SetLooks({pictures::CloseB, pictures::Close});
    for (auto& [index, button] : RCV)
        button.MouseDown = [this, index = index](const MouseEvent&) { RCV_MouseDown(index); };

    SideBarRight.SetMouseCursor(Canvas::Cursor::EastWest);
    SideBarRight.MouseDown = [this](const MouseEvent& mouse) {
        // Mouse position plus pane width stays constant during a drag. Pressed at x 1000 with a
        // pane 300 wide, this is 1300; at x 950 the wanted width is then 1300 - 950 = 350.
        sideMenuX = mouse.onScreen.x + SideBarRightX;
    };
    SideBarRight.MouseDrag = [this](const MouseEvent& mouse) {
        // Once a drag has closed the pane, the rest of it is ignored.
        if (SideRightOpen()) SetPaneWidth(sideMenuX - mouse.onScreen.x);
    };

    // Starts the pane closed and gives the tabs and the pane's parts their first frames.
    SetPaneWidth(0);
}

// Opening, closing and dragging all come through here. The width that PaneWidth grants for this
// window is stored before the frames are worked out, so that they and the next drag start from the
// same number.
void MainWindow::SetPaneWidth(int wanted) {
    SideBarRightX = PaneWidth(wanted, ContentSize().width);
    const PaneFrames frames = PaneFramesFor(ContentSize(), SideBarRightX);
    WebPP.SetFrame(frames.tabs);
    SideBarRight.SetFrame(frames.splitter);
    RRA.SetFrame(frames.toolbar);
    RHTMLView.SetFrame(frames.view);

    // What lies outside the window is neither painted nor typed into.
    if (!SideRightOpen() && (RHTMLView.HasFocus() || RURLText.HasFocus())) CurrentPage().SetFocus();
    SideBarRight.SetVisible(SideRightOpen());
    RRA.SetVisible(SideRightOpen());
    RHTMLView.SetVisible(SideRightOpen());
}

void MainWindow::OpenPane() {
    // A pane already open keeps the width the user dragged it to.
    if (!SideRightOpen()) SetPaneWidth(kPaneOpeningWidth);
}

void MainWindow::TogglePane() {
    SetPaneWidth(SideRightOpen() ? 0 : kPaneOpeningWidth);
}

void MainWindow::RCV_MouseDown(int index) {
    switch (index) {
        case kPaneBack:
            return RHTMLView.GoBack();
        case kPaneForward:
            return RHTMLView.GoForward();
        case kPaneHome:
            return RHTMLView.LoadURL(Sites::Expand("{PaneStartPage}"));
        case kPaneTranslate:
            return ShowPaneTranslationMenu();
        default:
            return TogglePane();
    }
}

void MainWindow::ShowPaneTranslationMenu() {
    std::vector<MenuItem> menu;
    for (const SiteRow& row : PaneTranslationRows()) {
        // The reference outlives the menu, since it points into the static table of rows. The
        // query can be empty because the translation patterns hold {url} and no {q}.
        const auto translate = [this, &row] {
            RHTMLView.LoadURL(SiteURL(row, "", RURLText.Text()));
        };
        menu.push_back({.Text = std::string(row.text), .Action = translate});
    }
    PopUp(menu);
}

}  // namespace quillo
