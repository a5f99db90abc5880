#include <gtkmm.h>

#include "platform/Controls.h"
#include "platform/gtk/Native.h"
#include "platform/gtk/Theme.h"

namespace platform {

ProgressBar::ProgressBar(Container& parent, const Layout& layout)
    : Control(parent, layout, std::make_unique<Gtk::ProgressBar>()) {}

void ProgressBar::SetValue(int percent) {
    peer<Gtk::ProgressBar>().set_fraction(percent / 100.0);
}

Rectangle::Rectangle(Container& parent, const Layout& layout)
    : Control(parent, layout, std::make_unique<Gtk::Box>()) {
    AddStyleClass(Native(*this), "rectangle");
}

GroupBox::GroupBox(Container& parent, const Layout& layout)
    : Control(parent, layout, std::make_unique<Gtk::Box>()) {
    AddStyleClass(Native(*this), "group");
}

PagePanel::PagePanel(Container& parent, const Layout& layout)
    : Control(parent, layout, std::make_unique<Gtk::Box>()) {}

void PagePanel::SetSelectedPanelIndex(int index) {
    selected_ = index;
    UpdateChildrenShown();
}

bool PagePanel::Shows(const Control& child) const {
    return Control::Shows(child) && selected_ < std::ssize(children()) &&
           children()[selected_] == &child;
}

// Its pages stay empty: the controls that seem to be on them lie in front of it.
class TabPanel::Peer : public Gtk::Notebook {
public:
    explicit Peer(const std::vector<std::string>& titles) {
        for (const std::string& title : titles) append_page(*Gtk::make_managed<Gtk::Box>(), title);
        show_all_children();
    }

    // A page taken down tells the toolkit's accessible view of it that it has gone. Asked for its
    // state by a screen reader, that view then looks for the tab of the page, which has already
    // left, and the toolkit reports that as a fault. Without tabs shown, it looks for none.
    ~Peer() override { set_show_tabs(false); }

    std::function<void()> pageChanged;

private:
    void on_switch_page(Gtk::Widget* page, guint index) override {
        Gtk::Notebook::on_switch_page(page, index);
        if (pageChanged) pageChanged();
    }
};

TabPanel::TabPanel(Container& parent, const Layout& layout, const std::vector<std::string>& titles)
    : Control(parent, layout, std::make_unique<Peer>(titles)) {
    peer<Peer>().pageChanged = [this] { UpdateChildrenShown(); };
}

bool TabPanel::Shows(const Control& child) const {
    return Control::Shows(child) && child.layout().page == peer<Peer>().get_current_page();
}

}  // namespace platform
