// The menu commands that act on one browser window.

#include "browser/MainWindow.h"
#include "core/Commands.h"
#include "core/GrovalModule.h"
#include "core/ListMenus.h"
#include "core/MainMenu.h"
#include "dialogs/BookMarkLetWindow.h"
#include "dialogs/DownLoadWindow.h"
#include "platform/Application.h"
#include "platform/Audio.h"

namespace quillo {
namespace {

template <class Sheet>
void ShowSheet(Window& parent) {
    Application::Current().ImplicitInstance<Sheet>().ShowModalWithin(parent);
}

}  // namespace

// Where a toolbar or tab button does the same, the command goes through that button's method, so
// that both act alike. A last argument that returns a bool tells whether the command applies just
// now.
void MainWindow::AddMenuHandlers() {
    AddMenuHandler(Commands::FileNewTab, [this] { TitleBB_Action(kAddTab); });
    AddMenuHandler(Commands::FileCloseTab, [this] { TitleBB_Action(kDeleteTab); });
    AddMenuHandler(Commands::SpeachOn, [this] { SpeachOn_Action(); });
    AddMenuHandler(Commands::SpeachOff, [this] { SpeachOff_Action(); });
    AddMenuHandler(Commands::ShowEncord, [this] {
        CurrentPage().RunOwnScript("document.defaultCharset='UTF-8';");
        Refresh();
    });
    // The chosen item's index is taken as a ZoomMode, so the menu's items have to keep the order
    // of that enum: actual size, in, out.
    AddMenuHandler(Commands::DisplayZoom, [this](int index) { zoomWeb(index); });
    AddMenuHandler(Commands::WindowFullScreen, [this] { SetFullScreen(!FullScreen()); });
    AddMenuHandler(
        Commands::HistoryBack, [this] { BCV_MouseDown(kBack); },
        [this] { return CurrentPage().CanGoBack(); });
    AddMenuHandler(
        Commands::HistoryProgress, [this] { BCV_MouseDown(kForward); },
        [this] { return CurrentPage().CanGoForward(); });
    AddMenuHandler(
        Commands::HistoryHome, [this] { BCV_MouseDown(kHome); },
        [] { return !GrovalModule::HomeURL.empty(); });
    AddMenuHandler(Commands::AddBookMark, [this] { AddBookmark(); });
    AddMenuHandler(Commands::BookMarkLetAdd, [this] { ShowSheet<BookMarkLetWindow>(*this); });
    AddMenuHandler(Commands::YoutubeDownload, [this] { ShowSheet<DownLoadWindow>(*this); });
    AddMenuHandler(Commands::WindowLS, [this] { WindowMaximize(); });
    AddMenuHandler(Commands::WindowToDock, [this] { Minimize(); });
    AddMenuHandler(Commands::WindowClose, [this] { Close(); });
}

void MainWindow::Event_EnableMenuItems() {
    // It only names the gesture: a bookmarklet goes when it is chosen with the Command key held.
    MainMenu().Item(Commands::BookMarkLetDel).Enabled = !GrovalModule::BookLet.empty();
}

void MainWindow::RunUserScript(const std::string& script) {
    CurrentPage().RunUserScript(script);
}

void MainWindow::AddBookmark() {
    const SubHTMLViewer& page = CurrentPage();
    // A tab without a recorded page has an empty URL and adds no bookmark.
    if (!page.URL.empty()) GrovalModule::BookMenuAdd(page.URLTitle, page.URL);
}

void MainWindow::zoomWeb(int mode) {
    SubHTMLViewer& page = CurrentPage();
    // Steps multiply, so one in and one out give 1 * 1.1 * 0.9 = 0.99, and kActualSize is the way
    // back to exactly 1. The factor is kept in the page, so each tab has its own zoom.
    if (mode == kActualSize)
        page.WebzoomValue = 1;
    else
        page.WebzoomValue *= mode == kZoomIn ? 1.1 : 0.9;
    page.SetPageScale(page.WebzoomValue);
}

void MainWindow::SpeachOn_Action() {
    // The text comes back through the callback. Making a new Lifetime ends the one before, so text
    // still awaited from an earlier command isn't read as well.
    CurrentPage().RunOwnScript("document.body.innerText", textToRead_.emplace().Guard(Speak));
}

void MainWindow::SpeachOff_Action() {
    // Stopping the voice alone wouldn't be enough: text still on its way from the page would start
    // it again.
    textToRead_.reset();
    StopSpeaking();
}

}  // namespace quillo
