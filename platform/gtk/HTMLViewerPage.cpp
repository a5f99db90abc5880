#include <glibmm/main.h>
#include <gtkmm/widget.h>

#include "platform/Text.h"
#include "platform/gtk/Engine.h"
#include "platform/gtk/HTMLViewerParts.h"
#include "platform/gtk/Native.h"

namespace platform {
namespace {

// A script world of the program's own: the page's scripts can't reach its objects, and so can't
// redefine what it calls.
constexpr const char* kOwnWorld = "host";

constexpr std::chrono::milliseconds kSelectionPatience{2000};

// As many windows as one press or one script of the user's may open in tabs of their own: a page
// that asks for more has gone astray, and may ask without end.
constexpr int kWindowsPerGesture = 20;

// The text that a script address yields takes the place of the document, under its address.
constexpr const char* kReplacement = "document.open(); document.write(html); document.close();";

// Given the document of the frame that has the focus, its selection. Hidden text gives none of
// itself, as the engine's own copy command gives none of a password: neither a field that hides its
// text nor any text drawn masked. The focused field may lie in a shadow tree of the page's. Text
// drawn masked, in a shadow tree closed to the program too, shows in the selection only as its
// masks, the dots •, ◦ or ■; these go with the space around them, as no query has any use for them,
// so that the cost is that of the selection's text whatever the page is made of.
constexpr const char* kSelectionScript = R"(
    document => {
        let field = document.activeElement;
        while (field && field.shadowRoot && field.shadowRoot.activeElement)
            field = field.shadowRoot.activeElement;
        if (field && field.selectionEnd > field.selectionStart) {
            const hidden = field.type === 'password' ||
                getComputedStyle(field).getPropertyValue('-webkit-text-security') !== 'none';
            return hidden ? '' : field.value.slice(field.selectionStart, field.selectionEnd);
        }
        const text = String(document.getSelection());
        return text.replace(/\s*[\u2022\u25e6\u25a0][\s\u2022\u25e6\u25a0]*/g,
                            (masks, at) => at && at + masks.length < text.length ? ' ' : '');
    })";

}  // namespace

HTMLViewer::Page::Page(HTMLViewer& owner, WebKitWebView* view) : owner_(owner), view_(view) {
    signals_.Connect(view, "create",
                     [this](WebKitNavigationAction* action) { return OnCreate(action); });
    signals_.Connect(view, "close", [this] { closeRequest_.Start(); });
    signals_.Connect(view, "button-press-event", [this](GdkEventButton* press) -> gboolean {
        // A double click's second press comes with one more event of its own.
        if (press->type == GDK_BUTTON_PRESS) pressWindows_ = kWindowsPerGesture;
        return false;
    });
    signals_.Connect(view, "key-press-event", [this](GdkEventKey*) -> gboolean {
        pressWindows_ = kWindowsPerGesture;
        return false;
    });
    signals_.Connect(view, "context-menu",
                     [this](WebKitContextMenu*, GdkEvent*, WebKitHitTestResult* hit) -> gboolean {
                         OnContextMenu(hit);
                         return false;
                     });
    Engine::Current().WatchDownloads(view, [this](const auto& url) { OnDownloadOffered(url); });

    WebKitFindController* finder = webkit_web_view_get_find_controller(view);
    signals_.Connect(finder, "found-text", [this](guint) { EndSearch(true); });
    signals_.Connect(finder, "failed-to-find-text", [this] { EndSearch(false); });
    signals_.Connect(view, "focus-in-event", [this](GdkEvent*) -> gboolean {
        MarkFound(false);
        return false;
    });
    signals_.Connect(view, "load-changed", [this](WebKitLoadEvent event) {
        if (event == WEBKIT_LOAD_COMMITTED) MarkFound(false);
    });
}

HTMLViewer::Page::~Page() {
    MarkFound(false);
    Engine::Current().UnwatchDownloads(view_);
}

GtkWidget* HTMLViewer::Page::OnCreate(WebKitNavigationAction* action) {
    if (!MayOpenWindow()) return nullptr;
    if (owner_.NewWindow) return Native(owner_.NewWindow()).gobj();

    // Loaded by the program, an address has none of the limits that the page is under.
    const std::string url = RequestedAddress(action);
    const bool staysLocal = url.starts_with("file:") && owner_.Address().starts_with("file:");
    if (staysLocal || !WebOrigin(url).empty()) owner_.LoadURL(url);
    return nullptr;
}

// The engine lets a page open windows only while it answers the user, but then as many as it
// likes, each asked for here before the page goes on, and it doesn't say which of the user's
// gestures a window answers. A press in the view, or a script of the user's, opens those that the
// page asks for up to a bound; the page's others are refused, as those that it opens by itself.
// The engine counts a script of the program's as the user's too, and the page's handlers of what
// it does run under it: those open none. A window that replaces this view's page piles nothing
// up, and has no bound.
bool HTMLViewer::Page::MayOpenWindow() {
    int& left = scriptRuns_ ? scriptWindows_ : pressWindows_;
    if (left == 0) return false;
    if (owner_.NewWindow) --left;
    return true;
}

void HTMLViewer::Page::OnContextMenu(WebKitHitTestResult* hit) {
    underContextMenu_ = {ToString(webkit_hit_test_result_get_link_uri(hit)),
                         ToString(webkit_hit_test_result_get_image_uri(hit)),
                         ToString(webkit_hit_test_result_get_media_uri(hit))};
}

void HTMLViewer::Page::OnDownloadOffered(const std::string& url) {
    if (std::erase(underContextMenu_, url) > 0) Raise(owner_.SaveRequested, url);
}

void HTMLViewer::Page::Execute(const std::string& script, Whose whose, Result result) {
    BeginScript(whose);
    const auto finish = [this, result = std::move(result)](GAsyncResult* outcome) {
        Raise(result,
              EndScript(webkit_web_view_evaluate_javascript_finish(view_, outcome, nullptr)));
    };
    webkit_web_view_evaluate_javascript(
        view_, script.data(), std::ssize(script), whose == Whose::User ? nullptr : kOwnWorld,
        nullptr, nullptr, AsyncCall::Ready, AsyncCall::Data(lifetime_.Guard(finish)));
}

void HTMLViewer::Page::Replace(const std::string& html) {
    BeginScript(Whose::Program);
    GVariantBuilder arguments;
    g_variant_builder_init(&arguments, G_VARIANT_TYPE_VARDICT);
    g_variant_builder_add(&arguments, "{sv}", "html",
                          g_variant_new_string(ValidUTF8(html).c_str()));
    const auto finish = [this](GAsyncResult* outcome) {
        EndScript(webkit_web_view_call_async_javascript_function_finish(view_, outcome, nullptr));
    };
    webkit_web_view_call_async_javascript_function(
        view_, kReplacement, -1, g_variant_builder_end(&arguments), kOwnWorld, nullptr, nullptr,
        AsyncCall::Ready, AsyncCall::Data(lifetime_.Guard(finish)));
}

// The page answers scripts in turn: the answer to one that does nothing, sent just before, says
// that the next one runs, and its own answer that it has ended.
void HTMLViewer::Page::BeginScript(Whose whose) {
    const auto begin = [this, whose](GAsyncResult* outcome) {
        const Owned<JSCValue> nothing(
            webkit_web_view_evaluate_javascript_finish(view_, outcome, nullptr));
        scriptRuns_ = true;
        scriptWindows_ = whose == Whose::User ? kWindowsPerGesture : 0;
        // The engine carries a script's gesture over to the timers that the page sets under it:
        // a window that they ask for once the program's script has run answers no press before.
        if (whose == Whose::Program) pressWindows_ = 0;
    };
    webkit_web_view_evaluate_javascript(view_, "0", 1, kOwnWorld, nullptr, nullptr,
                                        AsyncCall::Ready, AsyncCall::Data(lifetime_.Guard(begin)));
}

std::optional<std::string> HTMLViewer::Page::EndScript(JSCValue* result) {
    scriptRuns_ = false;
    const Owned<JSCValue> value(result);
    if (!value || !jsc_value_is_string(value.get())) return std::nullopt;
    return ToString(OwnedText(jsc_value_to_string(value.get())).get());
}

void HTMLViewer::Page::SelectedText(std::function<void(const std::string&)> result) {
    // A script sent to a page stuck in a loop never answers, and the engine may go on calling
    // the page responsive: an answer that is late counts as none.
    if (!webkit_web_view_get_is_web_process_responsive(view_))
        return CallLater(lifetime_.Guard([result = std::move(result)] { Raise(result, ""); }));
    const auto pending =
        std::make_shared<std::function<void(const std::string&)>>(std::move(result));
    const auto answer = [pending](const std::string& text) {
        if (const auto result = std::exchange(*pending, nullptr)) Raise(result, text);
    };
    // The selection is that of the frame that has the focus, as for the engine's copy command, and
    // only the module in the page's process can reach a frame of another site.
    const Owned<WebKitUserMessage> message(
        webkit_user_message_new("focused-frame", g_variant_new_string(kSelectionScript)));
    g_object_ref_sink(message.get());
    const auto reply = [this, answer](GAsyncResult* outcome) {
        const Owned<WebKitUserMessage> reply(
            webkit_web_view_send_message_to_page_finish(view_, outcome, nullptr));
        GVariant* text = reply ? webkit_user_message_get_parameters(reply.get()) : nullptr;
        const bool isText = text && g_variant_is_of_type(text, G_VARIANT_TYPE_STRING);
        answer(isText ? g_variant_get_string(text, nullptr) : "");
    };
    webkit_web_view_send_message_to_page(view_, message.get(), nullptr, AsyncCall::Ready,
                                         AsyncCall::Data(lifetime_.Guard(reply)));
    Glib::signal_timeout().connect_once(lifetime_.Guard([answer] { answer(""); }),
                                        kSelectionPatience.count());
}

void HTMLViewer::Page::SearchFor(const std::string& text, std::function<void(bool)> result) {
    searchResult_ = std::move(result);
    if (text.empty()) return EndSearch(false);
    webkit_find_controller_search(
        webkit_web_view_get_find_controller(view_), text.c_str(),
        WEBKIT_FIND_OPTIONS_CASE_INSENSITIVE | WEBKIT_FIND_OPTIONS_WRAP_AROUND, 1);
}

void HTMLViewer::Page::EndSearch(bool found) {
    // Takes the marks off the other occurrences; the one found stays selected.
    webkit_find_controller_search_finish(webkit_web_view_get_find_controller(view_));
    MarkFound(found);
    Raise(searchResult_, found);
}

// The occurrence found is selected, but while the focus stays in the program's find field the
// engine paints it in the pale colour of an unfocused selection, which is easy to miss. Until the
// user turns to the page, its selection has the colour of a focused one.
void HTMLViewer::Page::MarkFound(bool marked) {
    if (marked == bool(foundMark_)) return;
    WebKitUserContentManager* styles = webkit_web_view_get_user_content_manager(view_);
    if (!marked) {
        webkit_user_content_manager_remove_style_sheet(styles, foundMark_.get());
        foundMark_.reset();
        return;
    }
    foundMark_.reset(webkit_user_style_sheet_new(
        "::selection { background-color: Highlight; color: HighlightText; }",
        WEBKIT_USER_CONTENT_INJECT_ALL_FRAMES, WEBKIT_USER_STYLE_LEVEL_USER, nullptr, nullptr));
    webkit_user_content_manager_add_style_sheet(styles, foundMark_.get());
}

}  // namespace platform
