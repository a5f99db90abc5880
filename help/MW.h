#pragma once

#include "common/PictureButton.h"
#include "platform/ControlSet.h"
#include "platform/Window.h"

namespace quillo::leafread {

// The folder that holds the help program's bundle, and the help pages beside it.
FolderItem HelpFolder();

enum HelpButton { kBack, kForward, kHome, kSearchPage };

// The help window. Its toolbar lies over the top of the page.
class MW : public Window {
public:
    MW();

    void OpenURL(const FolderItem& file) { Leafreader.LoadPage(file); }
    // Called once the window is on the screen.
    void LoadStartPage();

    // clang-format off
    HTMLViewer Leafreader{*this, {.frame = {0, 0, 600, 700}, .locks = Left | Top | Right | Bottom}};
    ControlSet<PictureButton> RCV{
        {kBack, Leafreader, {.frame = {482, 3, 23, 24}, .label = "ページを戻る"}},
        {kForward, Leafreader, {.frame = {525, 3, 23, 24}, .label = "ページを進む"}},
        {kHome, Leafreader, {.frame = {503, 3, 23, 24}, .label = "目次"}},
        {kSearchPage, Leafreader, {.frame = {553, 3, 23, 24}, .label = "検索ページ"}},
    };
    TextField RURLText{Leafreader, {.frame = {226, 3, 249, 24}, .hint = "URL", .bezel = Bezel::Rounded}};
    // clang-format on

private:
    void RCV_MouseDown(int index);
    void LoadSearchPage();
    void Leafreader_DocumentComplete();
};

}  // namespace quillo::leafread
