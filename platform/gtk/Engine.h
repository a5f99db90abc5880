#pragma once

#include <webkit2/webkit2.h>

#include <functional>
#include <future>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/Application.h"
#include "platform/Lifetime.h"
#include "platform/Timer.h"
#include "platform/gtk/Glue.h"
#include "platform/gtk/Transfer.h"

namespace platform {

// What the engine shows over the view: a page's question, while it waits on the answer.
std::vector<GtkWidget*> ChildrenOf(WebKitWebView* view);

// Answers a page's alerts, confirms and prompts at once, as dismissed, where the user has left the
// page: the engine would show each and hold up the page's process until it was answered. A page
// that asks on without its process answering anything else in between asks in a loop, which only
// the end of its process stops.
class QuestionsPassed {
public:
    // `asksOn` is called once, after the current event, for a page that asks in a loop; `answers`
    // when its process has answered since it last asked.
    QuestionsPassed(WebKitWebView* view, std::function<void()> asksOn,
                    std::function<void()> answers = {});

    // For the view's "script-dialog", which then returns true.
    void Pass();
    // Asks the process for an answer that it gives once the page's script has returned.
    void AwaitAnswer();

private:
    WebKitWebView* view_;
    std::function<void()> asksOn_;
    std::function<void()> answers_;
    int inARow_ = 0;  // questions passed since the process last answered
    bool awaits_ = false;
    Lifetime lifetime_;
};

// What all page views share: the engine's context, its settings and the running downloads.
class Engine {
public:
    explicit Engine(const ApplicationInfo& info);
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    ~Engine();

    static Engine& Current();

    // Floating, like any new widget. `opener` may be null; the view that answers its "create" must
    // be made with it, and shares its process.
    WebKitWebView* NewView(WebKitWebView* opener);

    // Whether the view's page process answers. The engine tells the views of a process when it
    // stops answering, but a view that joins the process later goes on believing that it does.
    // It also says that a process doesn't answer while one of its pages waits on the user's answer
    // to a question, and goes on saying so until the process has answered anew: that process
    // counts as answering all along.
    bool Answers(WebKitWebView* view) const;
    // The page of the view has asked the user a question, or had its answer.
    void SetAsking(WebKitWebView* view, bool asking);
    // The engine has changed its word on whether the view's process answers.
    void NoteResponsiveness(WebKitWebView* view);
    // Whether other views share the view's page process, which is then running already.
    bool SharesProcess(WebKitWebView* view) const;

    // Takes over a view that its control has let go of, with that control's reference, and closes
    // its page.
    void Close(WebKitWebView* view);
    // Whether a page of the view's process waits on the user's answer to its question.
    bool IsAsking(WebKitWebView* view) const;

    // The view's zoom level stays that of its text.
    void SetPageScale(WebKitWebView* view, double factor);

    // Takes over the download that the view's handler is being offered, if it is of `url`.
    void Download(WebKitWebView* view, const std::string& url, const FolderItem& folder,
                  Transfer::Done done);

    // The engine starts downloads of its own, for attachments and from its context menu, and
    // would save them where it likes. Each is offered to its view's handler, which may take it
    // over with Download(); the others are cancelled.
    using DownloadOffered = std::function<void(const std::string& url)>;
    void WatchDownloads(WebKitWebView* view, DownloadOffered handler);
    void UnwatchDownloads(WebKitWebView* view);

    // Why the web data can't be kept, where it was to be and can't: it then ends with the process.
    const FileError* WebDataFault() const { return webDataFault_.get(); }

    // Ends the page processes of the views that are left, so that none is still starting when the
    // program ends.
    void EndPageProcesses();

    // Gives up the running downloads and removes their files.
    void Finish();

private:
    using Process = std::vector<WebKitWebView*>;  // the live views that share one page process
    class Closing;

    void SetUp();
    void OnDownloadStarted(WebKitDownload* download);
    Process* ProcessFor(WebKitWebView* opener);
    // The views of the view's page process, the view among them.
    Process ViewsSharing(WebKitWebView* view) const;
    static void Forget(gpointer data, GObject* view);

    const ApplicationInfo& info_;
    std::shared_ptr<const FileError> webDataFault_;
    std::future<bool> sandboxWorks_;
    Owned<WebKitWebContext> context_;
    Owned<WebKitSettings> settings_;
    std::list<Transfer> transfers_;
    std::list<Process> processes_;
    std::set<WebKitWebView*> asking_;
    std::set<WebKitWebView*> excused_;    // of a process that has asked and not answered since
    std::set<WebKitWebView*> committed_;  // that have had a page of theirs commit
    std::map<WebKitWebView*, DownloadOffered> watchers_;
    WebKitDownload* offered_ = nullptr;  // while its view's handler decides
    Signals signals_;
    std::list<Closing> closings_;
    Timer closingReaper_{std::chrono::milliseconds(0)};
};

}  // namespace platform
