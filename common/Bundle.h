#pragma once

#include <string>
#include <string_view>

#include "common/Namespace.h"
#include "platform/Picture.h"

namespace quillo {

// Contents/Resources of the running program's bundle.
FolderItem ResourcesFolder();

// A picture of the bundle, by its name.
struct BundlePicture {
    std::string_view name;

    // Opens it on first use and keeps it. No picture, and another try next time, if that fails.
    Picture operator()() const;
    bool operator==(const BundlePicture&) const = default;
};

namespace pictures {
inline constexpr BundlePicture LArrow{"LArrow"}, LArrowB{"LArrowB"};
inline constexpr BundlePicture RArrow{"RArrow"}, RArrowB{"RArrowB"};
inline constexpr BundlePicture Home{"Home"}, HomeB{"HomeB"};
inline constexpr BundlePicture BookMarks{"BookMarks"}, BookMarksB{"BookMarksB"};
inline constexpr BundlePicture SizeL{"SizeL"}, SizeLB{"SizeLB"};
inline constexpr BundlePicture SizeS{"SizeS"}, SizeSB{"SizeSB"};
inline constexpr BundlePicture RSideBar{"RSideBar"}, RSideBarB{"RSideBarB"};
inline constexpr BundlePicture Reader{"Reader"}, ReaderB{"ReaderB"};
inline constexpr BundlePicture ReLoading{"ReLoading"}, ReLoadingB{"ReLoadingB"};
inline constexpr BundlePicture Stop{"Stop"}, StopB{"StopB"};
inline constexpr BundlePicture Book{"Book"}, BookB{"BookB"};
inline constexpr BundlePicture Translate{"Translate"}, TranslateB{"TranslateB"};
inline constexpr BundlePicture Find{"Find"}, FindB{"FindB"};
inline constexpr BundlePicture News{"News"}, NewsB{"NewsB"};
inline constexpr BundlePicture Close{"Close"}, CloseB{"CloseB"};
inline constexpr BundlePicture Google{"Google"}, GoogleB{"GoogleB"};
inline constexpr BundlePicture HTTPLeft{"HTTPLeft"}, HTTPLeftB{"HTTPLeftB"};
inline constexpr BundlePicture HTTPRight{"HTTPRight"}, HTTPRightB{"HTTPRightB"};
inline constexpr BundlePicture DefortIcon{"DefortIcon"};
inline constexpr BundlePicture Edge{"Edge"};
inline constexpr BundlePicture LeftSidebar{"LeftSidebar"};
inline constexpr BundlePicture DownloadB{"DownloadB"};
}  // namespace pictures

// Plays the sound.
void Purr();

// Start the scripts and return at once.
void AllQuiet();
void YouTubeDownLoad(const std::string& savePlace, const std::string& url);

}  // namespace quillo
