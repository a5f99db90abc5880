/*
 * Shows the help pages in a viewer that fills the window, with buttons and an address field laid
 * over it. The start page, dropped files and files handed in by the program all go through
 * OpenURL, while the search page is loaded by address. When a page completes, the arrows and the
 * address field are brought up to date.
 */
#include "help/MW.h"

#include "common/LinkDownload.h"
#include "common/Sites.h"
#include "help/MainMenuBar.h"
#include "platform/Desktop.h"

namespace quillo::leafread {

FolderItem HelpFolder() {
    // Climbs three levels, so resources in /a/b/c/d give /a.
    return ResourcesFolder().parent_path().parent_path().parent_path();
}

MW::MW() : Window({.title = "Help", .size = {600, 700}, .menuBar = &MainMenuBar()}) {
    using namespace pictures;
    RCV[kBack].SetLooks({LArrowB, LArrow});
    RCV[kForward].SetLooks({RArrowB, RArrow});
    RCV[kHome].SetLooks({HomeB, Home});
    RCV[kSearchPage].SetLooks({GoogleB, Google});
    for (auto& [index, button] : RCV)
        button.MouseDown = [this, index = index](const MouseEvent&) { RCV_MouseDown(index); };

    Leafreader.CancelLoad = [this](const auto& url, auto startedBy) {
        return DownloadIfLink(Leafreader, url, startedBy);
    };
    Leafreader.SaveRequested = [this](const auto& url) { DownloadToDesktop(Leafreader, url); };
    Leafreader.DocumentComplete = [this] { Leafreader_DocumentComplete(); };
    AcceptFileDrop([this](const FolderItem& file) { OpenURL(file); });

    Leafreader.SetFocus();
}

void MW::LoadStartPage() {
    OpenURL(HelpFolder() / "Index.html");
}

void MW::RCV_MouseDown(int index) {
    switch (index) {
        case kBack:
            return Leafreader.GoBack();
        case kForward:
            return Leafreader.GoForward();
        case kHome:
            return LoadStartPage();
        // Only kSearchPage is left to arrive here.
        default:
            return LoadSearchPage();
    }
}

// The one outside address of the help pages comes from the browser's site list. Without that list
// the pages still show, and this button says why it can't go on.
void MW::LoadSearchPage() {
    // The list must be loaded before Expand can fill in the address; a fault ends the attempt and
    // leaves the current page.
    if (const auto fault = Sites::Load(HelpFolder() / "Sites.json")) return MsgBox(*fault);
    Leafreader.LoadURL(Sites::Expand("{HelpSearchPage}"));
}

void MW::Leafreader_DocumentComplete() {
    UpdateArrows(Leafreader, RCV[kBack], RCV[kForward]);
    RURLText.SetText(Leafreader.Address());
}

}  // namespace quillo::leafread
