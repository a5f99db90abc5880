// The menu commands that act on one browser window.

#include "browser/MainWindow.h"
#include "core/GrovalModule.h"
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

void MainWindow::AddMenuHandlers() {
    AddMenuHandler("FileNewTab", [this] { TitleBB_Action(kAddTab); });
    AddMenuHandler("FileCloseTab", [this] { TitleBB_Action(kDeleteTab); });
    AddMenuHandler("SpeachOn", [this] { SpeachOn_Action(); });
    AddMenuHandler("SpeachOff", [this] { SpeachOff_Action(); });
    AddMenuHandler("ShowEncord", [this] {
        ExecuteJavaScript("document.defaultCharset='UTF-8';");
        Refresh();
    });
    AddMenuHandler("DisplayZoom", [this](int index) { zoomWeb(index); });
    AddMenuHandler("WindowFullScreen", [this] { SetFullScreen(!FullScreen()); });
    AddMenuHandler("HistoryBack", [this] { BCV_MouseDown(kBack); });
    AddMenuHandler("HistoryProgress", [this] { BCV_MouseDown(kForward); });
    AddMenuHandler("HistoryHome", [this] { BCV_MouseDown(kHome); });
    AddMenuHandler("AddBookMark", [this] { AddBookmark(); });
    AddMenuHandler("BookMarkLetAdd", [this] { ShowSheet<BookMarkLetWindow>(*this); });
    AddMenuHandler("YoutubeDownload", [this] { ShowSheet<DownLoadWindow>(*this); });
    AddMenuHandler("WindowLS", [this] { WindowMaximize(); });
    AddMenuHandler("WindowToDock", [this] { Minimize(); });
    AddMenuHandler("WindowClose", [this] { Close(); });
}

void MainWindow::Event_EnableMenuItems() {
    MenuItem& bar = MainMenu();
    bar.Item("HistoryBack").Enabled = CurrentPage().CanGoBack();
    bar.Item("HistoryProgress").Enabled = CurrentPage().CanGoForward();
    bar.Item("HistoryHome").Enabled = !GrovalModule::HomeURL.empty();
    bar.Item("HistoryClear").Enabled = !GrovalModule::History.empty();
    bar.Item("BookClear").Enabled = !GrovalModule::Book.empty();
    bar.Item("BookMarkLetDel").Enabled = !GrovalModule::BookLet.empty();
}

void MainWindow::ExecuteJavaScript(const std::string& script) {
    CurrentPage().ExecuteJavaScript(script);
}

void MainWindow::AddBookmark() {
    const SubHTMLViewer& page = CurrentPage();
    if (!page.URL.empty()) GrovalModule::BookMenuAdd(page.URLTitle, page.URL);
}

void MainWindow::zoomWeb(int mode) {
    SubHTMLViewer& page = CurrentPage();
    if (mode == kActualSize)
        page.WebzoomValue = 1;
    else
        page.WebzoomValue *= mode == kZoomIn ? 1.1 : 0.9;
    page.SetPageScale(page.WebzoomValue);
}

void MainWindow::SpeachOn_Action() {
    CurrentPage().ExecuteJavaScript("document.body.innerText", textToRead_.emplace().Guard(Speak));
}

void MainWindow::SpeachOff_Action() {
    textToRead_.reset();
    StopSpeaking();
}

}  // namespace quillo
