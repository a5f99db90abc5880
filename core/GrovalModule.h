#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "common/Namespace.h"
#include "core/EntryList.h"
#include "core/Preferences.h"
#include "platform/Geometry.h"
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

// What the preferences file keeps. The globals below are its members, under their own names.
inline Preferences Saved{.HomeTitle = "\"Google\""};
// Whoever changes one of them calls this; the application then writes the file soon.
inline std::function<void()> SavedChanged = [] {};

inline EntryList& History = Saved.History;
inline EntryList& Book = Saved.Book;
inline EntryList& BookLet = Saved.BookLet;

// The two addresses start as the default home page, once Sites.json has been read.
inline std::string& HomeTitle = Saved.HomeTitle;
inline std::string& HomeURL = Saved.HomeURL;
inline std::string& LastURL = Saved.LastURL;
inline std::int64_t& TranspearentValue = Saved.TranspearentValue;  // only travels through the file

inline HeldSettings Settings;

}  // namespace GrovalModule
}  // namespace quillo
