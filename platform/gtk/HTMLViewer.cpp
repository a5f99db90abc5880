#include "platform/HTMLViewer.h"

#include <gtkmm.h>

#include "platform/Text.h"
#include "platform/gtk/Engine.h"
#include "platform/gtk/HTMLViewerParts.h"
#include "platform/gtk/Native.h"

namespace platform {
namespace {

constexpr double kTextStep = 1.2;
constexpr double kSmallestText = 0.5;
constexpr double kLargestText = 3;

// The engine's widget has no C++ binding of its own.
class EngineWidget : public Gtk::Container {
public:
    explicit EngineWidget(WebKitWebView* view) : Gtk::Container(GTK_CONTAINER(view)) {}
    EngineWidget(const EngineWidget&) = delete;
    EngineWidget& operator=(const EngineWidget&) = delete;
    // Disposed of here, the view would close its page at once, which may be waiting on the answer
    // to a question: the engine closes it, with this binding's reference.
    ~EngineWidget() override {
        auto* view = reinterpret_cast<WebKitWebView*>(gobj());
        if (!view) return;
        disconnect_cpp_wrapper();
        Engine::Current().Close(view);
    }
};

WebKitWebView* ViewOf(const HTMLViewer& viewer) {
    return WEBKIT_WEB_VIEW(Native(viewer).gobj());
}

// The engine leaves undoing to its host. A key gets here only once the page has passed it by.
bool HandleUndoKey(WebKitWebView* view, const GdkEventKey& key) {
    if (!(key.state & GDK_CONTROL_MASK) || gdk_keyval_to_lower(key.keyval) != GDK_KEY_z)
        return false;
    webkit_web_view_execute_editing_command(view, key.state & GDK_SHIFT_MASK
                                                      ? WEBKIT_EDITING_COMMAND_REDO
                                                      : WEBKIT_EDITING_COMMAND_UNDO);
    return true;
}

void ScaleText(WebKitWebView* view, double factor) {
    const double size = webkit_web_view_get_zoom_level(view) * factor;
    if (size >= kSmallestText && size <= kLargestText) webkit_web_view_set_zoom_level(view, size);
}

}  // namespace

HTMLViewer::HTMLViewer(Container& parent, const Layout& layout, const HTMLViewer* opener)
    : Control(parent, layout,
              std::make_unique<EngineWidget>(
                  Engine::Current().NewView(opener ? ViewOf(*opener) : nullptr))),
      loader_(std::make_unique<Loader>(*this, ViewOf(*this))),
      page_(std::make_unique<Page>(*this, ViewOf(*this))) {
    Native(*this).signal_key_press_event().connect(
        [view = ViewOf(*this)](GdkEventKey* key) { return HandleUndoKey(view, *key); });

    const auto addCommand = [this](MenuName item, const char* command) {
        AddMenuHandler(item, [this, command] {
            webkit_web_view_execute_editing_command(ViewOf(*this), command);
        });
    };
    addCommand(EditCut, WEBKIT_EDITING_COMMAND_CUT);
    addCommand(EditCopy, WEBKIT_EDITING_COMMAND_COPY);
    addCommand(EditPaste, WEBKIT_EDITING_COMMAND_PASTE);
    addCommand(EditClear, "Delete");
    addCommand(EditSelectAll, WEBKIT_EDITING_COMMAND_SELECT_ALL);
}

HTMLViewer::~HTMLViewer() = default;

void HTMLViewer::LoadURL(const std::string& url) {
    // A script runs in the page on display and loads nothing. Loaded as an address, it would have
    // the engine ask a page that asks before it is left whether to leave it, and run on neither
    // answer.
    if (const auto script = ScriptOfAddress(url)) {
        return page_->Execute(*script, Page::Whose::User, [this](const auto& value) {
            if (value) page_->Replace(*value);
        });
    }
    loader_->LoadURL(url);
}

void HTMLViewer::LoadPage(const FolderItem& file) {
    LoadURL(URLPath(file));
}

void HTMLViewer::Reload() {
    loader_->Reload();
}

void HTMLViewer::Cancel() {
    loader_->Stop();
}

void HTMLViewer::GoBack() {
    if (CanGoBack()) loader_->Navigate(webkit_web_view_go_back);
}

void HTMLViewer::GoForward() {
    if (CanGoForward()) loader_->Navigate(webkit_web_view_go_forward);
}

bool HTMLViewer::CanGoBack() const {
    return webkit_web_view_can_go_back(ViewOf(*this));
}

bool HTMLViewer::CanGoForward() const {
    return webkit_web_view_can_go_forward(ViewOf(*this));
}

bool HTMLViewer::IsLoading() const {
    return loader_->IsLoading();
}

int HTMLViewer::Progress() const {
    return static_cast<int>(100 * webkit_web_view_get_estimated_load_progress(ViewOf(*this)));
}

const std::string& HTMLViewer::Address() const {
    return loader_->Address();
}

const std::string& HTMLViewer::Title() const {
    return loader_->Title();
}

bool HTMLViewer::ShowsErrorPage() const {
    return loader_->ShowsErrorPage();
}

void HTMLViewer::RunUserScript(const std::string& script,
                               std::function<void(const std::string&)> result) {
    page_->Execute(script, Page::Whose::User, [result = std::move(result)](const auto& value) {
        Raise(result, value.value_or(""));
    });
}

void HTMLViewer::RunOwnScript(const std::string& script,
                              std::function<void(const std::string&)> result) {
    page_->Execute(script, Page::Whose::Program, [result = std::move(result)](const auto& value) {
        Raise(result, value.value_or(""));
    });
}

void HTMLViewer::SelectedText(std::function<void(const std::string&)> result) {
    page_->SelectedText(std::move(result));
}

void HTMLViewer::SearchFor(const std::string& text, std::function<void(bool)> result) {
    page_->SearchFor(text, std::move(result));
}

void HTMLViewer::ZoomTextIn() {
    ScaleText(ViewOf(*this), kTextStep);
}

void HTMLViewer::ZoomTextOut() {
    ScaleText(ViewOf(*this), 1 / kTextStep);
}

void HTMLViewer::MakeTextStandardSize() {
    webkit_web_view_set_zoom_level(ViewOf(*this), 1);
}

void HTMLViewer::SetPageScale(double factor) {
    Engine::Current().SetPageScale(ViewOf(*this), factor);
}

void HTMLViewer::MoveToEndOfSentence() {
    webkit_web_view_execute_editing_command(ViewOf(*this), "MoveToEndOfSentence");
}

void HTMLViewer::Download(const std::string& url, const FolderItem& folder,
                          std::function<void(const std::optional<FolderItem>&)> done) {
    Engine::Current().Download(ViewOf(*this), url, folder, std::move(done));
}

namespace {
std::optional<guint32> pageTab;  // the time of the last Tab pressed in a page
}  // namespace

// The engine moves the focus out of a page itself, and then hands the same Tab back as unhandled,
// which would move it once more.
bool IsEnginesEchoOfTab(const Gtk::Window& window, const GdkEventKey& key) {
    if (key.keyval != GDK_KEY_Tab && key.keyval != GDK_KEY_ISO_Left_Tab) return false;
    if (window.get_focus() && WEBKIT_IS_WEB_VIEW(window.get_focus()->gobj())) {
        pageTab = key.time;
        return false;
    }
    return std::exchange(pageTab, std::nullopt) == key.time;
}

}  // namespace platform
