#include "core/WindowMenu.h"

#include <algorithm>

#include "core/Commands.h"
#include "core/MainMenu.h"

namespace quillo::GrovalModule {
namespace {

std::vector<BrowserWindow*> listed;  // in the order of their entries

ListPlace Entries() {
    return ListEntries(Commands::WindowEntries);
}

void WindowMenuItem_Action(const BrowserWindow* window) {
    // The window may have closed while the menu was open.
    const auto found = std::ranges::find(listed, window);
    if (found != listed.end()) (*found)->Show();
}

}  // namespace

void WindowMenuAdd(const std::string& title, BrowserWindow& window) {
    listed.push_back(&window);
    const auto choose = [mWindow = &window] { WindowMenuItem_Action(mWindow); };
    const ListPlace place = Entries();
    // A window's title is the program's own.
    place.items.insert(place.last, {.Text = title, .Action = choose});
    WindowMenuCheck(window);
}

void WindowMenuRemove(const BrowserWindow& window) {
    const auto found = std::ranges::find(listed, &window);
    if (found == listed.end()) return;
    const ListPlace place = Entries();
    place.items.erase(place.first + (found - listed.begin()));
    listed.erase(found);
}

void WindowMenuCheck(const BrowserWindow& window) {
    const ListPlace place = Entries();
    for (std::size_t i = 0; i < listed.size(); ++i) place.first[i].Checked = listed[i] == &window;
}

}  // namespace quillo::GrovalModule
