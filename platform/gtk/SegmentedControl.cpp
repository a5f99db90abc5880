/*
 * Shows a row of titled segments and lets the user pick one by mouse or arrow key. The items and
 * the selection live in the SegmentedControl; its Peer reads them afresh at each drawing and each
 * event, so a change needs no more than a redraw. User input goes through Choose, which selects
 * and then raises Action, while a program's call to Select raises nothing.
 */
#include <gtkmm.h>

#include "platform/Controls.h"
#include "platform/Text.h"
#include "platform/gtk/Glue.h"
#include "platform/gtk/Native.h"
#include "platform/gtk/Theme.h"
#include "platform/gtk/WindowPeer.h"

namespace platform {

// Drawn as one widget: a row of buttons can't be made narrower than its buttons' minimum.
class SegmentedControl::Peer : public Gtk::DrawingArea {
public:
    explicit Peer(SegmentedControl& owner) : owner_(owner) {
        set_can_focus();
        add_events(Gdk::BUTTON_PRESS_MASK | Gdk::BUTTON_RELEASE_MASK);
        AddStyleClass(*this, "segments");
        get_accessible()->set_role(Atk::ROLE_PAGE_TAB_LIST);
    }

private:
    static constexpr int kPadding = 6;
    static constexpr int kNarrowestTitle = 14;
    static constexpr std::size_t kLongestTitle = 500;

    bool on_draw(const Cairo::RefPtr<Cairo::Context>& canvas) override {
        const auto style = get_style_context();
        const int height = get_allocated_height();
        style->render_background(canvas, 0, 0, get_allocated_width(), height);
        style->render_frame(canvas, 0, 0, get_allocated_width(), height);

        // Starts with no width, so that the first segment begins at 0. With widths of 50 and 30
        // the segments begin at 0 and 50.
        Rect frame{0, 0, 0, height};
        for (int i = 0; i < std::ssize(owner_.items_); ++i) {
            frame = {frame.right(), 0, owner_.items_[i].Width, height};
            DrawSegment(canvas, frame, owner_.items_[i].Title, i == owner_.selected_);
        }
        return true;
    }

    void DrawSegment(const Cairo::RefPtr<Cairo::Context>& canvas, Rect frame,
                     const std::string& title, bool selected) {
        const auto style = get_style_context();
        // The class and state set from here on hold for this segment only, until context_restore.
        // Together with the widget's own class they match the theme's .segments.segment rules.
        style->context_save();
        style->add_class("segment");
        if (selected) style->set_state(style->get_state() | Gtk::STATE_FLAG_CHECKED);
        style->render_background(canvas, frame.left, 0, frame.width, frame.height);
        style->render_frame(canvas, frame.left, 0, frame.width, frame.height);
        if (selected && has_visible_focus())
            style->render_focus(canvas, frame.left, 0, frame.width, frame.height);

        // A segment narrower than 26 is drawn without its title: at 25 the padding leaves 13, less
        // than kNarrowestTitle.
        if (const int room = frame.width - 2 * kPadding; room >= kNarrowestTitle) {
            // Cut first, so that the later steps have little to do, and isolated last, so that the
            // cut can't take off the closing marks.
            const auto text = create_pango_layout(
                IsolatedText(OneLineText(LeftCharacters(title, kLongestTitle))));
            text->set_single_paragraph_mode();
            text->set_width(room * PANGO_SCALE);
            text->set_ellipsize(Pango::ELLIPSIZE_END);
            text->set_alignment(Pango::ALIGN_CENTER);
            // By the baseline, which Latin and Japanese titles then share.
            const int baseline = frame.height * 3 / 4;
            // The layout is placed by its top, so its own baseline is taken off: in a height of 24
            // the baseline lies at 18.
            style->render_layout(canvas, frame.left + kPadding,
                                 baseline - PANGO_PIXELS(text->get_baseline()), text);
        }
        style->context_restore();
    }

    bool on_button_press_event(GdkEventButton* event) override {
        if (!IsPrimaryPress(*event)) return true;
        int right = 0;
        // Adds up the right edges as it goes. With widths of 50 and 30, x = 60 fails against 50
        // and passes against 80, which is index 1. A press beyond the last segment gives the
        // number of items, which Choose turns down.
        const auto hit = std::ranges::find_if(
            owner_.items_, [&](const Item& item) { return event->x < (right += item.Width); });
        Choose(static_cast<int>(hit - owner_.items_.begin()));
        return true;
    }

    bool on_key_press_event(GdkEventKey* event) override {
        if (event->keyval != GDK_KEY_Left && event->keyval != GDK_KEY_Right) return false;
        // At either end this asks for an index outside the items and nothing changes, but the key
        // still counts as handled.
        Choose(owner_.selected_ + (event->keyval == GDK_KEY_Left ? -1 : 1));
        return true;
    }

    void Choose(int index) {
        if (index < 0 || index >= std::ssize(owner_.items_)) return;
        // Selects before raising, so that the action finds the new selection in place. Choosing
        // the selected segment raises Action again.
        owner_.Select(index);
        Raise(owner_.Action, index);
    }

    SegmentedControl& owner_;
};

// The Peer is made before items_ is filled, so its constructor may keep the reference but not read
// the items.
SegmentedControl::SegmentedControl(Container& parent, const Layout& layout, std::vector<Item> items)
    : Control(parent, layout, std::make_unique<Peer>(*this)), items_(std::move(items)) {}

void SegmentedControl::Append(const std::string& title) {
    items_.push_back({title});
}

void SegmentedControl::Remove(int index) {
    // The index must name an existing item, as erase doesn't check it; SetTitle throws for a wrong
    // one.
    items_.erase(items_.begin() + index);
    Native(*this).queue_draw();
}

void SegmentedControl::SetTitle(int index, const std::string& title) {
    items_.at(index).Title = title;
    Native(*this).queue_draw();
}

void SegmentedControl::SetWidths(const std::vector<int>& widths) {
    // Needs a width for each item, or at() throws. Extra widths are ignored.
    for (std::size_t i = 0; i < items_.size(); ++i) items_[i].Width = widths.at(i);
    Native(*this).queue_draw();
}

void SegmentedControl::Select(int index) {
    // An index outside the items, such as -1, draws no segment as selected.
    selected_ = index;
    Native(*this).queue_draw();
}

}  // namespace platform
