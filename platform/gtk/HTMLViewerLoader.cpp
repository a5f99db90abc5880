#include "platform/gtk/HTMLViewerParts.h"

#include <algorithm>
#include <array>

#include "platform/Text.h"
#include "platform/gtk/Engine.h"

namespace platform {
namespace {

constexpr std::string_view kEmptyPage = "about:blank";

// The ports that web pages may not reach, since the services behind them would take a page's
// request for one of their own.
constexpr std::array kRefusedPorts{
    0,    1,    7,    9,    11,   13,   15,   17,   19,   20,   21,   22,   23,   25,
    37,   42,   43,   53,   69,   77,   79,   87,   95,   101,  102,  103,  104,  109,
    110,  111,  113,  115,  117,  119,  123,  135,  137,  139,  143,  161,  179,  389,
    427,  465,  512,  513,  514,  515,  526,  530,  531,  532,  540,  548,  554,  556,
    563,  587,  601,  636,  989,  990,  993,  995,  1719, 1720, 1723, 2049, 3659, 4045,
    4190, 5060, 5061, 6000, 6566, 6665, 6666, 6667, 6668, 6669, 6679, 6697, 10080};

}  // namespace

HTMLViewer::Loader::Loader(HTMLViewer& owner, WebKitWebView* view) : owner_(owner), view_(view) {
    signals_.Connect(view, "load-changed", [this](WebKitLoadEvent event) { OnLoadChanged(event); });
    signals_.Connect(view, "load-failed",
                     [this](WebKitLoadEvent, const char* url, GError* error) -> gboolean {
                         return OnLoadFailed(ToString(url), error);
                     });
    signals_.Connect(
        view, "decide-policy",
        [this](WebKitPolicyDecision* decision, WebKitPolicyDecisionType type) -> gboolean {
            return OnDecidePolicy(decision, type);
        });
    signals_.Connect(
        view, "resource-load-started",
        [this](WebKitWebResource* resource, WebKitURIRequest*) { OnResourceStarted(resource); });
    signals_.Connect(view, "web-process-terminated",
                     [this](WebKitWebProcessTerminationReason) { OnProcessEnded(); });
    signals_.Connect(view, "notify::title", [this](GParamSpec*) { OnTitleChanged(); });
    signals_.Connect(view, "notify::estimated-load-progress",
                     [this](GParamSpec*) { Raise(owner_.DocumentProgressChanged); });
    signals_.Connect(view, "script-dialog", [this](WebKitScriptDialog* dialog) -> gboolean {
        const bool asksToLeave = webkit_script_dialog_get_dialog_type(dialog) ==
                                 WEBKIT_SCRIPT_DIALOG_BEFORE_UNLOAD_CONFIRM;
        // The page that the user has asked for would wait until the old one had its answers.
        if (leaving_ && !asksToLeave) {
            passed_.Pass();
            return true;
        }
        asksToLeave_ = asksToLeave;
        OnQuestion();
        return false;
    });
    signals_.Connect(view, "remove", [this](GtkWidget* child) {
        if (child == question_) EndQuestion();
    });
    signals_.Connect(view, "notify::is-web-process-responsive",
                     [view](GParamSpec*) { Engine::Current().NoteResponsiveness(view); });

    for (const char* signal :
         {"notify::uri", "notify::is-loading", "notify::is-web-process-responsive"})
        signals_.Connect(view, signal, [this](GParamSpec*) { stateCheck_.Start(); });
    signals_.Connect(webkit_web_view_get_back_forward_list(view), "changed",
                     [this](WebKitBackForwardListItem*, gpointer) { stateCheck_.Start(); });

    // Asked to paint a view that has no frame yet, the engine waits up to half a second for one,
    // and while the view's first page is on its way the page's process may be waiting for this
    // one: so the window's own redraws pass such a view by. The engine asks for a paint itself
    // once it has a frame, and the end of a load asks for one too.
    signals_.Connect(view, "draw", [this](cairo_t*) -> gboolean { return AwaitsFirstPage(); });
}

void HTMLViewer::Loader::LoadURL(const std::string& url) {
    if (url.empty() || Raise(owner_.CancelLoad, url, StartedBy::User)) return;
    Navigate([url](WebKitWebView* view) { webkit_web_view_load_uri(view, url.c_str()); });
    lastAttempt_ = url;
}

void HTMLViewer::Loader::Reload() {
    // The engine has nothing to reload if the first load was stopped or its process died.
    if (address_.empty()) return LoadURL(std::string(lastAttempt_));
    Navigate(webkit_web_view_reload);
}

// A request isn't a load yet: the engine sends no start for one that the page is asked to make way
// for and doesn't, and goes on saying that it is loading. Only one that a page stuck in a loop has
// held up shows as begun at once, while the process that takes over from it starts.
//
// An alert, confirm or prompt of the page would hold up the load until answered: going elsewhere
// puts it away, as if dismissed, and each that the page asks until the next page shows. A page
// that asks on without end is ended as one stuck in a loop. A question whether to leave is the
// load's own, and waits for its answer.
void HTMLViewer::Loader::Navigate(Request request) {
    const bool isHeldUp = IsStuck();
    if (isHeldUp) webkit_web_view_terminate_web_process(view_);
    if (question_ && !asksToLeave_) gtk_widget_destroy(question_);
    failedAddress_.clear();
    request(view_);
    leaving_ = request;
    requested_ = std::move(request);
    stateCheck_.Start();
    if (!isHeldUp || phase_ != Phase::Idle) return;
    phase_ = Phase::Requested;
    Raise(owner_.DocumentBegin);
}

void HTMLViewer::Loader::Stop() {
    webkit_web_view_stop_loading(view_);
    // A busy process would hear of it only once it is free.
    if (phase_ != Phase::Requested) return;
    requested_ = nullptr;
    EndLoad();
}

bool HTMLViewer::Loader::AwaitsFirstPage() const {
    return !hasCommitted_ && (requested_ || phase_ == Phase::Provisional);
}

bool HTMLViewer::Loader::IsStuck() const {
    return !processEnded_ && (asksOn_ || !Engine::Current().Answers(view_));
}

void HTMLViewer::Loader::OnLoadChanged(WebKitLoadEvent event) {
    switch (event) {
        case WEBKIT_LOAD_STARTED:
            // A page that asked whether it may be left, and may, is being left all the same.
            if (requested_) leaving_ = requested_;
            requestedLoad_ = std::exchange(requested_, nullptr) != nullptr;
            processEnded_ = false;
            if (!EngineAddress().empty()) lastAttempt_ = EngineAddress();
            if (std::exchange(phase_, Phase::Provisional) != Phase::Requested)
                Raise(owner_.DocumentBegin);
            break;
        case WEBKIT_LOAD_REDIRECTED:
            break;
        case WEBKIT_LOAD_COMMITTED:
            if (IsRefusedInPlace()) return ShowRefusal();
            phase_ = Phase::Committed;
            hasCommitted_ = true;
            EndLeave();
            address_ = EngineAddress();
            showsErrorPage_ = std::exchange(failedAddress_, {}) == address_;
            title_ = ToString(webkit_web_view_get_title(view_));
            Raise(owner_.DocumentCommitted);
            break;
        case WEBKIT_LOAD_FINISHED:
            EndLoad();
            // Going back or forward to its entry, or reloading it, asks for it again: the entry
            // stays, and so does the page on display.
            if (refusedScript_ && !RevisitsEntry()) ShowFailure(*refusedScript_);
            refusedScript_.reset();
            break;
    }
}

// Returning false has the engine load its error page, as a load of its own.
bool HTMLViewer::Loader::OnLoadFailed(const std::string& url, const GError* error) {
    const bool isNoFailure =
        g_error_matches(error, WEBKIT_NETWORK_ERROR, WEBKIT_NETWORK_ERROR_CANCELLED) ||
        g_error_matches(error, WEBKIT_PLUGIN_ERROR, WEBKIT_PLUGIN_ERROR_WILL_HANDLE_LOAD) ||
        g_error_matches(error, WEBKIT_POLICY_ERROR,
                        WEBKIT_POLICY_ERROR_FRAME_LOAD_INTERRUPTED_BY_POLICY_CHANGE);
    // An error page must not displace a load that has been asked for since.
    if (isNoFailure || requested_) return true;
    // The engine would show a redirect's refused script under the script's address, and keep that
    // in the back-forward list, where going forward runs it in the page before, of whatever site.
    if (IsScriptAddress(url)) {
        refusedScript_ = error->message;
        return true;
    }
    failedAddress_ = url;
    return false;
}

// The engine refuses an address whose port it holds unsafe without a failure: it commits an empty
// page of its own in its place. Another load that gives way to a blank page may have named a port
// too, so only a refused one counts.
bool HTMLViewer::Loader::IsRefusedInPlace() const {
    if (EngineAddress() != kEmptyPage || lastAttempt_ == kEmptyPage) return false;
    const Owned<GUri, g_uri_unref> address(
        g_uri_parse(lastAttempt_.c_str(), G_URI_FLAGS_NONE, nullptr));
    return address &&
           std::ranges::find(kRefusedPorts, g_uri_get_port(address.get())) != kRefusedPorts.end();
}

void HTMLViewer::Loader::ShowRefusal() {
    ShowFailure("Not allowed to use restricted network port");
}

// As the engine's own error page for a failed load would say it, under the address last attempted.
void HTMLViewer::Loader::ShowFailure(const std::string& message) {
    failedAddress_ = lastAttempt_;
    const OwnedText text(g_markup_escape_text(message.c_str(), -1));
    const std::string page = "<html><body>" + std::string(text.get()) + "</body></html>";
    webkit_web_view_load_alternate_html(view_, page.c_str(), lastAttempt_.c_str(), nullptr);
}

// The engine doesn't say which frame a navigation is for, so the frames that a page embeds are
// offered too. It counts the program's own scripts as the user's, but not the program's loads.
bool HTMLViewer::Loader::OnDecidePolicy(WebKitPolicyDecision* decision,
                                        WebKitPolicyDecisionType type) {
    if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) return false;
    WebKitNavigationAction* action = webkit_navigation_policy_decision_get_navigation_action(
        WEBKIT_NAVIGATION_POLICY_DECISION(decision));
    const bool byUser = webkit_navigation_action_is_user_gesture(action) ||
                        (webkit_navigation_action_is_redirect(action) && requestedLoad_ &&
                         phase_ == Phase::Provisional);
    if (!Raise(owner_.CancelLoad, RequestedAddress(action),
               byUser ? StartedBy::User : StartedBy::Page))
        return false;
    webkit_policy_decision_ignore(decision);
    return true;
}

// Until a page's own navigation commits, only its main resource tells where it is going.
void HTMLViewer::Loader::OnResourceStarted(WebKitWebResource* resource) {
    if (resource != webkit_web_view_get_main_resource(view_)) return;
    const auto note = [this, resource] {
        std::string address = ToString(webkit_web_resource_get_uri(resource));
        if (phase_ == Phase::Provisional && !IsScriptAddress(address))
            lastAttempt_ = std::move(address);
    };
    redirects_.emplace().Connect(resource, "notify::uri", [note](GParamSpec*) { note(); });
    note();
    if (phase_ == Phase::Provisional) setOutFor_ = lastAttempt_;
}

// Whether the latest load set out for the entry of the back-forward list that is current: one
// reloaded, or gone back or forward to.
bool HTMLViewer::Loader::RevisitsEntry() const {
    WebKitBackForwardListItem* entry =
        webkit_back_forward_list_get_current_item(webkit_web_view_get_back_forward_list(view_));
    return entry && ToString(webkit_back_forward_list_item_get_uri(entry)) == setOutFor_;
}

// The engine drops the old title just before it commits a new document or reports that the
// process has died. Neither is a change of the old document's title.
void HTMLViewer::Loader::OnTitleChanged() {
    const std::string title = ToString(webkit_web_view_get_title(view_));
    if (title.empty()) return stateCheck_.Start();
    if (std::exchange(title_, title) != title) Raise(owner_.TitleChanged);
}

// The engine shows the page's question over the view itself, once this signal is over, and takes
// it away once the user has answered.
void HTMLViewer::Loader::OnQuestion() {
    Engine::Current().SetAsking(view_, true);
    beforeQuestion_ = ChildrenOf(view_);
    questionShown_.Start();
}

void HTMLViewer::Loader::FindQuestion() {
    for (GtkWidget* child : ChildrenOf(view_))
        if (std::ranges::find(beforeQuestion_, child) == beforeQuestion_.end()) question_ = child;
    if (!question_) EndQuestion();
}

void HTMLViewer::Loader::EndQuestion() {
    // Once the page has been asked to make way, the load begins, or else is given up.
    if (asksToLeave_) EndLeave();
    question_ = nullptr;
    Engine::Current().SetAsking(view_, false);
    stateCheck_.Start();
}

void HTMLViewer::Loader::OnProcessEnded() {
    // Nothing is left to answer a question of the page that has gone, and the engine would leave
    // it over the next page.
    if (question_) gtk_widget_destroy(question_);
    processEnded_ = true;
    failedAddress_.clear();
    requested_ = nullptr;
    EndLoad();
}

void HTMLViewer::Loader::EndLeave() {
    leaving_ = nullptr;
    asksOn_ = false;
}

void HTMLViewer::Loader::EndLoad() {
    EndLeave();
    // Now and then the engine has a new window's first page ready and never puts it on the screen.
    gtk_widget_queue_draw(GTK_WIDGET(view_));
    if (std::exchange(phase_, Phase::Idle) != Phase::Idle) Raise(owner_.DocumentComplete);
    stateCheck_.Start();
}

void HTMLViewer::Loader::CheckState() {
    if (!webkit_web_view_is_loading(view_)) {
        requested_ = nullptr;
        EndLeave();
        if (phase_ == Phase::Requested) return EndLoad();  // given up before it began
    }
    // A process of the new page's own may just be slow to start.
    const bool isRunning = !address_.empty() || Engine::Current().SharesProcess(view_);
    const Request& heldUp = asksOn_ ? leaving_ : requested_;
    if (heldUp && isRunning && IsStuck()) Navigate(heldUp);

    // While a load is on its way, the engine's address is that load's.
    const bool describesDocument = webkit_web_view_is_loading(view_)
                                       ? phase_ == Phase::Committed && !requested_
                                       : phase_ != Phase::Provisional;
    if (describesDocument && !processEnded_ && !EngineAddress().empty()) {
        address_ = EngineAddress();
        const std::string title = ToString(webkit_web_view_get_title(view_));
        if (std::exchange(title_, title) != title) Raise(owner_.TitleChanged);
    }
    Raise(owner_.LocationChanged);
}

// A script address is no document's: none is taken for the document's address, to be shown,
// kept, or loaded again in another page.
std::string HTMLViewer::Loader::EngineAddress() const {
    std::string address = ToString(webkit_web_view_get_uri(view_));
    return IsScriptAddress(address) ? std::string() : address;
}

}  // namespace platform
