#include <csignal>
#include <random>

#include "Browser.h"
#include "dialogs/BookMarkLetWindow.h"
#include "dialogs/DownLoadWindow.h"
#include "dialogs/PrefWindow.h"

namespace quillo::test {
namespace {

int Setting(const char* name, int otherwise) {
    const char* value = std::getenv(name);
    return value ? std::stoi(value) : otherwise;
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
        WriteScript(ResourcesFolder() / "YouTubeDownLoad.scpt", "");
    }

    // Doesn't look at what arrives: a pop-up may take the focus at any moment.
    static void Submit(TextField& field, const std::string& text) {
        SetClipboard(text);
        Click(field);
        for (const char* key : {"ctrl+a", "ctrl+v", "Return"}) Press(key);
    }

    void Load() {
        Submit(window().URLText, site.Url(OneOf({"a", "b", "slow", "late", "broken", "popups",
                                                 "closer", "restless", "redirect", "file.zip"})));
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
        Drag(grip, {{Below(1920), grip.y}});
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

    std::mt19937 random{static_cast<unsigned>(Setting("WALK_SEED", 1))};
};

TEST_F(RandomWalk, KeepsPagesViewsAndSegmentsInStep) {
    ServePages();
    std::vector<Action> deck;
    for (const Action& action : Actions()) deck.insert(deck.end(), action.weight, action);

    for (int step = 0; step < Setting("WALK_STEPS", 100); ++step) {
        const Action& action = deck[Below(deck.size())];
        SCOPED_TRACE("step " + std::to_string(step) + ": " + action.name);
        ASSERT_NO_THROW(action.run());
        ASSERT_NO_THROW(WaitForFocus(window()));
        ASSERT_EQ(DialogText(), "");
        for (MainWindow* open : app.Windows<MainWindow>())
            ASSERT_NO_FATAL_FAILURE(ExpectInStep(*open));
    }
}

}  // namespace
}  // namespace quillo::test
