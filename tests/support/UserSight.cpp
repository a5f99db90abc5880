/*
 * Reports what is on screen, partly from the state of the GTK widgets and partly from the pixels
 * of the root window. Dialogs and tooltips are searched for among the program's showing windows,
 * so a test needs no reference to them. The checks of a window's layout go through its controls
 * and compare the room that their texts need with the frames they have. Most of these functions
 * answer at once for the present moment, so a caller who expects a change has to wait for it.
 */
#include "platform/gtk/Native.h"
#include "platform/gtk/WindowPeer.h"
#include "support/User.h"
#include "support/Wait.h"
#include "support/Widgets.h"

namespace quillo::test {

std::string DialogText() {
    // Returns within the first turn: the About panel goes before a message box, and the first one
    // found is enough.
    for (Gtk::AboutDialog* about : ShowingWidgets<Gtk::AboutDialog>())
        return about->get_program_name() + " " + about->get_version();
    for (Gtk::MessageDialog* box : ShowingWidgets<Gtk::MessageDialog>())
        return box->property_text().get_value();
    return "";
}

std::string TooltipText() {
    // GTK shows a tooltip in a toplevel window of its own, which may exist without being on
    // screen; hence the check that it is mapped.
    for (Gtk::Window* window : Gtk::Window::list_toplevels())
        if (window->get_type_hint() == Gdk::WINDOW_TYPE_HINT_TOOLTIP && window->get_mapped())
            if (const auto* label = FindWidget<Gtk::Label>(*window)) return label->get_text();
    return "";
}

void DismissDialog() {
    AWAIT(!DialogText().empty());
    Gtk::Dialog& dialog = *ShowingWidgets<Gtk::Dialog>().front();
    // The key goes to whichever window has the keyboard, so the dialog must have it before Escape
    // is sent.
    AWAIT(dialog.is_active());
    Input({"key", "Escape"}, 0);
    AWAIT(DialogText().empty());
}

bool IsShowing(Control& control) {
    return Native(control).get_mapped();
}

bool IsShowing(Window& window) {
    return window.peer().get_mapped();
}

bool IsMinimized(Window& window) {
    return window.peer().get_window()->get_state() & Gdk::WINDOW_STATE_ICONIFIED;
}

std::string TextOf(Label& label) {
    return dynamic_cast<Gtk::Label&>(Native(label)).get_text();
}

std::string AccessibleName(Control& control) {
    return Native(control).get_accessible()->get_name();
}

std::vector<std::string> ClippedTexts(Window& window) {
    std::vector<std::string> clipped;
    ForEachControl(window, [&clipped](Control& control) {
        const auto* label = FindWidget<Gtk::Label>(Native(control));
        if (!label || !IsShowing(control)) return;
        int needed = 0;
        int natural = 0;
        Native(control).get_preferred_width(needed, natural);
        // The comparison is with the minimum width, not the natural one: a control that needs 120
        // in a frame of 100 is clipped, while one that would merely like more room is not.
        if (needed > control.Frame().width) clipped.push_back(label->get_text());
    });
    return clipped;
}

namespace {

// Where the label's glyphs are drawn, in its window's content area: placed in the frame as the
// label's alignment says, and centred from top to bottom.
Rect TextFrame(Control& control) {
    const auto& label = *FindWidget<Gtk::Label>(Native(control));
    Pango::Rectangle ink;
    Pango::Rectangle logical;
    label.get_layout()->get_pixel_extents(ink, logical);
    const Rect frame = control.Frame();
    // What the text leaves free in the frame. A text 60 wide in a frame of 100 leaves 40, so it
    // starts at 0, 40 or 20 for start, end or centre. The room is negative if the text is wider
    // than its frame.
    const int room = frame.width - logical.get_width();
    const int start = control.layout().align == Align::Start ? 0
                      : control.layout().align == Align::End ? room
                                                             : room / 2;
    // Alignment places the logical box, which includes blank space around the glyphs; the ink's
    // offset within that box then leads to the glyphs themselves.
    return {frame.left + start + ink.get_x() - logical.get_x(),
            frame.top + (frame.height - logical.get_height()) / 2 + ink.get_y() - logical.get_y(),
            ink.get_width(), ink.get_height()};
}

// Rectangles that only touch don't overlap: one that ends at 50 and one that starts at 50 are
// apart.
bool Overlap(Rect a, Rect b) {
    return a.left < b.right() && b.left < a.right() && a.top < b.bottom() && b.top < a.bottom();
}

bool Contains(Rect outer, Rect inner) {
    return outer.left <= inner.left && inner.right() <= outer.right() && outer.top <= inner.top &&
           inner.bottom() <= outer.bottom();
}

}  // namespace

// Compares each label's glyphs, not its frame, with the frames of the other controls, so frames
// may cross where no text is drawn. A control that holds the whole text is passed over, as a label
// may well lie on a larger one.
std::vector<std::string> OverlappingTexts(Window& window) {
    std::vector<Control*> showing;
    ForEachControl(window, [&showing](Control& control) {
        if (IsShowing(control)) showing.push_back(&control);
    });
    std::vector<std::string> overlapping;
    for (Control* label : showing) {
        if (!dynamic_cast<Label*>(label)) continue;
        const Rect text = TextFrame(*label);
        for (Control* other : showing)
            if (other != label && Overlap(text, other->Frame()) &&
                !Contains(other->Frame(), text)) {
                // One such neighbour is enough; stopping here lists the label once however many it
                // runs into.
                overlapping.push_back(TextOf(dynamic_cast<Label&>(*label)));
                break;
            }
    }
    return overlapping;
}

int FontSizeOf(Control& control) {
    // The style's font-size is in pixels, which is what a point is here; the font's is in points of
    // the screen's resolution.
    const Pango::FontDescription font =
        FindWidget<Gtk::Label>(Native(control))->get_style_context()->get_font();
    // Pango counts sizes in units of 1/1024, and an absolute size is already in pixels.
    if (font.get_size_is_absolute()) return font.get_size() / PANGO_SCALE;
    const double resolution = Gdk::Screen::get_default()->get_resolution();
    // A font of 10 points at a resolution of 96 gives 13.33 pixels, which rounds to 13.
    return static_cast<int>(std::lround(font.get_size() * resolution / 72 / PANGO_SCALE));
}

// Reads the screen itself, so it gives the colour of whatever lies on top at that point, be it
// another window.
Color ColorAt(Point point) {
    const auto pixel =
        Gdk::Pixbuf::create(Gdk::Window::get_default_root_window(), point.x, point.y, 1, 1);
    const guint8* rgb = pixel->get_pixels();
    // One byte per channel with red the highest: 255, 128 and 0 give 0xFF8000.
    return rgb[0] << 16 | rgb[1] << 8 | rgb[2];
}

void SetDarkAppearance(bool dark) {
    // This changes the desktop's own setting, which keeps its value until it is set again.
    Gio::Settings::create("org.gnome.desktop.interface")
        ->set_string("color-scheme", dark ? "prefer-dark" : "default");
}

}  // namespace quillo::test
