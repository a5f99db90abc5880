#include <fcntl.h>
#include <unistd.h>

#include <csignal>

#include <webkit2/webkit2.h>

#include "Browser.h"
#include "core/ListMenus.h"
#include "platform/Text.h"
#include "platform/gtk/Native.h"

namespace quillo::test {
namespace {

class Tabs : public Browser {
protected:
    // A page titled with its name, in a colour that its name's last letter chooses, so that it
    // can be seen on screen in place of the one before.
    static Color ColorOf(const std::string& name) { return 0x204000 | name.back(); }
    void ServeShownPage(const std::string& name, const std::string& body) {
        site.ServePage(name, "<title>" + name + "</title><body style='background: rgb(32, 64, " +
                                 std::to_string(ColorOf(name) & 0xff) + ")'>" + body);
    }
    void WaitUntilShown(const std::string& name) {
        WaitForPage(name);
        AWAIT_THAT(ColorAt(OnScreen(page(), Point{10, 900})), ColorOf(name));
    }

    void SendPageIntoLoop() {
        page().RunUserScript(
            "const r = new XMLHttpRequest; r.open('GET', 'stuck', false); r.send(); for (;;);");
        AWAIT_THAT(site.Requests(), Contains("stuck"));
    }

    // Twenty tabs, and the pane, have a page process each; the first tab is in front.
    void OpenTwentyTabs() {
        for (int i = 1; i < 20; ++i) AddTab();
        ChooseTab(0);
    }
    // Beyond twenty page views, a new tab shares the process with the fewest: the first tab's,
    // once the twentieth tab has gone.
    void AddTabBesideTheFirst() {
        ChooseTab(19);
        Click(window().TitleBB[kDeleteTab]);
        Click(window().TitleBB[kAddTab]);
    }
};

TEST_F(Tabs, ClosingATabSelectsTheNextOneOrElseThePreviousOne) {
    OpenTabs({"a", "b", "c", "d"});
    ChooseTab(1);
    EXPECT_EQ(window().URLText.Text(), site.Url("b"));

    Click(window().TitleBB[kDeleteTab]);
    EXPECT_THAT(TabTitles(), ElementsAre("a", "c", "d"));
    EXPECT_EQ(window().URLText.Text(), site.Url("c"));

    ChooseTab(2);
    Choose(window(), {"ファイル", "タブを閉じる"});
    EXPECT_THAT(TabTitles(), ElementsAre("a", "c"));
    EXPECT_EQ(window().URLText.Text(), site.Url("c"));
    EXPECT_TRUE(IsShowing(page()));

    Click(window().TitleBB[kDeleteTab]);
    Click(window().TitleBB[kDeleteTab]);
    EXPECT_THAT(TabTitles(), ElementsAre("a"));
}

// Also where its page waits on the answer to a question, once or in a loop.
TEST_F(Tabs, ADeletedTabsViewIsFreed) {
    for (const std::string script : {"", "alert(1)", "for (;;) alert(1)"}) {
        AddTab();
        if (!script.empty()) {
            VisitPage("asks", "<button onclick=\"" + script + "\">ask</button>");
            ClickInPage(page(), "button");
            AWAIT(Asks(page(), "_Close"));
        }
        static bool freed = false;
        freed = false;
        g_object_set_data_full(G_OBJECT(Native(page()).gobj()), "test", &freed,
                               [](gpointer) { freed = true; });
        Click(window().TitleBB[kDeleteTab]);
        AWAIT(freed);
    }
}

// What the processes that start while it lives write on the terminal: they take it from this one.
class TerminalLog {
public:
    TerminalLog() {
        const int file = open(log_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(file, STDERR_FILENO);
        close(file);
    }
    TerminalLog(const TerminalLog&) = delete;
    TerminalLog& operator=(const TerminalLog&) = delete;
    ~TerminalLog() {
        dup2(terminal_, STDERR_FILENO);
        close(terminal_);
    }

    std::vector<std::string> Lines() const { return Split(Contents(log_), '\n'); }

private:
    FolderItem log_ = Home() / "terminal.log";
    int terminal_ = dup(STDERR_FILENO);
};

// A page process that is still starting connects to the accessibility bus through its sandbox's
// proxy, and complains on the terminal where the proxy ends before it is through.
TEST_F(Tabs, TabsClosedAsSoonAsTheyOpenLeaveTheTerminalQuiet) {
    const std::size_t processes = Processes(kPageProcess).size();
    const TerminalLog terminal;
    for (int round = 0; round < 60; ++round) {
        for (int tab = 0; tab < 6; ++tab) Click(window().TitleBB[kAddTab]);
        for (int tab = 0; tab < 6; ++tab) Click(window().TitleBB[kDeleteTab]);
        AWAIT_THAT(TabTitles(), SizeIs(1));
    }
    AWAIT_THAT(Processes(kPageProcess), SizeIs(processes));
    EXPECT_THAT(terminal.Lines(), Each(Not(AnyOf(HasSubstr("CRITICAL"), HasSubstr("WARNING")))));
}

TEST_F(Tabs, ANewTabShowsNothingOfTheOneBefore) {
    Visit("a");
    site.ServeLatePage("HomePage");
    Choose(window(), {"ファイル", "新規タブ"});
    EXPECT_THAT(TabTitles(), ElementsAre("a", "....."));
    EXPECT_EQ(window().URLText.Text(), "");
    EXPECT_FALSE(window().BCV[kBack].Enabled());

    site.OpenGate("HomePage");
    AWAIT_THAT(TabTitles(), ElementsAre("a", "HomePage"));
}

TEST_F(Tabs, ASlowBackgroundTabChangesOnlyItself) {
    OpenTabs({"a", "b"});
    site.ServeLatePage("slow");
    Enter(site.Url("slow"));
    AWAIT(IsShowing(window().LoadingPB));
    EXPECT_EQ(window().BCV[kReloadOrStop].Backdrop(), pictures::Stop());

    ChooseTab(0);
    Click(window().BCV[kBack]);
    WaitForPage("HomePage");
    EXPECT_FALSE(IsShowing(window().LoadingPB));
    EXPECT_EQ(window().BCV[kReloadOrStop].Backdrop(), pictures::ReLoadingB());

    site.OpenGate("slow");
    AWAIT_THAT(TabTitles(), ElementsAre("HomePage", "slow"));
    EXPECT_EQ(window().URLText.Text(), site.Url("HomePage"));
    EXPECT_FALSE(window().BCV[kBack].Enabled());
    EXPECT_TRUE(window().BCV[kForward].Enabled());
    EXPECT_EQ(GrovalModule::History.entries().front(), (Entry{"slow", site.Url("slow")}));

    ChooseTab(1);
    EXPECT_EQ(window().URLText.Text(), site.Url("slow"));
    EXPECT_EQ(window().BCV[kBack].Backdrop(), pictures::LArrow());
    EXPECT_FALSE(window().BCV[kForward].Enabled());
}

TEST_F(Tabs, APopUpKeepsItsOpenerAndTakesItsTabAlongWhenItCloses) {
    VisitPage("opener",
              "<title>opener</title><button onclick=\"child = window.open('one')\">open</button>");
    ClickInPage(page(), "button");
    WaitForPage("one");
    EXPECT_EQ(Evaluate(page(), "opener.document.title"), "opener");

    AddTab();
    Fill(window().URLText, "half typed");
    Evaluate(window().HVCArray[0], "child.close()");
    AWAIT_THAT(TabTitles(), ElementsAre("opener", "HomePage"));
    EXPECT_EQ(window().selectPP(), 1);
    EXPECT_EQ(window().URLText.Text(), "half typed");
    EXPECT_TRUE(window().URLText.HasFocus());
}

TEST_F(Tabs, EachPopUpOpensTheNextFromItsOwnPage) {
    const auto name = [](int i) { return "p" + std::to_string(i); };
    // By a script and by a link, in turns. A link to a new tab gives its page no opener.
    for (int i = 0; i < 5; ++i)
        ServeShownPage(name(i), i % 2 ? "<a href=" + name(i + 1) + " target=_blank>next</a>"
                                      : "<a href=# onclick=\"window.open('" + name(i + 1) +
                                            "'); return false\">next</a>");
    ServeShownPage(name(5), "");
    Visit(name(0));
    for (int i = 1; i <= 5; ++i) {
        ClickInPage(page(), "a");
        WaitUntilShown(name(i));
        EXPECT_EQ(Evaluate(page(), "opener ? opener.document.title : 'none'"),
                  i % 2 ? name(i - 1) : "none");
    }
    EXPECT_THAT(TabTitles(), ElementsAre("p0", "p1", "p2", "p3", "p4", "p5"));

    // Its opener gone, a pop-up still opens its own.
    ChooseTab(4);
    Click(window().TitleBB[kDeleteTab]);
    EXPECT_EQ(Evaluate(page(), "document.title"), "p5");
    Evaluate(page(),
             "document.body.innerHTML = '<a href=# onclick=\"window.open(`last`)\">last</a>'");
    ServeShownPage("last", "");
    ClickInPage(page(), "a");
    WaitUntilShown("last");
    EXPECT_EQ(Evaluate(page(), "opener.document.title"), "p5");
    EXPECT_THAT(TabTitles(), ElementsAre("p0", "p1", "p2", "p3", "p5", "last"));
}

TEST_F(Tabs, APopUpOpensFromATabBeyondTheTwentieth) {
    for (int i = 1; i < 22; ++i) AddTab();
    ServeShownPage("opener", "<a href=popup target=_blank>popup</a>");
    ServeShownPage("popup", "<button onclick=\"window.open('again')\">again</button>");
    ServeShownPage("again", "");
    Visit("opener");
    ClickInPage(page(), "a");
    WaitUntilShown("popup");
    ClickInPage(page(), "button");
    WaitUntilShown("again");
    EXPECT_EQ(Evaluate(page(), "opener.document.title"), "popup");
    EXPECT_THAT(TabTitles(), SizeIs(24));
    EXPECT_THAT(Processes(kPageProcess), SizeIs(Le(20)));
}

TEST_F(Tabs, APressOrABookmarkletMakesATabOfEachWindowItsScriptOpens) {
    for (const char* name : {"s0", "s1", "s2"}) ServeShownPage(name, "");
    VisitPage("three", R"html(<title>three</title>
        <button onclick="window.open('s0'); window.open('s1'); window.open('s2')">open</button>)html");
    ClickInPage(page(), "button");
    AWAIT_THAT(TabTitles(), ElementsAre("three", "s0", "s1", "s2"));
    EXPECT_EQ(window().selectPP(), 3);
    WaitUntilShown("s2");

    GrovalModule::BookLetMenuAdd(
        "三つ", "javascript:window.open('/s0');window.open('/s1');window.open('/s2');void 0");
    Choose(window(), {"ツール", "三つ"});
    AWAIT_THAT(TabTitles(), ElementsAre("three", "s0", "s1", "s2", "s0", "s1", "s2"));
    EXPECT_EQ(window().selectPP(), 6);
    WaitUntilShown("s2");
}

TEST_F(Tabs, APressOrAScriptOfTheUsersOpensTwentyPopUpsAtMost) {
    ServeShownPage("popup", "");
    // Says how many times it has been asked and how many of its windows it was refused.
    const std::string greedy = R"html(<title>greedy</title><button onclick="greed()">open</button>
        <script>
        let asked = 0;
        function greed() {
            let refused = 0;
            for (let i = 0; i < 100; ++i) if (!open('popup')) ++refused;
            return document.title = ++asked + ' ' + refused;
        }</script>)html";
    // Past the twentieth tab, where the pop-ups can't have page processes of their own.
    OpenTwentyTabs();
    VisitPage("greedy", greedy);
    for (int press = 1; press <= 2; ++press) {
        ChooseTab(0);
        ClickInPage(page(), "button");
        AWAIT_THAT(Evaluate(window().HVCArray[0], "document.title"), std::to_string(press) + " 80");
        EXPECT_THAT(TabTitles(), SizeIs(20 + 20 * press));
        EXPECT_EQ(window().selectPP(), 19 + 20 * press);
        WaitUntilShown("popup");
    }
    // A script of the user's, as a bookmarklet, is one more gesture.
    EXPECT_EQ(Evaluate(window().HVCArray[0], "greed()"), "3 80");
    EXPECT_THAT(TabTitles(), SizeIs(80));

    // A second window's page opens its pop-ups beside itself.
    MainWindow& first = window();
    OpenWindow();
    VisitPage("greedy", greedy);
    ClickInPage(page(), "button");
    AWAIT_THAT(Evaluate(window().HVCArray[0], "document.title"), "1 80");
    EXPECT_THAT(TabTitles(), SizeIs(21));
    WaitUntilShown("popup");
    EXPECT_EQ(first.TitleSC.Items().size(), 80u);
    EXPECT_THAT(Processes(kPageProcess), SizeIs(Le(20)));
}

TEST_F(Tabs, ARunawayPressOpensTwentyPopUpsAndLeavesNothingBehind) {
    const std::size_t processes = Processes(kPageProcess).size();
    AddTab();
    VisitPage("runaway", R"html(<title>runaway</title>
        <button onclick="for (;;) window.open('popup')">open</button>)html");
    ClickInPage(page(), "button");
    AWAIT_THAT(TabTitles(), SizeIs(22));

    // The program goes on answering while the page asks on and is refused.
    ServeShownPage("elsewhere", "");
    ChooseTab(0);
    Visit("elsewhere");
    WaitUntilShown("elsewhere");
    EXPECT_THAT(TabTitles(), SizeIs(22));
    for (int tab = 1; tab < 22; ++tab) {
        ChooseTab(1);
        Click(window().TitleBB[kDeleteTab]);
    }
    EXPECT_THAT(TabTitles(), ElementsAre("elsewhere"));
    AWAIT_THAT(Processes(kPageProcess), SizeIs(processes));
}

TEST_F(Tabs, TheOnlyTabOutlivesItsPagesWishToClose) {
    Evaluate(page(), "open('popup')");
    WaitForPage("popup");
    ChooseTab(0);
    Click(window().TitleBB[kDeleteTab]);
    Evaluate(page(), "close()");
    Visit("next");
    EXPECT_THAT(TabTitles(), ElementsAre("next"));
}

TEST_F(Tabs, APageStuckInALoopCanBeClosedAndItsProcessEnds) {
    const std::size_t processes = Processes(kPageProcess).size();
    AddTab();
    SendPageIntoLoop();
    Choose(window(), {"ファイル", "ページを読み上げる", "読み上げ開始"});
    Fill(window().WebSearchText, "x");
    Press("Return");

    Click(window().TitleBB[kDeleteTab]);
    Visit("alive");
    EXPECT_THAT(TabTitles(), ElementsAre("alive"));
    AWAIT_THAT(Processes(kPageProcess), SizeIs(processes));
}

TEST_F(Tabs, APageStuckInALoopCanBeLeft) {
    SendPageIntoLoop();
    Visit("elsewhere");
}

TEST_F(Tabs, AnAddressTypedBesideAPageStuckInALoopShowsItWaitsAndLoads) {
    OpenTwentyTabs();
    SendPageIntoLoop();
    AddTabBesideTheFirst();
    Enter(site.Url("typed"));
    AWAIT(IsShowing(window().LoadingPB));
    EXPECT_EQ(window().BCV[kReloadOrStop].Backdrop(), pictures::Stop());
    WaitForPage("typed");
    EXPECT_THAT(Processes(kPageProcess), SizeIs(Le(20)));
}

TEST_F(Tabs, ATabThatJoinsAProcessKnownToBeStuckLoadsItsPage) {
    OpenTwentyTabs();
    Click(OnScreen(page(), Point{100, 300}));
    SendPageIntoLoop();
    // Only a request that the page leaves unanswered tells the engine.
    Press("Down");
    AWAIT(!webkit_web_view_get_is_web_process_responsive(WEBKIT_WEB_VIEW(Native(page()).gobj())));
    AddTabBesideTheFirst();
    WaitForPage("HomePage");
    EXPECT_THAT(TabTitles(), SizeIs(20));
}

TEST_F(Tabs, AScriptBookmarkIsNotRunAgainWhenItsPageGetsStuck) {
    GrovalModule::BookMenuAdd("script", "javascript:void(document.body.id = 'ran')");
    Choose(window(), {"ブックマーク", "script"});
    AWAIT_THAT(Evaluate(page(), "document.body.id"), "ran");
    const std::vector<pid_t> processes = Processes(kPageProcess);

    bool foundStuck = false;
    const gulong watch = g_signal_connect(
        Native(page()).gobj(), "notify::is-web-process-responsive",
        G_CALLBACK(+[](WebKitWebView* view, GParamSpec*, gpointer found) {
            *static_cast<bool*>(found) |= !webkit_web_view_get_is_web_process_responsive(view);
        }),
        &foundStuck);
    Click(OnScreen(page(), Point{100, 300}));
    SendPageIntoLoop();
    Press("Down");  // which the page leaves unanswered
    AWAIT(foundStuck);
    g_signal_handler_disconnect(Native(page()).gobj(), watch);
    AddTab();
    ChooseTab(0);
    EXPECT_FALSE(IsShowing(window().LoadingPB));
    EXPECT_THAT(Processes(kPageProcess), IsSupersetOf(processes));
}

// The engine calls the process of a page that waits on the user's answer unresponsive once a key
// sent to the page has gone unanswered for a while. The question waits all the same.
TEST_F(Tabs, APageThatAsksBeforeItIsLeftWaitsForTheAnswerHoweverLate) {
    VisitPage("asks", "<title>asks</title><body onbeforeunload='return 1'>asks <input>");
    GrovalModule::BookMenuAdd("next", site.Url("next"));
    const std::vector<pid_t> processes = Processes(kPageProcess);
    ClickInPage(page(), "input");
    const auto askAndWait = [this](const std::string& answer) {
        Choose(window(), {"ブックマーク", "next"});
        AWAIT(Asks(page(), answer));
        Press("Down");
        AWAIT(!ProcessResponds(page()));
    };

    askAndWait("Stay on Page");
    Press("ctrl+b");
    // An address typed meanwhile leaves the question waiting, and is asked about in its turn.
    Enter(site.Url("typed"));
    Answer(page(), "Stay on Page");
    Answer(page(), "Stay on Page");
    AWAIT(ProcessResponds(page()));
    EXPECT_EQ(Evaluate(page(), "document.title"), "asks");
    EXPECT_EQ(page().URL, site.Url("asks"));
    EXPECT_THAT(GrovalModule::Book.entries(), Contains(Entry{"asks", site.Url("asks")}));

    askAndWait("Leave Page");
    Answer(page(), "Leave Page");
    WaitForPage("next");
    EXPECT_THAT(site.Requests(), Contains("next").Times(1));
    EXPECT_THAT(Processes(kPageProcess), IsSupersetOf(processes));
}

// Past the twentieth tab a page shares its process with another, which its question holds up too.
TEST_F(Tabs, AQuestionHoldsUpTheTabsThatShareItsProcessAndEndsNone) {
    OpenTwentyTabs();
    VisitPage("asks", "<title>asks</title><body onbeforeunload='return 1'>asks <input>");
    GrovalModule::BookMenuAdd("next", site.Url("next"));
    const std::vector<pid_t> processes = Processes(kPageProcess);
    ClickInPage(page(), "input");
    Choose(window(), {"ブックマーク", "next"});
    AWAIT(Asks(page(), "Stay on Page"));
    Press("Down");
    AWAIT(!ProcessResponds(page()));

    AddTabBesideTheFirst();
    Enter(site.Url("typed"));
    // The engine comes to call the process unresponsive for this tab too.
    AWAIT(!ProcessResponds(page()));
    ChooseTab(0);
    Answer(page(), "Stay on Page");
    EXPECT_EQ(page().URL, site.Url("asks"));
    ChooseTab(19);
    WaitForPage("typed");
    EXPECT_THAT(Processes(kPageProcess), IsSupersetOf(processes));
}

// However often the page asks, a load that the user asks for goes past every question until the
// next page shows. One that asks without end is ended as a page stuck in a loop.
TEST_F(Tabs, ALoadThatTheUserAsksForGoesPastEveryQuestionOfThePage) {
    struct Case {
        std::string script;
        std::string button;
        std::function<void()> leave;
        std::string next;
    };
    const std::vector<Case> cases = {
        {"alert(1); alert(2)", "_Close", [this] { Enter(site.Url("typed")); }, "typed"},
        {"confirm('c'); prompt('p'); alert(3)", "_Cancel", [this] { Click(window().BCV[kBack]); },
         "typed"},
        {"for (;;) alert(1)", "_Close", [this] { Click(window().BCV[kHome]); }, "HomePage"},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        VisitPage("asks" + std::to_string(i), "<button onclick=\"" + c.script + "\">ask</button>");
        ClickInPage(page(), "button");
        AWAIT(Asks(page(), c.button));
        c.leave();
        WaitForPage(c.next);
        EXPECT_FALSE(Asks(page(), c.button));
    }
}

// A page that asks on a timer neither holds up the page on its way nor counts as stuck.
TEST_F(Tabs, APageThatAsksOnATimerHoldsUpNoLoadAndIsNotEnded) {
    VisitPage("ticks", R"html(<button onclick="setInterval(() => alert(++asked), 10)">ask</button>
        <script>let asked = 0</script>)html");
    const std::vector<pid_t> processes = Processes(kPageProcess);
    ClickInPage(page(), "button");
    AWAIT(Asks(page(), "_Close"));
    site.ServeLatePage("late");
    Enter(site.Url("late"));
    AWAIT_THAT(Evaluate(page(), "asked > 300"), "true");
    site.OpenGate("late");
    WaitForPage("late");
    EXPECT_FALSE(Asks(page(), "_Close"));
    EXPECT_THAT(Processes(kPageProcess), IsSupersetOf(processes));
}

// Closed while its page waits on the answer to a question, a pop-up ends what its page was doing
// and leaves its opener, which shares its process, answering. One that asks in a loop has that
// process ended, and the opener comes back once reloaded.
TEST_F(Tabs, AClosedPopUpEndsItsPagesQuestionsAndLeavesItsOpenerAnswering) {
    VisitPage("opener",
              "<title>opener</title><button onclick=\"window.open('popup')\">open</button>");
    const std::vector<pid_t> processes = Processes(kPageProcess);
    const auto closePopUpThatAsks = [this](const std::string& script) {
        site.ServePage("popup",
                       "<title>popup</title><button onclick=\"" + script + "\">ask</button>");
        ClickInPage(page(), "button");
        WaitForPage("popup");
        ClickInPage(page(), "button");
        AWAIT(Asks(page(), "_Close"));
        Choose(window(), {"ファイル", "タブを閉じる"});
        EXPECT_THAT(TabTitles(), ElementsAre("opener"));
    };

    closePopUpThatAsks("alert(1); confirm(2); prompt(3)");
    EXPECT_EQ(Evaluate(page(), "document.title"), "opener");
    EXPECT_THAT(Processes(kPageProcess), IsSupersetOf(processes));

    closePopUpThatAsks(kAsksInALoop);
    AWAIT_THAT(Processes(kPageProcess), Not(IsSupersetOf(processes)));
    Click(window().BCV[kReloadOrStop]);
    AWAIT_THAT(Evaluate(page(), "document.title"), "opener");
    ClickInPage(page(), "button");
    WaitForPage("popup");
}

TEST_F(Tabs, ReloadBringsBackAPageWhoseProcessDied) {
    const std::vector<pid_t> others = Processes(kPageProcess);
    AddTab();
    site.ServeSlowPage("doomed");
    Enter(site.Url("doomed"));
    AWAIT_THAT(TabTitles(), ElementsAre("HomePage", "doomed"));
    for (const pid_t process : Processes(kPageProcess))
        if (std::ranges::count(others, process) == 0) kill(process, SIGKILL);

    AWAIT(!IsShowing(window().LoadingPB));
    EXPECT_EQ(window().URLText.Text(), site.Url("doomed"));
    EXPECT_EQ(Evaluate(window().HVCArray[0], "document.title"), "HomePage");

    site.ServePage("doomed", "<title>revived</title>");
    Click(window().BCV[kReloadOrStop]);
    AWAIT_THAT(TabTitles(), ElementsAre("HomePage", "revived"));
}

TEST_F(Tabs, TwoHundredOfThemFitTheStrip) {
    // As pop-ups they share one process. Each script of the user's opens one.
    for (int i = 1; i < 200; ++i) page().RunUserScript("open('')");
    AWAIT_THAT(TabTitles(), SizeIs(200));
    ChooseTab(100);
    EXPECT_EQ(window().selectPP(), 100);
    EXPECT_EQ(window().ContentSize().width, 1200);
    EXPECT_EQ(window().TitleSC.Items().back().Width, 5);
}

}  // namespace
}  // namespace quillo::test
