/*
 * Swaps the pictures of canvases, for a button as the pointer comes and goes and for two arrows by
 * what a view can do.
 */
#include "common/PictureButton.h"

namespace quillo {

void PictureButton::SetLooks(Looks looks) {
    const auto show = [this](BundlePicture picture) {
        // Whether the button is enabled is asked at each event, not when the looks are set.
        return [this, picture] {
            if (Enabled()) SetBackdrop(picture());
        };
    };
    MouseEnter = show(looks.hover);
    MouseExit = show(looks.rest);
    SetBackdrop(looks.rest());
}

void UpdateArrows(const HTMLViewer& view, Canvas& back, Canvas& forward) {
    using namespace pictures;
    back.SetEnabled(view.CanGoBack());
    back.SetBackdrop(view.CanGoBack() ? LArrow() : LArrowB());
    forward.SetEnabled(view.CanGoForward());
    forward.SetBackdrop(view.CanGoForward() ? RArrow() : RArrowB());
}

}  // namespace quillo
