/*
 * Plays the user's mouse and keyboard by running xdotool, and waits until the program has handled
 * what arrives. WatchInput puts a counter in front of GTK's event handling; Input notes the count,
 * sends the strokes and waits until the count has grown by as many. WatchInput therefore has to
 * come before any input that expects strokes. The functions that find a point on screen first wait
 * for the window's place and a fresh frame, so that a click doesn't go to where a control used to
 * be.
 */
#include "platform/gtk/Native.h"
#include "platform/gtk/WindowPeer.h"
#include "support/System.h"
#include "support/User.h"
#include "support/Wait.h"
#include "support/Widgets.h"

namespace quillo::test {
namespace {

int strokesHandled = 0;

// Counts an event only after GTK has handled it, so whoever waits for the count sees the effects
// of the handlers. Modifier presses and key releases don't count, which makes "ctrl+n" one stroke;
// a click counts once, at its button's release.
void HandleAndCount(GdkEvent* event, gpointer) {
    gtk_main_do_event(event);
    const bool isKey = event->type == GDK_KEY_PRESS && !event->key.is_modifier;
    if (isKey || event->type == GDK_BUTTON_RELEASE) ++strokesHandled;
}

std::vector<std::string> At(Point point, std::initializer_list<std::string> then = {}) {
    std::vector<std::string> words{"mousemove", std::to_string(point.x), std::to_string(point.y)};
    words.insert(words.end(), then);
    return words;
}

// Waits for the window's next frame, by which its layout is up to date.
void WaitForFrame(Gtk::Widget& widget) {
    GdkFrameClock* clock = gtk_widget_get_frame_clock(widget.gobj());
    const gint64 frame = gdk_frame_clock_get_frame_counter(clock);
    // An idle window may draw no frame by itself, so one is asked for; otherwise the counter might
    // not move.
    gdk_frame_clock_request_phase(clock, GDK_FRAME_CLOCK_PHASE_AFTER_PAINT);
    WaitUntil("the next frame", [&] { return gdk_frame_clock_get_frame_counter(clock) > frame; });
}

}  // namespace

void WatchInput() {
    g_log_set_always_fatal(GLogLevelFlags(G_LOG_LEVEL_WARNING | G_LOG_LEVEL_CRITICAL));
    gdk_event_handler_set(HandleAndCount, nullptr, nullptr);
}

// The number of strokes must match what the counter will see: too many and the wait isn't met, too
// few and it returns early. With 0 it returns when xdotool has ended, and the caller has to wait
// for the effect itself.
void Input(std::vector<std::string> arguments, int strokes) {
    const int expected = strokesHandled + strokes;
    arguments.insert(arguments.begin(), "xdotool");
    // Has the X server process the program's pending requests before the input comes, so that the
    // strokes meet the windows as the program last arranged them.
    Gdk::Display::get_default()->sync();
    Output(arguments);
    WaitUntil(testing::PrintToString(arguments) + " has arrived",
              [expected] { return strokesHandled >= expected; });
}

// The order matters: an unmapped widget has no place on screen, the window manager may still move
// the window, and only after the next frame is the layout settled. A window origin of (100, 50)
// and an offset of (8, 30) give (108, 80).
Point TopLeftOf(Gtk::Widget& widget) {
    WaitUntil("a widget shows", [&] { return widget.get_mapped(); });
    Gtk::Widget& window = *widget.get_toplevel();
    WaitUntil("the desktop has put the window in its place", [&] { return IsInItsPlace(window); });
    WaitForFrame(widget);
    Point origin;
    Point offset;
    window.get_window()->get_origin(origin.x, origin.y);
    widget.translate_coordinates(window, 0, 0, offset.x, offset.y);
    return {origin.x + offset.x, origin.y + offset.y};
}

Point CenterOf(Gtk::Widget& widget) {
    const Point corner = TopLeftOf(widget);
    return {corner.x + widget.get_allocated_width() / 2,
            corner.y + widget.get_allocated_height() / 2};
}

void WaitForFocus(Window& window) {
    WaitUntil("\"" + window.Title() + "\" is the active window", [&] {
        const auto active = Gdk::Screen::get_default()->get_active_window();
        // Both sides have to agree, GTK that the window has the focus and the window manager that
        // it is the active one, since the news reaches them at different times.
        return window.peer().is_active() && active == window.peer().get_window();
    });
    WaitForFrame(window.peer());
}

Point OnScreen(Control& control, Point inside) {
    const Point corner = TopLeftOf(Native(control));
    return {corner.x + inside.x, corner.y + inside.y};
}

Point OnScreen(Control& control) {
    return CenterOf(Native(control));
}

Point OnScreen(Window& window, Point inContent) {
    const Point corner = TopLeftOf(window.peer().content());
    return {corner.x + inContent.x, corner.y + inContent.y};
}

void MoveTo(Point point) {
    Input(At(point), 0);
}

void Click(Point point) {
    Input(At(point, {"mousedown", "1", "mouseup", "1"}), 1);
}

void Click(Control& control) {
    Click(OnScreen(control));
}

// The window manager holds the pointer at each press until it has passed the press on. A second
// press that comes while the first is still held may never reach the window, so the second click
// waits for the first, as a hand's would.
void DoubleClick(Point point) {
    Click(point);
    Input({"click", "1"}, 1);
}

void RightClick(Point point) {
    Input(At(point, {"mousedown", "3", "mouseup", "3"}), 1);
}

void Drag(Point from, const std::vector<Point>& through) {
    std::vector<std::string> words = At(from, {"mousedown", "1"});
    // Each point becomes a move of its own while the button is down. Only the release at the end
    // counts as a stroke.
    for (const Point point : through) std::ranges::copy(At(point), std::back_inserter(words));
    words.insert(words.end(), {"mouseup", "1"});
    Input(words, 1);
}

void Press(const std::string& key) {
    Input({"key", "--delay", "0", key}, 1);
}

void Type(const std::string& ascii) {
    // One byte is one stroke here, which holds for ASCII alone: a character of two bytes would
    // make the wait expect a stroke too many. The "--" lets the text begin with a dash.
    Input({"type", "--delay", "0", "--", ascii}, static_cast<int>(ascii.size()));
}

void Fill(Control& field, const std::string& text) {
    Click(field);
    Press("ctrl+a");
    SetClipboard(text);
    // Pasting nothing would leave the old text in place, so for an empty text the selection is
    // deleted instead.
    Press(text.empty() ? "BackSpace" : "ctrl+v");
    const auto* area = dynamic_cast<TextArea*>(&field);
    AWAIT_THAT(area ? area->Text() : dynamic_cast<TextField&>(field).Text(), text);
}

void Resize(Window& window, Size content) {
    // The size given to xdotool includes the menu bar. With bounds 505 high and content 480 high
    // the bar takes 25, so content of 300 asks for 325. The window must be the active one, as that
    // is the one xdotool resizes.
    const int menuBar = window.Bounds().height - window.ContentSize().height;
    Input({"getactivewindow", "windowsize", std::to_string(content.width),
           std::to_string(content.height + menuBar)},
          0);
    AWAIT(window.ContentSize() == content);
}

void CloseFromDesktop() {
    Input({"key", "alt+F4"}, 0);
}

void SetClipboard(const std::string& text) {
    Gtk::Clipboard::get()->set_text(text);
}

std::string Clipboard() {
    return Gtk::Clipboard::get()->wait_for_text();
}

void DropFile(const FolderItem& file, Point onto) {
    Gtk::Window source(Gtk::WINDOW_POPUP);
    source.drag_source_set({Gtk::TargetEntry("text/uri-list")});
    source.signal_drag_data_get().connect([&](const auto&, Gtk::SelectionData& data, guint, guint) {
        data.set_uris({Glib::filename_to_uri(file)});
    });
    Glib::RefPtr<Gdk::DragContext> drag;
    source.signal_drag_begin().connect([&](const auto& context) { drag = context; });
    source.signal_drag_end().connect([&](const auto&) { drag.reset(); });
    source.move(0, 0);
    source.show();

    // The short move with the button held takes the pointer far enough for GTK to begin a drag,
    // which sets `drag`.
    Input(At(CenterOf(source), {"mousedown", "1", "mousemove_relative", "40", "40"}), 0);
    AWAIT(drag);
    MoveTo(onto);
    // Until the target has accepted the drag no action is selected, and letting go then would
    // cancel it instead of dropping the file.
    AWAIT(drag->get_selected_action() != Gdk::DragAction{});
    Input({"mouseup", "1"}, 0);
    // The handlers refer to locals of this function, so it may not return before the drag has
    // ended.
    AWAIT(!drag);
}

std::string Evaluate(HTMLViewer& view, const std::string& expression) {
    // The callback owns a share of the value, so an answer that comes late still has somewhere to
    // go. The optional tells an empty result from none yet.
    const auto value = std::make_shared<std::optional<std::string>>();
    view.RunUserScript("String(" + expression + ")",
                       [value](const std::string& text) { *value = text; });
    WaitUntil("the page evaluates " + expression, [&] { return value->has_value(); });
    return value->value();
}

Point OnScreen(HTMLViewer& view, const std::string& selector) {
    const Point corner = OnScreen(view, Point{});
    // The page lays itself out in another process and may lag behind a resize; its boxes count
    // only once its width is the view's.
    AWAIT_THAT(Evaluate(view, "innerWidth"), std::to_string(view.Frame().width));
    // The selector stands within single quotes, so it may contain only double ones.
    const std::string box = "document.querySelector('" + selector + "').getBoundingClientRect()";
    // Has the page add the start and half the length, then drops the fraction: a left of 10 and a
    // width of 25 give 22.
    const auto middle = [&](const std::string& start, const std::string& length) {
        return std::stoi(Evaluate(view, box + start + "+" + box + length + "/2"));
    };
    return {corner.x + middle(".left", ".width"), corner.y + middle(".top", ".height")};
}

void ClickInPage(HTMLViewer& view, const std::string& selector) {
    Click(OnScreen(view, selector));
}

}  // namespace quillo::test
