#include <atomic>
#include <csignal>
#include <iostream>
#include <memory>
#include <random>
#include <set>

#include <webkit2/webkit2.h>

#include "Browser.h"
#include "dialogs/BookMarkLetWindow.h"
#include "dialogs/DownLoadWindow.h"
#include "dialogs/PrefWindow.h"
#include "platform/gtk/Native.h"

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
const std::vector<std::string> kEndings{"zip", "mp4", "xml", "sit", "tqp", "tqo"};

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
        // Each download has contents of its own, so that one saved over another shows.
        for (const std::string& ending : kEndings)
            site.Serve(
                "walk." + ending, [served = downloadsServed](const Site::Exchange& exchange) {
                    exchange.Send(
                        Site::Response("200 OK", "", "download " + std::to_string(++*served)));
                });
        WriteScript(ResourcesFolder() / "YouTubeDownLoad.scpt", "");
    }

    // Doesn't look at what arrives: a pop-up may take the focus at any moment.
    static void Submit(TextField& field, const std::string& text) {
        SetClipboard(text);
        Click(field);
        for (const char* key : {"ctrl+a", "ctrl+v", "Return"}) Press(key);
    }

    void Load() {
        Submit(window().URLText,
               site.Url(OneOf({"a", "b", "slow", "late", "broken", "popups", "closer", "restless",
                               "redirect", "clicks", "walk.zip"})));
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
        std::vector<pid_t> processes = Processes(kPageProcess);
        std::erase_if(processes, [](pid_t process) { return SecondsRunning(process) < 1; });
        if (!processes.empty()) kill(processes[Below(processes.size())], SIGKILL);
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
        if (Below(kOpeningElements.size() + 1) < std::ssize(kOpeningElements))
            return kOpeningElements[Below(kOpeningElements.size())];
        const std::string& ending = kEndings[Below(kEndings.size())];
        return {"#" + ending, "walk." + ending};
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
               Ask(view, "document.title") == "clicks";
    }

    // In the current tab, or now and then in the pane: loads the clickable page there unless it
    // shows already, and clicks one of its elements.
    void ClickInPage() {
        const bool inPane = Below(3) == 0;
        if (inPane && !window().SideRightOpen()) Click(window().BCV[kSecondPane]);
        HTMLViewer* const view = inPane ? &window().RHTMLView : &page();
        if (!ShowsClickablePage(view)) view->LoadURL(site.Url("clicks"));
        // A site chosen from a menu in the step before may still be on its way there.
        AWAIT(!Exists(view) || ShowsClickablePage(view) ||
              EngineAddress(view) != site.Url("clicks"));
        // The page that was there may have closed its tab, or opened another in front of it.
        if (!ShowsClickablePage(view) || (!inPane && view != &page())) return;
        if (!inPane && page().WebzoomValue != 1) Press("ctrl+0");
        if (std::min(view->Frame().width, view->Frame().height) < 100) return;

        const PageElement element = AnElement();
        std::cerr << "  " << element.selector << (inPane ? " in the pane\n" : "\n");
        // Part of a narrow view, or of a pane pushed past the window's edge, doesn't show.
        const Rect frame = view->Frame();
        const Size content = window().ContentSize();
        if (frame.left < 0 || frame.right() > content.width || frame.bottom() > content.height ||
            Ask(view,
                "(e => { e.scrollIntoView(); const box = e.getBoundingClientRect(); return "
                "box.left >= 0 && box.top >= 0 && box.right <= innerWidth && "
                "box.bottom <= innerHeight; })(document.querySelector('" +
                    element.selector + "'))") != "true")
            return;
        Point target;
        try {
            target = OnScreen(*view, element.selector);
        } catch (const std::invalid_argument&) {
            // A load begun by the step before may have just taken the page away.
            if (ShowsClickablePage(view)) throw;
            return;
        }
        if (!Rect{0, 0, kScreen.width, kScreen.height}.Contains(target)) return;

        const auto asked = [&] { return std::ranges::count(site.Requests(), element.asksFor); };
        const auto before = asked();
        Click(target);
        // Unless another load has taken the page away first, the click has reached the element.
        AWAIT(asked() > before || !Exists(view) || view->IsLoading() ||
              view->Address() != site.Url("clicks"));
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
            {"find", 2, [this] { Submit(window().WebSearchText, "none"); }},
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
            {"bookmarklet sheet", 1,
             [this] {
                 UseDialog({"ツール", "ブックマークレット登録..."}, &BookMarkLetWindow::ok);
             }},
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

    const FolderItem desktop = Home() / "Desktop";
    const std::shared_ptr<std::atomic<int>> downloadsServed = std::make_shared<std::atomic<int>>(0);

    std::mt19937 random{static_cast<unsigned>(Setting("WALK_SEED", 1))};
};

TEST_F(RandomWalk, KeepsPagesViewsAndSegmentsInStep) {
    ServePages();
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
    }
    AWAIT_THAT(FilesIn(desktop), Each(Key(Not(StartsWith(".")))));
    ExpectDownloadsOnDesktop(true);
}

}  // namespace
}  // namespace quillo::test
