/*
 * Keeps the page panel, the list of views and the strip in step, so that one index means the same
 * tab in all three. Appending a segment or removing one shares the widths out afresh, and a
 * removal also corrects the selection.
 */
#include "browser/TabSet.h"

#include <algorithm>

#include "browser/Frames.h"

namespace quillo {

int TabSet::IndexOf(const SubHTMLViewer& page) const {
    const auto found = std::ranges::find(views_, &page, &std::unique_ptr<SubHTMLViewer>::get);
    return static_cast<int>(found - views_.begin());
}

SubHTMLViewer& TabSet::Add(const HTMLViewer* opener) {
    const Layout layout{.frame = pages_.Frame(), .locks = Left | Top | Right | Bottom};
    SubHTMLViewer& page =
        *views_.emplace_back(std::make_unique<SubHTMLViewer>(pages_, layout, opener));
    // The first tab's segment came with the strip, so only later tabs append one.
    if (views_.size() > 1) {
        strip_.Append(".....");
        ShareStripEqually();
    }
    return page;
}

void TabSet::Remove(int index) {
    // Read before the removal shifts the indices: with tabs 0 to 2 and 2 in front, removing 0 ends
    // in Select(1), still the same tab.
    const int current = Selected();
    views_.erase(views_.begin() + index);
    strip_.Remove(index);
    ShareStripEqually();

    if (index == current)
        Select(std::min(index, static_cast<int>(views_.size()) - 1));
    else if (index < current)
        Select(current - 1);
}

void TabSet::Select(int index) {
    pages_.SetSelectedPanelIndex(index);
    strip_.Select(index);
}

void TabSet::Record(SubHTMLViewer& page) {
    // A page can redefine document.URL, so the address comes from the engine.
    page.url_ = page.Address();
    page.urlTitle_ = page.Title();
    Retitle(page);
}

void TabSet::Forget(SubHTMLViewer& page) {
    page.url_.clear();
    page.urlTitle_.clear();
}

void TabSet::Retitle(const SubHTMLViewer& page) {
    strip_.SetTitle(IndexOf(page), page.URLTitle);
}

void TabSet::FillStrip() {
    strip_.SetWidths(FillingSegmentWidths(strip_.Frame().width, static_cast<int>(size())));
}

void TabSet::ShareStripEqually() {
    strip_.SetWidths(EqualSegmentWidths(strip_.Frame().width, static_cast<int>(size())));
}

}  // namespace quillo
