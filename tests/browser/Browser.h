#pragma once

#include <gmock/gmock.h>
#include <gtk/gtk.h>

#include "app/App.h"
#include "core/GrovalModule.h"
#include "support/Site.h"
#include "support/System.h"
#include "support/User.h"
#include "support/Wait.h"

namespace quillo::test {

using namespace testing;

// The buttons of the engine's dialog for a question of the view's page; none while it asks nothing.
std::vector<GtkWidget*> QuestionButtons(HTMLViewer& view);
// Whether the engine's dialog for a question of the view's page is up, with a button of that label.
bool Asks(HTMLViewer& view, const std::string& button);
// Waits for that dialog, clicks the button and waits until the dialog has gone, though the page may
// ask again at once.
void Answer(HTMLViewer& view, const std::string& button);
// As the engine last said.
bool ProcessResponds(HTMLViewer& view);

// The real application, started in this process and showing its home page, "HomePage".
class Browser : public Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The frontmost browser window, and its current tab.
    MainWindow& window() { return *app.Windows<MainWindow>().at(0); }
    SubHTMLViewer& page() { return window().CurrentPage(); }

    // Types the address and presses Return.
    void Enter(const std::string& address);
    // Waits until the current tab has loaded the site's page of that name and captured it.
    void WaitForPage(const std::string& name);
    void Visit(const std::string& name);
    void VisitPage(const std::string& name, const std::string& html);
    // A script that asks without end; each round asks the site too, so that a page that went on
    // would grow slowly.
    static constexpr const char* kAsksInALoop =
        "for (;;) { alert(1); const r = new XMLHttpRequest; r.open('GET', 'asked', false); "
        "r.send() }";
    // Visits a page that, clicked, asks in a loop, clicks it and waits for its first question.
    void AskInALoop();
    // The first of these pages in the current tab, the others in new ones.
    void OpenTabs(const std::vector<std::string>& names);
    void AddTab();
    void ChooseTab(int index);
    MainWindow& OpenWindow();

    std::vector<std::string> TabTitles();
    static std::vector<std::string> HistoryTitles();

    Site site;
    App app;
};

}  // namespace quillo::test
