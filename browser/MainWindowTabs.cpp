// The tab buttons, the tab strip and its title timer. The tab set keeps the tabs in step.

#include <algorithm>

#include "browser/Frames.h"
#include "browser/MainWindow.h"
#include "common/LinkDownload.h"
#include "core/GrovalModule.h"

namespace quillo {

TabSet MainWindow::FirstTab(const std::string& firstPage) {
    TabSet tabs{WebPP, TitleSC};
    SubHTMLViewer& page = tabs.Add(nullptr);
    // Its page is asked for at once. Its other events are bound once the controls that show them
    // exist; nothing shows its address yet.
    page.CancelLoad = [&page](const std::string& url, HTMLViewer::StartedBy startedBy) {
        return DownloadIfLink(page, url, startedBy);
    };
    page.LoadURL(firstPage.empty() ? GrovalModule::HomeURL : firstPage);
    return tabs;
}

void MainWindow::SetUpTabs() {
    TitleSC.Action = [this](int index) { SelectTab(index); };
    for (auto& [index, button] : TitleBB)
        button.Action = [this, index = index] { TitleBB_Action(index); };
    SBTimer.Action = [this] { HVCArray.Retitle(CurrentPage()); };

    BindPageEvents(HVCArray[0]);
    SelectTab(0);
    SBTimer.Start();  // the first segment's title is only a placeholder
}

void MainWindow::TitleBB_Action(int index) {
    if (index == kAddTab)
        AddPage().LoadURL(GrovalModule::HomeURL);
    else
        DeletePage();
}

SubHTMLViewer& MainWindow::AddPage(const HTMLViewer* opener) {
    SubHTMLViewer& page = HVCArray.Add(opener);
    BindPageEvents(page);
    SelectTab(HVCArray.IndexOf(page));
    return page;
}

void MainWindow::DeletePage() {
    DeleteTab(selectPP());
}

void MainWindow::DeleteTab(int index) {
    if (HVCArray.size() == 1) return;
    // Otherwise the same tab stays in front, and whatever the user is doing in it goes on.
    const bool current = index == selectPP();
    HVCArray.Remove(index);
    if (current) ShowSelectedTab();
    WebViewer_Close();
}

void MainWindow::SelectTab(int index) {
    HVCArray.Select(index);
    ShowSelectedTab();
}

void MainWindow::ShowSelectedTab() {
    if (!TitleSC.HasFocus()) CurrentPage().SetFocus();
    ShowCurrentTab();
}

void MainWindow::ResizeSegment() {
    std::vector<int> widths =
        EqualSegmentWidths(TitleSC.Frame().width, static_cast<int>(TitleSC.Items().size()));
    for (int& width : widths) width = std::max(width - 1, 0);
    TitleSC.SetWidths(widths);
}

}  // namespace quillo
