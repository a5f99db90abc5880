/*
 * Tests the bookmarklet sheet, the video sheet and the preferences window in the running
 * application, and checks what reaches the settings, the stored file, the menus and a script's
 * arguments. The fixture opens each by its menu command and waits for its focus, so a test can
 * type at once. The two sheets are hidden and shown again as the same objects, with what was typed
 * in them, so tests ask whether they are showing. A closed preferences window leaves the
 * application's window list instead, and tests wait for that list to be empty.
 */
#include "Browser.h"
#include "dialogs/BookMarkLetWindow.h"
#include "dialogs/DownLoadWindow.h"
#include "dialogs/PrefWindow.h"

namespace quillo::test {
namespace {

using GrovalModule::Settings;

class Dialogs : public Browser {
protected:
    template <class Dialog>
    Dialog& Open(const MenuPath& command) {
        // A dialog that was just closed may not have given the focus back yet, and the command
        // goes to the window in front.
        WaitForFocus(window());
        Choose(window(), command);
        // Looked up without a wait, so the command has to open the dialog before Choose returns.
        Dialog& dialog = *app.Windows<Dialog>().at(0);
        WaitForFocus(dialog);
        EXPECT_THAT(ClippedTexts(dialog), IsEmpty());
        return dialog;
    }

    BookMarkLetWindow& OpenBookmarklets() {
        return Open<BookMarkLetWindow>({"ツール", "ブックマークレット登録..."});
    }
    DownLoadWindow& OpenVideos() {
        return Open<DownLoadWindow>({"ツール", "Youtube動画ダウンロード"});
    }
    PrefWindow& OpenPreferences() { return Open<PrefWindow>({"Quillo", "環境設定..."}); }

    // The desktop may minimise a window that blocks others, whatever the window asks for, and
    // then also the window that it belongs to.
    static void ExpectBackAtAClickAndAKeyIn(MainWindow& blocked, Window& dialog) {
        // The dialog is minimised anew for each input, as the first one has brought it back.
        for (const auto& input : std::vector<std::function<void()>>{
                 [&] { Click(blocked.BCV[kHome]); }, [] { Press("ctrl+n"); }}) {
            MinimizeFromDesktop(dialog);
            AWAIT(IsMinimized(dialog));
            // The blocked window has to be up to receive the input, which should only bring the
            // dialog back and not act on the window.
            ActivateFromDesktop(blocked);
            AWAIT(!IsMinimized(blocked));
            input();
            AWAIT(IsShowing(dialog) && !IsMinimized(dialog));
        }
    }
};

TEST_F(Dialogs, ABookmarkletIsRegisteredRunAndDeleted) {
    // Percent-decoded when it runs, as the address it is, and kept as it was typed.
    const std::string script = "javascript:document.title =\n[\"a,b\", 'c%41'].join('😀');";
    BookMarkLetWindow& sheet = OpenBookmarklets();
    EXPECT_EQ(sheet.ASString.Text(), R"(javascript:alert("hello%20world");)");
    Fill(sheet.ASString, script);
    Fill(sheet.ASTitle, "older");
    Click(sheet.ok);
    EXPECT_FALSE(IsShowing(sheet));

    OpenBookmarklets();
    Fill(sheet.ASTitle, "newer");
    Press("Return");
    // Only the title was typed the second time, so the equal scripts show that the sheet kept its
    // text. The newer entry comes first.
    AWAIT_THAT(GrovalModule::BookLet.entries(),
               ElementsAre(Entry{"newer", script}, Entry{"older", script}));

    WaitForFocus(window());
    Choose(window(), {"ツール", "older"});
    // The %41 decodes to "A", and join puts the emoji between the two items.
    AWAIT_THAT(TabTitles(), ElementsAre("a,b😀cA"));
    // With the command key the same menu row deletes the bookmarklet instead of running it, so
    // "older" is missing from the rows below.
    ChooseWithCommandKey(window(), {"ツール", "older"});
    EXPECT_THAT(MenuRows(window(), "ツール"),
                ElementsAre("ブックマークレット登録...", "ブックマークレット削除... ⌘ 選択", "-",
                            "newer", "Youtube動画ダウンロード"));
}

TEST_F(Dialogs, AScriptIsKeptWholeUpToALengthThatNoRealOneReaches) {
    // Longer than any address or title of a page that is kept.
    const std::string script = "document.title = 'long';//" + std::string(70000, 'x');
    BookMarkLetWindow& sheet = OpenBookmarklets();
    Fill(sheet.ASString, script);
    Fill(sheet.ASTitle, "long");
    Click(sheet.ok);
    EXPECT_FALSE(IsShowing(sheet));
    WaitForFocus(window());
    Choose(window(), {"ツール", "long"});
    AWAIT_THAT(TabTitles(), ElementsAre("long"));
    // Reads the file into fresh preferences, so the check sees what was stored and not what the
    // program holds in memory.
    const auto saved = [] {
        Preferences preferences;
        ReadStoredForm(Contents(Home() / ".local/share/Quillo/Quillo.json"), preferences);
        return preferences.BookLet.entries();
    };
    AWAIT_THAT(saved(), ElementsAre(Entry{"long", script}));

    // Beyond that, the sheet says why and stays.
    OpenBookmarklets();
    // Grows by lines of 100 characters and stops at the first length above the limit: a limit of
    // 250 would give 300.
    std::string tooLong;
    while (tooLong.size() <= kLongestOwnText) tooLong += std::string(99, 'x') + "\n";
    Fill(sheet.ASString, tooLong);
    Fill(sheet.ASTitle, "too long");
    Click(sheet.ok);
    AWAIT_THAT(DialogText(), HasSubstr("長すぎる"));
    DismissDialog();
    EXPECT_TRUE(IsShowing(sheet));
    EXPECT_THAT(GrovalModule::BookLet.entries(), ElementsAre(Entry{"long", script}));
}

TEST_F(Dialogs, ASheetBlocksOnlyItsOwnWindowAndOutlivesIt) {
    MainWindow& free = window();
    free.MoveTo({0, 30});
    MainWindow& blocked = OpenWindow();
    blocked.MoveTo({700, 30});
    // Narrower, so that its "+" lies on the screen, where a click could reach it.
    Resize(blocked, {1000, 700});
    AWAIT(free.Bounds().left == 0 && blocked.Bounds().left == 700);
    BookMarkLetWindow& sheet = OpenBookmarklets();
    // The third Tab lands in ASTitle, so the text typed next goes there.
    for (Control* next :
         std::initializer_list<Control*>{&sheet.ok, &sheet.Cancel, &sheet.ASTitle}) {
        Press("Tab");
        EXPECT_TRUE(next->HasFocus());
    }
    Type("kept");

    Click(free.BCV[kSecondPane]);
    EXPECT_TRUE(free.SideRightOpen());
    WaitForFocus(free);
    // The command in the free window brings the same sheet forward, but the sheet still belongs to
    // the blocked window, whose "+" adds no tab.
    Choose(free, {"ツール", "ブックマークレット登録..."});
    WaitForFocus(sheet);
    Click(blocked.TitleBB[kAddTab]);
    EXPECT_THAT(blocked.HVCArray, SizeIs(1));

    blocked.Close();
    EXPECT_FALSE(IsShowing(sheet));
    // Opened from the remaining window, the sheet still has its text, so closing its first window
    // only hid it.
    EXPECT_EQ(OpenBookmarklets().ASTitle.Text(), "kept");
    Press("Escape");
    EXPECT_FALSE(IsShowing(sheet));
    EXPECT_TRUE(GrovalModule::BookLet.empty());
    WaitForFocus(free);
    EXPECT_TRUE(page().HasFocus());
    Visit("a");
}

TEST_F(Dialogs, EachClickRunsTheVideoScriptOnceWithPlainData) {
    // Brackets around each argument make empty ones and blanks visible. The script then never
    // ends, so a sheet that waited for it would hang.
    WriteScript(ResourcesFolder() / "YouTubeDownLoad.scpt",
                "printf '[%s]' \"$@\" >>~/calls; exec sleep infinity");
    DownLoadWindow& sheet = OpenVideos();
    Click(sheet.PushButton1);
    AWAIT_THAT(Contents(Home() / "calls"), "[Desktop][]");

    OpenVideos();
    ChooseRow(sheet.PopupMenu1, 1);
    Fill(sheet.URLPath, " --exec x; $(y) ");
    Click(sheet.PushButton2);
    OpenVideos();
    Press("Return");
    // Two calls with two arguments each: of the click on PushButton2 and the Return after it, just
    // one may run the script. The typed text arrives as a single argument, with its blanks and
    // shell characters untouched.
    AWAIT_THAT(Contents(Home() / "calls"), "[Desktop][][Downloads][ --exec x; $(y) ]");
    EXPECT_FALSE(IsShowing(sheet));
}

TEST_F(Dialogs, EachPreferencesControlSetsItsSetting) {
    PrefWindow& prefs = OpenPreferences();
    EXPECT_EQ(Settings, HeldSettings());
    EXPECT_EQ(prefs.TextField1.Text(), site.Url("HomePage"));
    Click(prefs.FileOpenBB[1]);
    ChooseRow(prefs.PopUpWindow, 2);
    ChooseRow(prefs.PopupName, 1);
    ChooseRow(prefs.PopupSize, 5);
    ChooseRow(prefs.PopupColor, 3);
    ChooseRow(prefs.PopupVoice, 1);
    ChooseRow(prefs.PopupVoice, 0);
    ChooseTabOf(prefs.TabPanel1, 1);
    Click(prefs.FindButton[1]);
    // Choosing the second tab has to hide the first one's controls. Opening the window checked
    // only the first tab for clipped texts, so the second is checked here.
    EXPECT_FALSE(IsShowing(prefs.FileOpenBB[0]));
    EXPECT_THAT(ClippedTexts(prefs), IsEmpty());
    Press("Return");
    AWAIT_THAT(app.Windows<PrefWindow>(), IsEmpty());
    // All eight values differ from the defaults that the next test expects, so a control that left
    // its default alone would show.
    EXPECT_EQ(Settings, (HeldSettings{false, true, "Otoya", "Osaka", 20, 0x000080, "B4 縦", 1110}));
}

TEST_F(Dialogs, PreferencesHaveDefaultsAndCancelRestoresWhatWasInForce) {
    Settings.sysFontSize = 20;
    Settings.FindFlag = true;
    const HeldSettings before = Settings;
    PrefWindow& prefs = OpenPreferences();
    // A stored size of 20 selects the row "14", so a row's label need not be the stored number.
    EXPECT_EQ(prefs.PopupSize.SelectedRow(), "14");

    Click(prefs.PBDefort);
    EXPECT_EQ(prefs.PopupSize.SelectedRow(), "12");
    // The defaults are in force while the window is still open; Escape then has to put back all
    // that was held before.
    EXPECT_EQ(Settings,
              (HeldSettings{true, false, "Kyoko", "ヒラギノ明朝 ProN", 12, 0, "A4 縦", 907}));
    Press("Escape");
    EXPECT_THAT(app.Windows<PrefWindow>(), IsEmpty());
    EXPECT_EQ(Settings, before);

    // Return closes the window, also from a popup menu, which would open.
    PrefWindow& again = OpenPreferences();
    ChooseRow(again.PopupSize, 0);
    AWAIT(again.PopupSize.HasFocus());
    Press("Return");
    AWAIT_THAT(app.Windows<PrefWindow>(), IsEmpty());

    OpenPreferences();
    // The open preferences block the window, so this click must add no tab.
    Click(window().TitleBB[kAddTab]);
    EXPECT_THAT(TabTitles(), SizeIs(1));
}

TEST_F(Dialogs, AMinimizedDialogComesBackAtAClickOrKeyInAWindowThatItBlocks) {
    MainWindow& first = window();
    first.MoveTo({0, 30});
    MainWindow& second = OpenWindow();
    second.MoveTo({600, 30});
    AWAIT(first.Bounds().left == 0 && second.Bounds().left == 600);
    PrefWindow& prefs = OpenPreferences();
    // Opened from the second window but tried in the first, as the preferences block both. The
    // sheets below are tried in the window that they were opened from.
    ExpectBackAtAClickAndAKeyIn(first, prefs);
    // Where the desktop puts a window that it brings back is its own affair, so these close as
    // the program closes them.
    prefs.Close();
    // The check has brought the first window forward, and the next command goes to whichever is in
    // front.
    ActivateFromDesktop(second);
    WaitForFocus(second);
    BookMarkLetWindow& bookmarklets = OpenBookmarklets();
    ExpectBackAtAClickAndAKeyIn(second, bookmarklets);
    bookmarklets.Hide();
    ActivateFromDesktop(second);
    WaitForFocus(second);
    DownLoadWindow& videos = OpenVideos();
    ExpectBackAtAClickAndAKeyIn(second, videos);
    videos.Hide();
    // The inputs sent to blocked windows, ctrl+n three times among them, have opened no window and
    // no tab.
    EXPECT_THAT(app.Windows<MainWindow>(), SizeIs(2));
    EXPECT_THAT(first.HVCArray, SizeIs(1));
    EXPECT_THAT(second.HVCArray, SizeIs(1));
}

TEST_F(Dialogs, CaptionsHaveTheirFontsAndRunIntoNoOtherControl) {
    constexpr int kSystemSize = 13;
    PrefWindow& prefs = OpenPreferences();
    for (Control* button :
         std::initializer_list<Control*>{&prefs.PBCancel, &prefs.PBDefort, &prefs.PBClose})
        EXPECT_EQ(FontSizeOf(*button), 14);
    for (auto& [index, label] : prefs.PrefLabel) EXPECT_EQ(FontSizeOf(label), 14) << index;
    EXPECT_THAT(OverlappingTexts(prefs), IsEmpty());
    // The second tab has captions of its own, so both layout checks are made again.
    ChooseTabOf(prefs.TabPanel1, 1);
    EXPECT_THAT(ClippedTexts(prefs), IsEmpty());
    EXPECT_THAT(OverlappingTexts(prefs), IsEmpty());
    Press("Escape");
    // The dialog has to be gone before the next command, as it blocks the window whose menu is
    // used.
    AWAIT_THAT(app.Windows<PrefWindow>(), IsEmpty());

    BookMarkLetWindow& bookmarklets = OpenBookmarklets();
    for (Control* control : std::initializer_list<Control*>{
             &bookmarklets.Label1, &bookmarklets.Label2, &bookmarklets.ok, &bookmarklets.Cancel})
        EXPECT_EQ(FontSizeOf(*control), kSystemSize);
    EXPECT_THAT(OverlappingTexts(bookmarklets), IsEmpty());
    Press("Escape");
    AWAIT(!IsShowing(bookmarklets));

    DownLoadWindow& videos = OpenVideos();
    EXPECT_EQ(FontSizeOf(videos.Label0), kSystemSize);
    EXPECT_EQ(FontSizeOf(videos.Label2), kSystemSize);
    EXPECT_THAT(OverlappingTexts(videos), IsEmpty());
}

}  // namespace
}  // namespace quillo::test
