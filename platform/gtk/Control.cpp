/*
 * Ties each control to its toolkit widget and keeps frame, visibility and state in step. Controls
 * form a tree, but their widgets all lie side by side in the window's one content container, so
 * the toolkit doesn't move or hide children with their parent. PlaceChildren and UpdateShown carry
 * such changes down the tree instead.
 */
#include "platform/Control.h"

#include <gtkmm.h>

#include "platform/gtk/Native.h"
#include "platform/gtk/Theme.h"
#include "platform/gtk/WindowPeer.h"

namespace platform {

void Container::PlaceChildren(Rect before, Rect after) {
    for (Control* child : children_)
        child->SetFrame(FollowParent(child->Frame(), child->layout().locks, before, after));
}

void Container::UpdateChildrenShown() {
    for (Control* child : children_) child->UpdateShown();
}

Control::Control(Container& parent, const Layout& layout, NativeView view)
    : parent_(parent), layout_(layout), view_(std::make_unique<NativeView>(std::move(view))) {
    if (!layout.tooltip.empty()) Native(*this).set_tooltip_text(layout.tooltip);
    // The last name that isn't empty wins: a label beats a tooltip, and a tooltip beats a hint.
    for (const std::string& name : {layout.hint, layout.tooltip, layout.label})
        if (!name.empty()) Native(*this).get_accessible()->set_name(name);
    if (layout.fontSize != 0) SetFontSize(Native(*this), layout.fontSize);
    if (layout.focusRing) AddStyleClass(Native(*this), "ring");
    if (layout.bezel == Bezel::Rounded) AddStyleClass(Native(*this), "rounded");
    if (layout.bezel == Bezel::Square) AddStyleClass(Native(*this), "square");

    parent_.children_.push_back(this);
    parent_.window().peer().content().put(Native(*this), 0, 0);
    UpdateShown();
}

// The parent and its window must still exist here, as both are used to take the control out.
Control::~Control() {
    std::erase(parent_.children_, this);
    parent_.window().peer().content().remove(Native(*this));
}

void Control::SetFrame(Rect frame) {
    const Rect before = std::exchange(layout_.frame, frame);
    // An unchanged frame ends the descent here, so the children below aren't placed again.
    if (before == frame) return;
    PlaceChildren(before, frame);
    window().peer().content().FrameChanged();
}

void Control::SetVisible(bool visible) {
    if (std::exchange(layout_.visible, visible) != visible) UpdateShown();
}

void Control::UpdateShown() {
    // The control's own wish stays in layout_, apart from what is shown. A child that is hidden
    // only through its parent thus comes back with it, while one hidden by itself stays hidden.
    // The widget is set before the children are updated, because they ask Shows, which reads it.
    Native(*this).set_visible(layout_.visible && parent_.Shows(*this));
    UpdateChildrenShown();
}

bool Control::Shows(const Control&) const {
    return Native(*this).get_visible();
}

bool Control::Enabled() const {
    return Native(*this).get_sensitive();
}

void Control::SetEnabled(bool enabled) {
    Native(*this).set_sensitive(enabled);
}

bool Control::HasFocus() const {
    return parent_.window().peer().FocusedControl() == this;
}

void Control::SetFocus() {
    Native(*this).grab_focus();
}

void Control::SetControlSize(ControlSize size) {
    constexpr int kSystemFontSize = 13;
    constexpr int kSmallSystemFontSize = 11;
    SetFontSize(Native(*this),
                size == ControlSize::Regular ? kSystemFontSize : kSmallSystemFontSize);
}

}  // namespace platform
