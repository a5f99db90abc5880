/*
 * Lays out, paints and handles input for a window's content area, where the widgets of nested
 * controls are all direct children. A size allocation stores the new size in the owner, has its
 * children placed anew, raises its resize event and then gives each visible widget its control's
 * frame. Painting and tabbing walk the control tree, not the toolkit's child list. A press that
 * hits no control goes to the owner, whose answer dragging_ carries on to the motion and release
 * handlers.
 */
#include <gtkmm.h>

#include <numbers>

#include "platform/gtk/Glue.h"
#include "platform/gtk/Native.h"
#include "platform/gtk/Theme.h"
#include "platform/gtk/WindowPeer.h"

namespace platform {
namespace {

void SetColor(const Cairo::RefPtr<Cairo::Context>& canvas, Color color) {
    // Red is in bits 16 to 23, green in 8 to 15 and blue in 0 to 7: 0x000080 gives 0, 0 and 128 /
    // 255, about 0.5.
    const auto part = [color](int shift) { return ((color >> shift) & 0xFF) / 255.0; };
    canvas->set_source_rgb(part(16), part(8), part(0));
}

void FillRoundRect(const Cairo::RefPtr<Cairo::Context>& canvas, Size size, double radius) {
    constexpr double kQuarter = std::numbers::pi / 2;
    // Each arc is joined to the end of the one before by a straight line, so four quarter circles,
    // clockwise from the top right, make the whole outline.
    canvas->arc(size.width - radius, radius, radius, -kQuarter, 0);
    canvas->arc(size.width - radius, size.height - radius, radius, 0, kQuarter);
    canvas->arc(radius, size.height - radius, radius, kQuarter, 2 * kQuarter);
    canvas->arc(radius, radius, radius, 2 * kQuarter, 3 * kQuarter);
    canvas->fill();
}

void Place(const Control& control) {
    Gtk::Widget& widget = Native(control);
    if (!widget.get_visible()) return;
    // The toolkit insists that a widget is measured before it is placed.
    Gtk::Requisition minimum;
    Gtk::Requisition natural;
    widget.get_preferred_size(minimum, natural);
    // Frames of nested controls are used as they stand too, so they count from the content's
    // corner, not from the parent control's.
    const Rect frame = control.Frame();
    widget.size_allocate(Gtk::Allocation(frame.left, frame.top, std::max(frame.width, 1),
                                         std::max(frame.height, 1)));
}

void CollectFocusOrder(const Container& container, std::vector<Gtk::Widget*>& order) {
    std::vector<Control*> siblings = container.children();
    // Sorts a copy, as the container's own order decides what is painted on top. Equal indexes
    // keep that order, and a control comes just before its own children.
    std::ranges::stable_sort(siblings, {}, [](const Control* c) { return c->layout().tabIndex; });
    for (const Control* control : siblings) {
        order.push_back(&Native(*control));
        CollectFocusOrder(*control, order);
    }
}

}  // namespace

void ForEachControl(const Container& container, const std::function<void(Control&)>& visit) {
    for (Control* child : container.children()) {
        visit(*child);
        ForEachControl(*child, visit);
    }
}

Window::Content::Content(platform::Window& owner)
    : owner_(owner), minimumSize_(owner.layout().minimumSize.value_or(owner.layout().size)) {
    set_has_window(true);
    add_events(Gdk::BUTTON_PRESS_MASK | Gdk::BUTTON_RELEASE_MASK | Gdk::BUTTON1_MOTION_MASK);
    AddStyleClass(*this, "content");
    SetFontSize(*this, owner.layout().fontSize);
}

void Window::Content::SetBackdrop(Backdrop backdrop) {
    backdrop_ = backdrop;
    queue_draw();
}

void Window::Content::FrameChanged() {
    // During an allocation no new one is needed: on_size_allocate ends by placing the controls
    // with whatever frames they have then.
    if (!allocating_) queue_resize();
}

void Window::Content::get_preferred_width_vfunc(int& minimum, int& natural) const {
    minimum = natural = minimumSize_.width;
}

void Window::Content::get_preferred_height_vfunc(int& minimum, int& natural) const {
    minimum = natural = minimumSize_.height;
}

void Window::Content::on_size_allocate(Gtk::Allocation& allocation) {
    set_allocation(allocation);
    const Size size{allocation.get_width(), allocation.get_height()};
    if (get_realized())
        get_window()->move_resize(allocation.get_x(), allocation.get_y(), size.width, size.height);

    // The owner has its new size before its handler runs. An unchanged size skips the rearranging
    // but not the placing below, which a single changed frame relies on.
    if (const Size old = std::exchange(owner_.layout_.size, size); old != size) {
        allocating_ = true;
        owner_.PlaceChildren({0, 0, old.width, old.height}, {0, 0, size.width, size.height});
        Raise([this] { owner_.Event_Resizing(); });
        allocating_ = false;
    }
    ForEachControl(owner_, Place);
}

bool Window::Content::on_draw(const Cairo::RefPtr<Cairo::Context>& canvas) {
    if (backdrop_) {
        SetColor(canvas, backdrop_->corners);
        canvas->rectangle(0, 0, get_allocated_width(), get_allocated_height());
        canvas->fill();
        SetColor(canvas, backdrop_->fill);
        // arcSize is a diameter: 16 gives a radius of 8. The colour painted before stays visible
        // outside the round corners.
        FillRoundRect(canvas, owner_.ContentSize(), backdrop_->arcSize / 2.0);
    }
    ForEachControl(owner_, [&](Control& control) { propagate_draw(Native(control), canvas); });
    return false;
}

bool Window::Content::on_focus(Gtk::DirectionType direction) {
    // Arrow keys stay inside the control that has the focus.
    if (direction != Gtk::DIR_TAB_FORWARD && direction != Gtk::DIR_TAB_BACKWARD) {
        Gtk::Widget* focused = get_focus_child();
        if (focused && dynamic_cast<Gtk::RadioButton*>(focused)) focused->child_focus(direction);
        return true;
    }

    std::vector<Gtk::Widget*> order;
    CollectFocusOrder(owner_, order);
    if (direction == Gtk::DIR_TAB_BACKWARD) std::ranges::reverse(order);
    // Starts at the focused widget itself, which may have another part to focus. Past the last one
    // the result is false, and the focus leaves the content.
    const auto first =
        get_focus_child() ? std::ranges::find(order, get_focus_child()) : order.begin();
    return std::any_of(first, order.end(),
                       [direction](Gtk::Widget* widget) { return widget->child_focus(direction); });
}

bool Window::Content::on_button_press_event(GdkEventButton* event) {
    if (!IsPrimaryPress(*event) || event->window != get_window()->gobj()) return false;
    const Point point{static_cast<int>(event->x), static_cast<int>(event->y)};
    // A widget without a window of its own lets a press land on the content's window, so the
    // frames have to tell whether a control was hit.
    const bool onControl = std::ranges::any_of(owner_.children(), [point](const Control* control) {
        return Native(*control).get_visible() && control->Frame().Contains(point);
    });
    dragging_ = !onControl && Raise([&] { return owner_.Event_MouseDown(ToMouseEvent(*event)); });
    return dragging_;
}

bool Window::Content::on_button_release_event(GdkEventButton*) {
    return std::exchange(dragging_, false);
}

bool Window::Content::on_motion_notify_event(GdkEventMotion* event) {
    // If the release never arrived here, the first motion without the button ends the drag.
    if (!(event->state & GDK_BUTTON1_MASK)) dragging_ = false;
    if (dragging_) Raise([&] { owner_.Event_MouseDrag(ToMouseEvent(*event)); });
    return dragging_;
}

}  // namespace platform
