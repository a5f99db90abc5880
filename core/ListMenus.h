#pragma once

#include <string>

namespace quillo::GrovalModule {

// These change a list together with its menu.
void HistoryMenuAdd(const std::string& title, const std::string& url);
// Gives the untitled visit of that address its title, where it stands.
void HistoryMenuRetitle(const std::string& url, const std::string& title);
void BookMenuAdd(const std::string& title, const std::string& url);
void BookLetMenuAdd(const std::string& title, const std::string& script);
void HistoryMenuClear();
void BookMenuClear();

// These make a menu show its list as it stands.
void SetHistoryMenu();
void SetBookMenu();
void SetBookLetMenu();

}  // namespace quillo::GrovalModule
