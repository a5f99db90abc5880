#include <algorithm>

#include "core/Bookmarklets.h"
#include "core/GrovalModule.h"
#include "core/MainMenu.h"
#include "platform/Application.h"

namespace quillo::GrovalModule {
namespace {

// The entries of a list stand between the fixed items of its menu.
struct ListMenu {
    const char* name;
    int fixedAbove;
    int fixedBelow;
};

constexpr ListMenu kHistoryMenu{"HistoryMenu", 6, 0};
constexpr ListMenu kBookMenu{"BookMenu", 6, 0};
constexpr ListMenu kToolMenu{"toolMenu", 3, 1};

void SetEntries(const ListMenu& menu, const EntryList& list, void (*action)(const Entry&)) {
    std::vector<MenuItem>& items = MainMenu().Item(menu.name).items;
    const auto place = items.erase(items.begin() + menu.fixedAbove, items.end() - menu.fixedBelow);
    std::ranges::transform(list.entries(), std::inserter(items, place), [action](const Entry& e) {
        return MenuItem{.Text = e.title, .Action = [action, e] { action(e); }};
    });
}

BrowserWindow* FrontBrowser() {
    return dynamic_cast<BrowserWindow*>(Application::Current().FrontWindow());
}

void HistoryMenuItem_Action(const Entry& entry) {
    if (BrowserWindow* window = FrontBrowser()) window->LoadURL(entry.url);
}

void BookMarkMenuItem_Action(const Entry& entry) {
    if (CommandKeyDown()) {
        Book.Remove(entry);
        SetBookMenu();
    } else if (BrowserWindow* window = FrontBrowser()) {
        window->LoadURL(entry.url);
    }
}

void BookMarkLetMenuItem_Action(const Entry& entry) {
    if (CommandKeyDown()) {
        BookLet.Remove(entry);
        SetBookLetMenu();
    } else if (BrowserWindow* window = FrontBrowser()) {
        window->ExecuteJavaScript(BookmarkletScript(entry.url));
    }
}

}  // namespace

void SetHistoryMenu() {
    SetEntries(kHistoryMenu, History, HistoryMenuItem_Action);
}

void SetBookMenu() {
    SetEntries(kBookMenu, Book, BookMarkMenuItem_Action);
}

void SetBookLetMenu() {
    SetEntries(kToolMenu, BookLet, BookMarkLetMenuItem_Action);
}

void HistoryMenuAdd(const std::string& title, const std::string& url) {
    History.Add({title, url});
    SetHistoryMenu();
}

void HistoryMenuRetitle(const std::string& url, const std::string& title) {
    History.Retitle({"", url}, title);
    SetHistoryMenu();
}

void BookMenuAdd(const std::string& title, const std::string& url) {
    Book.Add({title, url});
    SetBookMenu();
}

void BookLetMenuAdd(const std::string& title, const std::string& script) {
    BookLet.Add({title, script});
    SetBookLetMenu();
}

void HistoryMenuClear() {
    History.Assign({});
    SetHistoryMenu();
}

void BookMenuClear() {
    Book.Assign({});
    SetBookMenu();
}

}  // namespace quillo::GrovalModule
