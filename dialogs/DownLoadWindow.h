#pragma once

#include "common/Bundle.h"
#include "platform/Controls.h"
#include "platform/Window.h"

namespace quillo {

// The sheet that hands a save place and a video's address to the download script. It is only ever
// hidden, so it keeps both.
class DownLoadWindow : public Window {
public:
    DownLoadWindow();

    // clang-format off
    Label Label0{*this, {.frame = {2, 36, 120, 26}, .text = "ダウンロード場所：", .align = Align::End}};
    Label Label1{*this, {.frame = {96, 6, 246, 26}, .text = "Youtube動画ダウンロード", .fontSize = 16,
                         .align = Align::Center}};
    Canvas YouTubeCV{Label1, {.frame = {96, 6, 24, 24}}, pictures::DownloadB()};
    TextField URLPath{*this, {.frame = {80, 68, 332, 26}, .tabIndex = 7, .label = "動画URL"}};
    PopupMenu PopupMenu1{*this, {.frame = {125, 38, 120, 22}, .tabIndex = 8, .label = "ダウンロード場所"},
                         {"Desktop", "Downloads"}};
    Label Label2{*this, {.frame = {-3, 67, 80, 26}, .text = "動画URL：", .align = Align::End}};
    PushButton PushButton1{*this, {.frame = {322, 96, 90, 22}, .tabIndex = 10, .text = "ダウンロード",
                                   .role = ButtonRole::Default}};
    PushButton PushButton2{*this, {.frame = {215, 96, 90, 22}, .tabIndex = 11, .text = "キャンセル",
                                   .role = ButtonRole::Cancel}};
    // clang-format on

private:
    void PushButton1_Action();
};

}  // namespace quillo
