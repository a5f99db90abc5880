/*
 * Finds the pictures, the sound and the scripts inside the program's bundle and opens, plays or
 * launches them.
 */
#include "common/Bundle.h"

#include <map>

#include "platform/Audio.h"

namespace quillo {

FolderItem ResourcesFolder() {
    return BundleContents() / "Resources";
}

Picture BundlePicture::operator()() const {
    // The keys only point at the names, so a name must last as long as the program, as string
    // literals do.
    static std::map<std::string_view, Picture> opened;
    Picture& pic = opened[name];
    if (!pic) pic = Picture::Open(ResourcesFolder() / (std::string(name) + ".svg"));
    return pic;
}

void Purr() {
    // Looked for once: a sound that wasn't there at the first try stays silent.
    static const FolderItem sound = ResourcesFolder() / "Purr.aiff";
    static const bool found = std::filesystem::exists(sound);
    if (found) PlaySound(sound);
}

void AllQuiet() {
    Launch(ResourcesFolder() / "AllQuiet.scpt");
}

void YouTubeDownLoad(const std::string& savePlace, const std::string& url) {
    Launch(ResourcesFolder() / "YouTubeDownLoad.scpt", {savePlace, url});
}

}  // namespace quillo
