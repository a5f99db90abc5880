// The menu commands that belong to no one window.

#include "app/App.h"
#include "core/Commands.h"
#include "core/GrovalModule.h"
#include "core/ListMenus.h"
#include "core/MainMenu.h"
#include "dialogs/PrefWindow.h"

namespace quillo {

void App::AddMenuHandlers() {
    AddMenuHandler(Commands::FileNew, [this] { FileNew_Action(); });
    AddMenuHandler(Commands::HistoryClear, GrovalModule::HistoryMenuClear,
                   [] { return !GrovalModule::History.empty(); });
    AddMenuHandler(
        Commands::SetHomePage, [this] { SetHomePage_Action(); },
        [] { return !GrovalModule::HomeURL.empty(); });
    AddMenuHandler(Commands::BookClear, GrovalModule::BookMenuClear,
                   [] { return !GrovalModule::Book.empty(); });
    AddMenuHandler(Commands::ShowRight, [this] { ShowRight_Action(); });
    AddMenuHandler(Commands::Prefarance, [this] { ImplicitInstance<PrefWindow>().ShowModal(); });
    AddMenuHandler(Commands::About, [this] { ShowAboutPanel(); });
    AddMenuHandler(Commands::WebSpeed, AllQuiet);
    AddMenuHandler(Commands::Help,
                   [] { Launch(ResourcesFolder() / "Leafread.app/Contents/MacOS/Leafread"); });
}

void App::Event_EnableMenuItems() {
    // It only names the gesture: a bookmark goes when it is chosen with the Command key held.
    MainMenu().Item(Commands::DeleteBookmark).Enabled = !GrovalModule::Book.empty();
}

void App::FileNew_Action() {
    OpenBrowser("Quillo " + std::to_string(Windows<MainWindow>().size() + 1),
                GrovalModule::HomeURL);
}

// Null unless the front window is a browser window whose current tab has a recorded page.
MainWindow* App::FrontBrowserWithPage() const {
    auto* window = dynamic_cast<MainWindow*>(FrontWindow());
    return window && !window->CurrentPage().URL.empty() ? window : nullptr;
}

void App::SetHomePage_Action() {
    const MainWindow* window = FrontBrowserWithPage();
    if (!window || !IsKept(window->CurrentPage().URLTitle) || !IsKept(window->CurrentPage().URL))
        return;
    GrovalModule::HomeTitle = window->CurrentPage().URLTitle;
    GrovalModule::HomeURL = window->CurrentPage().URL;
    GrovalModule::SavedChanged();
}

void App::ShowRight_Action() {
    if (MainWindow* window = FrontBrowserWithPage())
        window->RHTMLView.LoadURL(window->CurrentPage().URL);
}

}  // namespace quillo
