#include "Browser.h"
#include "core/ListMenus.h"

namespace quillo::test {
namespace {

class Tools : public Browser {
protected:
    // An output module that notes its text in ~/spoken and then takes for ever over it.
    static void NoteSpeech() {
        const FolderItem config = Home() / ".config/speech-dispatcher";
        WriteFile(config / "speechd.conf",
                  "AudioOutputMethod \"libao\"\nAddModule \"notes\" \"sd_generic\" \"notes.conf\"\n"
                  "DefaultModule notes\nDefaultLanguage \"ja\"\n");
        WriteFile(
            config / "modules/notes.conf",
            "GenericExecuteSynth \"printf '%s;' \\'$DATA\\' >>~/spoken; exec sleep infinity\"\n"
            "GenericLanguage \"ja\" \"ja\" \"utf-8\"\nAddVoice \"ja\" \"MALE1\" \"none\"\n");
        WriteFile(Home() / ".libao", "default_driver=null\n");
    }

    // The widths, as the page's visitor sees them, of a box and of a line of text.
    std::pair<int, int> Widths() {
        const auto measure = [this](const std::string& selector) {
            return std::stoi(Evaluate(page(), "Math.round(document.querySelector('" + selector +
                                                  "').offsetWidth * 1200 / innerWidth)"));
        };
        return {measure("div"), measure("span")};
    }
};

TEST_F(Tools, FindStepsThroughThePageAndWrapsAround) {
    WriteFile(Home() / ".asoundrc", "pcm.!default { type file slave.pcm null file \"" +
                                        (Home() / "sound").string() + "\" }");
    VisitPage("cats", "<p id=1>吾輩は猫 Cat<p id=2>犬<p id=3>三毛猫 cat");
    const auto selected = [this] {
        return Evaluate(page(), "getSelection().anchorNode?.parentNode.id");
    };

    Fill(window().WebSearchText, "鳥");
    Press("Return");
    AWAIT_THAT(TextOf(window().searchResult), "見つかりませんでした！");
    EXPECT_THAT(ClippedTexts(window()), IsEmpty());
    AWAIT_THAT(TextOf(window().searchResult), "");
    EXPECT_EQ(Contents(Home() / "sound"), "");

    Fill(window().WebSearchText, "猫 CAT");
    for (const char* paragraph : {"1", "3", "1"}) {
        Press("Return");
        AWAIT_THAT(TextOf(window().searchResult), "見つかりました！");
        AWAIT_THAT(selected(), paragraph);
    }
    AWAIT(Contents(Home() / "sound").find_first_not_of('\0') != std::string::npos);

    Fill(window().WebSearchText, "");
    Press("Return");
    AWAIT_THAT(TextOf(window().searchResult), "見つかりませんでした！");
}

TEST_F(Tools, AFoundWordIsNotPaintedLikeASelectionOutOfFocus) {
    // Spaces, so that the middle of the word is all highlight.
    VisitPage("spaces", "<p style='font-size: 40px'>a<span id=w>\u3000\u3000\u3000</span>b");
    const Point word = OnScreen(page(), "#w");
    const Color unselected = ColorAt(word);
    Fill(window().WebSearchText, "\u3000\u3000\u3000");
    Evaluate(page(), "getSelection().selectAllChildren(w)");
    AWAIT_THAT(ColorAt(word), Ne(unselected));
    const Color outOfFocus = ColorAt(word);
    Evaluate(page(), "getSelection().removeAllRanges()");
    AWAIT_THAT(ColorAt(word), unselected);

    Press("Return");
    AWAIT_THAT(TextOf(window().searchResult), "見つかりました！");
    EXPECT_TRUE(window().WebSearchText.HasFocus());
    AWAIT_THAT(ColorAt(word), AllOf(Ne(unselected), Ne(outOfFocus)));
}

TEST_F(Tools, TheFindButtonSearchesTheSite) {
    Fill(window().WebSearchText, "\"');猫");
    Click(window().WebSearchButton);
    WaitForPage("Search/search?q=site:127.0.0.1%20%22%27%29%3B%E7%8C%AB");
}

TEST_F(Tools, TextSizeAndPageZoomAreIndependentAndBelongToTheirTab) {
    VisitPage("sizes", R"(<div style="width: 200px">&nbsp;</div>
                          <span style="font: 20px 'Noto Sans CJK JP'">一二三四五六七八九十</span>)");
    const auto near = [](int width) { return AllOf(Ge(width - 6), Le(width + 6)); };
    EXPECT_THAT(Widths(), Pair(200, 200));

    Press("ctrl+period");
    Choose(window(), {"表示", "文字を拡大"});
    AWAIT_THAT(Widths(), Pair(242, near(242)));
    Click(window().BCV[kLargerText]);
    AWAIT_THAT(Widths(), Pair(242, near(290)));

    Evaluate(page(), "open('sizes')");
    AWAIT_THAT(TabTitles(), SizeIs(2));
    WaitForPage("sizes");
    AWAIT_THAT(Widths(), Pair(200, 200));
    Press("ctrl+comma");
    AWAIT_THAT(Widths(), Pair(180, near(180)));
    Press("ctrl+0");
    AWAIT_THAT(Widths(), Pair(200, 200));

    ChooseTab(0);
    EXPECT_THAT(Widths(), Pair(242, near(290)));
    Press("ctrl+0");
    AWAIT_THAT(Widths(), Pair(200, near(240)));
    Click(window().BCV[kSmallerText]);
    AWAIT_THAT(Widths(), Pair(200, 200));
}

TEST_F(Tools, ThePageIsReadAloudUntilItIsCutOff) {
    NoteSpeech();
    const auto speech = [this](const char* command) {
        Choose(window(), {"ファイル", "ページを読み上げる", command});
    };

    VisitPage("story", "<p>吾輩は猫である<p hidden>hidden");
    speech("読み上げ開始");
    AWAIT_THAT(Contents(Home() / "spoken"), "吾輩は猫である;");
    speech("読み上げ開始");
    AWAIT_THAT(Contents(Home() / "spoken"), "吾輩は猫である;吾輩は猫である;");
    AWAIT_THAT(Processes("sleep"), SizeIs(1));
    speech("読み上げ停止");
    AWAIT_THAT(Processes("sleep"), IsEmpty());
}

TEST_F(Tools, WhatTheProgramReadsOfAPageGivesItNoLeaveToOpenWindows) {
    NoteSpeech();
    // Whatever the program reads or sets of this page opens windows, in the page's own world.
    site.ServePage("greedy", R"html(<title>greedy</title><p>吾輩は猫である
        <link type=application/rss+xml href=/feed><script>
        const greed = () => { for (let i = 0; i < 30; ++i) window.open('popup'); };
        const body = document.body, find = document.querySelector.bind(document);
        Object.defineProperty(document, 'body', {get() { greed(); return body; }});
        Object.defineProperty(document, 'defaultCharset', {set: greed});
        document.querySelector = selector => (greed(), find(selector));
        </script>)html");
    // As a pop-up, which shares its opener's process, and after a press that opened nothing.
    Evaluate(page(), "open('greedy')");
    AWAIT_THAT(TabTitles(), SizeIs(2));
    WaitForPage("greedy");
    Click(OnScreen(page(), Point{100, 300}));

    Choose(window(), {"ファイル", "ページを読み上げる", "読み上げ開始"});
    AWAIT_THAT(Contents(Home() / "spoken"), "吾輩は猫である;");
    EXPECT_THAT(TabTitles(), SizeIs(2));
    Choose(window(), {"表示", "エンコーディング(UTF-8)"});
    std::string feed;
    window().GetRssURL([&feed](const std::string& url) { feed = url; });
    AWAIT_THAT(feed, "/feed");
    EXPECT_THAT(TabTitles(), SizeIs(2));
    Choose(window(), {"ファイル", "ページを読み上げる", "読み上げ停止"});
    AWAIT_THAT(Processes("sleep"), IsEmpty());

    // The user's own scripts may.
    GrovalModule::BookLetMenuAdd("greed", "greed()");
    Choose(window(), {"ツール", "greed"});
    AWAIT_THAT(TabTitles(), SizeIs(22));
}

TEST_F(Tools, WithoutSpeechServiceOrAudioDeviceNothingStops) {
    setenv("SPEECHD_ADDRESS", "unix_socket:/nowhere/speech", true);
    setenv("SPEECHD_CMD", "/bin/false", true);
    Choose(window(), {"ファイル", "ページを読み上げる", "読み上げ開始"});
    Choose(window(), {"ファイル", "ページを読み上げる", "読み上げ停止"});
    Fill(window().WebSearchText, "home");
    Press("Return");
    AWAIT_THAT(TextOf(window().searchResult), "見つかりました！");
    Visit("a");
}

TEST_F(Tools, TheEncodingCommandDoesntReload) {
    Visit("letter");
    // The page runs whatever a script puts off at once, so that a reload that the command's script
    // puts off, however long, comes before the page's own request below.
    Evaluate(page(),
             "window.kept = 'before', window.later = setTimeout, window.setTimeout = "
             "window.setInterval = (run, delay, ...rest) => later(run, 0, ...rest)");
    Choose(window(), {"表示", "エンコーディング(UTF-8)"});

    // A reload that the command set off at once, or that the program puts off on a timer of its
    // own (the longest runs three seconds), would replace the page before its own five seconds are
    // up, and with them the request that it then makes.
    AWAIT(!page().IsLoading());
    Evaluate(page(), "later(() => fetch('after'), 5000)");
    AWAIT_THAT(site.Requests(), Contains("after"));
    EXPECT_THAT(site.Requests(), Contains("letter").Times(1));
    EXPECT_EQ(Evaluate(page(), "window.kept"), "before");
}

}  // namespace
}  // namespace quillo::test
