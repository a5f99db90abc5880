/*
 * Drives a browser window against a local test site and judges downloads by the files that turn up
 * in the Desktop folder. The fixture's helpers register answers on the site and put links into the
 * current page; the tests then click, type or run page script and wait for the folder to reach the
 * expected state. Page, network and disk run on while a test goes ahead, so steps that depend on
 * them wait with AWAIT_THAT before the next action. The site's request log is the second witness:
 * it tells a download that was refused from one that was fetched and dropped, or fetched twice.
 */
#include <atomic>

#include "Browser.h"
#include "support/Widgets.h"

namespace quillo::test {
namespace {

// Tries every 20 ms to save a file and to open a window, and offers the user a link and a button.
// The button stops the trying: a page's navigation, even a refused one, stops a load on its way.
constexpr const char* kPushyPage = R"html(<title>pushy</title><script>
    let tries = 0;
    const pushing = setInterval(() => { ++tries; location = 'pushed.zip'; open('popup'); }, 20);
    </script><a href=clicked.zip>save</a>
    <button onclick="clearInterval(pushing); window.open('opened')">open</button>)html";

class Downloads : public Browser {
protected:
    // The type is application/zip whatever the name ends in, so "script.xml" or "pane.mp4" is also
    // announced as an archive and not as something a page could show.
    void ServeFile(const std::string& name, const std::string& contents) {
        site.Serve(name, Site::Response("200 OK", "Content-Type: application/zip\r\n", contents));
    }

    // Sends the first half, then waits at the gate "rest".
    void ServeSlowFile(const std::string& name) {
        // The header promises 8192 bytes and 4096 follow, so until the gate opens the download is
        // sure to be unfinished. A test that never opens the gate keeps it that way.
        site.Serve(name, [](const Site::Exchange& exchange) {
            exchange.Send("HTTP/1.1 200 OK\r\nContent-Length: 8192\r\n\r\n" +
                          std::string(4096, 'x'));
            exchange.WaitAt("rest");
            exchange.Send(std::string(4096, 'x'));
        });
    }

    // Answers only the first request with the file.
    void ServeOnce(const std::string& name) {
        // exchange(true) returns the old value: false for the first request, which gets "data",
        // and true for later ones, which get the 410. An atomic can't be copied but a shared
        // pointer can, so copies of the handler still share one flag.
        site.Serve(name, [served = std::make_shared<std::atomic<bool>>()](const auto& exchange) {
            exchange.Send(served->exchange(true) ? Site::Response("410 Gone", "", "gone")
                                                 : Site::Response("200 OK", "", "data"));
        });
    }

    // More than ten tries at 20 ms each means that the page has been pushing for some 200 ms. The
    // typeof test makes the answer "false", and not an error, while a page without the variable is
    // still showing.
    void WaitForTries(HTMLViewer& view) {
        AWAIT_THAT(Evaluate(view, "String(typeof tries == 'number' && tries > 10)"), "true");
    }

    // The name goes unquoted into the tag, so a caller can add attributes after a space:
    // "blank.tqp target=_blank" makes a link with a target. The whole body is replaced, which
    // leaves one link for the selector "a" to find. A single quote in the name would end the
    // script's string.
    void FollowLinkTo(const std::string& name) {
        Evaluate(page(), "document.body.innerHTML = '<a href=" + name + ">link</a>'");
        ClickInPage(page(), "a");
    }

    const FolderItem desktop = Home() / "Desktop";
};

TEST_F(Downloads, ALinkIsSavedWithThePagesCookiesAndThePageStays) {
    // The file is named after the link and not after the redirect's target "cdn", and its capitals
    // and %20 stay as they were written.
    site.Serve("My%20File.ZIP", Site::Response("302 Found", "Location: /cdn?id=1\r\n", ""));
    site.Serve("cdn", [](const Site::Exchange& exchange) {
        // A SameSite=Strict cookie is left out of requests that another site starts. The contents
        // "archive" therefore show that the download was made as the page's own request; otherwise
        // "log in first" would be saved.
        const bool member = exchange.head.find("member=yes") != std::string::npos;
        exchange.Send(Site::Response("200 OK", "", member ? "archive" : "log in first"));
    });
    Evaluate(page(), "document.cookie = 'member=yes; SameSite=Strict'");
    FollowLinkTo("My%20File.ZIP");
    AWAIT_THAT(FilesIn(desktop), ElementsAre(Pair("My%20File.ZIP", "archive")));
    EXPECT_EQ(page().URL, site.Url("HomePage"));
}

TEST_F(Downloads, EveryWayOfGettingToTheAddressSavesIt) {
    for (const char* name :
         {"typed.zip", "script.xml", "moved.sit", "blank.tqp", "marked.tqo", "pane.mp4"})
        ServeFile(name, "data");
    // Files from earlier steps stay in the folder, so each step looks for its own name among them
    // and the total is counted once at the end.
    const auto saved = [](const char* name) { return Contains(Pair(name, "data")); };

    Enter(site.Url("typed.zip"));
    AWAIT_THAT(FilesIn(desktop), saved("typed.zip"));
    // The typed address was a file and no page, so the field goes back to the page that still
    // shows.
    EXPECT_EQ(window().URLText.Text(), site.Url("HomePage"));

    Evaluate(page(), "location = 'script.xml'");
    AWAIT_THAT(FilesIn(desktop), saved("script.xml"));

    // The typed address ends in plain "get", and the file takes its name from the redirect's
    // target, "moved.sit". The step with "mirror.zip" below is the reverse: there the target is
    // "cdn" and the first address gives the name.
    site.Serve("get", Site::Response("302 Found", "Location: /moved.sit\r\n", ""));
    Enter(site.Url("get"));
    AWAIT_THAT(FilesIn(desktop), saved("moved.sit"));

    FollowLinkTo("blank.tqp target=_blank");
    AWAIT_THAT(FilesIn(desktop), saved("blank.tqp"));

    FollowLinkTo("marked.tqo download");
    AWAIT_THAT(FilesIn(desktop), saved("marked.tqo"));

    site.Serve("mirror.zip", Site::Response("302 Found", "Location: /cdn\r\n", ""));
    ServeFile("cdn", "data");
    // The timer makes the navigation start after the evaluated script has returned, with no user
    // action behind it.
    Evaluate(page(), "setTimeout(() => location = 'mirror.zip')");
    AWAIT_THAT(FilesIn(desktop), saved("mirror.zip"));

    Evaluate(window().RHTMLView, "location = 'pane.mp4'");
    // Seven files for seven ways: six served by the loop above plus "mirror.zip". A way that saved
    // twice would add a numbered copy and break the count.
    AWAIT_THAT(FilesIn(desktop), AllOf(saved("pane.mp4"), SizeIs(7)));
    WaitForPage("HomePage");
    EXPECT_THAT(TabTitles(), ElementsAre("HomePage"));
}

TEST_F(Downloads, APageCanNeitherSaveNorOpenTabsByItself) {
    ServeFile("clicked.zip", "data");
    site.ServePage("pushy", kPushyPage);
    Enter(site.Url("pushy"));
    // Waiting first proves that the page has had its chances to save and to open a window before
    // the user does anything.
    WaitForTries(page());
    ClickInPage(page(), "a");
    AWAIT_THAT(FilesIn(desktop), ElementsAre(Pair("clicked.zip", "data")));
    ClickInPage(page(), "button");
    WaitForPage("opened");

    // Without tabs of its own, the pane opens a window's page in place.
    HTMLViewer& pane = window().RHTMLView;
    // The pane has to be on screen before its link and button can be clicked.
    Click(window().BCV[kSecondPane]);
    AWAIT(IsShowing(pane));
    pane.LoadURL(site.Url("pushy"));
    WaitForTries(pane);
    ClickInPage(pane, "a");
    // The name was taken by the first click, so the second file gets a number. "clicked 2.zip" is
    // listed first because a space sorts before a full stop.
    AWAIT_THAT(FilesIn(desktop), ElementsAre(Key("clicked 2.zip"), Key("clicked.zip")));
    ClickInPage(pane, "button");
    AWAIT_THAT(pane.Address(), site.Url("opened"));

    EXPECT_THAT(TabTitles(), ElementsAre("pushy", "opened"));
    // The two wanted clicks are the only fetches of the file, and the refused tries never reached
    // the site at all.
    EXPECT_THAT(site.Requests(), AllOf(Contains("clicked.zip").Times(2), Not(Contains("popup")),
                                       Not(Contains("pushed.zip"))));
}

TEST_F(Downloads, EveryWayOfSavingFetchesOnce) {
    // A second request for any of these is answered with "gone". A program that let the engine
    // load the address and then fetched it again for saving would show up in the file's contents
    // as well as in the request log.
    for (const char* name : {"script.zip", "moved.zip", "menu.pdf"}) ServeOnce(name);
    site.Serve("get", Site::Response("302 Found", "Location: /moved.zip\r\n", ""));
    VisitPage("ways", R"(<button onclick="location = 'script.zip'">script</button>
        <a id=moved href=get>moved</a> <a id=menu href=menu.pdf>menu</a>)");

    ClickInPage(page(), "button");
    AWAIT_THAT(FilesIn(desktop), Contains(Key("script.zip")));
    ClickInPage(page(), "#moved");
    AWAIT_THAT(FilesIn(desktop), Contains(Key("moved.zip")));
    RightClick(OnScreen(page(), "#menu"));
    ChooseFromPopUp("Download Linked File");
    AWAIT_THAT(FilesIn(desktop), ElementsAre(Pair("menu.pdf", "data"), Pair("moved.zip", "data"),
                                             Pair("script.zip", "data")));
    EXPECT_THAT(site.Requests(),
                AllOf(Contains("script.zip").Times(1), Contains("moved.zip").Times(1),
                      Contains("menu.pdf").Times(1)));
}

TEST_F(Downloads, AFailuresBoxStandsInNobodysWay) {
    site.Serve("missing.zip", Site::Response("404 Not Found", "", "sorry"));
    AddTab();
    VisitPage("failing", "<a href=missing.zip>missing</a>");
    for (int time = 0; time < 3; ++time) {
        ClickInPage(page(), "a");
        AWAIT_THAT(DialogText(), "Download failed");
        // From the second round on, the box of the first failure already satisfies the check
        // above, so the request count (1, 2, 3) is what shows that this round's click went
        // through.
        AWAIT_THAT(site.Requests(), Contains("missing.zip").Times(time + 1));
    }
    EXPECT_THAT(ShowingWidgets<Gtk::MessageDialog>(), SizeIs(1));

    // The box is left open on purpose: loading a page, closing the tab and quitting must work
    // while it stands there.
    Visit("next");
    Click(window().TitleBB[kDeleteTab]);
    AWAIT_THAT(TabTitles(), ElementsAre("HomePage"));
    Press("ctrl+q");
    EXPECT_EQ(app.Run(), EXIT_SUCCESS);
}

TEST_F(Downloads, NothingIsOverwrittenAndNothingShowsUntilItIsComplete) {
    WriteFile(desktop / "a.zip", "mine");
    ServeSlowFile("a.zip");
    AddTab();
    FollowLinkTo("a.zip");
    // The next call replaces the page's body and starts another navigation, so the first request
    // has to have reached the site by then.
    AWAIT_THAT(site.Requests(), Contains("a.zip"));
    FollowLinkTo("a.zip");
    AWAIT_THAT(site.Requests(), Contains("a.zip").Times(2));
    // Three entries are the user's own "a.zip" and a partial file for each download. The partial
    // files have names that begin with a full stop, which hides them on the desktop.
    AWAIT_THAT(FilesIn(desktop), SizeIs(Ge(3U)));
    EXPECT_THAT(FilesIn(desktop), Each(AnyOf(Pair("a.zip", "mine"), Key(StartsWith(".")))));

    // The tab that started the downloads is closed while both are half done; they must finish
    // without it. The finished size of 8192 is the 4096 bytes sent before the gate plus the 4096
    // after it.
    Click(window().TitleBB[kDeleteTab]);
    site.OpenGate("rest");
    AWAIT_THAT(FilesIn(desktop), ElementsAre(Pair("a 2.zip", SizeIs(8192)),
                                             Pair("a 3.zip", SizeIs(8192)), Pair("a.zip", "mine")));
}

TEST_F(Downloads, AFailureIsReportedAndLeavesNoFile) {
    const std::string start = "HTTP/1.1 200 OK\r\n";
    // Each answer fails at another stage: a refusal, a connection closed without a header, a body
    // of 4096 bytes where 9000 were promised, a chunk of hexadecimal 2000 (8192) bytes that breaks
    // off at 4096, a name of 304 characters where Linux file systems commonly allow 255 bytes, and
    // a name with an encoded line break.
    const std::map<std::string, std::string> answers{
        {"missing.zip", Site::Response("404 Not Found", "", "sorry")},
        {"silent.zip", ""},
        {"cut.zip", start + "Content-Length: 9000\r\n\r\n" + std::string(4096, 'x')},
        {"chunks.zip",
         start + "Transfer-Encoding: chunked\r\n\r\n2000\r\n" + std::string(4096, 'x')},
        {std::string(300, 'n') + ".zip", Site::Response("200 OK", "", "a name too long")},
        // The engine would put the line break into a header.
        {"line%0Abreak.zip", Site::Response("200 OK", "", "data")},
    };
    for (const auto& [name, answer] : answers) {
        SCOPED_TRACE(name);
        site.Serve(name, answer);
        FollowLinkTo(name);
        AWAIT_THAT(DialogText(), "Download failed");
        DismissDialog();
        AWAIT_THAT(FilesIn(desktop), IsEmpty());
        // The next round clicks in the page, so the window must have the focus back from the
        // dismissed box.
        WaitForFocus(window());
    }
}

TEST_F(Downloads, QuittingLeavesNoHalfFile) {
    ServeSlowFile("a.zip");
    FollowLinkTo("a.zip");
    // Something must be on disk before quitting, or the empty folder at the end would prove
    // nothing. The gate stays shut, so the download can't complete meanwhile.
    AWAIT_THAT(FilesIn(desktop), Not(IsEmpty()));
    Press("ctrl+q");
    app.Run();
    EXPECT_THAT(FilesIn(desktop), IsEmpty());
}

TEST_F(Downloads, WhatAPageEmbedsSavesNothing) {
    ServeFile("frame.zip", "data");
    site.Serve(
        "attachment",
        Site::Response("200 OK", "Content-Disposition: attachment; filename=a.exe\r\n", "data"));
    VisitPage("frames", "<iframe src=frame.zip></iframe><iframe src=attachment></iframe>");
    AWAIT_THAT(site.Requests(), Contains("attachment"));

    // An absence can't be waited for. A download that is wanted runs after the embedded ones, and
    // when it has arrived it must be alone in the folder.
    ServeFile("wanted.zip", "data");
    FollowLinkTo("wanted.zip");
    AWAIT_THAT(FilesIn(desktop), ElementsAre(Key("wanted.zip")));
    // The engine's own way of saving an attachment could put it elsewhere, so the home folder is
    // searched too, for the file as well as for a new "Downloads" folder.
    EXPECT_THAT(FilesIn(Home()), Not(Contains(Key(AnyOf("a.exe", "Downloads")))));
}

TEST_F(Downloads, TheContextMenuSavesToTheDesktopToo) {
    ServeFile("paper.pdf", "data");
    // The query is part of the address but not of the file's name: "paper.pdf?v=2" is saved as
    // "paper.pdf".
    VisitPage("links", "<a href='paper.pdf?v=2'>paper</a>");
    RightClick(OnScreen(page(), "a"));
    ChooseFromPopUp("Download Linked File");
    AWAIT_THAT(FilesIn(desktop), ElementsAre(Pair("paper.pdf", "data")));
}

}  // namespace
}  // namespace quillo::test
