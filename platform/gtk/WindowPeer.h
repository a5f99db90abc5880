#pragma once

#include <gdkmm/monitor.h>
#include <gtkmm/box.h>
#include <gtkmm/fixed.h>
#include <gtkmm/gesturemultipress.h>
#include <gtkmm/window.h>

#include <functional>
#include <memory>
#include <optional>

#include "platform/Window.h"
#include "platform/gtk/MenuView.h"

namespace platform {

Glib::RefPtr<Gdk::Monitor> MainMonitor();

// Gives every window the program's icon. Reading it takes a while, so it waits for the first window
// or dialog that is shown.
void UseProgramIcon();

// Visits the controls below `container` from the back to the front.
void ForEachControl(const Container& container, const std::function<void(Control&)>& visit);

template <class Event>
MouseEvent ToMouseEvent(const Event& event) {
    return {{static_cast<int>(event.x_root), static_cast<int>(event.y_root)},
            event.time * 60.0 / 1000};
}

// The toolkit follows the second press of a double click with an extra event of another type.
inline bool IsPrimaryPress(const GdkEventButton& event) {
    return event.type == GDK_BUTTON_PRESS && event.button == GDK_BUTTON_PRIMARY;
}

// The content area. The widgets of all controls are its children, however the controls nest, and
// each gets exactly its control's frame.
class Window::Content : public Gtk::Fixed {
public:
    struct Backdrop {
        Color fill;
        int arcSize;
        Color corners;
    };

    explicit Content(platform::Window& owner);

    void SetBackdrop(Backdrop backdrop);
    void FrameChanged();

private:
    void get_preferred_width_vfunc(int& minimum, int& natural) const override;
    void get_preferred_height_vfunc(int& minimum, int& natural) const override;
    void on_size_allocate(Gtk::Allocation& allocation) override;
    bool on_draw(const Cairo::RefPtr<Cairo::Context>& canvas) override;
    bool on_focus(Gtk::DirectionType direction) override;
    bool on_button_press_event(GdkEventButton* event) override;
    bool on_button_release_event(GdkEventButton* event) override;
    bool on_motion_notify_event(GdkEventMotion* event) override;

    platform::Window& owner_;
    const Size minimumSize_;
    std::optional<Backdrop> backdrop_;
    bool allocating_ = false;
    bool dragging_ = false;
};

class Window::Peer : public Gtk::Window {
public:
    explicit Peer(platform::Window& owner);
    ~Peer() override;

    Content& content() { return content_; }
    Control* FocusedControl() const;

    using Gtk::Window::realize;
    void Present();
    void Activated();
    void AttachTo(Peer& parent);
    // Ends the window's part in a sheet, as the sheet or as its parent, and hides it.
    void Withdraw();
    void PopUp(const std::vector<MenuItem>& items);

private:
    void on_realize() override;
    bool on_delete_event(GdkEventAny* event) override;
    bool on_focus_in_event(GdkEventFocus* event) override;
    bool on_window_state_event(GdkEventWindowState* event) override;
    bool on_button_press_event(GdkEventButton* event) override;
    bool on_key_press_event(GdkEventKey* event) override;

    bool ComesForwardFor(GdkWindow* target);

    bool PressCancelButton();
    bool PressDefaultButtonFromPopup(const GdkEventKey& key);
    void SetSheet(Peer* sheet);

    platform::Window& owner_;
    Gtk::Box column_{Gtk::ORIENTATION_VERTICAL};
    std::unique_ptr<MenuBarView> menuBar_;
    Content content_;
    std::unique_ptr<MenuView> popUp_;
    Glib::RefPtr<Gtk::GestureMultiPress> pressWhileBlocked_;
    bool refocusWhenRestored_ = false;
    Peer* sheet_ = nullptr;
    Peer* sheetParent_ = nullptr;
    Control* focusBeforeSheet_ = nullptr;  // only compared: the control may have gone
};

}  // namespace platform
