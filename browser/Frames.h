#pragma once

#include <vector>

#include "common/Namespace.h"
#include "platform/Geometry.h"

// The geometry of the browser window, where the controls' locks don't settle it.
namespace quillo {

inline constexpr Size kWindowSize{1200, 990};
inline constexpr Size kMinimumWindowSize{750, 500};

// All the same; what doesn't divide stays empty.
std::vector<int> EqualSegmentWidths(int stripWidth, int count);
// The last segment takes what doesn't divide.
std::vector<int> FillingSegmentWidths(int stripWidth, int count);

// How much width the search field gives to the address field in a narrow window.
int AddressFieldLoan(int windowWidth);

// The width that the pane, with its splitter, takes from the tabs when it opens.
inline constexpr int kPaneOpeningWidth = 500;

struct PaneFrames {
    Rect tabs;
    Rect splitter;
    Rect toolbar;
    Rect view;
};

// `taken` is the pane's width with its splitter, and 0 if it is closed: it then lies beyond the
// window's right edge.
constexpr PaneFrames PaneFramesFor(Size window, int taken) {
    const int edge = window.width - taken;
    const int bottom = window.height - 27;
    const int width = (taken > 0 ? taken : kPaneOpeningWidth) - 4;
    return {.tabs = {0, 48, edge, bottom - 48},
            .splitter = {edge, 49, 3, bottom - 49},
            .toolbar = {edge + 3, 49, width, 27},
            .view = {edge + 3, 76, width, bottom - 76}};
}

// The pane's width for a wanted one: 0 at the window's right edge, and otherwise such that the
// pane's toolbar and the tabs both keep some room.
int PaneWidth(int wanted, int windowWidth);

// The two frames that the window toggles between.
Rect ToggleFrame(Rect screen, bool large);

}  // namespace quillo
