#include <atomic>
#include <csignal>
#include <iostream>
#include <memory>
#include <random>
#include <set>

#include <webkit2/webkit2.h>

#include "Browser.h"
#include "core/Preferences.h"
#include "dialogs/BookMarkLetWindow.h"
#include "dialogs/DownLoadWindow.h"
#include "dialogs/PrefWindow.h"
#include "platform/gtk/Glue.h"
#include "platform/gtk/Native.h"
#include "support/Widgets.h"

namespace quillo::test {
namespace {

int Setting(const char* name, int otherwise) {
    const char* value = std::getenv(name);
    return value ? std::stoi(value) : otherwise;
}

// Each page view beyond these shares a page process with others.
constexpr std::size_t kSeparateProcesses = 20;
constexpr Size kScreen{1920, 1080};

// Each element asks the site for the page named beside it. The top margin keeps them clear of the
// toolbar's tooltips, which would take the click. In an inline handler, `open` alone would be
// document.open.
constexpr const char* kClickablePage = R"html(<title>clicks</title>
    <style>body { margin: 60px 8px 8px; font: 13px sans-serif } a, button { margin: 4px }</style>
    <p><a id=link href=a>a</a> <a id=blank href=b target=_blank>b</a>
    <a id=closer href=closer target=_blank>closer</a>
    <p><button id=open onclick="window.open('opened')">open</button>
    <button id=later onclick="setTimeout(() => window.open('later'), 100)">later</button>
    <p><a id=zip href=walk.zip>zip</a> <a id=mp4 href=walk.mp4>mp4</a> <a id=xml href=walk.xml>xml</a>
    <a id=sit href=walk.sit>sit</a> <a id=tqp href=walk.tqp>tqp</a> <a id=tqo href=walk.tqo>tqo</a>
    <p><button id=alert onclick="alert('walk')">alert</button>
    <button id=confirm onclick="confirm('walk')">confirm</button>
    <button id=prompt onclick="prompt('walk', 'walk')">prompt</button>
    <button id=loop onclick="for (;;) alert('again')">loop</button>
    <button id=asks onclick="onbeforeunload = event => event.preventDefault()">asks</button>
    <p><span id=words>walking</span>
    )html";
struct PageElement {
    std::string selector;
    std::string asksFor;
};
const std::vector<PageElement> kOpeningElements{{"#link", "a"},
                                                {"#blank", "b"},
                                                {"#closer", "closer"},
                                                {"#open", "opened"},
                                                {"#later", "later"}};
// These ask the user, and so leave the page as it was.
const std::vector<std::string> kAskingElements{"#alert", "#confirm", "#prompt", "#loop", "#asks"};
const std::vector<std::string> kEndings{"zip", "mp4", "xml", "sit", "tqp", "tqo"};

// To a page, a download and a script.
const std::vector<std::pair<std::string, std::string>> kRedirects{
    {"moved", "a"}, {"moved-download", "walk.zip"}, {"moved-script", "javascript:alert('moved')"}};
const std::vector<Entry> kBookmarklets{{"title", "javascript:document.title='marked'"},
                                       {"ask", "javascript:alert('walk')"},
                                       {"leave", "javascript:location='b'"}};

// The page processes that have died with pages on display, as the engine tells their views: all
// of one process at once.
class PageProcessDeaths {
public:
    PageProcessDeaths()
        : signal_(g_signal_lookup("web-process-terminated", WEBKIT_TYPE_WEB_VIEW)),
          hook_(g_signal_add_emission_hook(signal_, 0, OnEnded, this, nullptr)) {}
    PageProcessDeaths(const PageProcessDeaths&) = delete;
    PageProcessDeaths& operator=(const PageProcessDeaths&) = delete;
    ~PageProcessDeaths() {
        g_signal_remove_emission_hook(signal_, hook_);
        if (telling_) g_source_remove(told_);
    }

    int Count() const { return deaths_; }

private:
    static gboolean OnEnded(GSignalInvocationHint*, guint, const GValue* values, gpointer data) {
        auto& self = *static_cast<PageProcessDeaths*>(data);
        // The program ends a process that is stuck in a loop itself.
        if (g_value_get_enum(&values[1]) != WEBKIT_WEB_PROCESS_TERMINATED_BY_API &&
            !std::exchange(self.telling_, true)) {
            ++self.deaths_;
            self.told_ = g_idle_add_full(
                G_PRIORITY_HIGH,
                [](gpointer data) {
                    static_cast<PageProcessDeaths*>(data)->telling_ = false;
                    return G_SOURCE_REMOVE;
                },
                data, nullptr);
        }
        return true;
    }

    guint signal_;
    gulong hook_;
    int deaths_ = 0;
    bool telling_ = false;
    guint told_ = 0;  // ends the telling
};

bool HasDownloadEnding(const std::string& name) {
    return std::ranges::any_of(
        kEndings, [&name](const std::string& ending) { return name.ends_with("." + ending); });
}

// A restless user, who never waits for a page. scripts/walk takes a long walk.
class RandomWalk : public Browser {
protected:
    struct Action {
        const char* name;
        int weight;
        std::function<void()> run;
    };

    int Below(std::size_t limit) { return static_cast<int>(random() % limit); }
    // A choice among what an action finds, such as a page's question or a list's entries, is a
    // draw below this taken modulo their number, made whatever it finds: how fast the pages answer
    // then changes none of the draws that follow.
    static constexpr std::size_t kPicks = 5040;
    template <class T>
    T OneOf(std::initializer_list<T> choices) {
        return choices.begin()[Below(choices.size())];
    }

    void ServePages() {
        site.ServeSlowPage("slow");
        site.ServeLatePage("late");
        site.Serve("broken", "");
        site.ServePage("popups", "<script>open('a'); open('closer')</script>");
        site.ServePage("closer", "<script>setTimeout(close, 300)</script>");
        site.ServePage("restless", R"(<script>let n = 0; setInterval(() => {
            document.title = ++n; history.replaceState(0, '', '#' + n); }, 400)</script>)");
        site.ServePage("redirect", "<script>location = 'b'</script>");
        site.ServePage("clicks", kClickablePage);
        site.ServePage("alerts", "<script>alert('walk')</script>");
        site.ServePage("prompts", "<script>prompt('walk')</script>");
        site.ServePage("loops", "<script>for (;;) alert('again')</script>");
        for (const auto& [name, address] : kRedirects)
            site.Serve(name, Site::Response("302 Found", "Location: " + address + "\r\n", ""));
        // Each download has contents of its own, so that one saved over another shows.
        for (const std::string& ending : kEndings)
            site.Serve(
                "walk." + ending, [served = downloadsServed](const Site::Exchange& exchange) {
                    exchange.Send(
                        Site::Response("200 OK", "", "download " + std::to_string(++*served)));
                });
        WriteScript(ResourcesFolder() / "YouTubeDownLoad.scpt", "");

        // A voice that has read each text as soon as it is given.
        const FolderItem speech = Home() / ".config/speech-dispatcher";
        WriteFile(speech / "speechd.conf",
                  "AudioOutputMethod \"libao\"\nAddModule \"quiet\" \"sd_generic\" \"quiet.conf\"\n"
                  "DefaultModule quiet\nDefaultLanguage \"ja\"\n");
        WriteFile(speech / "modules/quiet.conf",
                  "GenericExecuteSynth \"true\"\n"
                  "GenericLanguage \"ja\" \"ja\" \"utf-8\"\nAddVoice \"ja\" \"MALE1\" \"none\"\n");
        WriteFile(Home() / ".libao", "default_driver=null\n");
    }

    // Doesn't look at what arrives: a pop-up may take the focus at any moment.
    static void Submit(TextField& field, const std::string& text) {
        SetClipboard(text);
        Click(field);
        for (const char* key : {"ctrl+a", "ctrl+v", "Return"}) Press(key);
    }

    void Load() {
        const char* name = OneOf({"a", "b", "slow", "late", "broken", "popups", "closer",
                                  "restless", "redirect", "clicks", "walk.zip", "alerts", "prompts",
                                  "loops", "moved", "moved-download", "moved-script"});
        std::cerr << "  " << name << '\n';
        Submit(window().URLText, site.Url(name));
    }

    // The pane's field holds the address that its translations take, and does nothing else.
    void UsePanesField() {
        if (!window().SideRightOpen()) return Click(window().BCV[kSecondPane]);
        const char* name = OneOf({"a", "clicks", "alerts", "moved", "loops"});
        const bool translates = Below(2) == 0;
        const int pickRow = Below(kPicks);
        // The field of a pane pushed past the window's edge doesn't show.
        if (!Shows(window().RHTMLView)) return;
        std::cerr << "  " << name << (translates ? ", translated\n" : "\n");
        Submit(window().RURLText, site.Url(name));
        if (!translates) return;
        Click(window().RCV[kPaneTranslate]);
        const std::vector<std::string> rows = PopUpRows();
        ChooseFromPopUp(rows[pickRow % rows.size()]);
    }

    // Chooses one of the list's entries from its menu, or deletes it by choosing it with Ctrl.
    void ChooseEntry(const std::string& menu, const EntryList& list, bool deletes) {
        const int pick = Below(kPicks);
        const std::vector<std::string> rows = MenuRows(window(), menu);
        std::vector<std::string> shown;
        for (const Entry& entry : list.entries())
            if (std::ranges::count(rows, entry.title)) shown.push_back(entry.title);
        if (shown.empty()) return;
        const MenuPath path{menu, shown[pick % shown.size()]};
        deletes ? ChooseWithCommandKey(window(), path) : Choose(window(), path);
    }

    void RegisterBookmarklet() {
        Choose(window(), {"ツール", "ブックマークレット登録..."});
        BookMarkLetWindow& sheet = *app.Windows<BookMarkLetWindow>().at(0);
        WaitForFocus(sheet);
        const auto& [title, script] = kBookmarklets[Below(kBookmarklets.size())];
        Fill(sheet.ASTitle, title);
        Fill(sheet.ASString, script);
        Below(2) ? Click(sheet.ok) : Press("Escape");
    }

    void UseSiteMenu() {
        Click(window().MCV[Below(4)]);
        const std::vector<std::string> rows = PopUpRows();
        const std::string& row = rows[Below(rows.size())];
        row == "-" ? DismissPopUp() : ChooseFromPopUp(row);
    }

    void UsePane() {
        if (!window().SideRightOpen()) return Click(window().BCV[kSecondPane]);
        if (Below(2))
            return Click(window().RCV[OneOf({kPaneBack, kPaneForward, kPaneHome, kPaneClose})]);
        const Point grip = OnScreen(window().SideBarRight);
        Drag(grip, {{Below(kScreen.width), grip.y}});
    }

    template <class Dialog>
    void UseDialog(const MenuPath& command, PushButton Dialog::*confirm) {
        Choose(window(), command);
        Dialog& dialog = *app.Windows<Dialog>().at(0);
        WaitForFocus(dialog);
        Below(2) ? Click(dialog.*confirm) : Press("Escape");
    }

    void ChangeWindows() {
        const std::vector<MainWindow*> open = app.Windows<MainWindow>();
        if (open.size() < 3 && Below(2)) return Press("ctrl+n");
        if (open.size() > 1 && Below(2)) return Press("ctrl+w");
        Choose(window(), {"ウインドウ", open[Below(open.size())]->Title()});
    }

    void KillAPage() {
        // One killed before it has told the engine its number takes the whole program along: the
        // engine gives up on it at once. So only a process that has settled is killed.
        const int pick = Below(kPicks);
        std::vector<pid_t> processes = Processes(kPageProcess);
        std::erase_if(processes, [](pid_t process) { return SecondsRunning(process) < 1; });
        if (processes.empty()) return;
        kill(processes[pick % processes.size()], SIGKILL);
        ++kills;
    }

    std::size_t PageViews() {
        std::size_t views = 0;
        for (MainWindow* open : app.Windows<MainWindow>()) views += open->HVCArray.size() + 1;
        return views;
    }

    void OpenManyTabs() {
        while (PageViews() <= kSeparateProcesses) Click(window().TitleBB[kAddTab]);
    }

    void CloseMostTabs() {
        const std::size_t keep = 1 + Below(3);
        while (window().HVCArray.size() > keep) {
            if (Below(4) == 0) ChooseTab(Below(window().HVCArray.size()));
            Click(window().TitleBB[kDeleteTab]);
        }
    }

    // A page can close its own tab at any time.
    bool Exists(const HTMLViewer* view) {
        for (MainWindow* open : app.Windows<MainWindow>()) {
            if (view == &open->RHTMLView) return true;
            for (std::size_t i = 0; i < open->HVCArray.size(); ++i)
                if (view == &open->HVCArray[i]) return true;
        }
        return false;
    }

    PageElement AnElement() {
        switch (Below(4)) {
            case 0:
                return {kAskingElements[Below(kAskingElements.size())], ""};
            case 1: {
                const std::string& ending = kEndings[Below(kEndings.size())];
                return {"#" + ending, "walk." + ending};
            }
            default:
                return kOpeningElements[Below(kOpeningElements.size())];
        }
    }

    std::vector<HTMLViewer*> Views() {
        std::vector<HTMLViewer*> views;
        for (MainWindow* open : app.Windows<MainWindow>()) {
            views.push_back(&open->RHTMLView);
            for (std::size_t i = 0; i < open->HVCArray.size(); ++i)
                views.push_back(&open->HVCArray[i]);
        }
        return views;
    }

    // A question holds up the scripts of every page that shares its page process, and a pop-up
    // shares its opener's.
    bool AnyPageAsks() {
        return std::ranges::any_of(
            Views(), [](HTMLViewer* view) { return !QuestionButtons(*view).empty(); });
    }

    // Clicks a button of the question over the current tab's page or the pane's.
    void AnswerAQuestion() {
        const int pickView = Below(kPicks);
        const int pickButton = Below(kPicks);
        std::vector<HTMLViewer*> asking;
        for (HTMLViewer* view : {static_cast<HTMLViewer*>(&page()), &window().RHTMLView})
            if (!QuestionButtons(*view).empty() && Shows(*view)) asking.push_back(view);
        if (asking.empty()) return;
        HTMLViewer* const view = asking[pickView % asking.size()];
        const std::vector<GtkWidget*> buttons = QuestionButtons(*view);
        // The question may go while the button is found on screen: its process may die.
        const Owned<GtkWidget> button = Retain(buttons[pickButton % buttons.size()]);
        const auto asks = [&] {
            return Exists(view) &&
                   gtk_widget_is_ancestor(button.get(), GTK_WIDGET(Native(*view).gobj()));
        };
        std::cerr << "  " << ToString(gtk_button_get_label(GTK_BUTTON(button.get()))) << '\n';
        const Point target = CenterOf(*Glib::wrap(button.get()));
        if (!asks() || !Rect{0, 0, kScreen.width, kScreen.height}.Contains(target)) return;
        Click(target);
        // The page may ask again at once, with another question.
        AWAIT(!asks());
    }

    // Whether the view shows whole in its window, and large enough to be used.
    bool Shows(HTMLViewer& view) {
        if (&view == &window().RHTMLView && !window().SideRightOpen()) return false;
        const Rect frame = view.Frame();
        const Size content = window().ContentSize();
        return frame.left >= 0 && frame.right() <= content.width &&
               frame.bottom() <= content.height && std::min(frame.width, frame.height) >= 100;
    }

    // The page's answer, or nothing once the view has gone or its process has died.
    std::string Ask(HTMLViewer* view, const std::string& expression) {
        const auto answer = std::make_shared<std::optional<std::string>>();
        view->RunUserScript("String(" + expression + ")",
                            [answer](const std::string& text) { *answer = text; });
        AWAIT(answer->has_value() || !Exists(view));
        return answer->value_or("");
    }

    // Where the view is going: the address of a load asked for and not yet begun.
    static std::string EngineAddress(HTMLViewer* view) {
        const char* address = webkit_web_view_get_uri(WEBKIT_WEB_VIEW(Native(*view).gobj()));
        return address ? address : "";
    }

    bool ShowsClickablePage(HTMLViewer* view) {
        return Exists(view) && view->Address() == site.Url("clicks") && !view->IsLoading() &&
               !AnyPageAsks() && Ask(view, "document.title") == "clicks";
    }

    // The clickable page, in the current tab or now and then in the pane, loaded there unless it
    // shows already; null where it doesn't show, and while a page asks the user, which the user
    // answers first.
    HTMLViewer* ClickablePage() {
        const bool inPane = Below(3) == 0;
        if (AnyPageAsks()) return nullptr;
        if (inPane && !window().SideRightOpen()) Click(window().BCV[kSecondPane]);
        HTMLViewer* const view = inPane ? &window().RHTMLView : &page();
        if (!ShowsClickablePage(view)) view->LoadURL(site.Url("clicks"));
        // A site chosen from a menu in the step before may still be on its way there, and the page
        // that was there may ask before it is left.
        AWAIT(!Exists(view) || ShowsClickablePage(view) ||
              EngineAddress(view) != site.Url("clicks") || AnyPageAsks());
        // The page that was there may have closed its tab, or opened another in front of it.
        if (!ShowsClickablePage(view) || (!inPane && view != &page())) return nullptr;
        if (!inPane && page().WebzoomValue != 1) Press("ctrl+0");
        return Shows(*view) ? view : nullptr;
    }

    // Where the element shows, scrolled into the view; nothing where it doesn't show whole.
    std::optional<Point> ShownAt(HTMLViewer* view, const std::string& selector) {
        if (Ask(view,
                "(e => { e.scrollIntoView(); const box = e.getBoundingClientRect(); return "
                "box.left >= 0 && box.top >= 0 && box.right <= innerWidth && "
                "box.bottom <= innerHeight; })(document.querySelector('" +
                    selector + "'))") != "true")
            return std::nullopt;
        Point target;
        try {
            target = OnScreen(*view, selector);
        } catch (const std::invalid_argument&) {
            // A load begun by the step before may have just taken the page away.
            if (ShowsClickablePage(view)) throw;
            return std::nullopt;
        }
        if (!Rect{0, 0, kScreen.width, kScreen.height}.Contains(target)) return std::nullopt;
        return target;
    }

    void ClickInPage() {
        const PageElement element = AnElement();
        HTMLViewer* const view = ClickablePage();
        if (!view) return;
        std::cerr << "  " << element.selector
                  << (view == &window().RHTMLView ? " in the pane\n" : "\n");
        const std::optional<Point> target = ShownAt(view, element.selector);
        if (!target) return;

        const auto asked = [&] { return std::ranges::count(site.Requests(), element.asksFor); };
        const auto before = asked();
        Click(*target);
        // Unless another load has taken the page away first, the click has reached the element.
        if (element.selector == "#asks")
            AWAIT(!ShowsClickablePage(view) || Ask(view, "onbeforeunload !== null") == "true");
        else
            AWAIT((!element.asksFor.empty() && asked() > before) || !Exists(view) ||
                  view->IsLoading() || view->Address() != site.Url("clicks") || AnyPageAsks());
    }

    // Selects a word of the clickable page, as the site menus' query.
    void SelectInPage() {
        HTMLViewer* const view = ClickablePage();
        if (!view) return;
        const std::optional<Point> target = ShownAt(view, "#words");
        if (!target) return;
        DoubleClick(*target);
        AWAIT(!ShowsClickablePage(view) || Ask(view, "getSelection().toString() !== ''") == "true");
    }

    std::vector<Action> Actions() {
        const auto tabs = [this] { return window().HVCArray.size(); };
        return {
            {"load", 10, [this] { Load(); }},
            {"add or delete a tab", 10,
             [=, this] {
                 Click(window().TitleBB[Below(8) < Below(tabs() * 2) ? kDeleteTab : kAddTab]);
             }},
            {"choose a tab", 6, [=, this] { ChooseTab(Below(tabs())); }},
            {"toolbar", 10,
             [this] {
                 Click(window().BCV[OneOf({kBack, kBack, kForward, kHome, kAddBookmark, kLargerText,
                                           kSmallerText, kReloadOrStop, kReloadOrStop})]);
             }},
            {"shortcut", 4,
             [this] {
                 Press(OneOf({"ctrl+r", "ctrl+0", "ctrl+period", "ctrl+comma"}));
             }},
            {"site menu", 4, [this] { UseSiteMenu(); }},
            {"pane", 5, [this] { UsePane(); }},
            {"find", 2,
             [this] {
                 Submit(window().WebSearchText, OneOf({"none", "walking", "zip", "a"}));
             }},
            {"read a menu", 2,
             [this] {
                 MenuRows(window(), OneOf({"履歴", "ブックマーク", "ツール"}));
             }},
            {"resize", 2,
             [this] {
                 Resize(window(), {750 + Below(400), 500 + Below(400)});
             }},
            {"windows", 4, [this] { ChangeWindows(); }},
            {"kill a page", 2, [this] { KillAPage(); }},
            {"click in a page", 6, [this] { ClickInPage(); }},
            {"many tabs", 1, [this] { OpenManyTabs(); }},
            {"close most tabs", 1, [this] { CloseMostTabs(); }},
            {"bookmarklet sheet", 1, [this] { RegisterBookmarklet(); }},
            {"answer a question", 6, [this] { AnswerAQuestion(); }},
            {"select in a page", 3, [this] { SelectInPage(); }},
            {"pane's field", 2, [this] { UsePanesField(); }},
            {"history entry", 2, [this] { ChooseEntry("履歴", GrovalModule::History, false); }},
            {"bookmark entry", 2,
             [this] { ChooseEntry("ブックマーク", GrovalModule::Book, Below(3) == 0); }},
            {"bookmarklet entry", 2,
             [this] { ChooseEntry("ツール", GrovalModule::BookLet, Below(3) == 0); }},
            {"read aloud", 1,
             [this] {
                 Choose(window(), {"ファイル", "ページを読み上げる",
                                   OneOf({"読み上げ開始", "読み上げ開始", "読み上げ停止"})});
             }},
            {"quit and start again", 1, [] { ExpectNothingLost(); }},
            {"video sheet", 1,
             [this] {
                 UseDialog({"ツール", "Youtube動画ダウンロード"}, &DownLoadWindow::PushButton1);
             }},
            {"preferences", 1,
             [this] {
                 UseDialog({"Quillo", "環境設定..."}, &PrefWindow::PBClose);
             }},
        };
    }

    static void ExpectInStep(MainWindow& w) {
        ASSERT_EQ(w.WebPP.children().size(), w.HVCArray.size());
        ASSERT_EQ(w.TitleSC.Items().size(), w.HVCArray.size());
        ASSERT_EQ(w.TitleSC.Selected(), w.selectPP());
        for (int i = 0; i < std::ssize(w.HVCArray); ++i) {
            SubHTMLViewer& tab = w.HVCArray[i];
            ASSERT_EQ(w.WebPP.children()[i], &tab);
            ASSERT_EQ(IsShowing(tab), i == w.selectPP());
            ASSERT_EQ(tab.Frame(), w.WebPP.Frame());
            ASSERT_TRUE(tab.URL.empty() || w.TitleSC.Items()[i].Title == tab.URLTitle);
        }
        ASSERT_EQ(IsShowing(w.LoadingPB), w.CurrentPage().IsLoading());
        ASSERT_EQ(w.WebPP.Frame().width < w.ContentSize().width, w.SideRightOpen());
    }

    // Each of the walk's own downloads has contents of its own: one saved over another, or not
    // saved at all, would be missing once all have ended. Those still on their way are hidden. A
    // site looked up from a menu may have saved a page of its own.
    void ExpectDownloadsOnDesktop(bool ended) {
        std::vector<std::string> landed;
        for (const auto& [name, contents] : FilesIn(desktop)) {
            if (name.starts_with(".")) continue;
            ASSERT_TRUE(HasDownloadEnding(name)) << name;
            if (contents.starts_with("download ")) landed.push_back(contents);
        }
        std::vector<std::string> expected;
        for (int download = 1; download <= *downloadsServed; ++download)
            expected.push_back("download " + std::to_string(download));
        if (ended)
            ASSERT_THAT(landed, UnorderedElementsAreArray(expected));
        else
            ASSERT_THAT(landed, IsSubsetOf(expected));
    }

    // What the program would start with after a quit: the preferences file, once written, holds
    // all that it holds now.
    static void ExpectNothingLost() {
        const FolderItem file = Home() / ".local/share/Quillo/Quillo.json";
        AWAIT([&file] {
            Preferences read;
            return ReadStoredForm(Contents(file), read) && read == GrovalModule::Saved;
        }());
    }

    // Wherever a page is sent, the history never takes a script for a page.
    static void ExpectNoScriptInHistory() {
        for (const Entry& entry : GrovalModule::History.entries())
            ASSERT_THAT(entry.url, Not(StartsWith("javascript:")));
    }

    const FolderItem desktop = Home() / "Desktop";
    int kills = 0;
    const std::shared_ptr<std::atomic<int>> downloadsServed = std::make_shared<std::atomic<int>>(0);

    std::mt19937 random{static_cast<unsigned>(Setting("WALK_SEED", 1))};
};

TEST_F(RandomWalk, KeepsPagesViewsAndSegmentsInStep) {
    ServePages();
    const PageProcessDeaths deaths;
    std::vector<Action> deck;
    for (const Action& action : Actions()) deck.insert(deck.end(), action.weight, action);

    for (int step = 0; step < Setting("WALK_STEPS", 100); ++step) {
        const Action& action = deck[Below(deck.size())];
        const std::string where = "step " + std::to_string(step) + ": " + action.name;
        // An abort of the whole program leaves only what was said before it.
        std::cerr << where << '\n';
        SCOPED_TRACE(where);
        ASSERT_NO_THROW(action.run());
        ASSERT_THAT(app.Windows<MainWindow>(), Not(IsEmpty()));
        ASSERT_NO_THROW(WaitForFocus(window()));
        ASSERT_EQ(DialogText(), "");
        for (MainWindow* open : app.Windows<MainWindow>())
            ASSERT_NO_FATAL_FAILURE(ExpectInStep(*open));
        ASSERT_NO_FATAL_FAILURE(ExpectDownloadsOnDesktop(false));
        ASSERT_NO_FATAL_FAILURE(ExpectNoScriptInHistory());
        // The walk's own kills are told too, a moment later.
        ASSERT_LE(deaths.Count(), kills) << "a page process died on its own";
    }
    std::cerr << kills << " page processes killed, " << deaths.Count() << " deaths told\n";
    AWAIT_THAT(FilesIn(desktop), Each(Key(Not(StartsWith(".")))));
    ExpectDownloadsOnDesktop(true);
    ExpectNothingLost();
}

}  // namespace
}  // namespace quillo::test
