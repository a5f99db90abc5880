#include "common/Bundle.h"

#include <map>

#include "platform/Audio.h"

namespace quillo {

FolderItem ResourcesFolder() {
    return ExecutableFile().parent_path().parent_path() / "Resources";
}

Picture BundlePicture::operator()() const {
    static std::map<std::string_view, Picture> opened;
    Picture& pic = opened[name];
    if (!pic) pic = Picture::Open(ResourcesFolder() / (std::string(name) + ".svg"));
    return pic;
}

void Purr() {
    PlaySound(ResourcesFolder() / "Purr.aiff");
}

void AllQuiet() {
    Launch(ResourcesFolder() / "AllQuiet.scpt");
}

void YouTubeDownLoad(const std::string& savePlace, const std::string& url) {
    Launch(ResourcesFolder() / "YouTubeDownLoad.scpt", {savePlace, url});
}

}  // namespace quillo
