#pragma once

#include <giomm/settings.h>
#include <gtkmm/cssprovider.h>
#include <gtkmm/widget.h>

#include <functional>
#include <string>

namespace platform {

// Styles the controls and follows the desktop's appearance while it exists.
class Theme : public sigc::trackable {
public:
    explicit Theme(std::function<void()> appearanceChanged);

private:
    void FollowColorScheme();
    void Apply();
    void Update();

    std::function<void()> appearanceChanged_;
    Glib::RefPtr<Gio::Settings> desktopSettings_;  // null where the desktop has none
    Glib::RefPtr<Gtk::CssProvider> styles_;
    bool followsDarkScheme_ = false;
    bool dark_ = false;
};

void AddStyleClass(Gtk::Widget& widget, const std::string& name);
void SetFontSize(Gtk::Widget& widget, int points);

}  // namespace platform
