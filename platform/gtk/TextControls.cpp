#include <gtkmm.h>
#include <webkit2/webkit2.h>

#include "platform/Controls.h"
#include "platform/gtk/Glue.h"
#include "platform/gtk/Native.h"

namespace platform {

Label::Label(Container& parent, const Layout& layout)
    : Control(parent, layout, std::make_unique<Gtk::Label>(layout.text)) {
    const float alignment = layout.align == Align::Start ? 0
                            : layout.align == Align::End ? 1
                                                         : 0.5F;
    peer<Gtk::Label>().set_xalign(alignment);
}

void Label::SetText(const std::string& text) {
    peer<Gtk::Label>().set_text(text);
}

class TextField::Peer : public Gtk::Entry {
public:
    Peer(TextField& owner, const Layout& layout) : owner_(owner) {
        set_text(layout.text);
        set_placeholder_text(layout.hint);
        set_width_chars(1);
        set_activates_default();
    }

private:
    void on_activate() override {
        if (owner_.ReturnKey)
            Raise(owner_.ReturnKey);
        else if (!DefaultIsAPagesQuestion())
            Gtk::Entry::on_activate();
    }

    // While a page asks, the engine makes an answer of its question the window's default. A
    // Return in a field that has no use for it would activate that from outside the question:
    // the question stays, and the window's menus no longer open.
    bool DefaultIsAPagesQuestion() {
        auto* window = dynamic_cast<Gtk::Window*>(get_toplevel());
        GtkWidget* answer = window ? gtk_window_get_default_widget(window->gobj()) : nullptr;
        return answer && gtk_widget_get_ancestor(answer, WEBKIT_TYPE_WEB_VIEW);
    }

    TextField& owner_;
};

TextField::TextField(Container& parent, const Layout& layout)
    : Control(parent, layout, std::make_unique<Peer>(*this, layout)) {
    Peer& entry = peer<Peer>();
    AddMenuHandler(EditCut, [&entry] { entry.cut_clipboard(); });
    AddMenuHandler(EditCopy, [&entry] { entry.copy_clipboard(); });
    AddMenuHandler(EditPaste, [&entry] { entry.paste_clipboard(); });
    AddMenuHandler(EditClear, [&entry] { entry.delete_selection(); });
    AddMenuHandler(EditSelectAll, [&entry] { entry.select_region(0, -1); });
}

std::string TextField::Text() const {
    return peer<Peer>().get_text();
}

void TextField::SetText(const std::string& text) {
    // A user who has selected everything is about to type over it, whatever it is by then.
    Peer& entry = peer<Peer>();
    int start = 0;
    int end = 0;
    const bool allSelected =
        entry.get_selection_bounds(start, end) && end - start == entry.get_text_length();
    entry.set_text(text);
    if (allSelected && HasFocus()) entry.select_region(0, -1);
}

class TextArea::Peer : public Gtk::ScrolledWindow {
public:
    explicit Peer(const Layout& layout) {
        set_policy(Gtk::POLICY_NEVER, Gtk::POLICY_AUTOMATIC);
        view.set_wrap_mode(Gtk::WRAP_CHAR);
        view.set_accepts_tab(false);
        view.set_left_margin(kMargin);
        view.set_right_margin(kMargin);
        view.set_top_margin(kMargin);
        view.get_buffer()->set_text(layout.text);
        view.show();
        add(view);
    }

    Gtk::TextView view;

private:
    static constexpr int kMargin = 5;
};

TextArea::TextArea(Container& parent, const Layout& layout)
    : Control(parent, layout, std::make_unique<Peer>(layout)) {}

std::string TextArea::Text() const {
    return peer<Peer>().view.get_buffer()->get_text();
}

}  // namespace platform
