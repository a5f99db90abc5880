// The built programs, from outside.

#include <atspi/atspi.h>
#include <gio/gio.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <csignal>
#include <mutex>
#include <set>
#include <string_view>

#include "common/Bundle.h"
#include "core/Preferences.h"
#include "platform/Text.h"
#include "support/Site.h"
#include "support/System.h"
#include "support/Wait.h"

namespace quillo::test {
namespace {

using namespace testing;

constexpr const char* kEmpty =
    R"({"TranspearentValue":0,"HomeTitle":"","HomeURL":"","LastURL":"",)"
    R"("HistoryTitle":"","HistoryURL":"","BookTitle":"","BookURL":"","BookLetTitle":"",)"
    R"("BookLetURL":""})";

std::string PlainWith(const std::string& part, const std::string& replacement) {
    std::string text = kEmpty;
    return text.replace(text.find(part), part.size(), replacement);
}

// Listens to the programs' changes of state, as a screen reader does: the toolkit then tells of
// what it shows, also of what is being taken down.
class ScreenReader {
public:
    ScreenReader() {
        atspi_init();
        atspi_event_listener_register(listener_, "object:state-changed", nullptr);
    }
    ScreenReader(const ScreenReader&) = delete;
    ScreenReader& operator=(const ScreenReader&) = delete;
    ~ScreenReader() {
        atspi_event_listener_deregister(listener_, "object:state-changed", nullptr);
        g_object_unref(listener_);
        atspi_exit();
    }

    int Heard() const { return heard_; }

private:
    static void Hear(AtspiEvent* event, void* heard) {
        ++*static_cast<int*>(heard);
        g_boxed_free(ATSPI_TYPE_EVENT, event);
    }

    int heard_ = 0;
    AtspiEventListener* listener_ = atspi_event_listener_new(Hear, &heard_, nullptr);
};

// Watches the session bus as a monitor does, for the connections that give up watching the desktop
// portal's power profile, as a page process does that finds no portal.
class PortalWatch {
public:
    PortalWatch() {
        GError* error = nullptr;
        char* address = g_dbus_address_get_for_bus_sync(G_BUS_TYPE_SESSION, nullptr, &error);
        if (address)
            monitor_ = g_dbus_connection_new_for_address_sync(
                address,
                static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                                  G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
                nullptr, nullptr, &error);
        g_free(address);
        if (!monitor_) throw std::runtime_error(error->message);
        g_dbus_connection_add_filter(monitor_, Hear, this, nullptr);
        const char* rules[] = {"type='method_call',member='RemoveMatch'", nullptr};
        GVariant* reply = g_dbus_connection_call_sync(
            monitor_, "org.freedesktop.DBus", "/org/freedesktop/DBus",
            "org.freedesktop.DBus.Monitoring", "BecomeMonitor", g_variant_new("(^asu)", rules, 0U),
            nullptr, G_DBUS_CALL_FLAGS_NONE, -1, nullptr, &error);
        if (!reply) throw std::runtime_error(error->message);
        g_variant_unref(reply);
    }
    PortalWatch(const PortalWatch&) = delete;
    PortalWatch& operator=(const PortalWatch&) = delete;
    ~PortalWatch() {
        g_dbus_connection_close_sync(monitor_, nullptr, nullptr);
        g_object_unref(monitor_);
    }

    std::set<std::string> GaveUp() const {
        const std::scoped_lock lock(mutex_);
        return gaveUp_;
    }

    // Asked of the bus now, on a connection of the test's own.
    static bool IsOnTheBus(const std::string& connection) {
        GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
        GVariant* reply = g_dbus_connection_call_sync(
            bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
            "NameHasOwner", g_variant_new("(s)", connection.c_str()), G_VARIANT_TYPE("(b)"),
            G_DBUS_CALL_FLAGS_NONE, -1, nullptr, nullptr);
        gboolean there = FALSE;
        if (reply) g_variant_get(reply, "(b)", &there);
        if (reply) g_variant_unref(reply);
        g_object_unref(bus);
        return there != FALSE;
    }

private:
    // On the connection's own thread. A monitor may send nothing, so the calls that it sees go no
    // further.
    static GDBusMessage* Hear(GDBusConnection* /*connection*/, GDBusMessage* message,
                              gboolean incoming, gpointer watch) {
        if (!incoming ||
            g_dbus_message_get_message_type(message) != G_DBUS_MESSAGE_TYPE_METHOD_CALL)
            return message;
        GVariant* body = g_dbus_message_get_body(message);
        const char* rule = nullptr;
        if (body && g_variant_is_of_type(body, G_VARIANT_TYPE("(s)")))
            g_variant_get(body, "(&s)", &rule);
        if (rule &&
            std::string_view(rule).find("portal.PowerProfileMonitor") != std::string::npos) {
            auto* self = static_cast<PortalWatch*>(watch);
            const std::scoped_lock lock(self->mutex_);
            self->gaveUp_.insert(g_dbus_message_get_sender(message));
        }
        g_object_unref(message);
        return nullptr;
    }

    GDBusConnection* monitor_ = nullptr;
    mutable std::mutex mutex_;
    std::set<std::string> gaveUp_;
};

// The texts of the messages that the programs of that name show, read as a screen reader reads
// them.
std::vector<std::string> Messages(const std::string& program) {
    static const bool connected = (atspi_init(), true);
    static_cast<void>(connected);
    const auto name = [](AtspiAccessible* accessible) {
        char* text = atspi_accessible_get_name(accessible, nullptr);
        std::string name = text ? text : "";
        g_free(text);
        return name;
    };
    // Each child is given with a reference of its own.
    const auto eachChild = [](AtspiAccessible* parent, const auto& take) {
        const int count = atspi_accessible_get_child_count(parent, nullptr);
        for (int i = 0; i < count; ++i)
            if (AtspiAccessible* child = atspi_accessible_get_child_at_index(parent, i, nullptr)) {
                take(child);
                g_object_unref(child);
            }
    };
    const auto labels = [&](AtspiAccessible* window) {
        std::string text;
        const auto gather = [&](AtspiAccessible* item, const auto& self) -> void {
            if (atspi_accessible_get_role(item, nullptr) == ATSPI_ROLE_LABEL)
                text += name(item) + "\n";
            eachChild(item, [&](AtspiAccessible* child) { self(child, self); });
        };
        gather(window, gather);
        return text;
    };
    std::vector<std::string> messages;
    AtspiAccessible* desktop = atspi_get_desktop(0);
    atspi_accessible_clear_cache(desktop);
    eachChild(desktop, [&](AtspiAccessible* application) {
        if (name(application) != program) return;
        eachChild(application, [&](AtspiAccessible* window) {
            if (atspi_accessible_get_role(window, nullptr) == ATSPI_ROLE_ALERT)
                messages.push_back(labels(window));
        });
    });
    g_object_unref(desktop);
    return messages;
}

class Programs : public Test {
protected:
    Programs() { site.TakeOver(ResourcesFolder() / "Sites.json"); }

    static std::string Quillo() { return ExecutableFile().parent_path() / "Quillo"; }

    static std::vector<std::string> WindowsTitled(const std::string& title) {
        std::vector<std::string> windows = Split(
            Output({"xdotool", "search", "--onlyvisible", "--name", "^" + title + "$"}), '\n');
        std::erase(windows, "");
        return windows;
    }

    static void PressIn(const std::string& title, const std::vector<std::string>& keys) {
        const std::vector<std::string> active{"sh", "-c",
                                              "xdotool getactivewindow getwindowname 2>&1"};
        AWAIT_THAT(Output(active), title + "\n");
        for (const std::string& key : keys) Output({"xdotool", "key", key});
    }

    // The icon is asked for once the page is in the history.
    void WaitForCaptures(int count) {
        AWAIT_THAT(site.Requests(), Contains(StartsWith("Favicons")).Times(count));
    }

    Preferences Saved() const {
        Preferences saved;
        EXPECT_TRUE(ReadStoredForm(Contents(preferences), saved));
        return saved;
    }

    // Without a word where there is no whole file yet.
    std::vector<Entry> SavedBookmarks() const {
        Preferences saved;
        return ReadStoredForm(Contents(preferences), saved) ? saved.Book.entries()
                                                            : std::vector<Entry>();
    }

    // An X server of the test's own, which lets no more than 64 programs connect. Returns its
    // display.
    std::string StartXServer() {
        const FolderItem number = Home() / ".display";
        xServer_.emplace(std::vector<std::string>{
            "sh", "-c",
            "exec Xvfb -displayfd 3 -maxclients 64 -nolisten tcp -screen 0 1920x1080x24 3>\"$0\"",
            number});
        AWAIT_THAT(Contents(number), EndsWith("\n"));
        return ":" + Split(Contents(number), '\n').at(0);
    }

    void EndXServer() {
        xServer_->Signal(SIGTERM);
        xServer_->WaitForExit();
    }

    // Clicks "+" of the browser window on that display.
    // Clicks the "+" of the browser's window on that display as many times, each once the tab
    // before has asked for its page, as a user who sees it come would.
    void AddTabs(const std::string& display, int count) {
        // Found once: a search of the windows fails on one that goes while it looks.
        const std::string window = Split(Output({"env", "DISPLAY=" + display, "xdotool", "search",
                                                 "--onlyvisible", "--name", "^Quillo$"}),
                                         '\n')
                                       .at(0);
        const std::string geometry = Output(
            {"env", "DISPLAY=" + display, "xdotool", "getwindowgeometry", "--shell", window});
        const int height = std::stoi(geometry.substr(geometry.find("HEIGHT=") + 7));
        const int contentTop = height - 990;
        const auto pages = [this] { return std::ranges::count(site.Requests(), "HomePage"); };
        for (int i = 0; i < count; ++i) {
            const auto before = pages();
            Output({"env", "DISPLAY=" + display, "xdotool", "mousemove", "--window", window, "1190",
                    std::to_string(contentTop + 38), "click", "1"});
            AWAIT_THAT(pages(), before + 1);
        }
    }

    // Whether the window `upper` lies above `lower`.
    static bool IsAbove(const std::string& upper, const std::string& lower) {
        // Bottom to top, in hexadecimal.
        const std::string stacking = Output({"xprop", "-root", "_NET_CLIENT_LIST_STACKING"});
        std::vector<std::string> windows;
        for (std::size_t at = stacking.find("0x"); at != std::string::npos;
             at = stacking.find("0x", at + 2))
            windows.push_back(std::to_string(std::stoul(stacking.substr(at), nullptr, 16)));
        const auto place = [&windows](const std::string& window) {
            return std::ranges::find(windows, window) - windows.begin();
        };
        return place(upper) < std::ssize(windows) && place(upper) > place(lower);
    }

    // Apart from the one about a machine that can't have a sandbox.
    static std::vector<std::string> Complaints(const Process& process) {
        std::vector<std::string> lines = Split(process.Errors(), '\n');
        // A page process is the engine's own, and now and then it complains of itself.
        std::erase_if(lines, [](const std::string& line) {
            return line.empty() || line.find("bubblewrap") != std::string::npos ||
                   line.starts_with("(WebKitWebProcess:");
        });
        return lines;
    }

    Site site;
    const FolderItem preferences = Home() / ".local/share/Quillo/Quillo.json";

private:
    std::optional<Process> xServer_;
};

TEST_F(Programs, EveryOrderlyWayOutSavesAndTheNextStartGoesOnFromThere) {
    const std::vector<std::function<void(Process&)>> waysOut{
        [](Process&) { PressIn("Quillo", {"ctrl+q"}); },
        [](Process&) { PressIn("Quillo", {"ctrl+w"}); },
        [](Process& browser) { browser.Signal(SIGTERM); },
        [](Process& browser) { browser.Signal(SIGINT); },
        [](Process& browser) { browser.Signal(SIGHUP); },
    };
    Preferences expected{.TranspearentValue = 3,
                         .HomeTitle = "home",
                         .HomeURL = site.Url("home"),
                         .LastURL = site.Url("0")};
    expected.Book.Assign({{"a, b", "http://a/?x=1,2"}});
    expected.BookLet.Assign({{"😀", "f(\"a\",\n'b')"}});
    WriteFile(preferences, StoredForm(expected));

    int run = 0;
    for (const auto& leave : waysOut) {
        // Each run's page leads on to a new one.
        const std::string next = std::to_string(run + 1);
        site.Serve(std::to_string(run++),
                   Site::Response("302 Found", "Location: /" + next + "\r\n", ""));
        Process browser({Quillo()});
        WaitForCaptures(run);
        leave(browser);
        EXPECT_EQ(browser.WaitForExit(), 0);
        EXPECT_THAT(Complaints(browser), IsEmpty());

        expected.LastURL = site.Url(next);
        expected.History.Add({next, site.Url(next)});
        EXPECT_EQ(StoredForm(Saved()), StoredForm(expected));
    }
}

TEST_F(Programs, ABookmarkIsSavedAtOnceAndSurvivesAKill) {
    Process browser({Quillo()});
    WaitForCaptures(1);
    PressIn("Quillo", {"ctrl+b"});
    const Entry bookmark{"HomePage", site.Url("HomePage")};
    AWAIT_THAT(SavedBookmarks(), ElementsAre(bookmark));
    browser.Signal(SIGKILL);
    browser.WaitForExit();
    EXPECT_THAT(SavedBookmarks(), ElementsAre(bookmark));
}

TEST_F(Programs, WhatWasDoneSurvivesTheEndOfTheXServer) {
    const std::string display = StartXServer();
    Process browser({"env", "DISPLAY=" + display, Quillo()});
    WaitForCaptures(1);  // just after the page has entered the history
    EndXServer();
    EXPECT_EQ(browser.WaitForExit(), 1);
    EXPECT_THAT(Saved().History.entries(), ElementsAre(Entry{"HomePage", site.Url("HomePage")}));
}

TEST_F(Programs, ManyTabsLeaveRoomForOtherPrograms) {
    // A page process to each tab would take more than the server allows.
    const std::string display = StartXServer();
    Process browser({"env", "DISPLAY=" + display, Quillo()});
    WaitForCaptures(1);
    constexpr int kTabs = 70;
    AddTabs(display, kTabs);
    EXPECT_THAT(site.Requests(), Contains("HomePage").Times(kTabs + 1));
    EXPECT_EQ(Process({"env", "DISPLAY=" + display, "xlsclients"}).WaitForExit(), 0);
    EXPECT_THAT(Processes(kPageProcess), SizeIs(Le(20)));
    browser.Signal(SIGTERM);
    EXPECT_EQ(browser.WaitForExit(), 0);
    EXPECT_THAT(Saved().History.entries(), ElementsAre(Entry{"HomePage", site.Url("HomePage")}));
}

TEST_F(Programs, ALinkToAFileThatIsntThereIsToldOfAndKept) {
    std::filesystem::create_directories(preferences.parent_path());
    std::filesystem::create_symlink("/media/absent/Quillo.json", preferences);
    Process browser({Quillo()});
    AWAIT_THAT(WindowsTitled("Quillo"), SizeIs(2));  // with the message
    WaitForCaptures(1);
    browser.Signal(SIGTERM);
    EXPECT_EQ(browser.WaitForExit(), 0);
    EXPECT_EQ(std::filesystem::read_symlink(preferences), "/media/absent/Quillo.json");
}

// What stands there, once links are followed: its kind, which device it is, and which node.
std::string Node(const FolderItem& path) {
    struct stat status {};
    if (stat(path.c_str(), &status) != 0) return "nothing";
    return std::to_string(status.st_mode & S_IFMT) + " " + std::to_string(status.st_rdev) + " " +
           std::to_string(status.st_ino);
}

// The names in the folder that begin as `start`, without opening anything, which a pipe would
// wait at.
std::set<std::string> Names(const FolderItem& folder, const std::string& start = "") {
    std::set<std::string> names;
    std::error_code none;
    for (const auto& item : std::filesystem::directory_iterator(folder, none))
        if (item.path().filename().string().starts_with(start))
            names.insert(item.path().filename());
    return names;
}

// A device of the test's own, of the null device's numbers, which it does no harm to replace. False
// where it can't be made, as only root can.
bool MakeDevice(const FolderItem& path) {
    return mknod(path.c_str(), S_IFCHR | S_IRUSR | S_IWUSR, makedev(1, 3)) == 0;
}

constexpr const char* kNoDevice = "only root can make a device";

// A socket that nothing listens at.
bool MakeSocket(const FolderItem& path) {
    sockaddr_un address{.sun_family = AF_UNIX, .sun_path = {}};
    if (path.native().size() >= sizeof address.sun_path) return false;
    std::ranges::copy(path.native(), address.sun_path);
    const int made = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const bool bound =
        made >= 0 && bind(made, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    if (made >= 0) close(made);
    return bound;
}

TEST_F(Programs, WhatIsntAFileIsToldOfAndLeftAsItWas) {
    namespace fs = std::filesystem;
    const FolderItem elsewhere = Home() / "elsewhere";
    fs::create_directories(elsewhere);
    fs::create_directories(preferences.parent_path());
    ASSERT_EQ(mkfifo((elsewhere / "pipe").c_str(), S_IRUSR | S_IWUSR), 0);
    const bool madeDevice = MakeDevice(elsewhere / "null");
    const auto linkTo = [this](const FolderItem& target) {
        return [this, target] { fs::create_symlink(target, preferences); };
    };
    struct Case {
        const char* name;
        std::function<void()> make;
        FolderItem target;
    };

    int run = 0;
    const auto tryCase = [&](const Case& test) {
        SCOPED_TRACE(test.name);
        test.make();
        const std::string node = Node(test.target);
        const auto beside = [&test] {
            return Names(test.target.parent_path(), test.target.filename());
        };
        const std::set<std::string> before = beside();
        Process browser({Quillo()});
        AWAIT_THAT(WindowsTitled("Quillo"), SizeIs(2));  // with the message
        WaitForCaptures(++run);                          // a change to save
        browser.Signal(SIGTERM);
        EXPECT_EQ(browser.WaitForExit(), 0);
        EXPECT_THAT(Complaints(browser), IsEmpty());
        EXPECT_THAT(browser.Errors(), Not(HasSubstr("not a file")));
        EXPECT_EQ(Node(test.target), node);
        EXPECT_EQ(beside(), before);
        EXPECT_THAT(Names(preferences.parent_path(), "Quillo"),
                    ElementsAre("Quillo.json", "Quillo.lock"));
        if (fs::is_directory(test.target)) {
            EXPECT_THAT(Names(test.target), IsEmpty());
        }
        fs::remove(preferences);
    };
    for (const Case& test : std::vector<Case>{
             {"a pipe", [this] { mkfifo(preferences.c_str(), S_IRUSR | S_IWUSR); }, preferences},
             {"a link to a pipe", linkTo(elsewhere / "pipe"), elsewhere / "pipe"},
             {"a folder", [this] { fs::create_directory(preferences); }, preferences},
         })
        tryCase(test);

    // Put there while the browser runs, it is not read first: the save alone meets it.
    struct Late {
        const char* name;
        std::function<bool()> make;  // false where it can't be made
        const char* told;
    };
    for (const Late& test : std::vector<Late>{
             {"a pipe", [this] { return mkfifo(preferences.c_str(), S_IRUSR | S_IWUSR) == 0; },
              "パイプです"},
             {"a socket", [this] { return MakeSocket(preferences); }, "ソケットです"},
             {"a device", [this] { return MakeDevice(preferences); }, "デバイスです"},
         }) {
        SCOPED_TRACE(test.name);
        fs::remove(preferences);
        Process browser({Quillo()});
        WaitForCaptures(++run);
        AWAIT_THAT(Contents(preferences), HasSubstr("HomePage"));
        fs::remove(preferences);
        if (!test.make()) GTEST_SKIP() << kNoDevice;
        const std::string node = Node(preferences);
        PressIn("Quillo", {"ctrl+b"});
        AWAIT_THAT(WindowsTitled("Quillo"), SizeIs(2));  // the failed save, told
        browser.Signal(SIGTERM);
        EXPECT_EQ(browser.WaitForExit(), 1);  // and the one at the end
        EXPECT_THAT(browser.Errors(),
                    HasSubstr(std::string("ファイルでもフォルダでもなく、") + test.told));
        EXPECT_EQ(Node(preferences), node);
        EXPECT_THAT(Names(preferences.parent_path(), "Quillo"),
                    ElementsAre("Quillo.json", "Quillo.lock"));
    }

    fs::remove(preferences);
    if (!madeDevice) GTEST_SKIP() << kNoDevice;
    tryCase({"a link to a device", linkTo(elsewhere / "null"), elsewhere / "null"});
}

TEST_F(Programs, WhatStandsInThePlaceOfTheLockFileHoldsUpNothingAndIsLeftAsItWas) {
    namespace fs = std::filesystem;
    int run = 0;
    const FolderItem lock = preferences.parent_path() / "Quillo.lock";
    const FolderItem elsewhere = Home() / "elsewhere";
    fs::create_directories(elsewhere);
    const auto linkTo = [&lock](const FolderItem& target) {
        return [&lock, target] { return fs::create_symlink(target, lock), true; };
    };
    struct Case {
        const char* name;
        std::function<bool()> make;  // false where it can't be made
    };
    for (const Case& test : std::vector<Case>{
             {"a pipe", [&lock] { return mkfifo(lock.c_str(), S_IRUSR | S_IWUSR) == 0; }},
             {"a link to nowhere", linkTo(elsewhere / "absent")},
             {"a device", [&lock] { return MakeDevice(lock); }},
             {"a link to a device",
              [&] { return MakeDevice(elsewhere / "null") && linkTo(elsewhere / "null")(); }},
         }) {
        SCOPED_TRACE(test.name);
        fs::remove_all(preferences.parent_path());
        fs::create_directories(preferences.parent_path());
        if (!test.make()) GTEST_SKIP() << kNoDevice;
        const auto type = fs::symlink_status(lock).type();
        const std::string node = Node(lock);
        const std::set<std::string> before = Names(elsewhere);
        Process browser({Quillo()});
        WaitForCaptures(++run);
        // A second start hands over to the first, which opens a window; the quit waits for its
        // page, as below.
        EXPECT_EQ(Process({Quillo()}).WaitForExit(), 0);
        WaitForCaptures(++run);
        AWAIT_THAT(WindowsTitled("Quillo"), SizeIs(2));
        browser.Signal(SIGTERM);
        EXPECT_EQ(browser.WaitForExit(), 0);
        EXPECT_EQ(fs::symlink_status(lock).type(), type);
        EXPECT_EQ(Node(lock), node);
        EXPECT_EQ(Names(elsewhere), before);
        EXPECT_THAT(Saved().History.entries(),
                    ElementsAre(Entry{"HomePage", site.Url("HomePage")}));
    }
}

TEST_F(Programs, DataFoldersThatCantBeHadLeaveTheStartGoingAndAreLeftAsTheyWere) {
    namespace fs = std::filesystem;
    const FolderItem data = preferences.parent_path();
    const FolderItem cache = Home() / ".cache/Quillo";
    const FolderItem elsewhere = Home() / "elsewhere";
    fs::create_directories(elsewhere);
    const auto pipe = [](const FolderItem& path) {
        return [path] {
            fs::create_directories(path.parent_path());
            return mkfifo(path.c_str(), S_IRUSR | S_IWUSR) == 0;
        };
    };
    const auto link = [](const FolderItem& path, const FolderItem& target) {
        return [path, target] {
            fs::create_directories(path.parent_path());
            return fs::create_symlink(target, path), true;
        };
    };
    // What can't be written, even by root, in a mount namespace of the program's own, which goes
    // with it: a read-only view of a file or folder, or a small file system that is full.
    const auto readOnly = [](const FolderItem& path) {
        return "mount --bind '" + path.string() + "' '" + path.string() +
               "' && mount -o remount,bind,ro '" + path.string() + "'";
    };
    const std::string full = "mount -t tmpfs -o size=64k,mode=700 none '" + data.string() +
                             "' && { yes >'" + (data / "filler").string() + "' 2>&-; true; }";
    struct Case {
        const char* name;
        FolderItem path;
        std::function<bool()> make;  // false where it can't be made
        bool keepsPreferences;
        std::string within{};  // run before the program, in a namespace of its own
    };
    const auto folders = [&data, &cache] {
        for (const FolderItem& folder : {data, cache}) fs::create_directories(folder);
        return true;
    };
    const bool mayMount = geteuid() == 0;
    int run = 0;
    for (const Case& test : std::vector<Case>{
             {"the data a pipe", data, pipe(data), false},
             {"the data a link to nowhere", data, link(data, elsewhere / "absent"), false},
             {"the data a file", data, [&data] { return WriteFile(data, ""), true; }, false},
             {"a folder that the sandbox binds a pipe", data / "mediakeys",
              pipe(data / "mediakeys"), true},
             {"the cookies a pipe", data / "Cookies.sqlite", pipe(data / "Cookies.sqlite"), true},
             {"the cache a pipe", cache, pipe(cache), true},
             {"the cache a link to nowhere", cache, link(cache, elsewhere / "absent"), true},
             {"the data a link to a device", data,
              [&] { return MakeDevice(elsewhere / "null") && link(data, elsewhere / "null")(); },
              false},
             {"the data read-only", data, folders, false, readOnly(data)},
             {"the data on a full disk", data, folders, false, full},
             {"the cache read-only", cache, folders, true, readOnly(cache)},
             {"the cookies read-only", data / "Cookies.sqlite",
              [&] { return folders() && (WriteFile(data / "Cookies.sqlite", ""), true); }, true,
              readOnly(data / "Cookies.sqlite")},
         }) {
        SCOPED_TRACE(test.name);
        for (const FolderItem& folder : {data, cache}) fs::remove_all(folder);
        if (!test.within.empty() && !mayMount) GTEST_SKIP() << "only root can mount as itself";
        if (!test.make()) GTEST_SKIP() << kNoDevice;
        const auto type = fs::symlink_status(test.path).type();
        const std::string node = Node(test.path);
        const std::set<std::string> before = Names(elsewhere);

        Process browser(test.within.empty()
                            ? std::vector<std::string>{Quillo()}
                            : std::vector<std::string>{"unshare", "--user", "--map-root-user",
                                                       "--mount", "sh", "-c",
                                                       test.within + " && exec \"$0\"", Quillo()});
        WaitForCaptures(++run);
        if (test.keepsPreferences) AWAIT_THAT(Contents(preferences), HasSubstr("HomePage"));
        // A second start hands over to the first, which is told of it once. The quit waits for
        // the new window's page: a page process ended while it is still connecting to the session
        // bus complains of it.
        EXPECT_EQ(Process({Quillo()}).WaitForExit(), 0);
        WaitForCaptures(++run);
        AWAIT_THAT(WindowsTitled("Quillo"), SizeIs(3));  // two windows and the message
        // It names what isn't kept, the history and lists too where they can't be.
        EXPECT_THAT(
            Messages("Quillo"),
            ElementsAre(AllOf(HasSubstr("サイトのデータ"),
                              test.keepsPreferences ? Matcher<std::string>(Not(HasSubstr("履歴")))
                                                    : HasSubstr("履歴やブックマーク"))));
        browser.Signal(SIGTERM);
        EXPECT_EQ(browser.WaitForExit(), 0);
        EXPECT_THAT(Complaints(browser), IsEmpty());

        EXPECT_EQ(fs::symlink_status(test.path).type(), type);
        EXPECT_EQ(Node(test.path), node);
        EXPECT_EQ(Names(elsewhere), before);
        EXPECT_EQ(Contents(preferences).empty(), !test.keepsPreferences);
    }
}

TEST_F(Programs, AHugeOrDeepDamagedFileIsToldOfAndKept) {
    std::string manyEntries = R"("HistoryTitle":"t)";
    for (int i = 1; i < 20000; ++i) manyEntries += ",t" + std::to_string(i);
    manyEntries += R"(","HistoryURL":"u)";
    for (int i = 1; i < 20000; ++i) manyEntries += ",u" + std::to_string(i);
    const std::string tooLong = PlainWith(R"("HistoryTitle":"","HistoryURL":"")", manyEntries);
    std::string keys;
    for (int i = 0; i < 800000; ++i) keys += R"("HomeURL" )";
    const std::string deep = std::string(200000, '[') + std::string(200000, ']');
    std::string brackets;
    for (int i = 0; i < 50; ++i) brackets += std::string(1000000, '[');
    std::string manyElements = "[\"t\"";
    for (int i = 1; i < 20000000; ++i) manyElements += ",\"t\"";
    manyElements += ']';
    // Of the wrong type: an object of many keys, which took a time that grew with their square,
    // and ten million empty lists.
    std::string manyKeys = "{\"k0\":0";
    for (int i = 1; i < 400000; ++i) manyKeys += ",\"k" + std::to_string(i) + "\":0";
    manyKeys += '}';
    std::string emptyLists = "[[]";
    for (int i = 1; i < 10000000; ++i) emptyLists += ",[]";
    emptyLists += ']';

    for (const std::string& damaged :
         {keys, PlainWith("{", R"({"Later":)" + deep + ","),
          PlainWith(R"("HistoryTitle":"")", R"("HistoryTitle":)" + deep), brackets,
          PlainWith(R"("HistoryTitle":"")", R"("HistoryTitle":)" + manyElements).substr(1),
          PlainWith(R"("HomeTitle":"")", R"("HomeTitle":)" + manyKeys),
          PlainWith(R"("HomeURL":"")", R"("HomeURL":)" + emptyLists), tooLong}) {
        WriteFile(preferences, damaged);
        Process browser({Quillo()});
        AWAIT_THAT(WindowsTitled("Quillo"), SizeIs(2));  // with the message
        browser.Signal(SIGTERM);
        EXPECT_EQ(browser.WaitForExit(), 0);
        EXPECT_EQ(Contents(preferences.parent_path() / "Quillo.damaged.json"), damaged);
        std::filesystem::remove(preferences.parent_path() / "Quillo.damaged.json");
    }
    // Of a list too long to be read, the first entries.
    ASSERT_THAT(Saved().History.entries(), SizeIs(1000));
    EXPECT_EQ(Saved().History.entries().back(), (Entry{"t999", "u999"}));
}

TEST_F(Programs, AListLongerThanItIsKeptIsReadWholeAndKeepsItsLength) {
    Preferences stored{.LastURL = site.Url("HomePage")};
    std::vector<Entry> history;
    history.reserve(12);
    for (int i = 0; i < 12; ++i)
        history.push_back({"t" + std::to_string(i), "u" + std::to_string(i)});
    stored.History.Assign(history);
    WriteFile(preferences, StoredForm(stored));
    // The file is read before the first page is asked for, so a message of the reading, even one
    // that came a few seconds late, would show before the page's own five seconds are up.
    site.ServePage(
        "HomePage",
        "<title>HomePage</title><script>setTimeout(() => fetch('later'), 5000)</script>");
    Process browser({Quillo()});
    WaitForCaptures(1);
    AWAIT_THAT(Saved().History.entries(), Contains(Field(&Entry::title, "HomePage")));
    AWAIT_THAT(site.Requests(), Contains("later"));
    EXPECT_THAT(WindowsTitled("Quillo"), SizeIs(1));  // no message
    browser.Signal(SIGTERM);
    EXPECT_EQ(browser.WaitForExit(), 0);

    // The visit has taken the place of the entry at the limit.
    std::vector<Entry> expected{{"HomePage", site.Url("HomePage")}};
    for (int i : {0, 1, 2, 3, 4, 5, 6, 7, 8, 10, 11})
        expected.push_back({"t" + std::to_string(i), "u" + std::to_string(i)});
    EXPECT_EQ(Saved().History.entries(), expected);
    EXPECT_FALSE(std::filesystem::exists(preferences.parent_path() / "Quillo.damaged.json"));
}

TEST_F(Programs, APageThatMakesItsAddressHugeLeavesNoTraceOfIt) {
    site.ServePage("long",
                   "<script>history.replaceState(null, '', '/long?' + 'x'.repeat(1e6));"
                   "fetch('/replaced')</script>");
    WriteFile(preferences, PlainWith(R"("LastURL":"")", R"("LastURL":")" + site.Url("long") + '"'));
    Process browser({Quillo()});
    WaitForCaptures(1);
    AWAIT_THAT(site.Requests(), Contains("replaced"));
    PressIn("Quillo", {"ctrl+b", "ctrl+q"});
    EXPECT_EQ(browser.WaitForExit(), 0);
    EXPECT_LT(Contents(preferences).size(), 10000U);
    EXPECT_EQ(Saved().LastURL, site.Url("long"));
}

TEST_F(Programs, CookiesSurviveARestart) {
    site.Serve(
        "HomePage",
        Site::Response("200 OK", "Content-Type: text/html\r\nSet-Cookie: id=7; Max-Age=999\r\n",
                       "welcome"));
    Process first({Quillo()});
    WaitForCaptures(1);
    first.Signal(SIGTERM);
    first.WaitForExit();

    site.Serve("PaneStartPage", [](const Site::Exchange& exchange) {
        const bool known = exchange.head.find("Cookie: id=7") != std::string::npos;
        exchange.Send(
            Site::Response("302 Found", known ? "Location: /yes\r\n" : "Location: /no\r\n", ""));
    });
    site.ServePage("HomePage", "sets no cookie");
    const Process second({Quillo()});
    AWAIT_THAT(site.Requests(), Contains("yes"));
}

TEST_F(Programs, LaterStartsHandTheirDocumentsToTheFirst) {
    for (const char* name : {"Report.HTM", "a.b.html", "quillo.html", "notes.txt"})
        WriteFile(Home() / name, "<img src='" + site.Url(name) + "'>");

    // A document that opens no window doesn't leave the program without one.
    Process first({Quillo(), Home() / "notes.txt"});
    WaitForCaptures(1);
    EXPECT_EQ(Process({"env", "-C", Home(), Quillo(), "quillo.html", "Report.HTM", "notes.txt",
                       "a.b.html"})
                  .WaitForExit(),
              0);
    AWAIT_THAT(site.Requests(), IsSupersetOf({"Report.HTM", "a.b.html"}));
    AWAIT_THAT(WindowsTitled("Quillo"), SizeIs(3));
    EXPECT_EQ(Process({Quillo()}).WaitForExit(), 0);
    AWAIT_THAT(WindowsTitled("Quillo"), SizeIs(4));
    EXPECT_THAT(site.Requests(), Not(Contains(AnyOf("quillo.html", "notes.txt"))));
}

TEST_F(Programs, AStartFromAnotherLoginIsRefusedInFrontHoweverTheLockWasTouched) {
    Process first({Quillo()});
    WaitForCaptures(1);
    AWAIT_THAT(Contents(preferences), HasSubstr("HomePage"));
    const std::string saved = Contents(preferences);
    const std::string window = WindowsTitled("Quillo").at(0);
    const FolderItem lock = preferences.parent_path() / "Quillo.lock";

    // Another login has a runtime folder and a bus of its own.
    std::filesystem::create_directory(Home() / "other-run");
    for (const auto& touch : std::vector<std::function<void()>>{
             [] {},
             [&] { WriteFile(lock, "replaced"); },
             [&] { std::filesystem::remove(lock); },
         }) {
        touch();
        Process second({"env", "XDG_RUNTIME_DIR=" + (Home() / "other-run").string(),
                        "dbus-run-session", "--", Quillo()});
        AWAIT_THAT(WindowsTitled("Quillo"), SizeIs(2));  // with the message
        std::vector<std::string> windows = WindowsTitled("Quillo");
        std::erase(windows, window);
        const std::string box = windows.at(0);
        // A window of the first copy that comes forward later doesn't cover it.
        Output({"xdotool", "windowactivate", "--sync", window});
        AWAIT(IsAbove(box, window));
        Output({"xdotool", "windowactivate", "--sync", box, "key", "Return"});
        EXPECT_EQ(second.WaitForExit(), 1);
        EXPECT_THAT(second.Errors(), HasSubstr("already running"));
        EXPECT_EQ(Contents(preferences), saved);
    }

    // The first goes on saving what is done, and holds its lock again.
    PressIn("Quillo", {"ctrl+b"});
    AWAIT_THAT(SavedBookmarks(), ElementsAre(Entry{"HomePage", site.Url("HomePage")}));
    EXPECT_TRUE(std::filesystem::exists(lock));
    first.Signal(SIGTERM);
    EXPECT_EQ(first.WaitForExit(), 0);
    EXPECT_THAT(Saved().History.entries(), ElementsAre(Entry{"HomePage", site.Url("HomePage")}));
}

TEST_F(Programs, ADamagedFileIsKeptAndTheBrowserGoesOnWithTheRest) {
    // Bytes before the brace, a member inside a value whose bracket is broken, a stray brace, a
    // byte that isn't UTF-8 and an end cut off.
    const std::string damaged =
        R"(x{"Nest":x"LastURL":")" + site.Url("nested") + R"("},"LastURL":")" + site.Url("last") +
        "\"}},\"BookTitle\":\"\xFF\",\"BookURL\":\"u\",\"HistoryTitle\":\"cu";
    WriteFile(preferences, damaged);
    Process browser({Quillo()});
    AWAIT_THAT(site.Requests(), Contains("last"));
    AWAIT_THAT(WindowsTitled("Quillo"), SizeIs(2));  // with the message
    browser.Signal(SIGTERM);
    EXPECT_EQ(browser.WaitForExit(), 0);
    EXPECT_THAT(Complaints(browser), IsEmpty());
    EXPECT_THAT(site.Requests(), Not(Contains("nested")));
    EXPECT_THAT(Saved().Book.entries(), ElementsAre(Entry{"\uFFFD", "u"}));
    EXPECT_EQ(Saved().HomeTitle, "\"Google\"");
    EXPECT_EQ(Contents(preferences.parent_path() / "Quillo.damaged.json"), damaged);
}

TEST_F(Programs, AFileThatBeginsWithAByteOrderMarkIsReadWhole) {
    Preferences stored{.HomeTitle = "home", .LastURL = site.Url("last")};
    stored.History.Assign({{"earlier", site.Url("earlier")}});
    stored.Book.Assign({{"book", site.Url("book")}});
    WriteFile(preferences, "\xEF\xBB\xBF" + StoredForm(stored));
    site.ServePage("last", "<title>last</title>");
    Process browser({Quillo()});
    WaitForCaptures(1);
    // The file is read before the page is asked for, so a damaged copy would be there by now.
    const FolderItem damaged = preferences.parent_path() / "Quillo.damaged.json";
    EXPECT_FALSE(std::filesystem::exists(damaged));
    EXPECT_THAT(WindowsTitled("Quillo"), SizeIs(1));  // no message
    browser.Signal(SIGTERM);
    EXPECT_EQ(browser.WaitForExit(), 0);
    EXPECT_THAT(Complaints(browser), IsEmpty());

    EXPECT_THAT(Contents(preferences), StartsWith("{"));
    EXPECT_EQ(Saved().HomeTitle, "home");
    EXPECT_THAT(Saved().History.entries(), ElementsAre(Entry{"last", site.Url("last")},
                                                       Entry{"earlier", site.Url("earlier")}));
    EXPECT_THAT(Saved().Book.entries(), ElementsAre(Entry{"book", site.Url("book")}));
    EXPECT_FALSE(std::filesystem::exists(damaged));
}

TEST_F(Programs, AFailedSaveIsReported) {
    Process browser({Quillo()});
    WaitForCaptures(1);
    AWAIT_THAT(Contents(preferences), HasSubstr("HomePage"));
    std::filesystem::remove(preferences);
    WriteFile(preferences / "in the way", "");
    const std::vector<std::string> before = WindowsTitled("Quillo");
    PressIn("Quillo", {"ctrl+q"});
    AWAIT_THAT(WindowsTitled("Quillo"), AllOf(SizeIs(1), Ne(before)));
    PressIn("Quillo", {"Return"});
    EXPECT_EQ(browser.WaitForExit(), 1);
    EXPECT_THAT(browser.Errors(), HasSubstr("保存できませんでした"));
}

TEST_F(Programs, WhatKeepsTheBrowserFromStartingIsSaidClearly) {
    Process blind({"env", "-u", "DISPLAY", Quillo()});
    EXPECT_EQ(blind.WaitForExit(), 1);
    EXPECT_THAT(blind.Errors(), HasSubstr("cannot open a display"));

    for (const char* sites : {"{", R"({"HomePage": 1})"}) {
        WriteFile(ResourcesFolder() / "Sites.json", sites);
        AWAIT_THAT(WindowsTitled("Quillo"), IsEmpty());
        Process browser({Quillo()});
        AWAIT_THAT(WindowsTitled("Quillo"), SizeIs(1));
        PressIn("Quillo", {"Return"});
        EXPECT_EQ(browser.WaitForExit(), 1);
        EXPECT_THAT(browser.Errors(), HasSubstr("Sites.json"));
    }
    EXPECT_FALSE(std::filesystem::exists(preferences));
}

TEST_F(Programs, PagesRunInTheSandboxOrElseThereIsOneWarning) {
    Process usual({Quillo()});
    WaitForCaptures(1);
    EXPECT_NE(Processes("bwrap").empty(), usual.Errors().find("bubblewrap") == std::string::npos);
    usual.Signal(SIGTERM);
    usual.WaitForExit();

    WriteScript(Home() / "bin/bwrap", "exit 1");
    const Process without({"env", "PATH=" + (Home() / "bin").string(), Quillo()});
    WaitForCaptures(2);
    EXPECT_THAT(Split(without.Errors(), '\n'), ElementsAre(HasSubstr("without a sandbox"), ""));
}

TEST_F(Programs, TheHelpCommandStartsOneLeafreadWhichEndsWithItsWindow) {
    Process browser({Quillo()});
    WaitForCaptures(1);
    const auto chooseHelp = [] { PressIn("Quillo", {"F10", "Left", "Down", "Return"}); };
    chooseHelp();
    PressIn("Help", {});
    const std::vector<pid_t> first = Processes("Leafread");

    Output({"xdotool", "windowactivate", WindowsTitled("Quillo").at(0)});
    chooseHelp();
    PressIn("Help", {});
    AWAIT_THAT(Processes("Leafread"), first);

    PressIn("Help", {"alt+F4"});
    AWAIT_THAT(Processes("Leafread"), IsEmpty());
    EXPECT_THAT(Complaints(browser), IsEmpty());
    for (const char* folder : {".local/share", ".cache", ".config"})
        EXPECT_THAT(FilesIn(Home() / folder), Not(Contains(Key("Leafread")))) << folder;
}

TEST_F(Programs, TheVideoScriptSavesWithoutOverwritingAndReportsFailure) {
    const std::string script = ResourcesFolder() / "YouTubeDownLoad.scpt";
    const FolderItem folder = Home() / "ダウンロード";
    WriteFile(Home() / ".config/user-dirs.dirs", "XDG_DOWNLOAD_DIR=\"$HOME/ダウンロード\"\n");
    site.Serve("clip.mp4", Site::Response("200 OK", "Content-Type: video/mp4\r\n", "frames"));
    site.Serve("gone.mp4", Site::Response("404 Not Found", "", ""));

    for (const char* place : {"Desktop", "Downloads", "Downloads"})
        EXPECT_EQ(Process({script, place, site.Url("clip.mp4")}).WaitForExit(), 0);
    EXPECT_THAT(FilesIn(Home() / "Desktop"), ElementsAre(Pair(EndsWith(".mp4"), "frames")));

    for (const std::string& url : {site.Url("gone.mp4"), std::string("--version")}) {
        Process failing({script, "Downloads", url});
        EXPECT_NE(failing.WaitForExit(), 0);
        EXPECT_THAT(failing.Errors(), HasSubstr("ダウンロードできませんでした"));
    }
    Process withoutTool({"env", "PATH=/nowhere", script, "Downloads", site.Url("clip.mp4")});
    EXPECT_NE(withoutTool.WaitForExit(), 0);
    EXPECT_THAT(withoutTool.Errors(), HasSubstr("yt-dlp"));
    EXPECT_THAT(FilesIn(folder), AllOf(SizeIs(2), Each(Pair(EndsWith(".mp4"), "frames"))));
}

TEST_F(Programs, TheVideoScriptNumbersANameBeforeItsExtension) {
    // A stand-in for the download tool, which saves these names into the folder it is run in.
    WriteScript(
        Home() / "bin/yt-dlp",
        "for name in clip x.tar.gz .hidden 'Mr. Bean [v1].webm' take.2024.mp4 My.Vid.mp4 \\\n"
        "    logs.TAR.XZ; do\n"
        "    printf %s \"$name\" >\"$name\"\n"
        "done");
    for (int run = 0; run < 3; ++run) {
        Process download({"env", "PATH=" + (Home() / "bin").string() + ":/usr/bin:/bin",
                          ResourcesFolder() / "YouTubeDownLoad.scpt", "Desktop", "u"});
        EXPECT_EQ(download.WaitForExit(), 0) << download.Errors();
    }
    EXPECT_THAT(FilesIn(Home() / "Desktop"),
                UnorderedElementsAre(
                    Pair("clip", "clip"), Pair("clip 2", "clip"), Pair("clip 3", "clip"),
                    Pair("x.tar.gz", "x.tar.gz"), Pair("x 2.tar.gz", "x.tar.gz"),
                    Pair("x 3.tar.gz", "x.tar.gz"), Pair(".hidden", ".hidden"),
                    Pair(".hidden 2", ".hidden"), Pair(".hidden 3", ".hidden"),
                    Pair("Mr. Bean [v1].webm", _), Pair("Mr. Bean [v1] 2.webm", _),
                    Pair("Mr. Bean [v1] 3.webm", _), Pair("take.2024.mp4", _),
                    Pair("take.2024 2.mp4", _), Pair("take.2024 3.mp4", _), Pair("My.Vid.mp4", _),
                    Pair("My.Vid 2.mp4", _), Pair("My.Vid 3.mp4", _), Pair("logs.TAR.XZ", _),
                    Pair("logs 2.TAR.XZ", _), Pair("logs 3.TAR.XZ", _)));
}

TEST_F(Programs, WithoutAnAudioDeviceTheFindSoundKeepsStderrQuiet) {
    // The page says when the word is found, and so the sound is playing.
    site.ServePage("HomePage",
                   "<p>kitten<script>document.onselectionchange = () => "
                   "String(getSelection()) && fetch('found')</script>");
    Process browser({Quillo()});
    WaitForCaptures(1);
    // The find field lies at the bottom left of the window, and moves with its bottom edge.
    const std::string window = WindowsTitled("Quillo").at(0);
    const std::string height = Output(
        {"sh", "-c", "eval $(xdotool getwindowgeometry --shell " + window + ") && echo $HEIGHT"});
    Output({"xdotool", "mousemove", "--window", window, "270",
            std::to_string(std::stoi(height) - 13), "click", "1"});
    PressIn("Quillo", {"k", "i", "t", "Return"});
    AWAIT_THAT(site.Requests(), Contains("found"));
    PressIn("Quillo", {"ctrl+q"});
    EXPECT_EQ(browser.WaitForExit(), 0);
    EXPECT_THAT(Complaints(browser), IsEmpty());
}

TEST_F(Programs, ThePreferencesWindowClosesQuietlyWhileAScreenReaderListens) {
    ScreenReader reader;
    Process browser({Quillo()});
    WaitForCaptures(1);
    // The middles of 閉じる and キャンセル in the window's content.
    for (const char* button : {"311", "219"}) {
        const int heard = reader.Heard();
        PressIn("Quillo", {"F10", "Down", "Down", "Return"});  // 環境設定... of the first menu
        AWAIT_THAT(WindowsTitled("環境設定"), SizeIs(1));
        // The program tells the reader of the window.
        AWAIT_THAT(reader.Heard(), Gt(heard));
        Output({"xdotool", "mousemove", "--window", WindowsTitled("環境設定").at(0), button, "535",
                "click", "1"});
        AWAIT_THAT(WindowsTitled("環境設定"), IsEmpty());
    }
    PressIn("Quillo", {"ctrl+q"});
    EXPECT_EQ(browser.WaitForExit(), 0);
    EXPECT_THAT(Complaints(browser), IsEmpty());
}

// A bus that is left with answers owed makes the sandbox's bus proxy complain on the terminal.
TEST_F(Programs, APageProcessThatFindsNoDesktopPortalStaysOnTheBus) {
    const PortalWatch watch;
    Process browser({Quillo()});
    // The first page's process, as it starts.
    AWAIT_THAT(watch.GaveUp(), Not(IsEmpty()));
    WaitForCaptures(1);  // long after
    for (const std::string& connection : watch.GaveUp())
        EXPECT_TRUE(PortalWatch::IsOnTheBus(connection)) << connection;
    browser.Signal(SIGTERM);
    EXPECT_EQ(browser.WaitForExit(), 0);
    EXPECT_THAT(Complaints(browser), IsEmpty());
}

}  // namespace
}  // namespace quillo::test
