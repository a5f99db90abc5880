/*
 * Works the browser's second pane through clicks, drags and key presses, then checks frames,
 * addresses, page titles and page processes. The tests start from a closed pane and open it with
 * the kSecondPane button. Those about its size compare the whole layout through ExpectSplit after
 * each change. Those that rewrite the pane's page wait for the start page's address first, since a
 * load still under way could replace what they put there.
 */
#include "Browser.h"

namespace quillo::test {
namespace {

class Pane : public Browser {
protected:
    // Checks that the tabs are that wide and that the pane is where it then belongs.
    void ExpectSplit(int tabs, int pane) {
        MainWindow& w = window();
        const int height = w.ContentSize().height;
        // Tabs, splitter and pane end on one line, 27 above the content's bottom: 48 + (height -
        // 75), 49 + (height - 76) and 76 + (height - 103) all give height - 27.
        EXPECT_EQ(page().Frame(), (Rect{0, 48, tabs, height - 75}));
        EXPECT_EQ(w.SideBarRight.Frame(), (Rect{tabs, 49, 3, height - 76}));
        // While open, tabs + 3 + pane is one less than the content's width, as in 700 + 3 + 496 =
        // 1199 of 1200. A closed pane still has a width and lies past the right edge, here at
        // 1203.
        EXPECT_EQ(w.RHTMLView.Frame(), (Rect{tabs + 3, 76, pane, height - 103}));
        EXPECT_EQ(w.RCV[kPaneBack].Frame(), (Rect{tabs + 38, 51, 23, 24}));
        // The field takes up the change in width: 249 for a pane of 496, 349 for one of 596.
        EXPECT_EQ(w.RURLText.Frame(), (Rect{tabs + 167, 51, pane - 247, 24}));
        EXPECT_EQ(w.RCV[kPaneClose].Frame(), (Rect{tabs + pane - 46, 51, 24, 24}));
        EXPECT_EQ(w.SideRightOpen(), tabs < w.ContentSize().width);
    }

    void DragSplitterBy(int distance) {
        const Point grip = OnScreen(window().SideBarRight);
        // A negative distance moves the splitter left and so widens the pane.
        Drag(grip, {{grip.x + distance / 2, grip.y}, {grip.x + distance, grip.y}});
    }
};

TEST_F(Pane, OpensIsDraggedAndClosesToWhereItWas) {
    ExpectSplit(1200, 496);
    Click(window().BCV[kSecondPane]);
    ExpectSplit(700, 496);
    DragSplitterBy(-100);
    ExpectSplit(600, 596);
    AddTab();
    ExpectSplit(600, 596);
    // The page lays itself out in its own process, so its width may follow the view's frame a
    // little later.
    AWAIT_THAT(Evaluate(window().RHTMLView, "innerWidth"), "596");
    Click(window().RCV[kPaneClose]);
    ExpectSplit(1200, 496);

    Click(window().BCV[kSecondPane]);
    // This ends at 700 + 498 = 1198, close enough to the edge to close the pane; 1150, in the next
    // test, is not.
    DragSplitterBy(498);
    ExpectSplit(1200, 496);
}

TEST_F(Pane, BothSidesKeepSomeRoom) {
    Click(window().BCV[kSecondPane]);
    // 700 + 450 = 1150 is held at 900, which leaves the pane 296.
    DragSplitterBy(450);
    ExpectSplit(900, 296);
    // 900 - 1000 would be -100; the tabs keep 200.
    DragSplitterBy(-1000);
    ExpectSplit(200, 996);
    // The tabs are already at their least width, so the pane gives way: 750 - 200 - 4 = 546.
    Resize(window(), {750, 500});
    ExpectSplit(200, 546);
    // Growth goes to the tabs, while the pane keeps its 546: 1000 - 546 - 4 = 450.
    Resize(window(), {1000, 600});
    ExpectSplit(450, 546);
    Click(window().RCV[kPaneToggle]);
    ExpectSplit(1000, 496);
}

TEST_F(Pane, BrowsesByItselfWithoutTabsOrHistory) {
    MainWindow& w = window();
    Click(w.BCV[kSecondPane]);
    AWAIT_THAT(w.RURLText.Text(), site.Url("PaneStartPage"));
    EXPECT_FALSE(w.RCV[kPaneBack].Enabled());

    Evaluate(w.RHTMLView, "document.body.innerHTML = '<a href=\"b?x=1&y#z\" target=_blank>b</a>'");
    ClickInPage(w.RHTMLView, "a");
    AWAIT_THAT(w.RURLText.Text(), site.Url("b?x=1&y#z"));
    Click(w.RCV[kPaneBack]);
    AWAIT_THAT(w.RURLText.Text(), site.Url("PaneStartPage"));
    Click(w.RCV[kPaneForward]);
    AWAIT_THAT(w.RURLText.Text(), site.Url("b?x=1&y#z"));

    Click(w.RCV[kPaneTranslate]);
    EXPECT_THAT(PopUpRows(), ElementsAre("Google 翻訳(英語→日本語)", "Google 翻訳(日本語→英語)"));
    ChooseFromPopUp("Google 翻訳(日本語→英語)");
    // The page's address travels as one escaped parameter. Left bare, its & would end that
    // parameter and its # would start the fragment.
    AWAIT_THAT(w.RURLText.Text(),
               AllOf(StartsWith(site.Url("PageTranslator/translate?hl=en&sl=ja&u=http%3A")),
                     EndsWith("%2Fb%3Fx%3D1%26y%23z&prev=search")));
    Click(w.RCV[kPaneHome]);
    AWAIT_THAT(w.RURLText.Text(), site.Url("PaneStartPage"));

    EXPECT_THAT(TabTitles(), ElementsAre("HomePage"));
    EXPECT_THAT(HistoryTitles(), ElementsAre("HomePage"));
}

TEST_F(Pane, EachWindowThatAClickOpensReplacesThePanesPageAndTheLastStays) {
    MainWindow& w = window();
    Click(w.BCV[kSecondPane]);
    AWAIT_THAT(w.RURLText.Text(), site.Url("PaneStartPage"));
    // More than a click opens as tabs: the pane has no bound.
    for (int i = 0; i < 25; ++i) {
        const std::string name = "s" + std::to_string(i);
        site.ServePage(name, "<title>" + name + "</title>");
    }
    Evaluate(w.RHTMLView,
             "document.body.innerHTML = '<button onclick=\"for (let i = 0; i < 25; ++i) "
             "window.open(`s${i}`)\">25</button>'");
    ClickInPage(w.RHTMLView, "button");
    AWAIT_THAT(w.RURLText.Text(), site.Url("s24"));
    EXPECT_EQ(Evaluate(w.RHTMLView, "document.title"), "s24");
    EXPECT_THAT(TabTitles(), ElementsAre("HomePage"));
}

TEST_F(Pane, ItsHomeButtonLoadsPastEveryQuestionOfItsPage) {
    MainWindow& w = window();
    Click(w.BCV[kSecondPane]);
    AWAIT_THAT(w.RURLText.Text(), site.Url("PaneStartPage"));
    // The second alert comes as soon as the first is gone, so getting rid of one question is not
    // enough to leave the page.
    Evaluate(w.RHTMLView,
             "document.body.innerHTML = '<button onclick=\"alert(1); alert(2)\">ask</button>'");
    ClickInPage(w.RHTMLView, "button");
    AWAIT(Asks(w.RHTMLView, "_Close"));
    Click(w.RCV[kPaneHome]);
    AWAIT_THAT(Evaluate(w.RHTMLView, "document.querySelector('button')"), "null");
    EXPECT_FALSE(Asks(w.RHTMLView, "_Close"));
}

// Past the twentieth, a tab shares the pane's process. Closed while its page asks in a loop, it has
// that process ended, and the pane loads anew.
TEST_F(Pane, ATabThatSharedItsProcessClosedWhileItsPageAskedInALoopLeavesItLoading) {
    MainWindow& w = window();
    Click(w.BCV[kSecondPane]);
    AWAIT_THAT(w.RURLText.Text(), site.Url("PaneStartPage"));
    for (int i = 1; i <= 20; ++i) AddTab();
    const std::vector<pid_t> processes = Processes(kPageProcess);
    // The home tab, 20 more and the pane make 22 views in 20 processes.
    EXPECT_THAT(processes, SizeIs(20));
    AskInALoop();
    Click(w.TitleBB[kDeleteTab]);
    // Process numbers are compared, not counted, because a new process could make up the number
    // again.
    AWAIT_THAT(Processes(kPageProcess), Not(IsSupersetOf(processes)));

    Click(w.RCV[kPaneHome]);
    AWAIT_THAT(Evaluate(w.RHTMLView, "document.title"), "PaneStartPage");
}

TEST_F(Pane, ReturnInItsFieldLeavesTheQuestionOfAPageWaitingAndTheMenusWorking) {
    VisitPage("alerts", "<title>alerts</title><button onclick='alert(1)'>alert</button>");
    ClickInPage(page(), "button");
    AWAIT(Asks(page(), "_Close"));
    Click(window().BCV[kSecondPane]);
    Fill(window().RURLText, site.Url("typed"));
    Press("Return");
    EXPECT_THAT(MenuRows(window(), "履歴"), Contains("ホームへ戻る"));
    EXPECT_TRUE(Asks(page(), "_Close"));
    EXPECT_EQ(window().RURLText.Text(), site.Url("typed"));
}

}  // namespace
}  // namespace quillo::test
