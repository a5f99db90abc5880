#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "browser/SubHTMLViewer.h"
#include "platform/Controls.h"

namespace quillo {

// The tabs of a browser window. A tab is a page of WebPP, the page view on it and a segment of
// TitleSC; nothing else adds, removes, selects or retitles one, so the three stay in step.
class TabSet {
public:
    // The strip is made with the first tab's segment.
    TabSet(PagePanel& WebPP, SegmentedControl& TitleSC) : pages_(WebPP), strip_(TitleSC) {}

    std::size_t size() const { return views_.size(); }
    SubHTMLViewer& operator[](std::size_t index) const { return *views_.at(index); }
    int IndexOf(const SubHTMLViewer& page) const;

    int Selected() const { return pages_.SelectedPanelIndex(); }
    SubHTMLViewer& Current() const { return (*this)[Selected()]; }

    // A tab at the end, whose view is related to `opener` if there is one. Not yet selected.
    SubHTMLViewer& Add(const HTMLViewer* opener);
    // The tab in front stays there. If it is the one removed, the next one takes its place, or
    // else the one before.
    void Remove(int index);
    void Select(int index);

    // The recorded page: what the view showed when its load was captured.
    void Record(SubHTMLViewer& page);
    void Forget(SubHTMLViewer& page);
    // Shows the recorded title on the page's segment.
    void Retitle(const SubHTMLViewer& page);

    // After the window's width has changed: the segments fill the strip.
    void FillStrip();

private:
    void ShareStripEqually();

    PagePanel& pages_;
    SegmentedControl& strip_;
    std::vector<std::unique_ptr<SubHTMLViewer>> views_;
};

}  // namespace quillo
