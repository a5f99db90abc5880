#include "browser/Frames.h"

#include <gmock/gmock.h>

namespace quillo {
namespace {

using testing::ElementsAre;

TEST(Frames, SegmentsShareTheStrip) {
    EXPECT_THAT(EqualSegmentWidths(1160, 3), ElementsAre(386, 386, 386));
    EXPECT_THAT(FillingSegmentWidths(750, 4), ElementsAre(187, 187, 187, 189));
    EXPECT_THAT(EqualSegmentWidths(2, 3), ElementsAre(0, 0, 0));
}

TEST(Frames, TheToggleFramesAreProportionsOfTheMainScreen) {
    EXPECT_EQ(ToggleFrame({0, 0, 2560, 1440}, true), (Rect{73, 24, 2140, 1380}));
    EXPECT_EQ(ToggleFrame({0, 0, 2560, 1440}, false), (Rect{480, 24, 1600, 1333}));
    EXPECT_EQ(ToggleFrame({1000, 50, 1440, 900}, true), (Rect{1041, 74, 1203, 862}));
}

}  // namespace
}  // namespace quillo
