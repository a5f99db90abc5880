/*
 * Stops the WebKit network processes once a download in the view's context gets its response, and
 * lets them continue after the HeldNetwork is gone. A flag shared by the signal handlers and the
 * destructor records whether anything was stopped.
 */
#include <webkit2/webkit2.h>

#include <csignal>

#include "platform/gtk/Native.h"
#include "support/System.h"

namespace quillo::test {
namespace {

constexpr const char* kNetworkProcess = "WebKitNetworkPr";  // as the kernel shortens it

void SignalNetwork(int signal) {
    for (const pid_t process : Processes(kNetworkProcess)) kill(process, signal);
}

void Hold(GObject*, GParamSpec*, gpointer held) {
    bool& isHeld = **static_cast<std::shared_ptr<bool>*>(held);
    if (std::exchange(isHeld, true)) return;
    SignalNetwork(SIGSTOP);
}

// The download's handler owns a shared_ptr of its own, deleted with the closure, so the flag stays
// valid for a download that outlives the HeldNetwork.
void WatchAnswer(WebKitWebContext*, WebKitDownload* download, gpointer held) {
    g_signal_connect_data(
        download, "notify::response", G_CALLBACK(Hold),
        new std::shared_ptr<bool>(*static_cast<std::shared_ptr<bool>*>(held)),
        [](gpointer data, GClosure*) { delete static_cast<std::shared_ptr<bool>*>(data); },
        GConnectFlags{});
}

}  // namespace

HeldNetwork::HeldNetwork(HTMLViewer& view)
    : context_(webkit_web_view_get_context(WEBKIT_WEB_VIEW(Native(view).gobj()))),
      started_(g_signal_connect(context_, "download-started", G_CALLBACK(WatchAnswer), &held_)) {}

HeldNetwork::~HeldNetwork() {
    g_signal_handler_disconnect(context_, started_);
    // Not before the program next waits for an event: it may have more to ask first.
    if (*held_) g_idle_add_once([](gpointer) { SignalNetwork(SIGCONT); }, nullptr);
}

}  // namespace quillo::test
