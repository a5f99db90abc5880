/*
 * Takes the application from opening to exit: it reads the site table and the preferences, fills
 * the menus, opens browser windows and writes the preferences back. A change reported through
 * SavedChanged starts a one-second timer, whose action writes Saved in the background; closing and
 * exiting write it directly. New and opened documents both end in OpenBrowser, which makes the
 * window and enters it in the window menu.
 */
#include "app/App.h"

#include <algorithm>
#include <iostream>

#include "common/FileFaults.h"
#include "common/Sites.h"
#include "core/FileTypes1.h"
#include "core/GrovalModule.h"
#include "core/ListMenus.h"
#include "core/WindowMenu.h"
#include "platform/Desktop.h"
#include "platform/Text.h"

namespace quillo {
namespace {

using namespace GrovalModule;

}  // namespace

App::App()
    : Application({.name = "Quillo",
                   .id = "app.quillo.Quillo",
                   .version = "3.0.0",
                   .language = "ja",
                   .icon = ResourcesFolder() / "Quillo.svg",
                   .fileTypes = FileTypes1::pAllFileTypes,
                   .keepsWebData = true}) {
    AddMenuHandlers();
    saveSoon_.Action = [this] {
        preferencesFile_.SaveInBackground(Saved, [](const std::string& fault) { MsgBox(fault); });
    };
    // A running timer is left alone, so changes at 0, 0.4 and 0.9 s end in one write, due at 1 s.
    SavedChanged = [this] {
        if (!saveSoon_.IsRunning()) saveSoon_.Start();
    };
}

App::~App() {
    // The callback is global and holds this object, so it is replaced before saveSoon_ goes. An
    // empty function, unlike a null one, can still be called.
    SavedChanged = [] {};
}

void App::Event_Open() {
    if (const auto fault = Sites::Load(ResourcesFolder() / "Sites.json")) return Fail(*fault);
    HomeURL = LastURL = Sites::Expand("{HomePage}");
    LoadPreferences();
    SetHistoryMenu();
    SetBookMenu();
    SetBookLetMenu();
}

void App::Event_Close() {
    SavePreferences();
}

void App::Event_Exit() {
    if (const auto fault = preferencesFile_.Save(Saved)) std::cerr << "Quillo: " << *fault << '\n';
}

void App::Event_AlreadyRunning() {
    MsgBox(
        "Quillo は、このホームフォルダの履歴やブックマークを使って、別のログインですでに動いて"
        "います。そちらを終了してから、もう一度開いてください。");
}

// What isn't kept of this run is told in one message.
void App::LoadPreferences() {
    std::optional<std::string> fault = preferencesFile_.Load(Saved);
    if (const FileError* lost = WebDataFault()) {
        // Where the preferences lie in the folder that can't be had, they failed for that alone.
        const FolderItem& folder = lost->path();
        const FolderItem within = preferencesPath_.parent_path();
        // Paths are compared by whole components. If /d/Quillo is lost and the preferences lie in
        // it, the first range runs out and one message stands for both faults. If /d/Web is lost
        // instead, the ranges part at "Web" and a preferences fault is told along with this one.
        if (std::ranges::mismatch(folder, within).in1 == folder.end())
            fault =
                "Quillo のデータのフォルダを使えないため、今回の履歴やブックマークの変更も、"
                "Cookie などのサイトのデータも保存されません。";
        else
            fault = (fault ? *fault + "\n\n" : "") +
                    "サイトのデータの保存先を使えないため、今回の Cookie などのサイトのデータは"
                    "保存されません。";
        *fault += "\n\n" + Describe(*lost);
    }
    if (fault) MsgBox(*fault);
}

void App::SavePreferences() {
    // A write still pending on the timer would only repeat this one.
    saveSoon_.Stop();
    if (const auto fault = preferencesFile_.Save(Saved)) Fail(*fault);
}

void App::Event_NewDocument() {
    OpenBrowser("Quillo", LastURL);
}

void App::Event_OpenDocument(const FolderItem& item) {
    const std::string name = item.filename();
    // The name up to its first dot: "a.b.html" gives "a". Without a dot, substr takes npos as the
    // whole name.
    const std::string stem = name.substr(0, name.find('.'));
    const bool isOpen = std::ranges::any_of(Windows<Window>(), [&stem](const Window* window) {
        return EqualIgnoringCase(window->Title(), stem);
    });
    if (!isOpen && FileTypes1::Html.Matches(item)) OpenBrowser("Quillo", URLPath(item));
}

void App::OpenBrowser(const std::string& title, const std::string& url) {
    auto& window = NewWindow<MainWindow>(url);
    window.SetTitle(title);
    WindowMenuAdd(title, window);
    window.Show();
}

void App::Event_AppearanceChanged() {
    for (MainWindow* window : Windows<MainWindow>()) window->FollowAppearance();
}

void App::Event_UnhandledException(const RuntimeException& error) {
    std::string message = error.className + "\n";
    for (const std::string& frame : error.stack) message += "\n" + frame;
    MsgBox(message);
}

}  // namespace quillo
