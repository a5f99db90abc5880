/*
 * Opens the menus of a browser window, chooses rows by their titles and checks what the commands
 * do to pages, bookmarks, history and the home page. The lists and the home address live in
 * GrovalModule and are shared by all windows, while a command acts on the front window's current
 * tab or focused field; several tests open a second window or more tabs to tell the two apart. In
 * the expected rows, parentheses around a whole title mark a command that can't be chosen and "-"
 * marks a separator. Checks on the program's own fields and lists can often follow at once, but
 * what happens in a page has to be awaited.
 */
#include "Browser.h"
#include "core/ListMenus.h"
#include "core/MainMenu.h"

namespace quillo::test {
namespace {

using Menus = Browser;

TEST_F(Menus, ShowWhatCanBeDone) {
    EXPECT_THAT(MenuTitles(window()),
                ElementsAre("Quillo", "ファイル", "編集", "表示", "履歴", "ブックマーク", "ツール",
                            "ウインドウ", "ヘルプ"));
    // The state is that of a fresh start with one page visited: nothing to go back or forward to,
    // one history entry, and no bookmark to delete, so those commands are disabled.
    const std::map<std::string, std::vector<std::string>> menus{
        {"Quillo", {"Quillo について...", "環境設定...", "-", "終了"}},
        {"ファイル",
         {"新規ウインドウ", "(ファイルを開く...)", "(場所を開く...)", "-", "新規タブ",
          "タブを閉じる", "-", "(ページ設定)", "(プリント)", "(PDFで書き出す)", "-",
          "Webの動きを早くする", "-", "ページを読み上げる"}},
        {"編集",
         {"(取り消し)", "-", "カット", "コピー", "ペースト", "すべてを選択", "-", "(検索)"}},
        {"履歴", {"(前に戻る)", "(次へ進む)", "-", "ホームへ戻る", "履歴を消去", "-", "HomePage"}},
        {"ブックマーク",
         {"ブックマークに追加...", "(ブックマークの削除... ⌘ 選択)", "(ブックマーク全削除...)", "-",
          "ホームページに設定...", "-"}},
        {"表示",
         {"(アドレスバー表示)", "(ツールバー表示)", "-", "右画面で表示...", "-",
          "エンコーディング(UTF-8)", "文字サイズ", "-", "実際のサイズ", "文字を拡大", "文字を縮小",
          "フルスクリーンにする", "-"}},
        {"ヘルプ", {"Quillo ヘルプ"}},
    };
    for (const auto& [title, rows] : menus) EXPECT_EQ(MenuRows(window(), title), rows);

    // Menus follow the state at the time they are opened. Without a home address the command to go
    // home is disabled, and an empty history disables the command that clears it; the page in the
    // tab stays and can still be made the home page.
    GrovalModule::HomeURL = "";
    Choose(window(), {"履歴", "履歴を消去"});
    EXPECT_THAT(MenuRows(window(), "履歴"), ElementsAre("(前に戻る)", "(次へ進む)", "-",
                                                        "(ホームへ戻る)", "(履歴を消去)", "-"));
    EXPECT_THAT(MenuRows(window(), "ブックマーク"), Contains("(ホームページに設定...)"));
}

TEST_F(Menus, CommandsTakeTheCurrentTabsPageNotTheNewestVisit) {
    // "c" is the newest visit, so a command that took its page from the history instead of the tab
    // would pick "c" in each step below.
    OpenTabs({"a", "b", "c"});
    ChooseTab(0);
    Press("ctrl+b");
    Choose(window(), {"ブックマーク", "ホームページに設定..."});
    Press("ctrl+r");
    ChooseTab(1);
    Click(window().BCV[kAddBookmark]);

    // Newest first: "b" was added by the button after "a" was added by the key.
    EXPECT_THAT(GrovalModule::Book.entries(),
                ElementsAre(Entry{"b", site.Url("b")}, Entry{"a", site.Url("a")}));
    EXPECT_EQ(GrovalModule::HomeTitle, "a");
    // The pane was given the address while the first tab was in front, so the later change of tab
    // leaves it at "a".
    AWAIT_THAT(window().RURLText.Text(), site.Url("a"));
    EXPECT_FALSE(window().SideRightOpen());
    Choose(window(), {"履歴", "ホームへ戻る"});
    WaitForPage("a");

    // A tab without a recorded page offers nothing.
    site.ServeLatePage("a");
    // The home page is "a" by now and its answer is held back, so the new tab has no page of its
    // own while the two commands run.
    Click(window().TitleBB[kAddTab]);
    Press("ctrl+b");
    Choose(window(), {"ブックマーク", "ホームページに設定..."});
    EXPECT_THAT(GrovalModule::Book.entries(), SizeIs(2));
    EXPECT_EQ(GrovalModule::HomeURL, site.Url("a"));
}

TEST_F(Menus, EntriesLoadIntoTheFrontWindowOrAreDeletedWithTheCommandKey) {
    // GTK can read an underscore in a menu label as the mark of a shortcut letter and swallow it.
    // The title has to survive that and still be found by its full name.
    Visit("under_score");
    Press("ctrl+b");
    Visit("b");
    Press("ctrl+b");
    // From OpenWindow on, window() is the new front window, so the old one is kept by reference to
    // check at the end that nothing was loaded into it.
    MainWindow& first = window();
    OpenWindow();

    Choose(window(), {"ブックマーク", "under_score"});
    WaitForPage("under_score");
    // The same entry would be loaded without the key. In the history the key makes no difference:
    // the entry chosen that way below is loaded.
    ChooseWithCommandKey(window(), {"ブックマーク", "b"});
    EXPECT_THAT(GrovalModule::Book.entries(), ElementsAre(Field(&Entry::title, "under_score")));
    ChooseWithCommandKey(window(), {"履歴", "HomePage"});
    WaitForPage("HomePage");
    EXPECT_EQ(first.GetTitle(), "b");

    Choose(window(), {"ブックマーク", "ブックマーク全削除..."});
    EXPECT_THAT(MenuRows(window(), "ブックマーク"), Not(Contains("under_score")));
}

TEST_F(Menus, APageTitleIsShownAsAnIsolateAndKeptAsItCame) {
    // A stray end of an isolate would let the override reach out of the title.
    const std::string sly = "abc\u2069\u202Edef";
    // The entities are U+2069, which ends an isolate, and U+202E, which forces the text after it
    // to run from right to left.
    VisitPage("sly", "<title>abc&#x2069;&#x202E;def</title>");
    AWAIT_THAT(TabTitles(), ElementsAre(sly));
    Press("ctrl+b");
    // Breaks would show the title as rows that look like commands.
    const std::string broken = "安全\u2029履歴を消去\u2029ホームへ戻る\u2028a\u0085b\x1E";
    VisitPage("broken", "<title>" + broken + "</title>");
    AWAIT_THAT(TabTitles(), ElementsAre(broken));
    Press("ctrl+b");

    // What a page gave is an isolate on one line; the commands are shown and named as they are.
    const auto row = [](const std::string& text) { return ShownRow{text, text}; };
    // U+2068 opens an isolate whose direction comes from its own text and U+2069 closes it, so a
    // title can't reorder what stands around it.
    const auto given = [&row](const std::string& text) { return row("\u2068" + text + "\u2069"); };
    // Each of the five break characters in the title has become one space, the last one included.
    const ShownRow oneLine = given("安全 履歴を消去 ホームへ戻る a b ");
    // The title's own U+2069 is dropped, since it would close the isolate early. The override
    // stays and is closed by an added U+202C before the isolate ends.
    const ShownRow closed = given("abc\u202Edef\u202C");
    EXPECT_THAT(ShownRows(window(), "履歴"),
                ElementsAre(row("前に戻る"), row("次へ進む"), row(""), row("ホームへ戻る"),
                            row("履歴を消去"), row(""), oneLine, closed, given("HomePage")));
    EXPECT_THAT(ShownRows(window(), "ブックマーク"),
                ElementsAre(row("ブックマークに追加..."), row("ブックマークの削除... ⌘ 選択"),
                            row("ブックマーク全削除..."), row(""), row("ホームページに設定..."),
                            row(""), oneLine, closed));
    EXPECT_THAT(ShownRows(window(), "Quillo"),
                ElementsAre(row("Quillo について..."), row("環境設定..."), row(""), row("終了")));

    // The changes are for display alone: history and bookmarks hold the titles with their control
    // characters.
    EXPECT_THAT(HistoryTitles(), ElementsAre(broken, sly, "HomePage"));
    EXPECT_THAT(GrovalModule::Book.entries(),
                ElementsAre(Field(&Entry::title, broken), Field(&Entry::title, sly)));

    // A window's title is the program's own.
    OpenWindow();
    EXPECT_THAT(ShownRows(window(), "ウインドウ"),
                ElementsAre(row("拡大/縮小"), row("ウインドウをしまう..."),
                            row("ウインドウを閉じる"), row(""), row("Quillo"), row("Quillo 2")));
}

TEST_F(Menus, WhatATitleDrawsStaysInItsRow) {
    // The title built with this puts 6 x 60 = 360 marks above the "Z" and 5 x 60 = 300 below the
    // "a", enough to reach rows on both sides if nothing clips them.
    const auto times = [](const std::string& text, int count) {
        std::string repeated;
        while (count-- > 0) repeated += text;
        return repeated;
    };
    // Marks stacked on a letter reach far above its line.
    const std::string title = "Z" + times("\u0301\u0302\u0303\u0304\u0306\u0307", 60) + "a" +
                              times("\u0316\u0317\u0318\u0319\u031c", 60) + " end";
    // Back is enabled, as it is later.
    Visit("b");
    // An older bookmark is needed before the first look: it enables the delete commands, as they
    // will be in the second look, and gives the new entry a neighbour below.
    Press("ctrl+b");
    const auto history = MenuLooks(window(), "履歴");
    const auto bookmarks = MenuLooks(window(), "ブックマーク");

    VisitPage("marks", "<title>" + title + "</title>");
    AWAIT_THAT(HistoryTitles().front(), title);
    Press("ctrl+b");
    // The six commands, the first at the menu's edge, and the older entries.
    const auto beside = [](std::vector<std::string> looks) {
        // Rows 0 to 5 are the commands and separators of either menu and new entries come first
        // after them, so index 6 is the title with the marks. Without it the rows must look
        // exactly as they did before it existed.
        looks.erase(looks.begin() + 6);
        return looks;
    };
    EXPECT_EQ(beside(MenuLooks(window(), "履歴")), history);
    EXPECT_EQ(beside(MenuLooks(window(), "ブックマーク")), bookmarks);
}

TEST_F(Menus, EditCommandsActOnTheFocusedFieldOrPage) {
    VisitPage("form", "<textarea></textarea>");
    const auto typed = [this] {
        return Evaluate(page(), "document.querySelector('textarea').value");
    };
    Click(window().SearchText);
    Type("word");
    // The search field has the focus, so the page must be left alone. The cut word stays on the
    // clipboard and is pasted into the page next.
    Choose(window(), {"編集", "すべてを選択"});
    Choose(window(), {"編集", "カット"});
    EXPECT_EQ(window().SearchText.Text(), "");

    ClickInPage(page(), "textarea");
    Choose(window(), {"編集", "ペースト"});
    AWAIT_THAT(typed(), "word");
    Press("ctrl+v");
    AWAIT_THAT(typed(), "wordword");
    // One undo takes back the last paste and not the first one.
    Press("ctrl+z");
    AWAIT_THAT(typed(), "word");

    Type("s");
    AWAIT_THAT(typed(), "words");
    Choose(window(), {"編集", "すべてを選択"});
    Choose(window(), {"編集", "コピー"});
    AWAIT_THAT(Clipboard(), "words");
}

TEST_F(Menus, TheAboutPanelAndTheSpeedScript) {
    // The script writes the number of its arguments, so "0" shows both that it ran and that it was
    // called with none.
    WriteScript(ResourcesFolder() / "AllQuiet.scpt", "echo $# >~/quiet");
    Choose(window(), {"ファイル", "Webの動きを早くする"});
    AWAIT_THAT(Contents(Home() / "quiet"), "0\n");

    Choose(window(), {"Quillo", "Quillo について..."});
    AWAIT_THAT(DialogText(), "Quillo 3.0.0");
    DismissDialog();
}

TEST_F(Menus, AnExceptionIsShownWithItsStackAndTheProgramGoesOn) {
    // The button's action is replaced by one that asks a menu for an item it doesn't have, which
    // throws inside the handling of a click.
    window().TitleBB[kAddTab].Action = [] { MainMenu().Item(MenuName{"no such item"}); };
    Click(window().TitleBB[kAddTab]);
    // The exception's type comes first, then an empty line, then the stack with one function to a
    // line.
    AWAIT_THAT(DialogText(), StartsWith("std::out_of_range\n\n"));
    EXPECT_THAT(DialogText(), HasSubstr("platform::MenuItem::Item\n"));
    DismissDialog();
    WaitForFocus(window());
    Visit("a");
}

TEST_F(Menus, AScriptBookmarkRunsInAPageThatAsksBeforeItIsLeft) {
    VisitPage("asks", "<title>asks</title><body onbeforeunload='return 1'><input>");
    // Engines let a page ask before it is left only after the user has acted in it, so without
    // this click the check for the question would pass for nothing.
    ClickInPage(page(), "input");
    // The address is percent-decoded before it runs, so %21 arrives as "!". void makes the result
    // undefined, which leaves the page in place.
    GrovalModule::BookMenuAdd("script", "javascript:void(document.title = 'ran%21')");
    Choose(window(), {"ブックマーク", "script"});
    AWAIT_THAT(Evaluate(page(), "document.title"), "ran!");
    EXPECT_FALSE(Asks(page(), "Stay on Page"));
    EXPECT_EQ(page().URL, site.Url("asks"));
}

TEST_F(Menus, AScriptAddressThatYieldsTextMakesItThePage) {
    // Asked for nothing, as by a page that asks before it is left.
    VisitPage("before", "<title>before</title><body onbeforeunload='return 1'><input>");
    ClickInPage(page(), "input");
    GrovalModule::BookMenuAdd("text", "javascript:'<title>replaced</title><img src=/replaced>'");
    Choose(window(), {"ブックマーク", "text"});
    // The new document's image is fetched from the site, so its relative addresses still resolve
    // against the page it replaced.
    AWAIT_THAT(site.Requests(), Contains("replaced"));
    AWAIT_THAT(TabTitles(), ElementsAre("replaced"));
    // The parser moves the title into the head, which leaves the image alone in the body.
    EXPECT_EQ(Evaluate(page(), "document.body.innerHTML"), "<img src=\"/replaced\">");
    EXPECT_EQ(page().URL, site.Url("before"));

    // A bookmarklet that is an address too, in the front window; one that isn't runs as a script.
    MainWindow& first = window();
    OpenWindow();
    GrovalModule::BookLetMenuAdd("address", "javascript:'in%20'+document.title");
    GrovalModule::BookLetMenuAdd("script", "document.title = 'titled'");
    Choose(window(), {"ツール", "script"});
    AWAIT_THAT(TabTitles(), ElementsAre("titled"));
    // The assignment yields the text "titled" too, but this entry has no javascript: prefix, so
    // its result doesn't become the page.
    EXPECT_EQ(Evaluate(page(), "document.body.innerText"), "HomePage");
    Choose(window(), {"ツール", "address"});
    // %20 is decoded to a space and the title set by the previous bookmarklet is appended: "in " +
    // "titled".
    AWAIT_THAT(Evaluate(page(), "document.body.innerText"), "in titled");
    EXPECT_EQ(Evaluate(first.CurrentPage(), "document.title"), "replaced");
}

}  // namespace
}  // namespace quillo::test
