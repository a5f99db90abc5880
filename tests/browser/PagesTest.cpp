/*
 * Loads, stops, fails and redirects pages, and checks that the address field, tab titles, history,
 * bookmarks and site icon agree on which page a tab really shows. The local site answers the
 * search and icon requests as well, so its log shows what the browser sends out. Many tests hold
 * an answer back to look at the state in the middle of a load; they wait for the request first, as
 * before that nothing is under way. Visits reach the history after the page itself, so history
 * checks follow a wait for a later sign.
 */
#include <gdk-pixbuf/gdk-pixbuf.h>

#include <atomic>

#include "Browser.h"
#include "core/ListMenus.h"
#include "platform/gtk/Glue.h"
#include "platform/gtk/Native.h"
#include "support/Widgets.h"

namespace quillo::test {
namespace {

using Pages = Browser;

// Makes a square picture of one colour and returns the file's bytes. Every call writes the same
// file, which is only a step on the way to the returned string.
std::string PNG(int side, Color color) {
    const Owned<GdkPixbuf> pixels(gdk_pixbuf_new(GDK_COLORSPACE_RGB, false, 8, side, side));
    // The fill colour is read as red, green, blue and alpha, so 0xRRGGBB moves up by one byte:
    // 0xFF0000 becomes 0xFF000000. The alpha of zero has no effect because the picture was made
    // without an alpha channel.
    gdk_pixbuf_fill(pixels.get(), color << 8);
    const FolderItem file = Home() / "icon.png";
    gdk_pixbuf_save(pixels.get(), file.c_str(), "png", nullptr, nullptr);
    return Contents(file);
}

// Handlers are registered under the path alone; the requests that reach them carry a query with
// the site asked for.
constexpr const char* kIcons = "Favicons/s2/favicons";

TEST_F(Pages, LinksAndArrowsMoveThroughTheTabsHistory) {
    VisitPage("a", "<title>a</title><a href=b>b</a>");
    ClickInPage(page(), "a");
    WaitForPage("b");
    Click(window().BCV[kBack]);
    WaitForPage("a");
    Choose(window(), {"履歴", "次へ進む"});
    WaitForPage("b");
    Choose(window(), {"履歴", "前に戻る"});
    WaitForPage("a");
    Click(window().BCV[kForward]);
    WaitForPage("b");
    Click(window().BCV[kHome]);
    WaitForPage("HomePage");
    // Six visits leave three entries: an address visited again moves to the front instead of being
    // listed twice.
    EXPECT_THAT(HistoryTitles(), ElementsAre("HomePage", "b", "a"));
}

TEST_F(Pages, BothFieldsSearchTheWeb) {
    // The space makes this a search and not an address. It is sent as %20 here, while the search
    // field below sends "+", turns the wide space U+3000 into "+" as well, and must therefore
    // escape the real plus signs as %2B.
    Enter("猫 cat");
    AWAIT_THAT(site.Requests(), Contains("Search/search?q=%E7%8C%AB%20cat"));
    Fill(window().SearchText, "C++\u3000a b");
    Press("Return");
    WaitForPage("RegionalSearch/search?q=C%2B%2B+a+b&gws_rd=cr&ei=RegionalSearchEi");
}

TEST_F(Pages, ReturnOnAFilesOwnAddressLoadsItAgain) {
    // The space and the characters outside ASCII are escaped in the file's address, so loading it
    // again also tests the way back from the field's text to the file.
    const FolderItem file = Home() / "文書 1.html";
    WriteFile(file, "<title>first</title>");
    page().LoadPage(file);
    AWAIT_THAT(TabTitles(), ElementsAre("first"));
    // The changed contents tell a real load from a Return that is ignored because the address is
    // the same.
    WriteFile(file, "<title>second</title>");
    Click(window().URLText);
    Press("Return");
    AWAIT_THAT(TabTitles(), ElementsAre("second"));
}

TEST_F(Pages, APageCantForgeItsAddress) {
    VisitPage("forger", R"(<title>forger</title><script>
        Object.defineProperty(document, 'URL', {value: 'https://bank.example/'});</script>)");
    // The script has replaced what document.URL returns inside the page, so the field must not get
    // its address by asking the page.
    EXPECT_EQ(window().URLText.Text(), site.Url("forger"));

    // Nor by setting out for a page that never comes.
    site.ServeLatePage("bank");
    Evaluate(page(), "location = 'bank'");
    AWAIT_THAT(site.Requests(), Contains("bank"));
    // The new title makes the browser look at the tab again while the load of "bank" is still
    // pending. At that moment the pending address must not be taken for the page's own.
    Evaluate(page(), "document.title = 'Bank'");
    AWAIT_THAT(TabTitles(), ElementsAre("Bank"));
    EXPECT_EQ(window().URLText.Text(), site.Url("forger"));
    EXPECT_EQ(GrovalModule::History.entries().front().url, site.Url("forger"));
    // What the commands take of the tab is its own page's address too.
    EXPECT_EQ(page().URL, site.Url("forger"));
    Choose(window(), {"ブックマーク", "ブックマークに追加..."});
    AWAIT_THAT(GrovalModule::Book.entries(), SizeIs(1));
    EXPECT_EQ(GrovalModule::Book.entries().front().title, "Bank");
    EXPECT_EQ(GrovalModule::Book.entries().front().url, site.Url("forger"));
}

TEST_F(Pages, ALateTitleCorrectsItsVisitAndOtherChangesMakeNone) {
    // The visit is recorded with an empty title, so there is an entry for the late title to
    // correct.
    VisitPage("untitled", "<p>text");
    EXPECT_EQ(window().URLText.Text(), site.Url("untitled"));
    EXPECT_THAT(HistoryTitles(), ElementsAre("", "HomePage"));

    Evaluate(page(), "document.title = 'late'");
    AWAIT_THAT(HistoryTitles(), ElementsAre("late", "HomePage"));

    // Both changes are made in one script, so the title "later" arrives with the pushed address
    // already in place.
    Evaluate(page(), "(history.pushState(0, '', 'pushed'), document.title = 'later')");
    AWAIT_THAT(window().URLText.Text(), site.Url("pushed"));
    AWAIT_THAT(TabTitles(), ElementsAre("later"));
    Evaluate(page(), "location.hash = 'part'");
    AWAIT_THAT(page().URL, site.Url("pushed#part"));
    // This step back stays within the same document: the part after "#" goes and the pushed
    // address is left.
    Click(window().BCV[kBack]);
    AWAIT_THAT(window().URLText.Text(), site.Url("pushed"));
    AWAIT(window().BCV[kForward].Enabled());

    Visit("last");
    // The pushed address and its fragment made no entries, and the old visit keeps the title
    // "late" although the page was called "later" afterwards.
    EXPECT_THAT(HistoryTitles(), ElementsAre("last", "late", "HomePage"));
}

TEST_F(Pages, ACaptureLeavesAloneWhatTheUserIsTyping) {
    Click(window().URLText);
    Press("ctrl+a");
    // The field now holds text that is no page's address. The page navigating on its own must not
    // replace it.
    Type("exam");
    Evaluate(page(), "location = 'moved'");
    WaitForPage("moved");
    EXPECT_EQ(window().URLText.Text(), "exam");

    Press("ctrl+q");
    // What is remembered on quitting is the address of the page and not the unfinished text in the
    // field.
    EXPECT_EQ(GrovalModule::LastURL, site.Url("moved"));
}

TEST_F(Pages, StoppingALoadKeepsThePageThatShows) {
    site.ServeLatePage("never");
    Enter(site.Url("never"));
    AWAIT_THAT(site.Requests(), Contains("never"));
    // One button serves both purposes, and while a load is pending it stops it. Afterwards the
    // field returns from the typed address to the page that stayed.
    Click(window().BCV[kReloadOrStop]);
    AWAIT(!IsShowing(window().LoadingPB));
    EXPECT_EQ(window().URLText.Text(), site.Url("HomePage"));
    EXPECT_EQ(page().URL, site.Url("HomePage"));
}

TEST_F(Pages, ALoadThatTheEngineDropsLeavesTheTabAsItWas) {
    // A page used once may ask before it is left; the user stays on it.
    const auto stayOn = [this](const std::function<void()>& leave) {
        VisitPage("kept",
                  "<title>kept</title><script>onbeforeunload = event => event.preventDefault()"
                  "</script>");
        // The click counts as the user's use of the page, without which the engine would leave it
        // and not ask.
        Click(OnScreen(page(), Point{100, 300}));
        leave();
        Answer(page(), "Stay on Page");
        // Visit("next") at the end of the round has to leave this page without a question.
        Evaluate(page(), "onbeforeunload = null");
    };
    const std::vector<std::pair<std::string, std::function<void()>>> drops{
        {"another address typed, and stayed on",
         [&] { stayOn([this] { Enter(site.Url("elsewhere")); }); }},
        {"back, and stayed on", [&] { stayOn([this] { Click(window().BCV[kBack]); }); }},
        {"a script bookmark",
         [this] {
             VisitPage("kept", "<title>kept</title>");
             GrovalModule::BookMenuAdd("script", "javascript:void(document.body.id = 'ran')");
             Choose(window(), {"ブックマーク", "script"});
             AWAIT_THAT(Evaluate(page(), "document.body.id"), "ran");
         }},
    };
    for (const auto& [name, drop] : drops) {
        SCOPED_TRACE(name);
        // Each round adds "kept" again, so the bookmarks are emptied first; an entry from the
        // round before would satisfy the check below.
        GrovalModule::BookMenuClear();
        drop();
        // A dropped load never finishes, so the progress bar and the stop picture would stay for
        // good if only the end of a load reset them.
        EXPECT_FALSE(IsShowing(window().LoadingPB));
        EXPECT_EQ(window().BCV[kReloadOrStop].Backdrop(), pictures::ReLoadingB());
        // Bookmarking tells which page the tab believes it holds: "kept", and not the address that
        // was never reached.
        Press("ctrl+b");
        EXPECT_THAT(GrovalModule::Book.entries(), Contains(Entry{"kept", site.Url("kept")}));
        Visit("next");
    }
}

TEST_F(Pages, AFailedLoadShowsAnErrorPageAndMakesNoHistory) {
    // An empty answer closes the connection without a single header, which is a failed load and
    // not an empty page.
    site.Serve("flaky", "");
    Evaluate(page(), "location = 'flaky'");
    WaitForPage("flaky");
    EXPECT_TRUE(page().ShowsErrorPage());
    EXPECT_NE(Evaluate(page(), "document.body.innerText"), "");
    EXPECT_EQ(window().URLText.Text(), site.Url("flaky"));
    EXPECT_FALSE(IsShowing(window().LoadingPB));
    EXPECT_THAT(HistoryTitles(), ElementsAre("HomePage"));

    // Loading again uses the failed address, and since a page comes this time, the visit is
    // recorded now.
    site.ServePage("flaky", "<title>mended</title>");
    Click(window().BCV[kReloadOrStop]);
    AWAIT_THAT(HistoryTitles(), ElementsAre("mended", "HomePage"));
}

TEST_F(Pages, AnAddressOnAPortRefusedForSafetySaysSoUnderItsAddress) {
    // The engine refuses these ports by number before it connects, so nothing needs to listen on
    // them.
    for (const int port : {9, 25, 6000}) {
        const std::string url = "http://127.0.0.1:" + std::to_string(port) + "/";
        SCOPED_TRACE(url);
        Enter(url);
        // The address alone may be set while the error page is still being loaded, so the end of
        // the load is awaited too.
        AWAIT(page().URL == url && !page().IsLoading());
        EXPECT_EQ(window().URLText.Text(), url);
        EXPECT_TRUE(page().ShowsErrorPage());
        EXPECT_EQ(Evaluate(page(), "document.body.innerText"),
                  "Not allowed to use restricted network port");
    }
    EXPECT_THAT(HistoryTitles(), ElementsAre("HomePage"));
}

TEST_F(Pages, ABadCertificateIsRefused) {
    const std::string key = Home() / "key.pem";
    const FolderItem log = Home() / "server.log";
    // Creates a self-signed certificate, which no authority vouches for. The key and the
    // certificate go into the same file, which is why the server below gets a single path, and
    // -nodes leaves the key without a passphrase that would have to be typed.
    ASSERT_EQ(Process({"openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-subj",
                       "/CN=127.0.0.1", "-keyout", key, "-out", key})
                  .WaitForExit(),
              0);
    // Port 0 lets the system pick a free port. The shell takes the two arguments after the script
    // as $0 and $1, and exec turns it into the server, so the process held here is the server
    // itself.
    const Process server({"sh", "-c",
                          R"(exec openssl s_server -www -accept 127.0.0.1:0 -cert "$0" >"$1")", key,
                          log});
    // The line break belongs to the pattern: without it the port could be read while only some of
    // its digits are in the log.
    AWAIT_THAT(Contents(log), ContainsRegex("ACCEPT .*\n"));
    const std::string said = Contents(log);
    const std::string url =
        "https://127.0.0.1:" + std::to_string(std::stoi(said.substr(said.rfind(':') + 1))) + "/";

    Enter(url);
    AWAIT(page().URL == url && !page().IsLoading());
    EXPECT_TRUE(page().ShowsErrorPage());
}

TEST_F(Pages, EachTabHasItsOwnSiteIcon) {
    // The gate keeps the first tab's icon on its way until a second tab is in front.
    site.Serve(kIcons, [png = PNG(64, 0xFF0000)](const Site::Exchange& exchange) {
        exchange.WaitAt("icon");
        exchange.Send(Site::Response("200 OK", "", png));
    });
    Enter(site.OtherUrl("private?token=1"));
    AWAIT_THAT(site.Requests(), Contains(kIcons + std::string("?domain=http%3A%2F%2Flocalhost")));

    // Later requests get a refusal that carries a valid green picture, which must not be used as
    // the icon.
    site.Serve(kIcons, Site::Response("404 Not Found", "", PNG(16, 0x00FF00)));
    AddTab();
    site.OpenGate("icon");
    // The icon belongs to the tab that asked for it, here the one in the background, so the button
    // of the front window still shows the default.
    AWAIT(window().HVCArray[0].URLIcon);
    EXPECT_EQ(window().BCV[kSiteIcon].Backdrop(), pictures::DefortIcon());

    ChooseTab(0);
    AWAIT_THAT(ColorAt(OnScreen(window().BCV[kSiteIcon])), 0xFF0000);
    Visit("another-site");
    EXPECT_EQ(window().BCV[kSiteIcon].Backdrop(), pictures::DefortIcon());
}

TEST_F(Pages, EnormousAndEndlessIconsAreTurnedDown) {
    // Refused for its size of 3000 pixels a side, the next two because they are no pictures.
    EXPECT_FALSE(Picture::FromData(PNG(3000, 0), 16));
    EXPECT_FALSE(Picture::FromData("<html>no picture", 16));
    EXPECT_FALSE(Picture::FromData("", 16));

    // The handler keeps its own share of the flag, so it can write to it even after this test's
    // variable is gone.
    const auto hungUp = std::make_shared<std::atomic<bool>>();
    site.Serve(kIcons, [hungUp](const Site::Exchange& exchange) {
        // Promises some 100 GB and sends blocks of 64 KB until sending fails, which happens when
        // the browser gives up and closes the connection.
        exchange.Send("HTTP/1.1 200 OK\r\nContent-Length: 99999999999\r\n\r\n");
        while (exchange.Send(std::string(65536, 'x'))) continue;
        *hungUp = true;
    });
    Visit("a");
    AWAIT(*hungUp);

    // One that stalls is dropped with its tab, and not taken for whole by the tab left.
    site.Serve(kIcons, [png = PNG(16, 0x0000FF)](const Site::Exchange& exchange) {
        // Without a Content-Length the body ends when the connection does. The whole picture is
        // sent but the connection stays open, so a download that is merely cancelled could be
        // mistaken for a complete one.
        exchange.Send("HTTP/1.1 200 OK\r\nContent-Type: image/png\r\n\r\n" + png);
        exchange.WaitAt(kIcons);
    });
    AddTab();
    Click(window().TitleBB[kDeleteTab]);
    Visit("b");
    Visit("c");  // b's icon has long arrived by the next capture
    EXPECT_EQ(window().BCV[kSiteIcon].Backdrop(), pictures::DefortIcon());
}

TEST_F(Pages, AHugeTitleAndAddressDontStopTheBrowser) {
    // 1 << 20 is 1,048,576, so the title alone is one megabyte, and so is the fragment added to
    // the address further down.
    site.ServePage("huge", "<title>" + std::string(1 << 20, 'T') + "</title>");
    Enter(site.Url("huge"));
    AWAIT_THAT(HistoryTitles(), ElementsAre(StartsWith("TTT"), "HomePage"));
    // Once the visit is in the history: an address that long is kept in no list, and a capture
    // that came after it would record no visit.
    page().RunUserScript("location.hash = 'a'.repeat(1 << 20)");
    // The shift binds tighter than the comparison. The address is longer than the fragment by the
    // site's part and the "#", so the condition can be met.
    AWAIT(page().URL.size() > 1 << 20);
    // The menu shortens the title; a row of a million letters would be laid out at full width.
    EXPECT_THAT(MenuRows(window(), "履歴"), Contains(AllOf(StartsWith("TTT"), SizeIs(Lt(200U)))));
    EXPECT_THAT(window().URLText.Text(), StartsWith(site.Url("huge#aaa")));
    Visit("after");
}

TEST_F(Pages, ARedirectToAScriptShowsAnErrorUnderTheAddressThatRedirected) {
    // The script would tell where it ran.
    site.Serve("jump",
               Site::Response("302 Found",
                              "Location: javascript:fetch('/report?'+location.host)\r\n", ""));
    const std::string jump = site.Url("jump");
    // The three conditions go together: the address and the error page may be in place before the
    // load has ended.
    const auto showsError = [&jump](HTMLViewer& view) {
        AWAIT(view.Address() == jump && view.ShowsErrorPage() && !view.IsLoading());
    };
    // A load that ends in the same error page looks like no load at all, so the steps below count
    // the requests for "jump".
    const auto asked = [this] { return std::ranges::count(site.Requests(), "jump"); };
    VisitPage("a", R"html(<title>a</title><a href=jump>jump</a>
        <button onclick="window.open('jump')">open</button><iframe src=jump></iframe>)html");
    ClickInPage(page(), "a");
    showsError(page());
    // The history is looked at once this timer has run out, so that a visit recorded late would be
    // noticed.
    AWAIT(!page().TitleTimer.IsRunning());
    EXPECT_EQ(window().URLText.Text(), jump);
    EXPECT_NE(Evaluate(page(), "document.body.innerText"), "");
    EXPECT_THAT(HistoryTitles(), ElementsAre("a", "HomePage"));
    Press("ctrl+b");
    // An error page has no title, so the bookmark is stored with an empty one. It is chosen
    // further down by that empty title.
    EXPECT_THAT(GrovalModule::Book.entries(), ElementsAre(Entry{"", jump}));
    Press("ctrl+r");
    showsError(window().RHTMLView);

    // Asked for again, it stays as it is, and so does the page that it is gone forward to from.
    const auto before = asked();
    Click(window().BCV[kReloadOrStop]);
    AWAIT_THAT(asked(), before + 1);
    showsError(page());
    Click(window().BCV[kBack]);
    WaitForPage("a");
    Click(window().BCV[kForward]);
    // The request has to arrive first; before that, a page that isn't loading would only mean that
    // going forward hasn't begun.
    AWAIT_THAT(asked(), before + 2);
    AWAIT(!page().IsLoading());
    EXPECT_EQ(page().Address(), site.Url("a"));

    // A pop-up's, and the bookmark chosen on a page of another site.
    ClickInPage(page(), "button");
    AWAIT_THAT(TabTitles(), SizeIs(2));
    showsError(page());
    Enter(site.OtherUrl("b"));
    AWAIT_THAT(page().URL, site.OtherUrl("b"));
    Choose(window(), {"ブックマーク", ""});
    showsError(page());
    Press("ctrl+q");
    EXPECT_EQ(GrovalModule::LastURL, jump);
    // The link, the frame, the pane, the pop-up and the bookmark all met the redirect, and a
    // script run in any of them would have sent this request.
    EXPECT_THAT(site.Requests(), Not(Contains(StartsWith("report"))));
}

TEST_F(Pages, TheFirstFeedIsFound) {
    // The first link has the right type but no address, so it is passed over. The address comes
    // back as the page wrote it, "/feed", without the site's part.
    VisitPage("blog", "<link type=application/rss+xml><link type=application/rss+xml href=/feed>");
    // The callback writes to this variable by reference, possibly after GetRssURL has returned, so
    // it must live until the wait is over.
    std::string feed;
    window().GetRssURL([&feed](const std::string& url) { feed = url; });
    AWAIT_THAT(feed, "/feed");
}

}  // namespace
}  // namespace quillo::test
