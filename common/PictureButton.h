#pragma once

#include "common/Bundle.h"
#include "platform/Controls.h"
#include "platform/HTMLViewer.h"

namespace quillo {

// A canvas that changes its picture as the pointer enters and leaves it, while it is enabled.
class PictureButton : public Canvas {
public:
    struct Looks {
        BundlePicture rest;
        BundlePicture hover;
    };

    PictureButton(Container& parent, const Layout& layout) : Canvas(parent, layout) {}

    // Shows the picture for rest, until the pointer next comes or goes.
    void SetLooks(Looks looks);
};

// Enables each arrow, and gives it its plain picture, exactly if `view` can make that move.
void UpdateArrows(const HTMLViewer& view, Canvas& back, Canvas& forward);

}  // namespace quillo
