// Loaded by the engine into each page process as it starts.

#include <webkit2/webkit-web-extension.h>

#include <memory>
#include <string>
#include <vector>

namespace {

GDBusConnection* sessionBus = nullptr;

// A script world of the module's own, out of the page's reach.
WebKitScriptWorld* ownWorld = nullptr;

// The frames that have had a document, each with its page. The engine tells of no others.
struct KnownFrame {
    explicit KnownFrame(WebKitWebPage* page, WebKitFrame* frame)
        : page(webkit_web_page_get_id(page)) {
        g_weak_ref_init(&ref, frame);
    }
    KnownFrame(const KnownFrame&) = delete;
    KnownFrame& operator=(const KnownFrame&) = delete;
    ~KnownFrame() { g_weak_ref_clear(&ref); }

    guint64 page;
    GWeakRef ref;
};
std::vector<std::unique_ptr<KnownFrame>> frames;

template <typename T>
struct Unref {
    void operator()(T* object) const { g_object_unref(object); }
};
template <typename T>
using Owned = std::unique_ptr<T, Unref<T>>;

void OnDocument(WebKitScriptWorld*, WebKitWebPage* page, WebKitFrame* frame, gpointer) {
    std::erase_if(frames, [frame](const auto& known) {
        const Owned<GObject> held(static_cast<GObject*>(g_weak_ref_get(&known->ref)));
        return !held || held.get() == G_OBJECT(frame);
    });
    frames.push_back(std::make_unique<KnownFrame>(page, frame));
}

Owned<JSCValue> Evaluate(WebKitFrame* frame, const char* script) {
    const Owned<JSCContext> context(webkit_frame_get_js_context_for_script_world(frame, ownWorld));
    return Owned<JSCValue>(jsc_context_evaluate(context.get(), script, -1));
}

// The frame that has the focus is the deepest of those whose document has it, counting the page
// as the outermost; a frame's document also has the focus while one of its own frames has it. While
// none has it, the page counts.
Owned<WebKitFrame> FocusedFrame(WebKitWebPage* page) {
    constexpr const char* kDepthIfFocused = R"(
        document.hasFocus() ? (() => {
            let depth = 0;
            for (let place = window; place !== place.parent; place = place.parent) ++depth;
            return depth;
        })() : -1)";
    Owned<WebKitFrame> focused;
    int deepest = -2;
    for (const auto& known : frames) {
        if (known->page != webkit_web_page_get_id(page)) continue;
        Owned<WebKitFrame> frame(static_cast<WebKitFrame*>(g_weak_ref_get(&known->ref)));
        if (!frame) continue;
        int depth = jsc_value_to_int32(Evaluate(frame.get(), kDepthIfFocused).get());
        if (depth < 0 && webkit_frame_is_main_frame(frame.get())) depth = -1;
        if (depth > deepest) {
            deepest = depth;
            focused = std::move(frame);
        }
    }
    return focused;
}

// Runs the script that the message carries in the frame that has the focus, in the module's own
// world, and answers with its result if that is a text.
gboolean OnMessage(WebKitWebPage* page, WebKitUserMessage* message, gpointer) {
    if (g_strcmp0(webkit_user_message_get_name(message), "focused-frame") != 0) return false;
    GVariant* parameters = webkit_user_message_get_parameters(message);
    std::string answer;
    if (parameters && g_variant_is_of_type(parameters, G_VARIANT_TYPE_STRING)) {
        const Owned<WebKitFrame> frame = FocusedFrame(page);
        const Owned<JSCValue> result =
            frame ? Evaluate(frame.get(), g_variant_get_string(parameters, nullptr)) : nullptr;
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
    g_signal_connect(webkit_script_world_get_default(), "window-object-cleared",
                     G_CALLBACK(OnDocument), nullptr);
    g_signal_connect(extension, "page-created", G_CALLBACK(OnPage), nullptr);
}
