// Loaded by the engine into each page process as it starts.

#include <webkit2/webkit-web-extension.h>

namespace {

GDBusConnection* sessionBus = nullptr;

}  // namespace

// GIO closes a process's connection to the session bus as soon as nothing holds it. A page process
// that looks for the desktop portal and finds none lets go of its only hold while the bus still
// owes it answers, and in the sandbox the bus proxy then reports each answer that it can't deliver
// on the terminal. So the connection is held for the life of the process; the hold begins with the
// call.
extern "C" G_MODULE_EXPORT void webkit_web_extension_initialize(WebKitWebExtension* /*extension*/) {
    g_bus_get(
        G_BUS_TYPE_SESSION, nullptr,
        [](GObject* /*source*/, GAsyncResult* result, gpointer /*data*/) {
            sessionBus = g_bus_get_finish(result, nullptr);
        },
        nullptr);
}
