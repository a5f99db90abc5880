/*
 * Drives the browser's windows with keys, clicks, drags and menu choices, then reads back their
 * frames, colours, focus and page processes. After a window opens, window() means the new one, so
 * tests that return to an earlier window first keep a reference or pointer to it. What the desktop
 * or the engine brings about later is awaited; a plain expectation follows once such a wait has
 * settled the state. Backdrop() gives a bare spot of the window, which serves as a grip for drags,
 * as a sample of the window's colour and as a resting place for the pointer.
 */
#include <gtkmm/widget.h>

#include "Browser.h"
#include "platform/gtk/Native.h"

namespace quillo::test {
namespace {

// How often the control has drawn itself, with whatever handlers the program has given it.
std::shared_ptr<int> CountPaints(Control& control) {
    // Shared between the handler and the caller, because the handler lives on in the control after
    // this function has returned.
    auto paints = std::make_shared<int>(0);
    // The comma expression counts and then returns false, which lets the draw signal go on to
    // other handlers; true would end it there.
    Native(control).signal_draw().connect(
        [paints](const Cairo::RefPtr<Cairo::Context>&) { return ++*paints, false; }, true);
    return paints;
}

class Windows : public Browser {
protected:
    // The menu's first four rows are not windows and are skipped, so the menu must have at least
    // those four. Of the rest, the active window's row starts with a check mark.
    std::vector<std::string> Listed() {
        const std::vector<std::string> rows = MenuRows(window(), "ウインドウ");
        return {rows.begin() + 4, rows.end()};
    }

    Point Backdrop() { return OnScreen(window(), {30, 12}); }
};

TEST_F(Windows, TheWindowMenuListsTheOpenOnesAndChecksTheActiveOne) {
    MainWindow& first = window();
    EXPECT_THAT(Listed(), ElementsAre("✓Quillo"));
    OpenWindow();
    MainWindow& third = OpenWindow();
    EXPECT_THAT(Listed(), ElementsAre("Quillo", "Quillo 2", "✓Quillo 3"));

    // This makes the first window the one used last before it closes. The focus then goes to the
    // third, which was active before it, and the numbers in the remaining titles stay as they
    // were.
    Choose(third, {"ウインドウ", "Quillo"});
    WaitForFocus(first);
    EXPECT_THAT(Listed(), ElementsAre("✓Quillo", "Quillo 2", "Quillo 3"));

    CloseFromDesktop();
    WaitForFocus(third);
    EXPECT_THAT(Listed(), ElementsAre("Quillo 2", "✓Quillo 3"));
}

TEST_F(Windows, OneClosedInMidLoadTakesItsPagesAlong) {
    MainWindow& first = window();
    // Counted before the second window exists, so that the same number at the end shows that its
    // page's process is gone.
    const std::size_t processes = Processes(kPageProcess).size();
    OpenWindow();
    site.ServeSlowPage("slow");
    Enter(site.Url("slow"));
    // The field shows the address and the page reports it too, so the load is under way, with its
    // answer still held at the gate, when the window closes.
    AWAIT_THAT(window().URLText.Text(), site.Url("slow"));
    AWAIT_THAT(window().GetURL(), site.Url("slow"));
    Press("ctrl+w");

    WaitForFocus(first);
    // The address is remembered although its page never finished loading.
    EXPECT_EQ(GrovalModule::LastURL, site.Url("slow"));
    // The gate opens after the window has gone, so the held answer has no page left to go to. The
    // first window must still load pages afterwards.
    site.OpenGate("slow");
    AWAIT_THAT(Processes(kPageProcess), SizeIs(processes));
    Visit("a");
}

// Past twenty page views, the second window's tab shares a process of the first window's. Closed
// while its page asks in a loop, the window has that process ended.
TEST_F(Windows, OneClosedWhileItsPageAsksInALoopEndsThatPage) {
    MainWindow& first = window();
    // Starts at 1 because the window already has a tab: 19 more make 20. The second window's tab
    // is the 21st view, yet the count of processes stays at 20.
    for (int i = 1; i < 20; ++i) AddTab();
    OpenWindow();
    const std::vector<pid_t> processes = Processes(kPageProcess);
    EXPECT_THAT(processes, SizeIs(20));
    AskInALoop();
    Press("ctrl+w");

    WaitForFocus(first);
    // Compares the process numbers and not their count, since a new process in place of the ended
    // one would leave the count at 20.
    AWAIT_THAT(Processes(kPageProcess), Not(IsSupersetOf(processes)));
    Visit("a");
}

// The engine, asked to paint a page that has no frame yet, may hold the whole program up for half a
// second.
TEST_F(Windows, ANewWindowPaintsItsPageOnlyOnceThePageIsThere) {
    // A colour of the page's own, which no empty view shows.
    site.Serve("HomePage", [](const Site::Exchange& exchange) {
        // Holds the answer until the test opens the gate, so that the window stands for a while
        // without a page.
        exchange.WaitAt("HomePage");
        exchange.Send(Site::Response("200 OK", "Content-Type: text/html\r\n",
                                     "<body style='background: #2a7f62'>"));
    });
    const MainWindow* first = &window();
    Press("ctrl+n");
    AWAIT(&window() != first);
    SubHTMLViewer& page = window().CurrentPage();
    const auto pagePaints = CountPaints(page);
    const auto barPaints = CountPaints(window().LoadingPB);

    // The loading bar's appearance repaints the window around the page.
    AWAIT(*barPaints > 0);
    // The bar has been painted by now, so the window is drawing and a zero here doesn't just mean
    // that it was too early to look.
    EXPECT_EQ(*pagePaints, 0);

    site.OpenGate("HomePage");
    AWAIT_THAT(ColorAt(OnScreen(page, Point{10, 900})), Color{0x2a7f62});
}

TEST_F(Windows, TheControlsKeepClearOfEachOtherDownToTheSmallestSize) {
    OpenTabs({"a", "b", "c", "d"});
    MainWindow& w = window();
    // Both frames are noted at the starting size and compared after the window has shrunk and
    // grown again, so that an error in the layout can't build up unseen.
    const Rect address = w.URLText.Frame();
    const Rect search = w.SearchText.Frame();

    Resize(w, {750, 500});
    EXPECT_EQ(w.URLText.Frame(), (Rect{349, 2, 120, 24}));
    EXPECT_EQ(w.BCV[kReloadOrStop].Frame().left, 460);
    EXPECT_EQ(w.MCV[kTranslation].Frame().left, 482);
    EXPECT_EQ(w.SearchText.Frame(), (Rect{522, 2, 110, 25}));
    EXPECT_LE(w.TitleSC.Frame().right(), w.TitleBB[kDeleteTab].Frame().left);
    // The widths add up to 710. A quarter of that is 177 with 2 left over, and the last tab takes
    // the rest: 177 + 2 = 179.
    EXPECT_THAT(w.TitleSC.Items(), ElementsAre(FieldsAre("a", 177), FieldsAre("b", 177),
                                               FieldsAre("c", 177), FieldsAre("d", 179)));
    EXPECT_EQ(w.searchResult.Frame(), (Rect{4, 479, 136, 18}));
    AWAIT_THAT(Evaluate(page(), "[innerWidth, innerHeight]"), "750,425");

    Resize(w, {1200, 990});
    EXPECT_EQ(w.URLText.Frame(), address);
    EXPECT_EQ(w.SearchText.Frame(), search);
}

TEST_F(Windows, TheBackdropMovesTheWindowAndADoubleClickTogglesItsFrame) {
    Rect moved = window().Bounds();
    moved.left -= 100;
    moved.top += 10;
    // Taken before the drag, because the spot moves along with the window.
    const Point grip = Backdrop();
    // The last point lies 100 to the left of the grip and 10 below it, the same offset as in the
    // expected frame.
    Drag(grip, {{grip.x - 40, grip.y + 5}, {grip.x - 100, grip.y + 10}});
    AWAIT_THAT(window().Bounds(), moved);

    // Double-clicks on buttons must not count as ones on the backdrop. If just one of these two
    // did, ctrl+m would toggle the frame back and the wait below would fail.
    DoubleClick(OnScreen(window().BCV[kSummary]));
    DoubleClick(OnScreen(window().BCV[kBack]));
    Press("ctrl+m");
    AWAIT_THAT(window().Bounds(), (Rect{55, 24, 1605, 1035}));

    // In a window of its own, so that the press of the drag above can't count as a first click.
    OpenWindow();
    DoubleClick(Backdrop());
    AWAIT_THAT(window().Bounds(), (Rect{55, 24, 1605, 1035}));
    Choose(window(), {"ウインドウ", "拡大/縮小"});
    // The new window's own first frame, centred across the screen: (1920 - 1200) / 2 = 360.
    AWAIT_THAT(window().Bounds(), (Rect{360, 24, 1200, 1000}));
}

TEST_F(Windows, FullScreenAndBackThenMinimized) {
    const Rect before = window().Bounds();
    Press("ctrl+super+f");
    AWAIT_THAT(window().Bounds(), (Rect{0, 0, 1920, 1080}));
    // The bounds alone don't show that the program knows of its full screen, and the command
    // below, which also leaves it, comes next.
    AWAIT(window().FullScreen());
    Choose(window(), {"表示", "フルスクリーンにする"});
    AWAIT_THAT(window().Bounds(), before);

    Choose(window(), {"ウインドウ", "ウインドウをしまう..."});
    AWAIT(IsMinimized(window()));
}

TEST_F(Windows, TheLookFollowsTheAppearanceAtEverySize) {
    AWAIT_THAT(ColorAt(Backdrop()), 0xF0F0F0);
    SetDarkAppearance(true);
    AWAIT_THAT(ColorAt(Backdrop()), 0x323232);
    AWAIT_THAT(Evaluate(page(), "matchMedia('(prefers-color-scheme: dark)').matches"), "true");

    Resize(window(), {900, 600});
    // Twelve above the bottom edge at the new height of 600, where the backdrop has to reach after
    // the resize.
    AWAIT_THAT(ColorAt(OnScreen(window(), {600, 588})), 0x323232);
    EXPECT_NE(ColorAt(OnScreen(window(), {850, -10})), ColorAt(OnScreen(window(), {0, 0})))
        << "the backdrop covers the menu bar";
    const Color field = ColorAt(OnScreen(window().URLText, {30, 2}));
    // The cap beside the address field is a picture of its own, so it has to change with the field
    // or a seam would show.
    EXPECT_EQ(ColorAt(OnScreen(window().Style[kLeftCap], {20, 2})), field);

    SetDarkAppearance(false);
    AWAIT_THAT(ColorAt(Backdrop()), 0xF0F0F0);
    EXPECT_EQ(window().Style[kRightCap].Backdrop(), pictures::HTTPRight());
}

TEST_F(Windows, PictureButtonsHaveNamesAndAnswerThePointer) {
    Click(window().BCV[kSecondPane]);
    Visit("a");
    // With changes false, just the name and the resting picture are checked, for buttons whose
    // picture isn't expected to answer the pointer.
    const auto check = [this](PictureButton& button, bool changes) {
        SCOPED_TRACE(AccessibleName(button));
        EXPECT_NE(AccessibleName(button), "");
        const Picture rest = button.Backdrop();
        EXPECT_TRUE(rest);
        if (!changes) return;
        MoveTo(OnScreen(button));
        // An empty picture would differ from the resting one as well, so it is ruled out first.
        AWAIT(button.Backdrop() && button.Backdrop() != rest);
        MoveTo(Backdrop());
        AWAIT_THAT(button.Backdrop(), rest);
    };
    for (auto& [index, button] : window().BCV)
        check(button, index != kForward && index != kSiteIcon);
    for (auto& [index, button] : window().MCV) check(button, true);
    for (auto& [index, button] : window().RCV) check(button, index > kPaneForward);
}

TEST_F(Windows, TheButtonsAtTheAddressFieldsEndsHaveTheirTooltips) {
    for (const auto& [index, tooltip] :
         {std::pair{kSiteIcon, "アイコン"}, {kReloadOrStop, "再呼び込み"}}) {
        const std::string text = tooltip;
        MoveTo(OnScreen(window().BCV[index]));
        AWAIT_THAT(TooltipText(), text);
        MoveTo(Backdrop());
        // Waits until the tooltip has gone, so that the next round can't read this one's.
        AWAIT_THAT(TooltipText(), "");
    }
}

TEST_F(Windows, TheTabKeyGoesThroughTheControlsInOrder) {
    MainWindow& w = window();
    Click(w.SearchText);
    // The list's type is spelled out because the addresses are of different control types, from
    // which none could be deduced.
    for (Control* next : std::initializer_list<Control*>{
             &w.WebSearchText, &w.WebSearchButton, &w.TitleSC, &page(), &w.TitleBB[kAddTab]}) {
        Press("Tab");
        AWAIT(next->HasFocus());
    }
    // Starts inside the page, which handles keys itself, and must still let the focus out
    // backwards.
    Click(page());
    Press("shift+Tab");
    AWAIT(w.TitleSC.HasFocus());
    // Goes the other way round from the same field and ends on kAddTab, where the forward run
    // ended, so the two runs together close the ring.
    Click(w.SearchText);
    for (Control* next :
         std::initializer_list<Control*>{&w.URLText, &w.TitleBB[kDeleteTab], &w.TitleBB[kAddTab]}) {
        Press("shift+Tab");
        AWAIT(next->HasFocus());
    }
}

}  // namespace
}  // namespace quillo::test
