// Loaded by the engine into each page process as it starts.

#include <webkit2/webkit-web-extension.h>

#include <memory>
#include <string>

namespace {

GDBusConnection* sessionBus = nullptr;

// A script world of the module's own, out of the page's reach.
WebKitScriptWorld* ownWorld = nullptr;

template <typename T>
struct Unref {
    void operator()(T* object) const { g_object_unref(object); }
};
template <typename T>
using Owned = std::unique_ptr<T, Unref<T>>;

// A frame that runs no scripts tells of no window object, in any world, and so gives the module no
// frame to ask for a script context. Its document is still reached through the engine's own DOM
// objects, which heed no page's rules of origin.
G_GNUC_BEGIN_IGNORE_DEPRECATIONS

// The document of the frame that has the focus: the page's, or while one of its frames has the
// focus that frame's, and so on inward, whatever their site and whether or not they run scripts.
WebKitDOMDocument* FocusedDocument(WebKitWebPage* page) {
    WebKitDOMDocument* document = webkit_web_page_get_dom_document(page);
    while (document) {
        WebKitDOMElement* focused = webkit_dom_document_get_active_element(document);
        WebKitDOMDocument* inner = nullptr;
        if (WEBKIT_DOM_IS_HTML_IFRAME_ELEMENT(focused))
            inner = webkit_dom_html_iframe_element_get_content_document(
                WEBKIT_DOM_HTML_IFRAME_ELEMENT(focused));
        else if (WEBKIT_DOM_IS_HTML_FRAME_ELEMENT(focused))
            inner = webkit_dom_html_frame_element_get_content_document(
                WEBKIT_DOM_HTML_FRAME_ELEMENT(focused));
        else if (WEBKIT_DOM_IS_HTML_OBJECT_ELEMENT(focused))
            inner = webkit_dom_html_object_element_get_content_document(
                WEBKIT_DOM_HTML_OBJECT_ELEMENT(focused));
        if (!inner) return document;
        document = inner;
    }
    return nullptr;
}

// Calls the function that the script gives with the document of the frame that has the focus. It
// runs in the module's world of the page's own frame, whose objects no frame's scripts reach.
Owned<JSCValue> CallWithFocusedDocument(WebKitWebPage* page, const char* script) {
    WebKitDOMDocument* document = FocusedDocument(page);
    WebKitFrame* frame = webkit_web_page_get_main_frame(page);
    if (!document || !frame) return nullptr;
    const Owned<JSCContext> context(webkit_frame_get_js_context_for_script_world(frame, ownWorld));
    const Owned<JSCValue> function(jsc_context_evaluate(context.get(), script, -1));
    const Owned<JSCValue> argument(webkit_frame_get_js_value_for_dom_object_in_script_world(
        frame, WEBKIT_DOM_OBJECT(document), ownWorld));
    if (!jsc_value_is_function(function.get()) || !argument) return nullptr;
    return Owned<JSCValue>(
        jsc_value_function_call(function.get(), JSC_TYPE_VALUE, argument.get(), G_TYPE_NONE));
}

G_GNUC_END_IGNORE_DEPRECATIONS

// Calls the function that the message's script gives with the document of the frame that has the
// focus, and answers with its result if that is a text.
gboolean OnMessage(WebKitWebPage* page, WebKitUserMessage* message, gpointer) {
    if (g_strcmp0(webkit_user_message_get_name(message), "focused-frame") != 0) return false;
    GVariant* parameters = webkit_user_message_get_parameters(message);
    std::string answer;
    if (parameters && g_variant_is_of_type(parameters, G_VARIANT_TYPE_STRING)) {
        const Owned<JSCValue> result =
            CallWithFocusedDocument(page, g_variant_get_string(parameters, nullptr));
        if (result && jsc_value_is_string(result.get())) {
            char* text = jsc_value_to_string(result.get());
            answer = text;
            g_free(text);
        }
    }
    webkit_user_message_send_reply(
        message, webkit_user_message_new("focused-frame", g_variant_new_string(answer.c_str())));
    return true;
}

void OnPage(WebKitWebExtension*, WebKitWebPage* page, gpointer) {
    g_signal_connect(page, "user-message-received", G_CALLBACK(OnMessage), nullptr);
}

}  // namespace

extern "C" G_MODULE_EXPORT void webkit_web_extension_initialize(WebKitWebExtension* extension) {
    // GIO closes a process's connection to the session bus as soon as nothing holds it. A page
    // process that looks for the desktop portal and finds none lets go of its only hold while the
    // bus still owes it answers, and in the sandbox the bus proxy then reports each answer that it
    // can't deliver on the terminal. So the connection is held for the life of the process; the
    // hold begins with the call.
    g_bus_get(
        G_BUS_TYPE_SESSION, nullptr,
        [](GObject* /*source*/, GAsyncResult* result, gpointer /*data*/) {
            sessionBus = g_bus_get_finish(result, nullptr);
        },
        nullptr);

    ownWorld = webkit_script_world_new();
    g_signal_connect(extension, "page-created", G_CALLBACK(OnPage), nullptr);
}
