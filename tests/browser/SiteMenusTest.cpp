/*
 * Clicks the toolbar's site buttons and checks which address each pop-up row opens, in the tab or
 * in the side pane, and with which text looked up. The fixture opens a button's pop-up, picks a
 * row and waits for the address that results. The middle tests follow the looked-up text from the
 * search field, the page's selection or the clipboard, through frames, pop-ups, masked text and
 * stuck pages. The last two follow a form that is filled after its page has loaded. Pages answer
 * in their own time, so a step's effect is awaited before the next step relies on it.
 */
#include <webkit2/webkit2.h>

#include "Browser.h"
#include "platform/Text.h"
#include "platform/gtk/Native.h"
#include "support/Widgets.h"

namespace quillo::test {
namespace {

// Holds characters that mean something in an address or a script, besides a space and Japanese
// text. Left as it is, the & would end a parameter and the # would start the fragment.
constexpr const char* kQuery = "C++ 辞書 a&b'\"#";
// The same text percent-encoded as UTF-8: + becomes %2B and the space %20. It is written out, not
// computed, so the menu tests that use it don't depend on EncodeURLComponent being right.
const std::string q = "C%2B%2B%20%E8%BE%9E%E6%9B%B8%20a%26b%27%22%23";

// The page's selection as the program reads it, out of the page's reach.
std::string SelectionOf(HTMLViewer& view) {
    // The callback holds its own share of the result, so an answer that comes after this function
    // has left still has somewhere to write. The optional tells an empty selection, which is a
    // valid answer, from no answer yet.
    const auto text = std::make_shared<std::optional<std::string>>();
    view.SelectedText([text](const std::string& selected) { *text = selected; });
    WaitUntil("the selection is read", [&] { return text->has_value(); });
    return text->value();
}

// Each row's text, and the page that it opens; none for a separator.
using Rows = std::vector<std::pair<std::string, std::string>>;

class SiteMenus : public Browser {
protected:
    // Returns once the row is chosen, without waiting for the page it opens. Callers have to wait
    // for the address themselves.
    void ChooseSite(SiteButton button, const std::string& row) {
        Click(window().MCV[button]);
        ChooseFromPopUp(row);
    }

    // Reads the query back out of the pane's address, so it fits only after the row 百科事典(ウィキペディア),
    // whose address ends in the query.
    void ExpectQuery(const std::string& query) {
        AWAIT_THAT(window().RHTMLView.Address(),
                   site.Url("Wikipedia/wiki/" + EncodeURLComponent(query)));
    }

    // Checks the whole menu first, with its order and its separators, then chooses the rows one by
    // one. The target is the view in which they are expected to open, the pane or the tab.
    void ExpectMenu(SiteButton button, const Rows& rows, HTMLViewer& target) {
        Click(window().MCV[button]);
        std::vector<std::string> texts;
        for (const auto& [text, name] : rows) texts.push_back(text);
        EXPECT_EQ(PopUpRows(), texts);
        // The loop below clicks the same button again, so the menu has to be closed first.
        DismissPopUp();

        for (const auto& [text, name] : rows) {
            if (name.empty()) continue;
            // Some neighbours open the same page.
            target.LoadURL("about:blank");
            // Without this wait, the second of two rows with one address, such as the two Weblio
            // rows between English and Japanese, could pass on the address that the first one
            // left.
            AWAIT_THAT(target.Address(), "about:blank");
            ChooseSite(button, text);
            const std::string url = site.Url(name);
            AWAIT_THAT(target.Address(), url);
        }
    }
};

TEST_F(SiteMenus, DictionariesOpenInThePane) {
    Fill(window().SearchText, kQuery);
    const std::string proverbs =
        "Proverbs/search.cgi?charset=utf8&q=" + q + "&s=%E6%A4%9C%E7%B4%A2";
    // The first row has the query after the #, in the fragment, which a browser doesn't send to
    // the server. The view's address shows it, where a list of requests would not.
    ExpectMenu(kDictionaries,
               {{"日本語⇄その他の言語(DeepL翻訳)", "DeepL/ja/translator#en/ja/" + q},
                {"和英辞書(Weblio和英辞書)", "WeblioEnglish/content/" + q},
                {"英和辞書(Weblio英和辞書)", "WeblioEnglish/content/" + q},
                {"英英辞書(ロングマン英英辞書)", "Longman/jp/dictionary/" + q},
                {"-", ""},
                {"国語辞書(weblio日本国語大辞典)", "JapaneseDictionary/gs/?q=" + q},
                {"広辞苑(Sora無料検索、広辞苑)", "Sora/dict/" + q},
                {"大辞泉(weblio大辞泉)", "Weblio/content/" + q},
                {"-", ""},
                {"百科事典(ウィキペディア)", "Wikipedia/wiki/" + q},
                {"南光堂医学辞典(Sora無料検索、医学)", "Sora/dict/" + q},
                {"医学用語辞典(翻訳インターネット)", proverbs},
                {"ことわざ辞典(故事ことわざ慣用句辞典)", proverbs}},
               window().RHTMLView);
    // The pane has opened beside the tab, whose page is left 700 wide and, as the next check
    // shows, still at the home page.
    EXPECT_EQ(page().Frame().width, 700);
    EXPECT_EQ(window().GetURL(), site.Url("HomePage"));
}

TEST_F(SiteMenus, SearchSitesOpenInTheTab) {
    Fill(window().SearchText, kQuery);
    // The query stands twice in the Bing address, as q and as pq. The fresheye address has none:
    // there the query goes into a form once the page has loaded, which the last two tests check.
    ExpectMenu(
        kSearchSites,
        {{"Google 検索", "RegionalSearch/search?q=" + q + "&gws_rd=cr&ei=RegionalSearchEi"},
         {"Yahoo 検索", "Yahoo/search;_ylt=YahooYlt?p=" + q +
                            "&search.x=1&fr=top_ipd_sa"
                            "&tid=top_ipd_sa&ei=UTF-8&aq=-1&oq=lumo&at=&aa=&ai=YahooAi&ts=1940"},
         {"Bing 検索", "Bing/search?q=" + q + "&go=%E9%80%81%E4%BF%A1&qs=n&form=QBLH&sp=-1&pq=" +
                           q + "&sc=8-4&sk=&cvid=BingCvid"},
         {"goo 検索",
          "Goo/web.jsp?MT=" + q + "&mode=0&sbd=goo001&IE=UTF-8&OE=UTF-8&from=gootop&PT=TOP"},
         {"fresheye 検索", "Fresheye/"},
         {"-", ""},
         {"wikipedia 検索", "MobileWikipedia/w/index.php?search=" + q},
         {"youtube 検索", "MobileYouTube/?gl=JP&hl=ja#/results?q=" + q + "&sm=3"}},
        page());
    EXPECT_FALSE(window().SideRightOpen());
}

TEST_F(SiteMenus, NewsSitesOpenInTheTab) {
    // The search field stays empty, as these addresses are fixed. The one that searches has two
    // words encoded apart and joined by a bare +, which a query reads as a space; encoded together
    // with them, it would become %2B.
    ExpectMenu(kNews,
               {{"Google ニュース", "GoogleNews/"},
                {"Yahoo!ニュース", "YahooNews/"},
                {"NHK ニュース", "NHK/news/"},
                {"日テレNEWS24", "NTV/"},
                {"-", ""},
                {"ＣＮＮ", "CNN/"},
                {"ＣＮＥＴ Ｊａｐａｎ", "CNET/"},
                {"共同通信社", "Kyodo/"},
                {"ロイター", "Reuters/news"},
                {"ナショナルジオグラフィック", "NationalGeographic/"},
                {"-", ""},
                {"GIGAZINE（ギガジン）", "Gigazine/"},
                {"世界のびっくりニュース", "OddNews/category/world/"},
                {"ザ 世界仰天ニュース",
                 "Yahoo/video/search?rkf=2&ei=UTF-8&dd=1&p=" + EncodeURLComponent("ザ") + "+" +
                     EncodeURLComponent("世界仰天ニュース")},
                {"-", ""},
                {"読売新聞", "Yomiuri/"},
                {"日経新聞", "Nikkei/"},
                {"日刊スポ-ツ", "NikkanSports/"}},
               page());
}

TEST_F(SiteMenus, TranslationsTakeTheTabsWholeAddress) {
    // Has a ?, an & and a # of its own. Unless they are encoded, the translator would get the
    // address only up to the &, and take b=2 for a parameter of its own.
    const std::string original = "story?a=1&b=2#end";
    // The second of each pair is the language part of the translator's address here, not a page.
    for (const auto& [text, languages] :
         Rows{{"Google 翻訳(英語→日本語)", "hl=ja&sl=en"},
              {"Google 翻訳(日本語→英語)", "hl=en&sl=ja"},
              {"Google 翻訳(中国語→日本語)", "hl=ja&sl=zh-CN&tl=ja"}}) {
        const std::string translation = "PageTranslator/translate?" + languages +
                                        "&u=" + EncodeURLComponent(site.Url(original)) +
                                        "&prev=search";
        // Each round ends with the tab on a translation, so the original has to be shown again, or
        // the next round would translate that translation.
        Visit(original);
        // The row that starts with 右 opens in the pane and leaves the tab on the original. It has
        // to come first: the plain row below takes the tab itself to the translation.
        ChooseSite(kTranslation, "右" + text);
        AWAIT_THAT(window().RHTMLView.Address(), site.Url(translation));
        EXPECT_TRUE(window().SideRightOpen());
        ChooseSite(kTranslation, text);
        WaitForPage(translation);
    }
}

TEST_F(SiteMenus, TheQueryIsTheFieldElseTheSelectionElseTheClipboard) {
    const std::string row = "百科事典(ウィキペディア)";
    // With no text in the field, the selection or the clipboard, a fixed message is what gets
    // looked up.
    ChooseSite(kDictionaries, row);
    ExpectQuery("テキストがありません");

    SetClipboard("貼った");
    ChooseSite(kDictionaries, row);
    ExpectQuery("貼った");

    // A page's own scripts can't change what is read, nor what is copied.
    VisitPage("sly", R"(<title>sly</title><b>selected</b> words<script>
        window.getSelection = document.getSelection = () => 'ATTACKER';
        Selection.prototype.toString = () => 'ATTACKER';
        document.addEventListener('copy', event => {
            event.clipboardData.setData('text/plain', 'ATTACKER');
            event.preventDefault();
        });</script>)");
    SetClipboard("貼った");
    // A double click selects the word under it, so "selected" is expected without the " words"
    // that follows.
    DoubleClick(OnScreen(page(), "b"));
    // The engine hands the page its clicks in turn, once it has taken the one before.
    AWAIT_THAT(SelectionOf(page()), "selected");
    ChooseSite(kDictionaries, row);
    ExpectQuery("selected");
    AWAIT_THAT(Clipboard(), "selected");

    // The selection is copied at every click, whatever the query and whether or not a row is
    // chosen.
    SetClipboard("貼った");
    Fill(window().SearchText, "欄");
    ChooseSite(kDictionaries, row);
    ExpectQuery("欄");
    AWAIT_THAT(Clipboard(), "selected");
    // Puts the other text back, so that the last check can't pass on the copy made by the choice
    // before.
    SetClipboard("貼った");
    Click(window().MCV[kNews]);
    DismissPopUp();
    AWAIT_THAT(Clipboard(), "selected");
}

// The clipboard's 貼った serves as the marker. A masked field counts as no selection, so the query
// falls through to the clipboard, which must still hold that text. The plain field #name shows the
// opposite case: its 名前 is both looked up and copied.
TEST_F(SiteMenus, APasswordIsNeitherLookedUpNorCopied) {
    // The page would have its fields all look like text fields.
    site.ServePage("login", R"(<title>login</title><input id=name value=名前>
        <input id=password type=password value=hunter2>
        <input id=pin style="-webkit-text-security: disc" value=1234>
        <span id=host></span><span id=sealed></span>
        <p id=masked contenteditable style="-webkit-text-security: square">1234</p><script>
        host.attachShadow({mode: 'open'}).innerHTML = '<input type=password value=hunter2>';
        sealed.attachShadow({mode: 'closed'}).innerHTML = '<input type=password value=hunter2>';
        Object.defineProperty(HTMLInputElement.prototype, 'type', {get: () => 'text'});
        </script>)");
    // A lambda can't take a structured binding.
    for (const auto& row : Rows{{"#name", "名前"},
                                {"#password", "貼った"},
                                {"#pin", "貼った"},
                                {"#host", "貼った"},
                                {"#sealed", "貼った"},
                                {"#masked", "貼った"}}) {
        const std::string& field = row.first;
        const std::string& query = row.second;
        SCOPED_TRACE(field);
        // The round before took the tab to the search site. Loading the page anew also clears the
        // focus and the selection.
        Visit("login");
        SetClipboard("貼った");
        ClickInPage(page(), field);
        // The engine may hand the page a key before a click.
        AWAIT_THAT(Evaluate(page(), "'#' + document.activeElement.id"), field);
        // The click may put the caret anywhere in the text. Going to the end and then selecting
        // back to the start takes in all of it.
        Press("End");
        // The wait below takes any of three signs that the keys have worked: the field's selection
        // spans its value, or the selected text is drawn 4 characters long, as for 1234, or 7, as
        // for hunter2 in the closed tree.
        Press("shift+Home");
        // A closed shadow tree and an element show only what is drawn of their selection.
        AWAIT_THAT(Evaluate(page(),
                            "(f => f.selectionStart == 0 && f.selectionEnd == f.value.length)"
                            "((document.activeElement.shadowRoot || document).activeElement) ||"
                            "String(getSelection()).length == 4 || getSelection().rangeCount &&"
                            "String(getSelection()).length == 7"),
                   "true");
        ChooseSite(kSearchSites, "wikipedia 検索");
        AWAIT_THAT(page().Address(),
                   site.Url("MobileWikipedia/w/index.php?search=" + EncodeURLComponent(query)));
        // The selection was read for the clipboard before the query.
        EXPECT_EQ(Clipboard(), query);
    }
}

TEST_F(SiteMenus, HiddenTextIsLeftOutOfTheSelectionAndTheRestLookedUp) {
    VisitPage("mixed",
              "<title>mixed</title><p>• serendipity <span "
              "style='-webkit-text-security: disc'>hunter2secret</span> word</p>");
    SetClipboard("貼った");
    ClickInPage(page(), "p");
    // The engine may hand the page a key before a click.
    AWAIT_THAT(Evaluate(page(), "getSelection().anchorNode ? 'clicked' : ''"), "clicked");
    Press("ctrl+a");
    // The page itself sees a dot for each of the 13 characters of hunter2secret. The first dot is
    // real text.
    AWAIT_THAT(Evaluate(page(), "String(getSelection())"), "• serendipity ••••••••••••• word");
    ChooseSite(kDictionaries, "百科事典(ウィキペディア)");
    // The real dot is left out along with the masked text, and the spaces around the gap come down
    // to one.
    ExpectQuery("serendipity word");
    EXPECT_EQ(Clipboard(), "serendipity word");
}

TEST_F(SiteMenus, ALongPagesWholeSelectionIsReadAndThePageGoesOnAnswering) {
    struct Page {
        std::string html;
        int count;
        // The selection's length as text. A paragraph has 12 characters, and two line breaks part
        // it from the next: 100,000 × 12 + 99,999 × 2 = 1,399,998. The inline letters have nothing
        // between them: 200,000 × 1.
        size_t length;
    };
    // Text nodes one below another, and side by side. The page selects them itself: after a user's
    // select-all of so much, the engine is busy on its own for a while before it takes any script.
    for (const Page& shape :
         {Page{"<p>line of text</p>", 100'000, 1'399'998}, Page{"<i>a</i>", 200'000, 200'000}}) {
        SCOPED_TRACE(shape.html);
        const std::string count = std::to_string(shape.count);
        VisitPage("long" + count, "<title>long</title><script>document.write('" + shape.html +
                                      "'.repeat(" + count + "))</script>");
        // The '' at the end makes the script's result a string, where selectAllChildren gives
        // undefined.
        Evaluate(page(), "getSelection().selectAllChildren(document.body), ''");
        AWAIT_THAT(Evaluate(page(), "String(getSelection()).length + ''"),
                   std::to_string(shape.length));
        // size() counts bytes, which equals the page's count of characters only because the text
        // is all ASCII.
        EXPECT_EQ(SelectionOf(page()).size(), shape.length);
        EXPECT_EQ(Evaluate(page(), "'answers'"), "answers");
    }
}

TEST_F(SiteMenus, TheSelectionIsThatOfTheFocusedFrameOfAnySite) {
    // A frame's own scripts can't change what is read either, and its hidden text is left out. The
    // frame tells the page what it shows as selected, where it runs scripts.
    const std::string line = "display: block; height: 100px; font: 40px/100px sans-serif";
    // Two rows of 100 pixels each, the plain word above the masked one, so that clicks at 50 and
    // 150 pixels below the frame's top hit the middle of one or the other.
    site.ServePage("words", "<body style='margin: 0'><b style='" + line + "'>serendipity</b>" +
                                "<i style='" + line + "; -webkit-text-security: disc'>secret</i>" +
                                R"(<script>
        const selection = getSelection(), shown = Selection.prototype.toString;
        document.onselectionchange = () => parent.postMessage(shown.call(selection), '*');
        window.getSelection = document.getSelection = () => 'ATTACKER';
        Selection.prototype.toString = () => 'ATTACKER';</script>)");
    struct Frame {
        // The story names the case in a failure, and sandbox is an attribute written into the
        // frame's tag. Where it is empty the frame runs scripts, which the loop below relies on.
        std::string story, url, sandbox;
    };
    // A frame that runs no scripts, as a mail is shown, never makes a script world of its own.
    const std::vector<Frame> frames{{"a frame of the page's site", site.Url("words"), ""},
                                    {"a frame of another site", site.OtherUrl("words"), ""},
                                    {"a frame without scripts", site.Url("words"), "sandbox"},
                                    {"a frame of another site without scripts, of its own origin",
                                     site.OtherUrl("words"), "sandbox='allow-same-origin'"}};
    std::string html = "<title>framed</title>";
    // Lays the frames out two by two: the last, i = 3, is at left 350 and top 200. Together they
    // cover 700 by 400 pixels, so a click at a height of 450 meets the page itself.
    for (size_t i = 0; i < frames.size(); ++i)
        html += "<iframe onload=++ready " + frames[i].sandbox +
                " style='position: absolute; left: " + std::to_string(i % 2 * 350) +
                "px; top: " + std::to_string(i / 2 * 200) +
                "px; width: 350px; height: 200px; border: 0' src=" + frames[i].url + "></iframe>";
    VisitPage("framed", html + R"(<script>
        var ready = 0, selected;
        onmessage = event => selected = event.data;</script>)");
    // Each frame counts itself once loaded. A click before that could miss its word.
    AWAIT_THAT(Evaluate(page(), "ready + ''"), "4");

    const std::string row = "百科事典(ウィキペディア)";
    for (size_t i = 0; i < frames.size(); ++i) {
        SCOPED_TRACE(frames[i].story);
        const int left = int(i % 2 * 350) + 100, top = int(i / 2 * 200);
        // A click on the page itself leaves no frame a selection that the next one could show.
        Click(OnScreen(page(), Point{left, 450}));
        // Once the selection is known to be empty, the word read next can only come from this
        // frame.
        AWAIT_THAT(SelectionOf(page()), "");
        SetClipboard("貼った");
        DoubleClick(OnScreen(page(), Point{left, top + 50}));
        AWAIT_THAT(SelectionOf(page()), "serendipity");
        ChooseSite(kDictionaries, row);
        ExpectQuery("serendipity");
        EXPECT_EQ(Clipboard(), "serendipity");
        // A sandboxed frame runs no script that could tell the page what it shows as selected, and
        // the wait below needs that message.
        if (!frames[i].sandbox.empty()) continue;

        SetClipboard("貼った");
        DoubleClick(OnScreen(page(), Point{left, top + 150}));
        // Hidden text has no words: the selection takes in the word above it too.
        AWAIT_THAT(Evaluate(page(), "selected"), "serendipity\n••••••");
        // The pane already shows the encyclopedia's page for this same word, so another row is
        // chosen, whose address can only come from this choice.
        ChooseSite(kDictionaries, "大辞泉(weblio大辞泉)");
        AWAIT_THAT(window().RHTMLView.Address(), site.Url("Weblio/content/serendipity"));
        EXPECT_EQ(Clipboard(), "serendipity");
    }
}

TEST_F(SiteMenus, APopUpAndItsOpenerInOneProcessEachGiveTheirOwnSelection) {
    const std::string word = "<b style='font: 40px sans-serif'>";
    site.ServePage("popped", "<title>popped</title>" + word + "popped</b>");
    VisitPage("opener", "<title>opener</title>" + word +
                            "opener</b><p><button onclick=\"window.open('popped')\">open</button>");
    ClickInPage(page(), "button");
    WaitForPage("popped");
    EXPECT_THAT(TabTitles(), ElementsAre("opener", "popped"));
    // The pop-up's tab is in front now, so page() is the pop-up, not its opener.
    DoubleClick(OnScreen(page(), "b"));
    AWAIT_THAT(SelectionOf(page()), "popped");
    ChooseTab(0);
    // Nothing has been selected in the opener yet. The word selected in the pop-up must not show
    // up here.
    EXPECT_EQ(SelectionOf(page()), "");
    DoubleClick(OnScreen(page(), "b"));
    AWAIT_THAT(SelectionOf(page()), "opener");
}

TEST_F(SiteMenus, APageStuckInALoopHoldsUpNoChoice) {
    SetClipboard("貼った");
    // The request goes out just before the endless loop, so once the site has seen it the page
    // answers no more, first waiting on the reply and then looping.
    page().RunUserScript(
        "const r = new XMLHttpRequest; r.open('GET', 'stuck', false); r.send(); for (;;);");
    AWAIT_THAT(site.Requests(), Contains("stuck"));
    ChooseSite(kDictionaries, "百科事典(ウィキペディア)");
    // A page that can't tell its selection counts as having none, and the clipboard's text is
    // taken.
    ExpectQuery("貼った");
}

TEST_F(SiteMenus, PagesCantReadTheClipboard) {
    SetClipboard("secret");
    // The title joins two attempts: the outcome of readText, and the field's own value, which a
    // paste would have filled. It is exactly "refused" only if both came to nothing.
    VisitPage("thief", R"html(<textarea onclick="document.execCommand('paste');
        navigator.clipboard.readText().then(t => t, e => 'refused').then(t => document.title = t + value)"></textarea>)html");
    ClickInPage(page(), "textarea");
    AWAIT_THAT(TabTitles(), ElementsAre("refused"));
}

TEST_F(SiteMenus, TheFormIsFilledOnlyInTheTabThatAskedAndOnlyOnItsSite) {
    const std::string form = "<form name=hdSearch action=/found><input name=kw></form>";
    site.ServePage("Fresheye/", form);
    site.ServePage("elsewhere", form);
    // The first tab has a form of the same names, which would be filled if the script ran in
    // whichever tab is in front.
    VisitPage("bystander", form);
    AddTab();
    // The quote, the bracket and the // would end a script's string and run the rest, were the
    // query put into the script as it is.
    Fill(window().SearchText, "');alert(1);//\\ 猫");
    // The form sends the query itself, by the rules for forms: the space becomes a +, not the %20
    // of the menus' addresses.
    const std::string found = "found?kw=%27%29%3Balert%281%29%3B%2F%2F%5C+%E7%8C%AB";

    // The second that the site has for loading is started again once it has loaded, so that a busy
    // machine makes no difference.
    SubHTMLViewer& asker = page();
    // Stops the timer as soon as it runs, waits until the page has landed, and starts it again
    // only with the first tab in front. It thus runs out while the tab that asked is in the
    // background.
    const auto ask = [&](const std::string& landing) {
        ChooseSite(kSearchSites, "fresheye 検索");
        AWAIT(asker.JavaTimer.IsRunning());
        asker.JavaTimer.Stop();
        AWAIT(asker.Address() == landing && !asker.IsLoading());
        ChooseTab(0);
        asker.JavaTimer.Start();
    };
    ask(site.Url("Fresheye/"));
    AWAIT_THAT(asker.Address(), site.Url(found));
    // page() is the bystander here, and its field has to be still empty.
    EXPECT_EQ(Evaluate(page(), "document.hdSearch.kw.value"), "");

    // ask left the first tab in front, and the row has to be chosen from the tab that asks.
    ChooseTab(1);
    // The same address now leads to another site, whose page has the very form that would be
    // filled.
    site.Serve("Fresheye/",
               Site::Response("302 Found", "Location: " + site.OtherUrl("elsewhere") + "\r\n", ""));
    ask(site.OtherUrl("elsewhere"));
    // Until the timer has run out, an empty field would prove nothing.
    AWAIT(!asker.JavaTimer.IsRunning());
    // The brackets tell an empty field from an empty answer.
    EXPECT_EQ(Evaluate(asker, "'[' + document.hdSearch.kw.value + ']'"), "[]");
}

TEST_F(SiteMenus, FillingTheFormGivesThePageNoLeaveToOpenWindows) {
    // The page's handler runs as the form is sent. It opens windows until one is refused, and
    // tries once more from a timer; only if that is refused too does the site get the request
    // "refused".
    site.ServePage("Fresheye/", R"html(<form name=hdSearch action=/found><input name=kw></form>
        <script>document.hdSearch.onformdata = () => {
            setTimeout(() => open('late') || navigator.sendBeacon('/refused'));
            for (;;) if (!open('popup')) break;
        };</script>)html");
    Fill(window().SearchText, "猫");
    SubHTMLViewer& asker = page();
    ChooseSite(kSearchSites, "fresheye 検索");
    // Its second for loading is started again once it has loaded.
    AWAIT(asker.JavaTimer.IsRunning());
    asker.JavaTimer.Stop();
    AWAIT(asker.Address() == site.Url("Fresheye/") && !asker.IsLoading());
    // Nor does a press before, that opened nothing, give it leave.
    Click(OnScreen(asker, Point{100, 300}));
    asker.JavaTimer.Start();
    AWAIT_THAT(asker.Address(), site.Url("found?kw=%E7%8C%AB"));
    // The last attempt to open a window is over once this request is in, so the tabs can be
    // counted only after it.
    AWAIT_THAT(site.Requests(), Contains("refused"));
    EXPECT_THAT(TabTitles(), SizeIs(1));
}

}  // namespace
}  // namespace quillo::test
