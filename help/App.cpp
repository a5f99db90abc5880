#include "help/App.h"

#include "common/HtmlFileType.h"
#include "common/Sites.h"
#include "help/MW.h"

namespace quillo::leafread {

App::App()
    : Application({.name = "Leafread",
                   .id = "app.quillo.Leafread",
                   .version = "1.0.0",
                   .language = "ja",
                   .icon = ResourcesFolder() / "Quillo.svg",
                   .fileTypes = {&kHtmlFileType, 1}}) {}

void App::Event_Open() {
    if (const auto fault = Sites::Load(HelpFolder() / "Sites.json")) Fail(*fault);
}

void App::Event_NewDocument() {
    ImplicitInstance<MW>().Show();
}

void App::Event_OpenDocument(const FolderItem& item) {
    auto& window = ImplicitInstance<MW>();
    window.OpenURL(item);
    window.Show();
}

}  // namespace quillo::leafread
