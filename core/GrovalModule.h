#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/Namespace.h"
#include "core/EntryList.h"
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

}  // namespace GrovalModule
}  // namespace quillo
