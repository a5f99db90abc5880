#include "platform/Control.h"

#include <gtkmm.h>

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

Control::Control(Container& parent, const Layout& layout, std::unique_ptr<NativeView> view)
    : parent_(parent), layout_(layout), view_(std::move(view)) {
    if (!layout.tooltip.empty()) view_->set_tooltip_text(layout.tooltip);
    for (const std::string& name : {layout.hint, layout.tooltip, layout.label})
        if (!name.empty()) view_->get_accessible()->set_name(name);
    if (layout.fontSize != 0) SetFontSize(*view_, layout.fontSize);
    if (layout.focusRing) AddStyleClass(*view_, "ring");
    if (layout.bezel == Bezel::Rounded) AddStyleClass(*view_, "rounded");
    if (layout.bezel == Bezel::Square) AddStyleClass(*view_, "square");

    parent_.children_.push_back(this);
    parent_.window().peer().content().put(*view_, 0, 0);
    UpdateShown();
}

Control::~Control() {
    std::erase(parent_.children_, this);
    parent_.window().peer().content().remove(*view_);
}

void Control::SetFrame(Rect frame) {
    const Rect before = std::exchange(layout_.frame, frame);
    if (before == frame) return;
    PlaceChildren(before, frame);
    window().peer().content().FrameChanged();
}

void Control::SetVisible(bool visible) {
    if (std::exchange(layout_.visible, visible) != visible) UpdateShown();
}

void Control::UpdateShown() {
    view_->set_visible(layout_.visible && parent_.Shows(*this));
    UpdateChildrenShown();
}

bool Control::Shows(const Control&) const {
    return view_->get_visible();
}

bool Control::Enabled() const {
    return view_->get_sensitive();
}

void Control::SetEnabled(bool enabled) {
    view_->set_sensitive(enabled);
}

bool Control::HasFocus() const {
    return parent_.window().peer().FocusedControl() == this;
}

void Control::SetFocus() {
    view_->grab_focus();
}

void Control::SetControlSize(ControlSize size) {
    constexpr int kSystemFontSize = 13;
    constexpr int kSmallSystemFontSize = 11;
    SetFontSize(*view_, size == ControlSize::Regular ? kSystemFontSize : kSmallSystemFontSize);
}

}  // namespace platform
