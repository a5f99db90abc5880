#include "help/App.h"

#include "common/HtmlFileType.h"
#include "help/MW.h"

namespace quillo::leafread {

App::App()
    : Application({.name = "Leafread",
                   .id = "app.quillo.Leafread",
                   .version = "1.0.0",
                   .language = "ja",
                   .icon = ResourcesFolder() / "Quillo.svg",
                   .fileTypes = {&kHtmlFileType, 1}}) {}

void App::Event_NewDocument() {
    ShowWindow();
}

void App::Event_OpenDocument(const FolderItem& item) {
    ShowWindow().OpenURL(item);
}

MW& App::ShowWindow() {
    const bool opening = Windows<MW>().empty();
    MW& window = ImplicitInstance<MW>();
    window.Show();
    // Only now: a page that comes from a file may be loaded before its view is on the screen, and
    // then the engine never draws it.
    if (opening) window.LoadStartPage();
    return window;
}

}  // namespace quillo::leafread
