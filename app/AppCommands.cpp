// The menu commands that belong to no one window.

#include "app/App.h"
#include "core/GrovalModule.h"
#include "core/MainMenu.h"
#include "dialogs/PrefWindow.h"

namespace quillo {

void App::AddMenuHandlers() {
    AddMenuHandler("FileNew", [this] { FileNew_Action(); });
    AddMenuHandler("HistoryClear", GrovalModule::HistoryMenuClear);
    AddMenuHandler("SetHomePage", [this] { SetHomePage_Action(); });
    AddMenuHandler("BookClear", GrovalModule::BookMenuClear);
    AddMenuHandler("ShowRight", [this] { ShowRight_Action(); });
    AddMenuHandler("Prefarance", [this] { ImplicitInstance<PrefWindow>().ShowModal(); });
    AddMenuHandler("About", [this] { ShowAboutPanel(); });
    AddMenuHandler("WebSpeed", AllQuiet);
    AddMenuHandler("Help",
                   [] { Launch(ResourcesFolder() / "Leafread.app/Contents/MacOS/Leafread"); });
}

void App::Event_EnableMenuItems() {
    MainMenu().Item("SetHomePage").Enabled = !GrovalModule::HomeURL.empty();
    MainMenu().Item("DeleteBookmark").Enabled = !GrovalModule::Book.empty();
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
