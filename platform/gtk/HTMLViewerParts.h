#pragma once

#include <webkit2/webkit2.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/HTMLViewer.h"
#include "platform/Lifetime.h"
#include "platform/Timer.h"
#include "platform/gtk/Engine.h"
#include "platform/gtk/Glue.h"

namespace Gtk {
class Window;
}

namespace platform {

inline std::string RequestedAddress(WebKitNavigationAction* action) {
    return ToString(webkit_uri_request_get_uri(webkit_navigation_action_get_request(action)));
}

// Follows the engine's navigations and turns its signals into the view's load events.
class HTMLViewer::Loader {
public:
    Loader(HTMLViewer& owner, WebKitWebView* view);

    void LoadURL(const std::string& url);
    void Reload();
    // Starts a navigation that the program, not the page, asks for.
    using Request = std::function<void(WebKitWebView*)>;
    void Navigate(Request request);
    void Stop();

    bool IsLoading() const { return phase_ != Phase::Idle; }
    const std::string& Address() const { return address_; }
    const std::string& Title() const { return title_; }
    bool ShowsErrorPage() const { return showsErrorPage_; }

private:
    enum class Phase {
        Idle,
        Requested,    // by the program, in place of a page stuck in a loop; the engine hasn't begun
        Provisional,  // the old document is still showing
        Committed,
    };

    void OnLoadChanged(WebKitLoadEvent event);
    bool OnLoadFailed(const std::string& url, const GError* error);
    bool IsRefusedInPlace() const;
    void ShowRefusal();
    void ShowFailure(const std::string& message);
    bool RevisitsEntry() const;
    bool OnDecidePolicy(WebKitPolicyDecision* decision, WebKitPolicyDecisionType type);
    void OnTitleChanged();
    void OnProcessEnded();
    void OnQuestion();
    void FindQuestion();
    void EndQuestion();
    void EndLeave();
    void CheckState();
    void OnResourceStarted(WebKitWebResource* resource);
    void EndLoad();
    bool AwaitsFirstPage() const;
    bool IsStuck() const;
    std::string EngineAddress() const;

    HTMLViewer& owner_;
    WebKitWebView* view_;
    Phase phase_ = Phase::Idle;
    std::string address_;
    std::string title_;
    std::string lastAttempt_;    // the address of the latest load, committed or not
    std::string failedAddress_;  // whose error page is on its way
    std::string setOutFor_;      // the address of the latest load before its redirects
    // Why a redirect to a script address was refused, until the load has ended.
    std::optional<std::string> refusedScript_;
    bool showsErrorPage_ = false;
    Request requested_;           // by the program, and not yet begun
    Request leaving_;             // by the program, while the page that it leaves still shows
    bool asksOn_ = false;         // that page, its questions answered at once, asks in a loop
    bool requestedLoad_ = false;  // the latest load is one that the program asked for
    bool processEnded_ = false;
    bool hasCommitted_ = false;      // a page of its own, not the engine's empty first one
    GtkWidget* question_ = nullptr;  // that the page waits on the user to answer
    bool asksToLeave_ = false;       // the question is whether to leave the page
    std::vector<GtkWidget*> beforeQuestion_;
    // The engine changes its address first and says why afterwards.
    Timer stateCheck_{std::chrono::milliseconds(0), [this] { CheckState(); }};
    Timer questionShown_{std::chrono::milliseconds(0), [this] { FindQuestion(); }};
    QuestionsPassed passed_{view_, [this] {
                                asksOn_ = bool(leaving_);
                                stateCheck_.Start();
                            }};
    std::optional<Signals> redirects_;
    Signals signals_;
};

// Everything between the view and the page on display: its requests, scripts and searches.
class HTMLViewer::Page {
public:
    Page(HTMLViewer& owner, WebKitWebView* view);
    Page(const Page&) = delete;
    Page& operator=(const Page&) = delete;
    ~Page();

    // The user's scripts run in the page's world, the program's in a world of its own.
    enum class Whose { User, Program };
    // `result` gets the script's value if that is a string.
    using Result = std::function<void(const std::optional<std::string>&)>;
    void Execute(const std::string& script, Whose whose, Result result);
    // Replaces the document on display with that of `html`, as the value of a script address does.
    void Replace(const std::string& html);
    void SelectedText(std::function<void(const std::string&)> result);
    void SearchFor(const std::string& text, std::function<void(bool found)> result);

private:
    void BeginScript(Whose whose);
    std::optional<std::string> EndScript(JSCValue* value);
    GtkWidget* OnCreate(WebKitNavigationAction* action);
    bool MayOpenWindow();
    void OnContextMenu(WebKitHitTestResult* hit);
    void OnDownloadOffered(const std::string& url);
    void EndSearch(bool found);
    void MarkFound(bool marked);

    HTMLViewer& owner_;
    WebKitWebView* view_;
    std::function<void(bool found)> searchResult_;
    Owned<WebKitUserStyleSheet, webkit_user_style_sheet_unref> foundMark_;
    std::vector<std::string> underContextMenu_;  // the link, image and media last right-clicked
    int pressWindows_ = 0;                       // windows that the latest press may still open
    bool scriptRuns_ = false;                    // a script of the user's or of the program's
    int scriptWindows_ = 0;                      // and the windows that it may still open
    // The view mustn't be destroyed inside one of its own signals.
    Timer closeRequest_{std::chrono::milliseconds(0), [this] { Raise(owner_.CloseRequested); }};
    Lifetime lifetime_;
    Signals signals_;
};

// Asked by a window of each key it is given: whether it is a Tab that a page has already acted on.
bool IsEnginesEchoOfTab(const Gtk::Window& window, const GdkEventKey& key);

}  // namespace platform
