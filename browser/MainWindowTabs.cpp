// Keeps the pages of WebPP, HVCArray and the segments of TitleSC in step.

#include <algorithm>

#include "browser/Frames.h"
#include "browser/MainWindow.h"
#include "core/GrovalModule.h"

namespace quillo {
namespace {

std::vector<int> EqualWidths(const SegmentedControl& strip) {
    return EqualSegmentWidths(strip.Frame().width, static_cast<int>(strip.Items().size()));
}

}  // namespace

void MainWindow::SetUpTabs() {
    TitleSC.Action = [this](int index) { SelectTab(index); };
    for (auto& [index, button] : TitleBB)
        button.Action = [this, index = index] { TitleBB_Action(index); };
    SBTimer.Action = [this] { TitleSC.SetTitle(selectPP(), CurrentPage().URLTitle); };

    MakePage(nullptr);
    SelectTab(0);
    SBTimer.Start();  // the first segment's title is only a placeholder
}

void MainWindow::TitleBB_Action(int index) {
    if (index == kAddTab)
        AddPage().LoadURL(GrovalModule::HomeURL);
    else
        DeletePage();
}

SubHTMLViewer& MainWindow::MakePage(const HTMLViewer* opener) {
    const Layout layout{.frame = WebPP.Frame(), .locks = Left | Top | Right | Bottom};
    SubHTMLViewer& page =
        *HVCArray.emplace_back(std::make_unique<SubHTMLViewer>(WebPP, layout, opener));
    BindPageEvents(page);
    return page;
}

SubHTMLViewer& MainWindow::AddPage(const HTMLViewer* opener) {
    SubHTMLViewer& page = MakePage(opener);
    TitleSC.Append(".....");
    TitleSC.SetWidths(EqualWidths(TitleSC));
    SelectTab(IndexOf(page));
    return page;
}

void MainWindow::DeletePage() {
    DeleteTab(selectPP());
}

void MainWindow::DeleteTab(int index) {
    if (HVCArray.size() == 1) return;
    const int current = selectPP();
    HVCArray.erase(HVCArray.begin() + index);
    TitleSC.Remove(index);
    TitleSC.SetWidths(EqualWidths(TitleSC));

    if (index == current) {
        SelectTab(std::min(index, static_cast<int>(HVCArray.size()) - 1));
    } else if (index < current) {
        // The same tab stays in front, and whatever the user is doing in it goes on.
        WebPP.SetSelectedPanelIndex(current - 1);
        TitleSC.Select(current - 1);
    }
    WebViewer_Close();
}

void MainWindow::SelectTab(int index) {
    WebPP.SetSelectedPanelIndex(index);
    TitleSC.Select(index);
    if (!TitleSC.HasFocus()) CurrentPage().SetFocus();
    ShowCurrentTab();
}

int MainWindow::IndexOf(const SubHTMLViewer& page) const {
    const auto found = std::ranges::find(HVCArray, &page, &std::unique_ptr<SubHTMLViewer>::get);
    return static_cast<int>(found - HVCArray.begin());
}

void MainWindow::ResizeSegment() {
    std::vector<int> widths = EqualWidths(TitleSC);
    for (int& width : widths) width = std::max(width - 1, 0);
    TitleSC.SetWidths(widths);
}

}  // namespace quillo
