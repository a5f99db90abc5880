/*
 * Gives the controls their style sheet and switches it between light and dark. A change of the
 * desktop's colour scheme goes through FollowColorScheme into the toolkit's dark preference, whose
 * change signal then runs Update. Update reloads the styles and tells the owner only when the dark
 * mode has really flipped, so dark_ must match the sheet that was loaded last.
 */
#include "platform/gtk/Theme.h"

#include <gtkmm.h>

#include "platform/Desktop.h"
#include "platform/gtk/Glue.h"

namespace platform {
namespace {

// The shared rules refer to these colours by name, so both palettes must define the same names.
constexpr const char* kLightColors = R"(
@define-color text #1d1d1f;
@define-color field #ffffff;
@define-color outline #c6c6c8;
@define-color segment #dfdfe1;
@define-color raised #fbfbfb;
)";

constexpr const char* kDarkColors = R"(
@define-color text #ececee;
@define-color field #1e1e1e;
@define-color outline #55565a;
@define-color segment #28282a;
@define-color raised #47484b;
)";

// Without their minimum sizes and most of their padding, controls take the frames they are given.
constexpr const char* kStyles = R"(
@define-color accent #2f80ed;

.content { color: @text; }
.content entry, .content button, .content combobox arrow { min-width: 0; min-height: 0; }
.content > checkbutton, .content > radiobutton { padding: 0; }
.content > checkbutton check, .content > radiobutton radio { margin: 0 2px 0 0; }
.content > checkbutton label, .content > radiobutton label { padding: 0; margin: 0; }

/* A line of Japanese is taller than the lowest buttons, though its glyphs are not. */
.content > button label, .content combobox button cellview { margin: -5px 0 -3px; }
.content > button { padding: 0 2px; }
.content > button.square {
    padding: 0; border-radius: 0; border: 1px solid @outline; box-shadow: none;
    color: @text; background: @segment;
}
.content > button.square:hover { background: @raised; }
.content > button.square:active { background: @outline; }
.content combobox button { padding: 0 4px 0 6px; }
.content combobox arrow { min-width: 12px; min-height: 12px; }

.content > entry, .content > scrolledwindow {
    border: 1px solid @outline; box-shadow: none; transition: none;
    color: @text; background: @field;
}
.content > entry { padding: 0 5px; border-radius: 3px; }
.content > entry.rounded { padding: 0 12px; border-radius: 6px; }
.content > entry.ring:focus { border-color: @accent; }
.content > entry:disabled { color: alpha(@text, 0.5); }
.content textview text { color: @text; background: @field; }

.content > progressbar, .content > progressbar trough, .content > progressbar progress {
    min-width: 0; min-height: 3px; margin: 0; padding: 0; border: none; border-radius: 0;
}
.content > progressbar trough { background: transparent; }
.content > progressbar progress { background: @accent; }

.content > .rectangle { background: @field; }
.content > .group { border: 1px solid alpha(@outline, 0.7); border-radius: 5px; }
.content > notebook tab { min-height: 0; padding: 4px 14px; }

.segments { font-size: 12px; color: alpha(@text, 0.7); background: @segment;
            border: solid @outline; border-width: 1px 0; }
.segments.segment { background: none; border-width: 1px 1px 1px 0; }
.segments.segment:checked { color: @text; background: @raised; }
)";

Glib::RefPtr<Gio::Settings> DesktopSettings() {
    constexpr const char* kSchema = "org.gnome.desktop.interface";
    const auto schemas = Gio::SettingsSchemaSource::get_default();
    const auto schema =
        schemas ? schemas->lookup(kSchema, true) : Glib::RefPtr<Gio::SettingsSchema>();
    // Creating settings for a schema that isn't installed, or reading a key it lacks, ends the
    // program, so both are looked up first.
    if (!schema || !schema->has_key("color-scheme")) return {};
    return Gio::Settings::create(kSchema);
}

}  // namespace

Theme::Theme(std::function<void()> appearanceChanged)
    : appearanceChanged_(std::move(appearanceChanged)),
      desktopSettings_(DesktopSettings()),
      styles_(Gtk::CssProvider::create()) {
    // Applies to the widgets of the whole screen, and at this priority it wins over the desktop's
    // theme.
    Gtk::StyleContext::add_provider_for_screen(Gdk::Screen::get_default(), styles_,
                                               GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    // Comes before the signals are connected, so that a dark desktop at the start doesn't run
    // Update and report a change to an owner still under construction. Apply then loads the first
    // styles itself.
    FollowColorScheme();
    Apply();

    const auto settings = Gtk::Settings::get_default();
    // Theme is trackable, so connections made with mem_fun end when it is destroyed.
    const auto update = sigc::mem_fun(*this, &Theme::Update);
    settings->property_gtk_theme_name().signal_changed().connect(update);
    settings->property_gtk_application_prefer_dark_theme().signal_changed().connect(update);
    if (desktopSettings_)
        desktopSettings_->signal_changed("color-scheme")
            .connect(sigc::hide(sigc::mem_fun(*this, &Theme::FollowColorScheme)));
}

// The toolkit doesn't read the desktop's colour scheme by itself.
void Theme::FollowColorScheme() {
    // Without desktop settings, or with any value but "prefer-dark", this is false.
    const bool dark =
        desktopSettings_ && desktopSettings_->get_string("color-scheme") == "prefer-dark";
    // On a desktop that was never dark this returns at once and leaves the toolkit's preference as
    // the user configured it.
    if (dark == followsDarkScheme_) return;
    followsDarkScheme_ = dark;

    const auto settings = Gtk::Settings::get_default();
    // Resetting, rather than setting false, brings back the preference the user may have
    // configured for the toolkit.
    if (dark)
        settings->property_gtk_application_prefer_dark_theme() = true;
    else
        settings->reset_property("gtk-application-prefer-dark-theme");
}

void Theme::Apply() {
    dark_ = IsDarkMode();
    // Loading replaces all that the provider held, so the palette and the rules are always loaded
    // together. The palette differs, the rules don't.
    styles_->load_from_data(std::string(dark_ ? kDarkColors : kLightColors) + kStyles);
}

void Theme::Update() {
    // A new theme name often leaves the mode as it was, and then there is nothing to reload.
    if (IsDarkMode() == dark_) return;
    Apply();
    // Raised after the new styles are in place, so that the owner can redraw with them.
    Raise(appearanceChanged_);
}

void AddStyleClass(Gtk::Widget& widget, const std::string& name) {
    widget.get_style_context()->add_class(name);
}

void SetFontSize(Gtk::Widget& widget, int points) {
    const auto font = Gtk::CssProvider::create();
    // The number is used as CSS pixels: 12 gives a size of 12px.
    font->load_from_data("* { font-size: " + std::to_string(points) + "px; }");
    // Added to this widget's own context, so the rule doesn't match other widgets, though children
    // can inherit the size.
    widget.get_style_context()->add_provider(font, GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
}

}  // namespace platform
