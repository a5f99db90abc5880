// The events of the tabs' page views. Each changes its own tab, and the toolbar only if that tab is
// the one in front.

#include "browser/Addresses.h"
#include "browser/MainWindow.h"
#include "common/LinkDownload.h"
#include "core/GrovalModule.h"
#include "core/ListMenus.h"
#include "platform/Text.h"

namespace quillo {

// The handlers hold the view by reference. The tab set keeps each view behind a unique_ptr, so
// that reference stays good when other tabs come and go. For the first tab this replaces the
// CancelLoad that FirstTab had set.
void MainWindow::BindPageEvents(SubHTMLViewer& page) {
    page.CancelLoad = [&](const std::string& url, HTMLViewer::StartedBy startedBy) {
        return WebViewer_CancelLoad(page, url, startedBy);
    };
    page.SaveRequested = [&](const std::string& url) { DownloadToDesktop(page, url); };
    page.DocumentBegin = [&] { WebViewer_DocumentBegin(page); };
    page.DocumentCommitted = [&] { WebViewer_DocumentCommitted(page); };
    // A tab behind may raise this too, so the value is read from the tab in front.
    page.DocumentProgressChanged = [&] { LoadingPB.SetValue(CurrentPage().Progress()); };
    page.DocumentComplete = [&] { WebViewer_DocumentComplete(page); };
    page.TitleChanged = [&] { WebViewer_TitleChanged(page); };
    page.LocationChanged = [&] { WebViewer_LocationChanged(page); };
    page.NewWindow = [&]() -> HTMLViewer& { return AddPage(&page); };
    page.CloseRequested = [&] { DeleteTab(HVCArray.IndexOf(page)); };
    page.TitleTimer.Action = [&] { TitleTimer_Action(page); };
    page.HSIcon.PageReceived = [&](int status, const std::string& content) {
        HSIcon_PageReceived(page, status, content);
    };
}

bool MainWindow::WebViewer_CancelLoad(SubHTMLViewer& page, const std::string& url,
                                      HTMLViewer::StartedBy startedBy) {
    if (!DownloadIfLink(page, url, startedBy)) return false;
    if (IsCurrent(page)) ShowAddress();  // the link may have been typed over it
    return true;
}

void MainWindow::WebViewer_DocumentBegin(SubHTMLViewer& page) {
    HVCArray.Forget(page);
    if (IsCurrent(page)) ShowLoadState();
}

void MainWindow::WebViewer_DocumentCommitted(SubHTMLViewer& page) {
    // A title change since DocumentBegin may have recorded the old page again, so the record is
    // emptied once more.
    HVCArray.Forget(page);
    page.untitledVisit.reset();
    // Until this fires, a title change or the end of the load records nothing, so
    // TitleTimer_Action makes the first record.
    page.TitleTimer.Start();

    const std::string site = WebOrigin(page.Address());
    if (std::exchange(page.iconSite, site) != site) {
        // A late answer from the old site must not become the new site's icon. Within one origin
        // both icon and request carry on.
        page.HSIcon.Disconnect();
        page.URLIcon = {};
    }
    if (IsCurrent(page)) ShowCurrentTab();
}

void MainWindow::WebViewer_DocumentComplete(SubHTMLViewer& page) {
    // A load that was stopped before it committed leaves the old page showing.
    if (!page.TitleTimer.IsRunning() && !page.Address().empty()) HVCArray.Record(page);
    if (IsCurrent(page)) ShowCurrentTab();
}

void MainWindow::TitleTimer_Action(SubHTMLViewer& page) {
    HVCArray.Record(page);
    if (IsCurrent(page)) ShowAddress();
    if (page.ShowsErrorPage()) return;

    GrovalModule::HistoryMenuAdd(page.URLTitle, page.URL);
    if (page.URLTitle.empty()) page.untitledVisit = page.URL;
    if (const auto request = SiteIconURL(page.URL)) page.HSIcon.Get(*request);
}

void MainWindow::WebViewer_TitleChanged(SubHTMLViewer& page) {
    if (page.TitleTimer.IsRunning() || page.Address().empty()) return;
    HVCArray.Record(page);
    if (!page.untitledVisit || page.URLTitle.empty()) return;

    // The visit is retitled under the address it was added with, as URL may have moved on since.
    // The exchange empties it, so later titles leave the history alone.
    GrovalModule::HistoryMenuRetitle(*std::exchange(page.untitledVisit, std::nullopt),
                                     page.URLTitle);
}

void MainWindow::WebViewer_LocationChanged(SubHTMLViewer& page) {
    if (!page.URL.empty()) HVCArray.Record(page);
    if (!IsCurrent(page)) return;
    ShowArrows();
    if (shownAddress_ != ShortenedForField(GetURL())) ShowAddress();
}

void MainWindow::HSIcon_PageReceived(SubHTMLViewer& page, int status, const std::string& content) {
    // Integer division: 200 to 299 give 2, while 304 gives 3 and so no picture, for which
    // ShowSiteIcon puts up the default one.
    const bool succeeded = status / 100 == 2;
    page.URLIcon = succeeded ? Picture::FromData(content, BCV[kSiteIcon].Frame().width) : Picture();
    ShowSiteIcon();
}

void MainWindow::WebViewer_Close() {
    if (GetURL().empty() || !IsKept(GetURL())) return;
    GrovalModule::LastURL = GetURL();
    GrovalModule::SavedChanged();
}

void MainWindow::GetRssURL(std::function<void(const std::string&)> result) {
    // Without a feed link the ?. yields undefined instead of throwing. getAttribute gives the href
    // as the page wrote it, so it may be relative.
    CurrentPage().RunOwnScript(
        "document.querySelector('link[type=\"application/rss+xml\"][href]')?.getAttribute('href')",
        std::move(result));
}

}  // namespace quillo
