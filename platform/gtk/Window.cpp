#include <gtkmm.h>

#include "platform/Application.h"
#include "platform/Controls.h"
#include "platform/gtk/Glue.h"
#include "platform/gtk/HTMLViewerParts.h"
#include "platform/gtk/Native.h"
#include "platform/gtk/WindowPeer.h"

// Last, because Xlib defines macros with everyday names.
#ifdef GDK_WINDOWING_X11
#include <gdk/gdkx.h>
#endif

namespace platform {
namespace {

using Kind = WindowLayout::Kind;

// The time of the user's request to raise a window. One that comes from another process has no
// event, and without a fresh time the desktop would leave the window behind the others.
guint32 RequestTime([[maybe_unused]] Gtk::Window& window) {
#ifdef GDK_WINDOWING_X11
    GdkWindow* native = window.get_window()->gobj();
    if (GDK_IS_X11_WINDOW(native)) return gdk_x11_get_server_time(native);
#endif
    return gtk_get_current_event_time();
}

Size FitOnScreen(Size size) {
    constexpr int kTitleBarHeight = 40;
    Gdk::Rectangle area;
    MainMonitor()->get_workarea(area);
    return {std::min(size.width, area.get_width()),
            std::min(size.height, area.get_height() - kTitleBarHeight)};
}

}  // namespace

void UseProgramIcon() {
    [[maybe_unused]] static const bool once = [] {
        const FolderItem& icon = Application::Current().info().icon;
        if (const auto picture = Glib::wrap(gdk_pixbuf_new_from_file(icon.c_str(), nullptr)))
            Gtk::Window::set_default_icon(picture);
        return true;
    }();
}

Window::Peer::Peer(platform::Window& owner) : owner_(owner), content_(owner) {
    const WindowLayout& layout = owner.layout();
    set_title(layout.title);
    set_resizable(layout.minimumSize.has_value());
    set_deletable(layout.kind != Kind::Dialog);
    set_gravity(Gdk::GRAVITY_STATIC);
    if (layout.kind != Kind::Document) set_type_hint(Gdk::WINDOW_TYPE_HINT_DIALOG);
    // Unless the program places it, and not where the desktop might let it hang off the screen.
    set_position(Gtk::WIN_POS_CENTER);

    add(column_);
    column_.pack_end(content_);
    column_.show_all();

    if (layout.menuBar) {
        menuBar_ = std::make_unique<MenuBarView>(owner, *layout.menuBar);
        column_.pack_start(*menuBar_, Gtk::PACK_SHRINK);
    }
    // A press on a window that a sheet blocks brings the sheet to the front: the desktop may
    // have minimised it, and then nothing else would say why the window doesn't answer.
    pressWhileBlocked_ = Gtk::GestureMultiPress::create(*this);
    pressWhileBlocked_->set_button(0);
    pressWhileBlocked_->set_propagation_phase(Gtk::PHASE_CAPTURE);
    // At the release, when the desktop has done what it does at the press: it gives the window
    // the focus, which it would otherwise take from the sheet again.
    pressWhileBlocked_->signal_released().connect([this](int, double, double) {
        if (sheet_) sheet_->Present();
    });
}

Window::Peer::~Peer() {
    Withdraw();
}

Control* Window::Peer::FocusedControl() const {
    const Gtk::Widget* widget = get_focus();
    while (widget && widget->get_parent() != &content_) widget = widget->get_parent();
    Control* focused = nullptr;
    ForEachControl(owner_, [&](Control& control) {
        if (&Native(control) == widget) focused = &control;
    });
    return focused;
}

void Window::Peer::Present() {
    UseProgramIcon();
    realize();
    // The desktop may take the request for focus before the window is back on the screen, and
    // then drop it, so it is made once more when the window is.
    refocusWhenRestored_ = get_window()->get_state() & Gdk::WINDOW_STATE_ICONIFIED;
    present(RequestTime(*this));
    Activated();
    if (sheet_) sheet_->Present();
}

void Window::Peer::Activated() {
    Application::Current().BringToFront(owner_);
    Raise([this] { owner_.Event_Activate(); });
}

void Window::Peer::AttachTo(Peer& parent) {
    if (sheetParent_) return;
    sheetParent_ = &parent;
    parent.SetSheet(this);
    set_transient_for(parent);
    realize();
    // Tells the desktop what the sheet blocks. The toolkit's own modality would block all windows.
    get_window()->set_modal_hint(true);

    Point origin;
    parent.content_.get_window()->get_origin(origin.x, origin.y);
    move(origin.x + (parent.owner_.ContentSize().width - owner_.ContentSize().width) / 2,
         origin.y + parent.owner_.ContentSize().height / 12);
}

void Window::Peer::SetSheet(Peer* sheet) {
    sheet_ = sheet;
    if (sheet) focusBeforeSheet_ = FocusedControl();
    column_.set_sensitive(!sheet);
    if (sheet) return;
    ForEachControl(owner_, [this](Control& control) {
        if (&control == focusBeforeSheet_) control.SetFocus();
    });
}

void Window::Peer::Withdraw() {
    if (sheet_) sheet_->Withdraw();
    if (sheetParent_) {
        std::exchange(sheetParent_, nullptr)->SetSheet(nullptr);
        unset_transient_for();
    }
    hide();
}

void Window::Peer::PopUp(const std::vector<MenuItem>& items) {
    popUp_ = std::make_unique<MenuView>(items, [](const MenuItem& item) { Raise(item.Action); });
    popUp_->attach_to_widget(*this);
    popUp_->popup_at_pointer(nullptr);
}

// The window takes its size here rather than when it is made: measuring the menu bar loads the
// fonts of its text, and the window's first page would wait for that.
void Window::Peer::on_realize() {
    int menuBarHeight = 0;
    if (menuBar_) {
        int natural = 0;
        menuBar_->get_preferred_height(menuBarHeight, natural);
    }
    const Size content = owner_.layout().size;
    const Size size = FitOnScreen({content.width, content.height + menuBarHeight});
    set_default_size(size.width, size.height);
    Gtk::Window::on_realize();
}

bool Window::Peer::on_delete_event(GdkEventAny*) {
    if (owner_.layout().kind == Kind::Document)
        owner_.Close();
    else if (!PressCancelButton())
        owner_.Hide();
    return true;
}

bool Window::Peer::on_focus_in_event(GdkEventFocus* event) {
    if (get_visible()) Activated();
    return Gtk::Window::on_focus_in_event(event);
}

bool Window::Peer::on_window_state_event(GdkEventWindowState* event) {
    const bool restored = (event->changed_mask & GDK_WINDOW_STATE_ICONIFIED) &&
                          !(event->new_window_state & GDK_WINDOW_STATE_ICONIFIED);
    if (restored && std::exchange(refocusWhenRestored_, false)) present(RequestTime(*this));
    return Gtk::Window::on_window_state_event(event);
}

bool Window::Peer::on_button_press_event(GdkEventButton* event) {
    return ComesForwardFor(event->window) || Gtk::Window::on_button_press_event(event);
}

bool Window::Peer::on_key_press_event(GdkEventKey* event) {
    if (ComesForwardFor(event->window)) return true;
    if (sheet_) {
        sheet_->Present();
        return true;
    }
    if (IsEnginesEchoOfTab(*this, *event)) return true;
    if (menuBar_ && Raise([&] { return menuBar_->HandleShortcut(*event); })) return true;
    if (PressDefaultButtonFromPopup(*event) || Gtk::Window::on_key_press_event(event)) return true;
    return event->keyval == GDK_KEY_Escape && PressCancelButton();
}

// The toolkit hands a modal window the input of all the windows that it blocks. The desktop may
// have minimised the modal window or hidden it behind them, so the input brings it back instead
// of reaching it unseen.
bool Window::Peer::ComesForwardFor(GdkWindow* target) {
    if (!get_modal() || !target || gdk_window_get_toplevel(target) == get_window()->gobj())
        return false;
    Present();
    return true;
}

// Return is the default button's, also on a popup menu, which would open.
bool Window::Peer::PressDefaultButtonFromPopup(const GdkEventKey& key) {
    Gtk::Widget* defaultButton = get_default_widget();
    const bool isReturn = key.keyval == GDK_KEY_Return || key.keyval == GDK_KEY_KP_Enter;
    return isReturn && defaultButton && get_focus() &&
           get_focus()->get_ancestor(GTK_TYPE_COMBO_BOX) && defaultButton->activate();
}

bool Window::Peer::PressCancelButton() {
    const auto& controls = owner_.children();
    const auto cancel = std::ranges::find(controls, ButtonRole::Cancel,
                                          [](const Control* c) { return c->layout().role; });
    if (cancel == controls.end()) return false;
    Raise(dynamic_cast<PushButton&>(**cancel).Action);
    return true;
}

Window::Window(const WindowLayout& layout)
    : layout_(layout), peer_(std::make_unique<Peer>(*this)) {}

Window::~Window() = default;

std::string Window::Title() const {
    return peer_->get_title();
}

void Window::SetTitle(const std::string& title) {
    peer_->set_title(title);
}

Rect Window::Bounds() const {
    Rect bounds;
    peer_->get_position(bounds.left, bounds.top);
    peer_->get_size(bounds.width, bounds.height);
    return bounds;
}

void Window::SetBounds(Rect bounds) {
    // The desktop doesn't let a window that it has maximised be placed.
    peer_->unmaximize();
    peer_->move(bounds.left, bounds.top);
    peer_->resize(bounds.width, bounds.height);
}

void Window::MoveTo(Point topLeft) {
    peer_->move(topLeft.x, topLeft.y);
}

void Window::Show() {
    peer_->Present();
}

void Window::ShowModal() {
    if (const Window* front = Application::Current().FrontWindow(); front && front != this)
        peer_->set_transient_for(*front->peer_);
    peer_->set_position(Gtk::WIN_POS_CENTER_ON_PARENT);
    peer_->set_modal();
    peer_->realize();
    peer_->get_window()->set_functions(Gdk::FUNC_MOVE);
    Show();
}

void Window::ShowModalWithin(Window& parent) {
    peer_->AttachTo(*parent.peer_);
    Show();
}

void Window::Hide() {
    peer_->Withdraw();
}

void Window::Close() {
    Application& application = Application::Current();
    if (!application.Release(*this)) return;
    Raise([this] { Event_Close(); });
    Hide();
    application.QuitIfNoDocumentIsLeft();
}

void Window::Minimize() {
    peer_->iconify();
}

bool Window::FullScreen() const {
    const auto native = peer_->get_window();
    return native && (native->get_state() & Gdk::WINDOW_STATE_FULLSCREEN);
}

void Window::SetFullScreen(bool fullScreen) {
    fullScreen ? peer_->fullscreen() : peer_->unfullscreen();
}

void Window::SetBackdrop(Color fill, int arcSize, Color corners) {
    peer_->content().SetBackdrop({fill, arcSize, corners});
}

void Window::Refresh() {
    peer_->queue_draw();
}

void Window::PopUp(const std::vector<MenuItem>& items) {
    peer_->PopUp(items);
}

void Window::AcceptFileDrop(std::function<void(const FolderItem&)> dropped) {
    ForEachControl(*this, [](Control& control) { Native(control).drag_dest_unset(); });
    peer_->drag_dest_set({Gtk::TargetEntry("text/uri-list")});
    peer_->signal_drag_data_received().connect([dropped = std::move(dropped)](
                                                   const Glib::RefPtr<Gdk::DragContext>&, int, int,
                                                   const Gtk::SelectionData& data, guint, guint) {
        for (const Glib::ustring& uri : data.get_uris())
            if (const std::string path = Gio::File::create_for_uri(uri)->get_path(); !path.empty())
                Raise(dropped, FolderItem(path));
    });
}

}  // namespace platform
