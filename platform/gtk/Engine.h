#pragma once

#include <webkit2/webkit2.h>

#include <functional>
#include <future>
#include <list>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/Application.h"
#include "platform/gtk/Glue.h"
#include "platform/gtk/Transfer.h"

namespace platform {

// What all page views share: the engine's context, its settings and the running downloads.
class Engine {
public:
    explicit Engine(const ApplicationInfo& info);
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    ~Engine();

    static Engine& Current();

    // Floating, like any new widget. `opener` may be null; a view it opens shares its process.
    WebKitWebView* NewView(WebKitWebView* opener);

    // The view's zoom level stays that of its text.
    void SetPageScale(WebKitWebView* view, double factor);

    void Download(WebKitWebView* view, const std::string& url, const FolderItem& folder,
                  Transfer::Done done);

    // Gives up the running downloads and removes their files.
    void Finish();

    // The engine would start downloads of its own, for attachments and from its context menu,
    // and save them where it likes. Each is cancelled, and its view's handler told the address.
    using DownloadRefused = std::function<void(const std::string& url)>;
    std::map<WebKitWebView*, DownloadRefused> downloadRefused;

private:
    using Process = std::vector<WebKitWebView*>;  // the live views that share one page process

    void SetUp();
    void OnDownloadStarted(WebKitDownload* download);
    Process* ProcessFor(WebKitWebView* opener);
    static void Forget(gpointer engine, GObject* view);

    const ApplicationInfo& info_;
    std::future<bool> sandboxWorks_;
    Owned<WebKitWebContext> context_;
    Owned<WebKitSettings> settings_;
    std::list<Transfer> transfers_;
    std::list<Process> processes_;
    Signals signals_;
};

}  // namespace platform
