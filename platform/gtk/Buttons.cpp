/*
 * Puts the toolkit's buttons and pop-up menu behind the platform's controls and passes what the
 * user does on to the owner's Action or Change. Radio buttons and menus raise a quiet flag while
 * the program itself changes the selection, so that handlers hear only of the user's choices.
 */
#include <gtkmm.h>

#include "platform/Controls.h"
#include "platform/gtk/Glue.h"
#include "platform/gtk/Native.h"
#include "platform/gtk/Theme.h"

namespace platform {

class PushButton::Peer : public Gtk::Button {
public:
    Peer(PushButton& owner, const Layout& layout) : Gtk::Button(layout.text), owner_(owner) {
        set_focus_on_click(false);
        set_receives_default(false);  // Return is the default button's, wherever the focus is
    }

private:
    void on_clicked() override { Raise(owner_.Action); }

    PushButton& owner_;
};

PushButton::PushButton(Container& parent, const Layout& layout)
    : Control(parent, layout, std::make_unique<Peer>(*this, layout)) {
    // The steps below need the button to be in its window already, which the Control constructor
    // has seen to. It must also be able to be the default before it can become it.
    if (layout.role != ButtonRole::Default) return;
    AddStyleClass(Native(*this), "suggested-action");
    Native(*this).set_can_default();
    Native(*this).grab_default();
}

class RadioButton::Peer : public Gtk::RadioButton {
public:
    Peer(platform::RadioButton& owner, const Layout& layout)
        : Gtk::RadioButton(layout.text), owner_(owner) {}

    // The toolkit calls on_toggled before set_active returns, so the flag need only be up for that
    // one call.
    void SelectQuietly() {
        quiet_ = true;
        set_active();
        quiet_ = false;
    }

private:
    void on_toggled() override {
        // One choice toggles two buttons, the old one off and the new one on; only the new one
        // reports it.
        if (get_active() && !quiet_) Raise(owner_.Action);
    }

    platform::RadioButton& owner_;
    bool quiet_ = false;
};

RadioButton::RadioButton(Container& parent, const Layout& layout)
    : Control(parent, layout, std::make_unique<Peer>(*this, layout)) {
    // All radio buttons of one parent form one group: the first finds no other, and each later one
    // joins the first. This button must be skipped, as the Control constructor has already listed
    // it among the children.
    for (const Control* sibling : parent.children())
        if (auto* first = dynamic_cast<Peer*>(&Native(*sibling)); first && sibling != this) {
            peer<Peer>().join_group(*first);
            break;
        }
}

void RadioButton::Select() {
    peer<Peer>().SelectQuietly();
}

CheckBox::CheckBox(Container& parent, const Layout& layout)
    : Control(parent, layout, std::make_unique<Gtk::CheckButton>(layout.text)) {}

class PopupMenu::Peer : public Gtk::ComboBoxText {
public:
    Peer(PopupMenu& owner, const std::vector<std::string>& rows) : owner_(owner) {
        for (const std::string& row : rows) append(row);
        get_first_cell()->property_ypad() = 0;
    }

    void SelectQuietly(int row) {
        quiet_ = true;
        set_active(row);
        quiet_ = false;
    }

private:
    void on_changed() override {
        if (!quiet_) Raise(owner_.Change, get_active_row_number());
    }

    PopupMenu& owner_;
    bool quiet_ = false;
};

PopupMenu::PopupMenu(Container& parent, const Layout& layout, const std::vector<std::string>& rows,
                     int selectedRow)
    : Control(parent, layout, std::make_unique<Peer>(*this, rows)) {
    // Goes the quiet way, so the initial row doesn't raise Change.
    SelectRow(selectedRow);
}

std::string PopupMenu::SelectedRow() const {
    return peer<Peer>().get_active_text();
}

void PopupMenu::SelectRow(int row) {
    peer<Peer>().SelectQuietly(row);
}

}  // namespace platform
