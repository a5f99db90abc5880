// The four site buttons and their menus.

#include "browser/Addresses.h"
#include "browser/MainWindow.h"
#include "platform/Desktop.h"

namespace quillo {

void MainWindow::SetUpSiteButtons() {
    using namespace pictures;
    MCV[kDictionaries].SetLooks({BookB, Book});
    MCV[kTranslation].SetLooks({TranslateB, Translate});
    MCV[kSearchSites].SetLooks({FindB, Find});
    MCV[kNews].SetLooks({NewsB, News});
    for (auto& [index, button] : MCV)
        button.MouseDown = [this, site = SiteButton(index)](const auto&) { MCV_MouseDown(site); };
}

void MainWindow::MCV_MouseDown(SiteButton button) {
    // The selection goes onto the clipboard as the program reads it, out of the page's reach, so
    // that no copy handler of the page chooses what lands there.
    CurrentPage().SelectedText([](const std::string& selection) {
        if (!selection.empty()) WriteClipboardText(selection);
    });
    const auto choose = [this](const SiteRow& row) {
        const auto open = lifetime_.Guard([this, &row](const std::string& selection) {
            ReadClipboardText(
                lifetime_.Guard([this, &row, selection](const std::string& clipboard) {
                    OpenSite(row, SiteQuery(SearchText.Text(), selection, clipboard));
                }));
        });
        // The field comes first, and a page stuck in a loop would never answer.
        if (!SearchText.Text().empty()) return open("");
        CurrentPage().SelectedText(open);
    };
    std::vector<MenuItem> menu;
    for (const SiteRow& row : SiteRows()) {
        if (row.menu != button) continue;
        menu.push_back({.Text = std::string(row.text)});
        if (!menu.back().IsSeparator()) menu.back().Action = [choose, &row] { choose(row); };
    }
    PopUp(menu);
}

void MainWindow::OpenSite(const SiteRow& row, const std::string& query) {
    SubHTMLViewer& page = CurrentPage();
    if (row.menu == kTranslation && page.URL.empty()) return;
    const std::string url = SiteURL(row, query, page.URL);

    if (row.target == SiteRow::Target::Pane) {
        RHTMLView.LoadURL(url);
        return OpenPane();
    }
    LoadURL(url);
    if (row.target == SiteRow::Target::TabWithForm) {
        page.JavaTimer.Action = [this, &page, url] {
            page.RunOwnScript(FormFillingScript(url, SearchText.Text()));
        };
        page.JavaTimer.Start();
    }
}

}  // namespace quillo
