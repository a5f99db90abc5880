#include "platform/gtk/Engine.h"

#include <glibmm.h>

#include <algorithm>
#include <cctype>
#include <iostream>

#include "platform/Files.h"
#include "platform/Timer.h"

namespace platform {
namespace {

Engine* current = nullptr;

// On X11 each page process holds a connection of its own to the X server, which serves about 256
// clients in all, and the engine aborts the program when a new page process can't connect. Up to
// this many views each have a process of their own, so that a page stuck in a loop holds up no
// other; each view beyond shares the process that has the fewest.
constexpr std::size_t kPageProcesses = 20;

// As many questions as a page may ask, each answered at once, before its process answers anything
// else: a page asks one or two in a row, and one that asks in a loop gets here within milliseconds.
constexpr int kQuestionsInALoop = 100;

// How long a closed page whose question was put away may take to finish its script.
constexpr std::chrono::seconds kClosingPatience{1};

// The engine aborts the program if it is asked for a sandbox that it can't set up.
bool SandboxWorks() {
    try {
        int status = -1;
        Glib::spawn_sync("",
                         std::vector<std::string>{"bwrap", "--unshare-all", "--ro-bind", "/", "/",
                                                  "--proc", "/proc", "--dev", "/dev", "true"},
                         Glib::SPAWN_SEARCH_PATH | Glib::SPAWN_STDERR_TO_DEV_NULL, {}, nullptr,
                         nullptr, &status);
        return status == 0;
    } catch (const Glib::Error&) {
        return false;
    }
}

bool HasGPU() {
    std::error_code none;
    for (const auto& device : std::filesystem::directory_iterator("/dev/dri", none))
        if (device.path().filename().string().starts_with("renderD")) return true;
    return false;
}

// The process of the views that `view` is among, if it is known.
template <class Processes>
auto* ProcessHolding(Processes& processes, WebKitWebView* view) {
    const auto found = std::ranges::find_if(processes, [view](const auto& process) {
        return std::ranges::find(process, view) != process.end();
    });
    return view && found != processes.end() ? &*found : nullptr;
}

enum class Zoom { Text, Page };

Owned<WebKitSettings> MakeSettings(Zoom zoom) {
    Owned<WebKitSettings> settings(webkit_settings_new());
    webkit_settings_set_zoom_text_only(settings.get(), zoom == Zoom::Text);
    if (!HasGPU())
        webkit_settings_set_hardware_acceleration_policy(settings.get(),
                                                         WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
    return settings;
}

std::string DownloadAddress(WebKitDownload* download) {
    return ToString(webkit_uri_request_get_uri(webkit_download_get_request(download)));
}

// The engine names a download after the decoded end of its address, and puts that name into a
// header of its own: a line break there makes the HTTP library complain loudly.
bool IsFitForDownload(const std::string& url) {
    const std::string path = url.substr(0, url.find_first_of("?#"));
    std::string name = path.substr(path.rfind('/') + 1);
    std::ranges::transform(name, name.begin(), [](unsigned char c) { return std::toupper(c); });
    return name.find("%0A") == std::string::npos && name.find("%0D") == std::string::npos;
}

FolderItem DataFolder(const ApplicationInfo& info) {
    return SpecialFolder::ApplicationData() / info.name;
}

FolderItem CacheFolder(const ApplicationInfo& info) {
    return FolderItem(Glib::get_user_cache_dir()) / info.name;
}

FolderItem CookiesFile(const ApplicationInfo& info) {
    return DataFolder(info) / "Cookies.sqlite";
}

// Makes the folders that the engine is given, and those of them that its sandbox binds into each
// page process: where one of them is anything but a folder, the sandbox can't start a page, and
// the engine ends the program. The cookies' file is opened as it stands: a pipe would block it,
// and a link that leads nowhere would have it made elsewhere. Where the engine can't write them,
// on a read-only or full disk or without the right to, it loses the data with only warnings of
// its own. Null where all is as it should be.
std::shared_ptr<const FileError> PrepareWebData(const ApplicationInfo& info) {
    if (!info.keepsWebData) return nullptr;
    try {
        // The data folder first: where it can't be had, it is named, not a folder within it.
        CreatePrivateFolder(DataFolder(info));
        ExpectWritable(DataFolder(info));
        for (const FolderItem& folder : {DataFolder(info) / "mediakeys" / "v1", CacheFolder(info)})
            CreatePrivateFolder(folder);
        ExpectWritable(CacheFolder(info));
        ExpectFileOrNothing(CookiesFile(info));
        ExpectWritable(CookiesFile(info));
        return nullptr;
    } catch (const WrongKind& error) {
        return std::make_shared<WrongKind>(error);
    } catch (const FileError& error) {
        return std::make_shared<FileError>(error);
    }
}

// Where its folders can't be had, the data ends with the process.
Owned<WebKitWebsiteDataManager> OpenWebData(const ApplicationInfo& info, bool keeps) {
    if (!keeps) return Owned<WebKitWebsiteDataManager>(webkit_website_data_manager_new_ephemeral());

    Owned<WebKitWebsiteDataManager> manager(webkit_website_data_manager_new(
        "base-data-directory", DataFolder(info).c_str(), "base-cache-directory",
        CacheFolder(info).c_str(), nullptr));
    webkit_cookie_manager_set_persistent_storage(
        webkit_website_data_manager_get_cookie_manager(manager.get()), CookiesFile(info).c_str(),
        WEBKIT_COOKIE_PERSISTENT_STORAGE_SQLITE);
    return manager;
}

}  // namespace

std::vector<GtkWidget*> ChildrenOf(WebKitWebView* view) {
    std::vector<GtkWidget*> children;
    gtk_container_forall(
        GTK_CONTAINER(view),
        [](GtkWidget* child, gpointer children) {
            static_cast<std::vector<GtkWidget*>*>(children)->push_back(child);
        },
        &children);
    return children;
}

QuestionsPassed::QuestionsPassed(WebKitWebView* view, std::function<void()> asksOn,
                                 std::function<void()> answers)
    : view_(view), asksOn_(std::move(asksOn)), answers_(std::move(answers)) {}

void QuestionsPassed::Pass() {
    if (++inARow_ == kQuestionsInALoop) CallLater(lifetime_.Guard([this] { Raise(asksOn_); }));
    AwaitAnswer();
}

// A script that the page can't see answers only once the page's own has returned; while the page
// waits on the answer to its question, its process answers nothing else.
void QuestionsPassed::AwaitAnswer() {
    if (std::exchange(awaits_, true)) return;
    const auto answered = [this](GAsyncResult* result) {
        const Owned<JSCValue> none(
            webkit_web_view_evaluate_javascript_finish(view_, result, nullptr));
        awaits_ = false;
        inARow_ = 0;
        Raise(answers_);
    };
    webkit_web_view_evaluate_javascript(view_, "0", 1, nullptr, nullptr, nullptr, AsyncCall::Ready,
                                        AsyncCall::Data(lifetime_.Guard(answered)));
}

// A view closed while its page waits on the answer to a question. Once the view has gone, the
// engine would answer every later question of the page at once, and a page that asks in a loop
// would spin and grow by gigabytes. So the view is kept out of sight, its question put away and
// each later one answered at once, until the page's script has returned; a page that asks on, or
// takes too long, has its process ended. The views that share it are then told so by the engine.
//
// Also the last view of a page process that may still be starting: the engine would end that
// process with its sandbox's bus proxy, and the process, still connecting through the proxy to
// the accessibility bus, would complain on the terminal. The view waits until its process
// answers, or for as long as a page may take to finish its script, and the process is then ended
// before the proxy.
class Engine::Closing {
public:
    enum class Why { Asking, Starting };

    Closing(Engine& engine, Owned<WebKitWebView> view, Why why)
        : engine_(engine),
          view_(std::move(view)),
          why_(why),
          questions_(
              view_.get(), [this] { EndProcess(); }, [this] { Answered(); }) {
        signals_.Connect(view_.get(), "script-dialog", [this](WebKitScriptDialog*) -> gboolean {
            questions_.Pass();
            return true;
        });
        signals_.Connect(view_.get(), "web-process-terminated",
                         [this](WebKitWebProcessTerminationReason) { Close(); });
        for (GtkWidget* question : ChildrenOf(view_.get())) gtk_widget_destroy(question);
        questions_.AwaitAnswer();
        patience_.Start();
    }
    Closing(const Closing&) = delete;
    Closing& operator=(const Closing&) = delete;
    ~Closing() {
        g_object_weak_unref(G_OBJECT(view_.get()), Forget, &engine_);
        Forget(&engine_, G_OBJECT(view_.get()));
        gtk_widget_destroy(GTK_WIDGET(view_.get()));
    }

    bool IsClosed() const { return isClosed_; }

private:
    void EndProcess() {
        if (!isClosed_) webkit_web_view_terminate_web_process(view_.get());
    }
    // While another page of the process waits on the user, this one can't go on either.
    void LosePatience() {
        if (why_ == Why::Starting) return Answered();
        if (engine_.IsAsking(view_.get())) return patience_.Start();
        EndProcess();
    }
    // A process that may still be starting is ended before its bus proxy, where no view has come
    // to it since.
    void Answered() {
        if (why_ == Why::Starting && !engine_.SharesProcess(view_.get())) EndProcess();
        Close();
    }
    // The view goes once the current event is over.
    void Close() {
        isClosed_ = true;
        patience_.Stop();
        engine_.closingReaper_.Start();
    }

    Engine& engine_;
    Owned<WebKitWebView> view_;
    Why why_;
    QuestionsPassed questions_;
    bool isClosed_ = false;
    Timer patience_{kClosingPatience, [this] { LosePatience(); }};
    Signals signals_;
};

// The probe runs while the toolkit starts.
Engine::Engine(const ApplicationInfo& info)
    : info_(info),
      webDataFault_(PrepareWebData(info)),
      sandboxWorks_(std::async(std::launch::async, SandboxWorks)) {
    current = this;
    closingReaper_.Action = [this] { closings_.remove_if(std::mem_fn(&Closing::IsClosed)); };
}

Engine::~Engine() {
    closings_.clear();
    for (const Process& process : processes_)
        for (WebKitWebView* view : process) g_object_weak_unref(G_OBJECT(view), Forget, this);
    current = nullptr;
}

Engine& Engine::Current() {
    return *current;
}

void Engine::SetUp() {
    const auto data = OpenWebData(info_, info_.keepsWebData && !webDataFault_);
    webkit_website_data_manager_set_tls_errors_policy(data.get(), WEBKIT_TLS_ERRORS_POLICY_FAIL);
    context_.reset(webkit_web_context_new_with_website_data_manager(data.get()));
    // Each page process loads the module in the PlugIns folder of the program's bundle.
    webkit_web_context_set_web_extensions_directory(context_.get(),
                                                    (BundleContents() / "PlugIns").c_str());

    if (sandboxWorks_.get())
        webkit_web_context_set_sandbox_enabled(context_.get(), true);
    else
        std::cerr << info_.name << ": bubblewrap doesn't work here; pages run without a sandbox.\n";

    signals_.Connect(context_.get(), "download-started",
                     [this](WebKitDownload* download) { OnDownloadStarted(download); });

    settings_ = MakeSettings(Zoom::Text);
}

WebKitWebView* Engine::NewView(WebKitWebView* opener) {
    if (!context_) SetUp();
    Process* shared = ProcessFor(opener);
    // While a view's "create" is being answered, the engine keeps the new page's opener and window
    // features on that view, and a view made related to it takes them from there. Made related to
    // any other, even one of the same process, the new view has none, and the engine aborts.
    WebKitWebView* related = opener ? opener : shared ? shared->front() : nullptr;
    WebKitWebView* view = WEBKIT_WEB_VIEW(g_object_new(
        WEBKIT_TYPE_WEB_VIEW, "settings", settings_.get(), related ? "related-view" : "web-context",
        related ? static_cast<gpointer>(related) : context_.get(), nullptr));
    Process& process = shared ? *shared : processes_.emplace_back();
    process.push_back(view);
    g_object_weak_ref(G_OBJECT(view), Forget, this);
    // A page commits in a process that is through with starting.
    g_signal_connect(view, "load-changed",
                     G_CALLBACK(+[](WebKitWebView* view, WebKitLoadEvent event) {
                         if (event == WEBKIT_LOAD_COMMITTED && current)
                             current->committed_.insert(view);
                     }),
                     nullptr);
    return view;
}

// Null for a process of the view's own.
Engine::Process* Engine::ProcessFor(WebKitWebView* opener) {
    if (Process* process = ProcessHolding(processes_, opener)) return process;
    if (processes_.size() < kPageProcesses) return nullptr;
    return &*std::ranges::min_element(processes_, {}, &Process::size);
}

Engine::Process Engine::ViewsSharing(WebKitWebView* view) const {
    const Process* process = ProcessHolding(processes_, view);
    return process ? *process : Process{view};
}

bool Engine::Answers(WebKitWebView* view) const {
    const Process views = ViewsSharing(view);
    return std::ranges::any_of(
               views,
               [this](WebKitWebView* v) { return asking_.contains(v) || excused_.contains(v); }) ||
           std::ranges::all_of(views, webkit_web_view_get_is_web_process_responsive);
}

// What the engine says of a process just after its question has been answered is what it found
// while the page waited, until the process has answered anew.
void Engine::SetAsking(WebKitWebView* view, bool asking) {
    if (asking) {
        asking_.insert(view);
    } else if (asking_.erase(view) && !Answers(view)) {
        excused_.insert(view);
    }
}

void Engine::NoteResponsiveness(WebKitWebView* view) {
    if (!webkit_web_view_get_is_web_process_responsive(view)) return;
    for (WebKitWebView* v : ViewsSharing(view)) excused_.erase(v);
}

bool Engine::SharesProcess(WebKitWebView* view) const {
    const Process* process = ProcessHolding(processes_, view);
    return process && process->size() > 1;
}

void Engine::Close(WebKitWebView* view) {
    Owned<WebKitWebView> owned(view);
    if (asking_.contains(view)) {
        // It holds up its process no more once its question is put away.
        SetAsking(view, false);
        closings_.emplace_back(*this, std::move(owned), Closing::Why::Asking);
        return;
    }
    if (!SharesProcess(view) && !committed_.contains(view)) {
        closings_.emplace_back(*this, std::move(owned), Closing::Why::Starting);
        return;
    }
    g_object_weak_unref(G_OBJECT(view), Forget, this);
    Forget(this, G_OBJECT(view));
    gtk_widget_destroy(GTK_WIDGET(view));
}

bool Engine::IsAsking(WebKitWebView* view) const {
    return std::ranges::any_of(ViewsSharing(view),
                               [this](WebKitWebView* v) { return asking_.contains(v); });
}

void Engine::Forget(gpointer data, GObject* view) {
    Engine& engine = *static_cast<Engine*>(data);
    auto* const gone = reinterpret_cast<WebKitWebView*>(view);
    engine.asking_.erase(gone);
    engine.excused_.erase(gone);
    engine.committed_.erase(gone);
    for (Process& process : engine.processes_) std::erase(process, gone);
    engine.processes_.remove_if([](const Process& process) { return process.empty(); });
}

// A view has a factor for its text and one for its page, but one zoom level, whose meaning its
// settings decide. Changing that setting would reset the other factor; lending the view other
// settings doesn't. A user style sheet won't do: a pop-up shares those of its opener.
void Engine::SetPageScale(WebKitWebView* view, double factor) {
    webkit_web_view_set_settings(view, MakeSettings(Zoom::Page).get());
    webkit_web_view_set_zoom_level(view, factor);
    webkit_web_view_set_settings(view, settings_.get());
}

void Engine::Download(WebKitWebView* view, const std::string& url, const FolderItem& folder,
                      Transfer::Done done) {
    transfers_.remove_if([](const Transfer& transfer) { return transfer.HasEnded(); });
    if (!IsFitForDownload(url))
        return CallLater([done = std::move(done)] { Raise(done, std::nullopt); });

    const bool takesOver = offered_ && webkit_download_get_web_view(offered_) == view &&
                           DownloadAddress(offered_) == url;
    Owned<WebKitDownload> download(
        takesOver ? Retain(std::exchange(offered_, nullptr))
                  : Owned<WebKitDownload>(webkit_web_view_download_uri(view, url.c_str())));
    transfers_.emplace_back(std::move(download), folder, std::move(done));
}

void Engine::WatchDownloads(WebKitWebView* view, DownloadOffered handler) {
    watchers_[view] = std::move(handler);
}

void Engine::UnwatchDownloads(WebKitWebView* view) {
    watchers_.erase(view);
}

void Engine::OnDownloadStarted(WebKitDownload* download) {
    if (std::ranges::find(transfers_, download, &Transfer::download) != transfers_.end()) return;

    offered_ = download;
    const auto watcher = watchers_.find(webkit_download_get_web_view(download));
    if (watcher != watchers_.end()) Raise(watcher->second, DownloadAddress(download));
    if (std::exchange(offered_, nullptr) != download) return;

    // Taking over the choice of a destination, and choosing none, keeps it off the disk.
    g_signal_connect(download, "decide-destination", G_CALLBACK(gtk_true), nullptr);
    webkit_download_cancel(download);
}

// A page process that is still starting goes on connecting to the desktop's bus, for its
// accessibility, through a proxy that ends with the program; it then complains on the terminal.
void Engine::EndPageProcesses() {
    const std::list<Process> processes = processes_;
    for (const Process& process : processes) webkit_web_view_terminate_web_process(process.front());
}

void Engine::Finish() {
    for (Transfer& transfer : transfers_) transfer.Abandon();

    // The files are another process's until it confirms.
    Timer patience(std::chrono::seconds(2));
    patience.Start();
    while (patience.IsRunning() && !std::ranges::all_of(transfers_, &Transfer::HasEnded))
        g_main_context_iteration(nullptr, true);
    transfers_.clear();
}

}  // namespace platform
