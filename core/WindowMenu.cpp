#include <algorithm>

#include "core/Commands.h"
#include "core/GrovalModule.h"
#include "core/MainMenu.h"

namespace quillo::GrovalModule {
namespace {

constexpr int kFixedItems = 4;

std::vector<BrowserWindow*> listed;  // in the order of their entries

std::vector<MenuItem>& WindowMenuItems() {
    return MainMenu().Item(Commands::windowMenu).items;
}

void WindowMenuItem_Action(const BrowserWindow* window) {
    // The window may have closed while the menu was open.
    const auto found = std::ranges::find(listed, window);
    if (found != listed.end()) (*found)->Show();
}

}  // namespace

void WindowMenuAdd(const std::string& title, BrowserWindow& window) {
    listed.push_back(&window);
    WindowMenuItems().push_back(
        {.Text = title, .Action = [mWindow = &window] { WindowMenuItem_Action(mWindow); }});
    WindowMenuCheck(window);
}

void WindowMenuRemove(const BrowserWindow& window) {
    const auto found = std::ranges::find(listed, &window);
    if (found == listed.end()) return;
    std::vector<MenuItem>& items = WindowMenuItems();
    items.erase(items.begin() + kFixedItems + (found - listed.begin()));
    listed.erase(found);
}

void WindowMenuCheck(const BrowserWindow& window) {
    for (std::size_t i = 0; i < listed.size(); ++i)
        WindowMenuItems()[kFixedItems + i].Checked = listed[i] == &window;
}

}  // namespace quillo::GrovalModule
