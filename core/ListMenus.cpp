/*
 * Fills the history, bookmark and bookmarklet parts of the menu bar from their lists and answers
 * the choice of a row. A function that changes a list does so first and then calls that list's Set
 * function, which hands its mark, list and action to SetEntries to replace the rows. A chosen row
 * gets its whole entry back, not the shortened title.
 */
#include "core/ListMenus.h"

#include <algorithm>

#include "core/BrowserWindow.h"
#include "core/Commands.h"
#include "core/GrovalModule.h"
#include "core/MainMenu.h"
#include "platform/Application.h"
#include "platform/Text.h"

namespace quillo::GrovalModule {
namespace {

// Every change to a list ends here.
void SetEntries(MenuName mark, const EntryList& list, void (*action)(const Entry&)) {
    SavedChanged();
    const ListPlace place = ListEntries(mark);
    // Erasing makes the iterators in place invalid, so the new rows go in at the one that erase
    // returns, in the order of the list.
    const auto at = place.items.erase(place.first, place.last);
    // A row holds no more of a long title than it shows, and shares its entry.
    std::ranges::transform(list.held(), std::inserter(place.items, at),
                           [action](const std::shared_ptr<const Entry>& e) {
                               // The copied pointer keeps the entry alive for as long as the row
                               // stands, even once the list has dropped it.
                               return MenuItem{.Text = LeftCharacters(e->title, kShownCharacters),
                                               .words = MenuItem::Words::Given,
                                               .Action = [action, e] { action(*e); }};
                           });
}

// Null also where the front window is of another kind; loading or running is then skipped.
BrowserWindow* FrontBrowser() {
    return dynamic_cast<BrowserWindow*>(Application::Current().FrontWindow());
}

void HistoryMenuItem_Action(const Entry& entry) {
    if (BrowserWindow* window = FrontBrowser()) window->LoadURL(entry.url);
}

void BookMarkMenuItem_Action(const Entry& entry) {
    if (CommandKeyDown()) {
        Book.Remove(entry);
        // The rebuild erases the row that holds entry, so nothing reads entry after it.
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
        // One that is an address, as those copied from web pages are, runs as the address loads.
        if (IsScriptAddress(entry.url))
            window->LoadURL(entry.url);
        else
            window->RunUserScript(entry.url);
    }
}

}  // namespace

void SetHistoryMenu() {
    SetEntries(Commands::HistoryEntries, History, HistoryMenuItem_Action);
}

void SetBookMenu() {
    SetEntries(Commands::BookEntries, Book, BookMarkMenuItem_Action);
}

void SetBookLetMenu() {
    SetEntries(Commands::BookLetEntries, BookLet, BookMarkLetMenuItem_Action);
}

void HistoryMenuAdd(const std::string& title, const std::string& url) {
    History.Add({title, url});
    SetHistoryMenu();
}

// The address comes first here, unlike in HistoryMenuAdd; both are strings, so a swap would still
// compile.
void HistoryMenuRetitle(const std::string& url, const std::string& title) {
    History.Retitle({"", url}, title);
    SetHistoryMenu();
}

void BookMenuAdd(const std::string& title, const std::string& url) {
    Book.Add({title, url});
    SetBookMenu();
}

// The script is kept in the entry's url, where the row's action looks for it.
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
