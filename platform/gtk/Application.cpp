/*
 * Carries the program from its claim to be the only running process, through toolkit start-up and
 * the main loop, to an orderly end. Start must come before Run, and the Peer's hasQuit joins them:
 * a failed SetUp or a call of Quit sets it, and Run's first loop then stops. Windows are owned by
 * a list in which the one last brought forward stands first. A closing window moves from there to
 * closedWindows and is destroyed later, so that the handler it is running can finish.
 */
#include "platform/Application.h"

#include <glib-unix.h>
#include <gtkmm.h>

#include <unistd.h>

#include <csignal>
#include <iostream>

#include "platform/Desktop.h"
#include "platform/Timer.h"
#include "platform/gtk/Dialogs.h"
#include "platform/gtk/Engine.h"
#include "platform/gtk/Glue.h"
#include "platform/gtk/Instance.h"
#include "platform/gtk/Theme.h"
#include "platform/gtk/WindowPeer.h"

// Last, because Xlib defines macros with everyday names.
#include <gdk/gdkx.h>

namespace platform {
namespace {

// Static callbacks such as OnDisplayLost get no pointer to the program from Xlib, so they find it
// here.
Application* current = nullptr;

std::vector<FolderItem> LocalFiles(const std::vector<std::string>& arguments) {
    std::vector<FolderItem> files;
    for (const std::string& argument : arguments) {
        // An argument may be a relative path, an absolute one or a URI. One without a local path
        // gives an empty string and is left out.
        std::string path = Gio::File::create_for_commandline_arg(argument)->get_path();
        if (!path.empty()) files.emplace_back(std::move(path));
    }
    return files;
}

auto FindWindow(std::vector<std::unique_ptr<Window>>& windows, const Window& window) {
    return std::ranges::find(windows, &window, &std::unique_ptr<Window>::get);
}

}  // namespace

// The order of the members counts, as they are destroyed in reverse: windows still waiting in
// closedWindows go while the engine exists, and the claim goes last of the public ones.
class Application::Peer {
public:
    explicit Peer(Application& application)
        : claim(std::make_shared<FolderClaim>(
              // Where the data stays, the data is what is claimed: two sessions may share a home.
              (application.info_.keepsWebData ? SpecialFolder::ApplicationData()
                                              : FolderItem(Glib::get_user_runtime_dir())) /
                  application.info_.name,
              application.info_.name + ".lock")),
          application_(application) {}
    Peer(const Peer&) = delete;
    Peer& operator=(const Peer&) = delete;
    ~Peer() {
        // Each source holds a bare pointer to this Peer, so none may outlive it.
        for (const guint source : signalSources_) g_source_remove(source);
    }

    // False, with the exit status set, if this process is not to run the program.
    bool SetUp(const std::vector<FolderItem>& documents) {
        const ApplicationInfo& info = application_.info_;
        instance.emplace(info.id, claim, [this](const auto& items) { Open(items); });
        // The claim is settled before the engine is made, because the engine's constructor already
        // creates and checks the data folders, which may belong to a running process.
        const Instance::Outcome outcome = instance->Claim(documents);
        if (outcome == Instance::Outcome::HandedOver) return false;
        if (outcome == Instance::Outcome::Refused) {
            Refuse("already running, and out of reach of this session's bus");
            // The toolkit is started here only so that the handler can show a message. Run skips
            // its main loop, as hasQuit is set, but still waits for an open dialog.
            if (StartToolkit()) Raise([this] { application_.Event_AlreadyRunning(); });
            return false;
        }

        engine.emplace(info);
        if (!StartToolkit()) return Refuse("cannot open a display");
        // GLib delivers these from the main loop, not from within the signal itself, so
        // OnEndSignal may run ordinary code.
        for (const int signal : {SIGTERM, SIGINT, SIGHUP})
            signalSources_.push_back(g_unix_signal_add(signal, OnEndSignal, this));
        if (GDK_IS_X11_DISPLAY(gdk_display_get_default())) XSetIOErrorHandler(OnDisplayLost);
        return true;
    }

    // Serves both the command line and documents handed over by a later start. If two files are
    // given and neither handler leaves a window, one new document is asked for after both.
    void Open(const std::vector<FolderItem>& documents) {
        if (hasQuit) return;
        for (const FolderItem& item : documents)
            Raise([&] { application_.Event_OpenDocument(item); });
        if (documents.empty() || application_.windows_.empty())
            Raise([this] { application_.Event_NewDocument(); });
    }

    std::shared_ptr<FolderClaim> claim;
    std::optional<Instance> instance;
    std::optional<Engine> engine;
    std::vector<std::unique_ptr<Window>> closedWindows;
    Timer windowReaper{std::chrono::milliseconds(0), [this] { closedWindows.clear(); }};
    bool hasQuit = false;
    // Set only by an end signal; Run then doesn't wait for the user to dismiss a dialog.
    bool toldToEnd = false;
    int exitStatus = EXIT_SUCCESS;

private:
    bool StartToolkit() {
        // Unlike gtk_init, this reports a missing display instead of ending the process.
        if (!gtk_init_check(nullptr, nullptr)) return false;
        Gtk::Main::init_gtkmm_internals();
        theme_.emplace([this] { application_.Event_AppearanceChanged(); });
        return true;
    }

    bool Refuse(const char* reason) {
        std::cerr << application_.info_.name << ": " << reason << ".\n";
        exitStatus = EXIT_FAILURE;
        return false;
    }

    // Without the X server nothing can be shown, and the toolkit would end the process at once.
    static int OnDisplayLost(Display* /*display*/) {
        if (current && !std::exchange(current->peer_->hasQuit, true))
            Raise([] { current->Event_Exit(); });
        // Skips static destructors and exit handlers, which might still try to use the lost
        // connection.
        _exit(EXIT_FAILURE);
    }

    static gboolean OnEndSignal(gpointer data) {
        auto& self = *static_cast<Peer*>(data);
        self.toldToEnd = true;
        self.application_.Quit();
        // Keeps the source installed, so its number stays valid for the destructor. A second
        // signal finds Quit already done, but still sets toldToEnd and so ends the wait for a
        // parting message.
        return G_SOURCE_CONTINUE;
    }

    Application& application_;
    std::optional<Theme> theme_;
    std::vector<guint> signalSources_;
};

Application::Application(ApplicationInfo info)
    : info_(std::move(info)), peer_(std::make_unique<Peer>(*this)) {
    current = this;
    g_set_prgname(info_.name.c_str());
    // Han characters have regional shapes, and the user's locale may be of no such region.
    g_setenv("PANGO_LANGUAGE", info_.language.c_str(), false);
    // Start turns arguments into Gio files before the toolkit is up, so Gio is made ready here.
    Gio::init();
}

Application::~Application() {
    CloseDialogs();
    // Windows go before the Peer, whose engine they may still need while they are destroyed.
    windows_.clear();
    peer_.reset();
    current = nullptr;
}

Application& Application::Current() {
    if (!current) throw std::logic_error("no application object");
    return *current;
}

void Application::Start(const std::vector<std::string>& documents) {
    const std::vector<FolderItem> files = LocalFiles(documents);
    // Set even on success, since Open does nothing once hasQuit is true.
    peer_->hasQuit = !peer_->SetUp(files);
    if (peer_->hasQuit) return;
    Raise([this] { Event_Open(); });
    peer_->Open(files);
    QuitIfNoDocumentIsLeft();
}

int Application::Run() {
    const auto loop = Glib::MainContext::get_default();
    while (!peer_->hasQuit) loop->iteration(true);

    // All is saved, so a new start needn't wait for the rest.
    peer_->instance.reset();
    // Called outright because DataClaim hands out shares of the claim, so dropping this one might
    // not free it.
    peer_->claim->Release();
    if (peer_->engine) peer_->engine->EndPageProcesses();
    // The reaper's timer may not have fired before the loop ended.
    peer_->closedWindows.clear();
    if (peer_->engine) peer_->engine->Finish();

    // A parting message waits for the user, but doesn't hold up a log-out.
    while (IsDialogOpen() && !peer_->toldToEnd) loop->iteration(true);
    return peer_->exitStatus;
}

// A repeated or nested call returns here, so Event_Close is raised only once. The loop below
// relies on Close taking the window out of windows_, and Event_Close runs when none is left.
void Application::Quit() {
    if (std::exchange(peer_->hasQuit, true)) return;
    CloseDialogs();
    while (!windows_.empty()) windows_.back()->Close();
    Raise([this] { Event_Close(); });
}

void Application::Fail(const std::string& message) {
    peer_->exitStatus = EXIT_FAILURE;
    std::cerr << info_.name << ": " << message << '\n';
    Quit();
    // Comes after Quit, which closes open dialogs and would take this one with them. Run keeps it
    // on the screen.
    MsgBox(message);
}

const std::shared_ptr<FolderClaim>& Application::DataClaim() const {
    return peer_->claim;
}

const FileError* Application::WebDataFault() const {
    return peer_->engine ? peer_->engine->WebDataFault() : nullptr;
}

Window* Application::FrontWindow() const {
    for (const auto& window : windows_)
        if (window->peer().get_visible()) return window.get();
    return nullptr;
}

void Application::ShowAboutPanel() {
    ShowDialog(info_.id, [this] {
        auto about = std::make_unique<Gtk::AboutDialog>();
        about->set_program_name(info_.name);
        about->set_version(info_.version);
        about->set_logo(Glib::wrap(gdk_pixbuf_new_from_file(info_.icon.c_str(), nullptr)));
        return about;
    });
}

void Application::Event_UnhandledException(const RuntimeException& error) {
    std::cerr << info_.name << ": unhandled " << error.className << '\n';
    for (const std::string& frame : error.stack) std::cerr << "  " << frame << '\n';
}

void Application::Adopt(std::unique_ptr<Window> window) {
    // A new window stands last until BringToFront moves it.
    windows_.push_back(std::move(window));
}

void Application::BringToFront(Window& window) {
    const auto place = FindWindow(windows_, window);
    // The others keep their order: with A, B, C and a call for C, the list becomes C, A, B. A
    // window already released isn't found and changes nothing.
    if (place != windows_.end()) std::rotate(windows_.begin(), place, place + 1);
}

// False if the window was released before, so a second close has no effect. Otherwise the object
// stays valid until the reaper's next turn in the main loop.
bool Application::Release(Window& window) {
    const auto place = FindWindow(windows_, window);
    if (place == windows_.end()) return false;
    peer_->closedWindows.push_back(std::move(*place));
    windows_.erase(place);
    peer_->windowReaper.Start();
    return true;
}

// Dialogs and sheets don't keep the program alive, but a hidden document window does. An empty
// list also quits.
void Application::QuitIfNoDocumentIsLeft() {
    const auto isDocument = [](const auto& window) {
        return window->layout().kind == WindowLayout::Kind::Document;
    };
    if (std::ranges::none_of(windows_, isDocument)) Quit();
}

}  // namespace platform
