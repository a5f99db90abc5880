// The least that a tabbed window of this engine can be: what Quillo is measured against.
// Its engine settings follow platform/gtk/Engine.cpp, and its frames browser/MainWindowLayout.cpp.

#include <glib-unix.h>
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string_view>

namespace {

constexpr const char* kName = "BareWindow";
constexpr GdkRectangle kContent{0, 0, 1200, 990};
constexpr GdkRectangle kPages{0, 48, 1200, 915};
// Clear of the pages: repainting a view that has no first frame yet stalls the engine.
constexpr GdkRectangle kAddButton{1160, 8, 40, 34};

// The button's handler gets this by address, so it must outlive the window. It holds no references
// of its own: main keeps those to the context and the settings, and homePage points into argv.
struct Tabs {
    WebKitWebContext* context;
    WebKitSettings* settings;
    GtkStack* pages;
    const char* homePage;
};

// A GPU counts as present if there is a render node such as /dev/dri/renderD128. If the folder
// can't be opened, the error code keeps the iterator from throwing, the loop runs zero times and
// the answer is false.
bool HasGPU() {
    std::error_code none;
    for (const auto& device : std::filesystem::directory_iterator("/dev/dri", none))
        if (device.path().filename().string().starts_with("renderD")) return true;
    return false;
}

WebKitWebContext* NewContext(bool sandboxed) {
    const auto data = std::filesystem::path(g_get_user_data_dir()) / kName;
    const auto cache = std::filesystem::path(g_get_user_cache_dir()) / kName;
    // The cookie file lies in this folder, and SQLite creates files but not folders.
    std::filesystem::create_directories(data);
    // The context takes a reference of its own, so this one may end with the function.
    g_autoptr(WebKitWebsiteDataManager) manager = webkit_website_data_manager_new(
        "base-data-directory", data.c_str(), "base-cache-directory", cache.c_str(), nullptr);
    webkit_cookie_manager_set_persistent_storage(
        webkit_website_data_manager_get_cookie_manager(manager), (data / "Cookies.sqlite").c_str(),
        WEBKIT_COOKIE_PERSISTENT_STORAGE_SQLITE);

    WebKitWebContext* context = webkit_web_context_new_with_website_data_manager(manager);
    // WebKit wants this settled before the context starts its first web process, so it is done
    // before any view exists.
    webkit_web_context_set_sandbox_enabled(context, sandboxed);
    return context;
}

WebKitSettings* NewSettings() {
    WebKitSettings* settings = webkit_settings_new();
    webkit_settings_set_zoom_text_only(settings, true);
    webkit_settings_set_javascript_can_open_windows_automatically(settings, true);
    if (!HasGPU())
        webkit_settings_set_hardware_acceleration_policy(settings,
                                                         WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
    return settings;
}

GtkWidget* AddView(const Tabs& tabs) {
    // A view's context can only be given at construction, hence g_object_new with properties
    // instead of a setter afterwards.
    GtkWidget* view = GTK_WIDGET(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", tabs.context,
                                              "settings", tabs.settings, nullptr));
    gtk_container_add(GTK_CONTAINER(tabs.pages), view);
    return view;
}

// Serves as the click handler too: the swapped connection passes &tabs as the first argument,
// which is why this takes a pointer.
void AddTab(const Tabs* tabs) {
    GtkWidget* view = AddView(*tabs);
    // GtkStack switches only to a child that is itself visible, so showing comes before choosing.
    gtk_widget_show(view);
    gtk_stack_set_visible_child(tabs->pages, view);
    gtk_widget_grab_focus(view);
    webkit_web_view_load_uri(WEBKIT_WEB_VIEW(view), tabs->homePage);
}

void Place(GtkWidget* content, GtkWidget* child, GdkRectangle frame) {
    // GtkFixed gives a child the size that it requests, so this request is what sets the frame's
    // width and height.
    gtk_widget_set_size_request(child, frame.width, frame.height);
    gtk_fixed_put(GTK_FIXED(content), child, frame.x, frame.y);
}

GtkWidget* NewWindow(Tabs& tabs) {
    GtkWidget* button = gtk_button_new_with_label("+");
    g_signal_connect_swapped(button, "clicked", G_CALLBACK(AddTab), &tabs);

    GtkWidget* content = gtk_fixed_new();
    Place(content, button, kAddButton);
    Place(content, GTK_WIDGET(tabs.pages), kPages);
    gtk_widget_show_all(content);

    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_default_size(GTK_WINDOW(window), kContent.width, kContent.height);
    gtk_container_add(GTK_CONTAINER(window), content);
    return window;
}

// Called from the main loop and not inside the signal handler itself, so GTK functions may be used
// here.
gboolean Quit(gpointer) {
    gtk_main_quit();
    return G_SOURCE_REMOVE;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "Usage: %s home-page hidden-page [--sandbox]\n", kName);
        return EXIT_FAILURE;
    }
    gtk_init(nullptr, nullptr);
    g_unix_signal_add(SIGTERM, Quit, nullptr);

    g_autoptr(WebKitWebContext) context =
        NewContext(argc > 3 && std::string_view(argv[3]) == "--sandbox");
    g_autoptr(WebKitSettings) settings = NewSettings();
    Tabs tabs{context, settings, GTK_STACK(gtk_stack_new()), argv[1]};
    GtkWidget* window = NewWindow(tabs);
    AddTab(&tabs);
    // This view is added after gtk_widget_show_all has run and gets no gtk_widget_show of its own,
    // so its page loads while it stays hidden.
    webkit_web_view_load_uri(WEBKIT_WEB_VIEW(AddView(tabs)), argv[2]);

    gtk_widget_show(window);
    gtk_main();
    gtk_widget_destroy(window);
}
