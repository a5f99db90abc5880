// The find bar.

#include "browser/Addresses.h"
#include "browser/MainWindow.h"

namespace quillo {

// The return key looks within the page, while the button leaves the page for a web search limited
// to its site.
void MainWindow::SetUpFindBar() {
    WebSearchText.ReturnKey = [this] { WebSearch(); };
    WebSearchButton.Action = [this] {
        CurrentPage().RunOwnScript(SiteSearchScript(WebSearchText.Text()));
    };
    serchTimer.Action = [this] { searchResult.SetText(""); };
}

void MainWindow::WebSearch() {
    CurrentPage().SearchFor(WebSearchText.Text(), [this](bool found) {
        if (found) Purr();
        searchResult.SetText(found ? "見つかりました！" : "見つかりませんでした！");
        // When it fires, three seconds on, its action empties the label.
        serchTimer.Start();
    });
}

}  // namespace quillo
