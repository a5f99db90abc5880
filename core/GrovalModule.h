#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/BrowserWindow.h"
#include "core/EntryList.h"
#include "platform/Picture.h"

namespace quillo {

// What the preferences window sets. Nothing reads these, and they are not saved.
struct HeldSettings {
    bool OpenNewWindowFlag = true;
    bool FindFlag = false;
    std::string selectVoice = "kyoko";
    std::string sysFontName = "ヒラギノ明朝 ProN";
    int sysFontSize = 14;
    Color sysFontColor = 0x000000;
    std::string sysPaperType = "A4 縦";
    int sysWindowWidth = 909;

    bool operator==(const HeldSettings&) const = default;
};

// The state that all windows share.
namespace GrovalModule {

inline EntryList History{10, &Entry::title};
inline EntryList Book{10, &Entry::url};
inline EntryList BookLet{50, &Entry::title};
inline std::vector<Picture> HistoryIcon;

// The two addresses start as the default home page, once Sites.json has been read.
inline std::string HomeTitle = "\"Google\"";
inline std::string HomeURL;
inline std::string LastURL;
inline std::int64_t TranspearentValue = 0;  // only travels through the preferences file

inline HeldSettings Settings;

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

// The Window menu lists the browser windows, with a check mark on the active one.
void WindowMenuAdd(const std::string& title, BrowserWindow& window);
void WindowMenuRemove(const BrowserWindow& window);
void WindowMenuCheck(const BrowserWindow& window);

}  // namespace GrovalModule
}  // namespace quillo
