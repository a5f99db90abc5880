/*
 * Works out widths and frames for the browser window from plain numbers, without touching any
 * control.
 */
#include "browser/Frames.h"

#include <algorithm>

namespace quillo {

std::vector<int> EqualSegmentWidths(int stripWidth, int count) {
    std::vector<int> widths(count, stripWidth / count);
    return widths;
}

std::vector<int> FillingSegmentWidths(int stripWidth, int count) {
    std::vector<int> widths = EqualSegmentWidths(stripWidth, count);
    widths.back() += stripWidth % count;
    return widths;
}

int AddressFieldLoan(int windowWidth) {
    constexpr int kNarrowestField = 120;
    constexpr int kRestOfToolbar = 750;
    // A window 800 wide lends 120 - 50 = 70. At 750 or less it lends the full 120, and from 870 up
    // nothing.
    return std::clamp(kNarrowestField - (windowWidth - kRestOfToolbar), 0, kNarrowestField);
}

int PaneWidth(int wanted, int windowWidth) {
    constexpr int kClosingWidth = 3;
    constexpr int kNarrowestPane = 300;
    constexpr int kNarrowestTabs = 200;
    if (wanted <= kClosingWidth) return 0;
    // In a window 1000 wide, a wanted 900 becomes 800 and a wanted 100 becomes 300. Below a width
    // of 500 the pane's minimum wins over that of the tabs.
    return std::max(kNarrowestPane, std::min(wanted, windowWidth - kNarrowestTabs));
}

Rect ToggleFrame(Rect screen, bool large) {
    // As they are on a screen of 1920 x 1080.
    const Rect model = large ? Rect{55, 24, 1605, 1035} : Rect{360, 24, 1200, 1000};
    // On a screen 2560 wide the large frame starts 55 * 2560 / 1920, about 73, from the left. Only
    // the offset from the top isn't scaled.
    return {screen.left + screen.width * model.left / 1920, screen.top + model.top,
            screen.width * model.width / 1920, screen.height * model.height / 1080};
}

}  // namespace quillo
