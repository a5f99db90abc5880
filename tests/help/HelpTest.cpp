/*
 * Runs the help program inside the test process, against a local site that stands in for the web,
 * and works its one window like a user. SetUp() prepares the site list before Start(), which
 * returns once the start page has loaded; TearDown() quits and checks the exit status, so every
 * test also tests a clean end. Tests follow a click with WaitForPage(), which watches the address
 * field and then the load. Pages that the tests serve themselves stand in for the search page,
 * which the toolbar's kSearchPage button opens.
 */
#include "help/App.h"
#include "help/MW.h"
#include "platform/Text.h"
#include "support/Site.h"
#include "support/System.h"
#include "support/User.h"
#include "support/Wait.h"

namespace quillo::leafread {
namespace {

using namespace test;
using namespace testing;

// A constant of the namespace, so that the call is made while the program starts, before a test
// runs. The comma expression gives it a value whatever the call returns.
[[maybe_unused]] const bool kCriticalsFatalHereAlone = (KeepCriticalsFatalHereAlone(), true);

class Help : public Test {
protected:
    void SetUp() override {
        // Has to come before Start(), so that the program finds the local site's addresses in the
        // list.
        site.TakeOver(HelpFolder() / "Sites.json");
        Start();
    }

    void Start() {
        app.Start({});
        WatchInput();
        WaitForFocus(window());
        WaitForPage("/Index.html");
    }

    void TearDown() override {
        // Quitting comes before Run(), which then has nothing left to do but end and return the
        // status. This also holds for tests that have closed the window themselves.
        app.Quit();
        EXPECT_EQ(app.Run(), EXIT_SUCCESS);
    }

    // Throws when there is no window, so tests that have closed it ask app.Windows<MW>() instead.
    MW& window() { return *app.Windows<MW>().at(0); }
    HTMLViewer& page() { return window().Leafreader; }

    // The address is awaited first: the page before it has finished loading already and would
    // satisfy the second wait at once. An ending is enough, since the folder of the help pages
    // differs from place to place.
    void WaitForPage(const std::string& ending) {
        AWAIT_THAT(window().RURLText.Text(), EndsWith(ending));
        AWAIT(!page().IsLoading());
    }

    // The line breaks push the link down, clear of the toolbar that lies over the top of the page.
    void VisitLinkToMissingFile() {
        site.Serve("missing.zip", Site::Response("404 Not Found", "", "sorry"));
        site.ServePage("HelpSearchPage", "<br><br><a href=missing.zip>missing</a>");
        Click(window().RCV[kSearchPage]);
        WaitForPage(site.Url("HelpSearchPage"));
    }

    // Declared before the program and so destroyed after it: the site outlives whatever might
    // still ask it for something.
    Site site;
    App app;
};

TEST_F(Help, OpensOnItsStartPageDrawn) {
    // The grey of the page's header band, left of its title: an empty view is white.
    AWAIT_THAT(ColorAt(OnScreen(page(), Point{10, 15})), Color{0xf0f0f0});
}

TEST_F(Help, EveryLinkLeadsToAPageThatFitsTheWindow) {
    EXPECT_EQ(window().ContentSize(), (Size{600, 700}));
    // Both the list of pages found and the queue of those to visit. It grows during the loop,
    // hence the index, which stays valid when the vector moves its elements.
    std::vector<std::string> pages{page().Address()};
    for (std::size_t i = 0; i < pages.size(); ++i) {
        SCOPED_TRACE(pages[i]);
        page().LoadURL(pages[i]);
        WaitForPage(pages[i]);
        EXPECT_FALSE(page().ShowsErrorPage());
        // True when nothing has to be scrolled, in either direction.
        EXPECT_EQ(Evaluate(page(),
                           "document.documentElement.scrollHeight <= innerHeight && "
                           "document.documentElement.scrollWidth <= innerWidth"),
                  "true");
        // The script's array arrives as one string joined by commas, so the addresses themselves
        // must contain none. A page already in the list isn't added again, which ends the loop
        // although the pages link back to each other.
        for (const std::string& link :
             Split(Evaluate(page(), "[...document.links].map(a => a.href)"), ','))
            if (std::ranges::count(pages, link) == 0) pages.push_back(link);
    }
    // Eight pages in all, and no link among them leads out to the web.
    EXPECT_THAT(pages, AllOf(SizeIs(8), Each(StartsWith("file:"))));
}

TEST_F(Help, TheToolbarOverThePageTakesClicks) {
    EXPECT_FALSE(window().RCV[kBack].Enabled());
    ClickInPage(page(), "a[href^=Tabs]");
    WaitForPage("/Tabs.html");
    Click(window().RCV[kBack]);
    WaitForPage("/Index.html");
    Click(window().RCV[kForward]);
    WaitForPage("/Tabs.html");
    Click(window().RCV[kSearchPage]);
    WaitForPage(site.Url("HelpSearchPage"));

    // Puts two links on the page in place of its own content: one to a file that gets saved, and
    // one that asks for a new window but has to load in this one.
    Evaluate(page(),
             "document.body.innerHTML = '<br><br><a href=a.zip>a</a> <a id=b href=b "
             "target=_blank>b</a>'");
    site.Serve("a.zip", Site::Response("200 OK", "", "data"));
    ClickInPage(page(), "a");
    AWAIT_THAT(FilesIn(Home() / "Desktop"), ElementsAre(Pair("a.zip", "data")));
    ClickInPage(page(), "#b");
    WaitForPage(site.Url("b"));

    Click(window().RCV[kHome]);
    WaitForPage("/Index.html");
    Click(window().RURLText);
    EXPECT_TRUE(window().RURLText.HasFocus());
    // The title stays the same whichever page is shown.
    EXPECT_EQ(window().Title(), "Help");
}

TEST_F(Help, APageCanNeitherSaveNorOpenWindowsByItself) {
    // Every 20 milliseconds the page tries to start a download and to open a window, without any
    // click. The button stops this before it opens its own window, so that the attempts can't
    // disturb that page.
    site.ServePage("HelpSearchPage", R"html(<script>
        let tries = 0;
        const pushing = setInterval(() => { ++tries; location = 'pushed.zip'; open('popup'); }, 20);
        </script><a href=clicked.zip>save</a>
        <button onclick="clearInterval(pushing); window.open('opened')">open</button>)html");
    site.Serve("clicked.zip", Site::Response("200 OK", "", "data"));
    Click(window().RCV[kSearchPage]);
    // Until the page's script has run there is no such variable; typeof allows for that where a
    // plain comparison would throw. Eleven tries take about 220 milliseconds, enough for a leak to
    // show.
    AWAIT_THAT(Evaluate(page(), "String(typeof tries == 'number' && tries > 10)"), "true");

    ClickInPage(page(), "a");
    AWAIT_THAT(FilesIn(Home() / "Desktop"), ElementsAre(Pair("clicked.zip", "data")));
    ClickInPage(page(), "button");
    WaitForPage(site.Url("opened"));
    // Neither address was even requested, so the attempts were stopped before they reached the
    // network.
    EXPECT_THAT(site.Requests(), AllOf(Contains("clicked.zip").Times(1), Not(Contains("popup")),
                                       Not(Contains("pushed.zip"))));
}

TEST_F(Help, ItsHomeButtonLoadsPastAPageThatAsksInALoop) {
    // The request is synchronous and comes before the endless loop, so its arrival at the site
    // tells the test that the click's handler is running.
    site.ServePage("HelpSearchPage", R"html(<button onclick="const r = new XMLHttpRequest;
        r.open('GET', 'asking', false); r.send(); for (;;) alert(1)">ask</button>)html");
    Click(window().RCV[kSearchPage]);
    WaitForPage(site.Url("HelpSearchPage"));
    ClickInPage(page(), "button");
    AWAIT_THAT(site.Requests(), Contains("asking"));
    Click(window().RCV[kHome]);
    WaitForPage("/Index.html");
    // The address field could change ahead of the page. An answer from a script proves that the
    // new page is there and no longer stuck.
    EXPECT_THAT(Evaluate(page(), "location.pathname"), EndsWith("/Index.html"));
}

TEST_F(Help, EachWindowThatAClickOpensReplacesThePageAndTheLastStays) {
    // More than a click opens as tabs in the browser: the help window has no bound.
    for (int i = 0; i < 25; ++i) {
        const std::string name = "s" + std::to_string(i);
        site.ServePage(name, "<title>" + name + "</title>");
    }
    site.ServePage("HelpSearchPage", R"html(<button
        onclick="for (let i = 0; i < 25; ++i) window.open('s' + i)">25</button>)html");
    Click(window().RCV[kSearchPage]);
    WaitForPage(site.Url("HelpSearchPage"));
    ClickInPage(page(), "button");
    // The pages s0 to s24 are opened in turn, each in place of the one before, so the last
    // remains.
    WaitForPage(site.Url("s24"));
    EXPECT_EQ(Evaluate(page(), "document.title"), "s24");
    EXPECT_THAT(app.Windows<MW>(), SizeIs(1));
}

TEST_F(Help, AFailedDownloadDoesntKeepTheWindowOpen) {
    VisitLinkToMissingFile();
    ClickInPage(page(), "a");
    AWAIT_THAT(DialogText(), "Download failed");
    // A second attempt after the first has failed; its request shows that the failure didn't block
    // later downloads.
    ClickInPage(page(), "a");
    AWAIT_THAT(site.Requests(), Contains("missing.zip").Times(2));
    // The dialog may have had the focus, and the close is meant for the help window.
    WaitForFocus(window());
    CloseFromDesktop();
    AWAIT_THAT(app.Windows<MW>(), IsEmpty());
}

// The engine cancels a failed download in its network process, which may be slow to answer.
TEST_F(Help, AQuitWhileAFailedDownloadIsBeingCancelledEndsWell) {
    VisitLinkToMissingFile();
    HeldNetwork network(page());
    ClickInPage(page(), "a");
    // The close must fall into the time while the network process is held, when the cancelling
    // can't have been answered yet.
    AWAIT(network.IsHeld());
    WaitForFocus(window());
    CloseFromDesktop();
    AWAIT_THAT(app.Windows<MW>(), IsEmpty());
}

TEST_F(Help, HasItsOwnTwoMenus) {
    EXPECT_THAT(MenuTitles(window()), ElementsAre("ファイル", "編集"));
    EXPECT_THAT(MenuRows(window(), "編集"), ElementsAre("(取り消す)", "-", "カット", "コピー",
                                                        "貼り付け", "削除", "-", "すべてを選択"));
    Choose(window(), {"編集", "すべてを選択"});
    Choose(window(), {"編集", "コピー"});
    AWAIT_THAT(Clipboard(), HasSubstr("ようこそ"));
    // This ends the program's windows, after which TearDown() quits once more; that too has to end
    // with success.
    Choose(window(), {"ファイル", "終了"});
    EXPECT_THAT(app.Windows<MW>(), IsEmpty());
}

TEST_F(Help, ShowsDocumentsThatAreDroppedOrHandedOver) {
    WriteFile(Home() / "dropped.html", "dropped");
    DropFile(Home() / "dropped.html", OnScreen(page()));
    WaitForPage("/dropped.html");

    WriteFile(Home() / "handed.html", "handed");
    // A second copy of the program finds the running one, hands it the file and exits at once, so
    // the document appears in the window that is already open.
    Process second({ExecutableFile().parent_path() / "Leafread", Home() / "handed.html"});
    EXPECT_EQ(second.WaitForExit(), 0);
    WaitForPage("/handed.html");
    EXPECT_THAT(app.Windows<MW>(), SizeIs(1));
}

// The site list belongs to the browser, and Leafread may be run from where there is none.
class HelpWithoutSites : public Help {
    void SetUp() override {
        // Has to happen before Start(). It is no error here if the file doesn't exist.
        std::filesystem::remove(HelpFolder() / "Sites.json");
        Start();
    }
};

TEST_F(HelpWithoutSites, ShowsItsPagesAndSaysWhyItCantSearch) {
    ClickInPage(page(), "a[href^=Tabs]");
    WaitForPage("/Tabs.html");
    Click(window().RCV[kSearchPage]);
    AWAIT_THAT(DialogText(), HasSubstr("Sites.json"));
    DismissDialog();
    // The failed search leaves the page that was open in its place.
    EXPECT_THAT(page().Address(), EndsWith("/Tabs.html"));
    EXPECT_THAT(app.Windows<MW>(), SizeIs(1));
}

}  // namespace
}  // namespace quillo::leafread
