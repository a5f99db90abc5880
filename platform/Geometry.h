#pragma once

#include <cstdint>

namespace platform {

// All lengths are in points; the origin is at the top left.

struct Point {
    int x = 0;
    int y = 0;

    bool operator==(const Point&) const = default;
};

struct Size {
    int width = 0;
    int height = 0;

    bool operator==(const Size&) const = default;
};

struct Rect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    constexpr int right() const { return left + width; }
    constexpr int bottom() const { return top + height; }
    constexpr bool Contains(Point p) const {
        return p.x >= left && p.x < right() && p.y >= top && p.y < bottom();
    }
    bool operator==(const Rect&) const = default;
};

// 0xRRGGBB.
using Color = std::uint32_t;

// The edges at which a control keeps its distance to the same edge of its parent.
enum Lock : unsigned { Left = 1, Top = 2, Right = 4, Bottom = 8 };

// Where `frame` goes when its parent goes from `before` to `after`.
constexpr Rect FollowParent(Rect frame, unsigned locks, Rect before, Rect after) {
    frame.left += after.left - before.left;
    frame.top += after.top - before.top;
    if (locks & Right) (locks & Left ? frame.width : frame.left) += after.width - before.width;
    if (locks & Bottom) (locks & Top ? frame.height : frame.top) += after.height - before.height;
    return frame;
}

}  // namespace platform
