/*
 * Drives the application for the browser tests: starts it on a test site, sends it addresses, keys
 * and clicks, and waits for their effect. Visiting a page and adding a tab both end in
 * WaitForPage, so a test goes on with a loaded and titled page. The engine's question dialogs are
 * found by walking the widgets below the view and comparing button labels.
 */
#include "Browser.h"

#include <webkit2/webkit2.h>

#include "platform/gtk/Glue.h"
#include "platform/gtk/Native.h"
#include "support/Widgets.h"

namespace quillo::test {
namespace {

// The comma expression makes a call into an initialiser, so it runs while static objects are set
// up, before the tests.
[[maybe_unused]] const bool kCriticalsFatalHereAlone = (KeepCriticalsFatalHereAlone(), true);

// With the parts that a widget keeps to itself, as the engine's dialogs over a page.
void CollectWidgets(GtkWidget* widget, std::vector<GtkWidget*>& all) {
    all.push_back(widget);
    if (GTK_IS_CONTAINER(widget))
        gtk_container_forall(
            GTK_CONTAINER(widget),
            [](GtkWidget* child, gpointer all) {
                // A C callback can't capture, so the list comes in through the data pointer.
                CollectWidgets(child, *static_cast<std::vector<GtkWidget*>*>(all));
            },
            &all);
}

// The button of that label on the engine's own dialog over the page; null while there is none.
GtkWidget* EnginesDialogButton(HTMLViewer& view, const std::string& label) {
    const std::vector<GtkWidget*> buttons = QuestionButtons(view);
    const auto found = std::ranges::find_if(buttons, [&label](GtkWidget* button) {
        // The label is compared raw, with the underscore that marks its mnemonic, as in "_Close".
        return ToString(gtk_button_get_label(GTK_BUTTON(button))) == label;
    });
    return found != buttons.end() ? *found : nullptr;
}

}  // namespace

std::vector<GtkWidget*> QuestionButtons(HTMLViewer& view) {
    std::vector<GtkWidget*> all;
    CollectWidgets(GTK_WIDGET(Native(view).gobj()), all);
    std::erase_if(all, [](GtkWidget* widget) { return !GTK_IS_BUTTON(widget); });
    return all;
}

bool Asks(HTMLViewer& view, const std::string& button) {
    return EnginesDialogButton(view, button) != nullptr;
}

void Answer(HTMLViewer& view, const std::string& button) {
    AWAIT(Asks(view, button));
    GtkWidget* const answered = EnginesDialogButton(view, button);
    static const char* const kAnswered = "answered";
    // The page may ask again at once, with a button of the same label. The mark tells the two
    // apart: the wait below ends when there is no such button or when the one found is unmarked.
    g_object_set_data(G_OBJECT(answered), kAnswered, GINT_TO_POINTER(true));
    Click(CenterOf(*Glib::wrap(answered)));
    AWAIT(!Asks(view, button) ||
          !g_object_get_data(G_OBJECT(EnginesDialogButton(view, button)), kAnswered));
}

bool ProcessResponds(HTMLViewer& view) {
    return webkit_web_view_get_is_web_process_responsive(WEBKIT_WEB_VIEW(Native(view).gobj()));
}

void Browser::SetUp() {
    site.TakeOver(ResourcesFolder() / "Sites.json");
    app.Start({});
    WatchInput();
    WaitForFocus(window());
    WaitForPage("HomePage");
}

void Browser::TearDown() {
    // Also where an exception from any handler would show.
    EXPECT_EQ(DialogText(), "");
    // Quit comes first, so that Run has to return; its result is the exit code.
    app.Quit();
    EXPECT_EQ(app.Run(), EXIT_SUCCESS);
}

void Browser::Enter(const std::string& address) {
    Fill(window().URLText, address);
    Press("Return");
}

void Browser::WaitForPage(const std::string& name) {
    // The address comes first, because until it changes the previous page would pass for the
    // loaded one.
    AWAIT_THAT(page().URL, site.Url(name));
    AWAIT(!page().IsLoading() && !page().TitleTimer.IsRunning());
    // The title may come after everything else.
    AWAIT(page().URLTitle == Evaluate(page(), "document.title"));
}

void Browser::Visit(const std::string& name) {
    Enter(site.Url(name));
    WaitForPage(name);
}

void Browser::VisitPage(const std::string& name, const std::string& html) {
    site.ServePage(name, html);
    Visit(name);
}

void Browser::AskInALoop() {
    VisitPage("asks", std::string("<button onclick=\"") + kAsksInALoop + "\">ask</button>");
    ClickInPage(page(), "button");
    AWAIT(Asks(page(), "_Close"));
}

void Browser::OpenTabs(const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        // Compares addresses, not texts, so a name that is listed twice still gets two tabs.
        if (&name != &names.front()) AddTab();
        Visit(name);
    }
}

void Browser::AddTab() {
    Click(window().TitleBB[kAddTab]);
    WaitForPage("HomePage");
}

void Browser::ChooseTab(int index) {
    // Takes all tabs to be as wide as the first and clicks the middle: with a width of 100, index
    // 2 is clicked at 250.
    const int width = window().TitleSC.Items().front().Width;
    Click(OnScreen(window().TitleSC, {width * index + width / 2, 11}));
}

MainWindow& Browser::OpenWindow() {
    const MainWindow* before = &window();
    Press("ctrl+n");
    // window() is whichever is in front, so this waits until another window has taken that place.
    AWAIT(&window() != before);
    MainWindow& opened = window();
    WaitForFocus(opened);
    WaitForPage("HomePage");
    return opened;
}

std::vector<std::string> Browser::TabTitles() {
    std::vector<std::string> titles;
    for (const auto& segment : window().TitleSC.Items()) titles.push_back(segment.Title);
    return titles;
}

std::vector<std::string> Browser::HistoryTitles() {
    std::vector<std::string> titles;
    for (const Entry& entry : GrovalModule::History.entries()) titles.push_back(entry.title);
    return titles;
}

}  // namespace quillo::test
