/*
 * Shows a picture as a control and turns the toolkit's pointer events into calls of the owner's
 * handlers. The picture belongs to the Canvas; the Peer reads it afresh at each draw, so
 * SetBackdrop need only replace it and ask for a redraw.
 */
#include <gtkmm.h>

#include "platform/Controls.h"
#include "platform/gtk/Glue.h"
#include "platform/gtk/Native.h"
#include "platform/gtk/PicturePeer.h"
#include "platform/gtk/WindowPeer.h"

namespace platform {

class Canvas::Peer : public Gtk::EventBox {
public:
    Peer(Canvas& owner, const Layout& layout) : owner_(owner) {
        // The event box then has a window for input only, and whatever lies beneath shows through
        // where nothing is drawn.
        set_visible_window(false);
        set_can_focus(layout.tabIndex.has_value());
        // Motion comes to the canvas itself, so that its tooltip is found: searching down from the
        // window, the toolkit would stop at a canvas that this one lies on.
        add_events(Gdk::BUTTON_PRESS_MASK | Gdk::BUTTON_RELEASE_MASK | Gdk::POINTER_MOTION_MASK |
                   Gdk::ENTER_NOTIFY_MASK | Gdk::LEAVE_NOTIFY_MASK);
    }

private:
    void on_realize() override {
        Gtk::EventBox::on_realize();
        // Chosen here because the owner's handlers don't exist yet while the Peer is constructed.
        // A MouseDown set after this point doesn't change the role.
        get_accessible()->set_role(owner_.MouseDown ? Atk::ROLE_PUSH_BUTTON : Atk::ROLE_IMAGE);
    }

    bool on_draw(const Cairo::RefPtr<Cairo::Context>& canvas) override {
        if (!owner_.backdrop_) return false;
        const auto surface = owner_.backdrop_.peer().Surface(get_scale_factor());
        if (!surface) return false;
        const auto pattern = Cairo::SurfacePattern::create(surface);
        pattern->set_extend(Cairo::EXTEND_PAD);  // a short picture fills a long canvas
        canvas->set_source(pattern);
        // With a picture 40 units wide on a canvas of 100, the last column is repeated over the
        // remaining 60.
        canvas->rectangle(0, 0, get_allocated_width(), get_allocated_height());
        canvas->fill();
        if (has_visible_focus())
            get_style_context()->render_focus(canvas, 0, 0, get_allocated_width(),
                                              get_allocated_height());
        return false;
    }

    bool on_button_press_event(GdkEventButton* event) override {
        if (IsPrimaryPress(*event)) Raise(owner_.MouseDown, ToMouseEvent(*event));
        // True for the other buttons too, so no press goes on to what lies beneath the canvas.
        return true;
    }

    bool on_motion_notify_event(GdkEventMotion* event) override {
        // The state tells which buttons are held, so mere hovering raises nothing. While the
        // button is down the toolkit keeps sending motion here, even from outside the canvas.
        if (event->state & GDK_BUTTON1_MASK) Raise(owner_.MouseDrag, ToMouseEvent(*event));
        return true;
    }

    bool on_enter_notify_event(GdkEventCrossing* event) override {
        Raise(owner_.MouseEnter);
        if (owner_.cursor_ == Cursor::EastWest) {
            const auto cursor = Gdk::Cursor::create(get_display(), Gdk::SB_H_DOUBLE_ARROW);
            gdk_window_set_cursor(event->window, cursor->gobj());
        }
        return false;
    }

    bool on_leave_notify_event(GdkEventCrossing*) override {
        Raise(owner_.MouseExit);
        return false;
    }

    Canvas& owner_;
};

Canvas::Canvas(Container& parent, const Layout& layout, Picture backdrop)
    : Control(parent, layout, std::make_unique<Peer>(*this, layout)),
      backdrop_(std::move(backdrop)) {}

void Canvas::SetBackdrop(Picture picture) {
    if (picture == backdrop_) return;
    backdrop_ = std::move(picture);
    Native(*this).queue_draw();
}

}  // namespace platform
