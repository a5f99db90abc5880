#pragma once

#include <gtkmm/widget.h>

#include <concepts>
#include <memory>

#include "platform/Control.h"

namespace platform {

// The toolkit's widget behind a control, which the control owns. Made from any widget, so that
// each kind of control passes the one it made as it is.
class NativeView {
public:
    template <std::derived_from<Gtk::Widget> Widget>
    NativeView(std::unique_ptr<Widget> widget) : widget_(std::move(widget)) {}

    static Gtk::Widget& Of(const Control& control) { return *control.view_->widget_; }

private:
    std::unique_ptr<Gtk::Widget> widget_;
};

inline Gtk::Widget& Native(const Control& control) {
    return NativeView::Of(control);
}

template <class Peer>
Peer& Control::peer() const {
    return static_cast<Peer&>(Native(*this));
}

}  // namespace platform
