#pragma once

#include "common/Namespace.h"
#include "platform/Controls.h"
#include "platform/Window.h"

namespace quillo {

// The sheet that registers a bookmarklet. It is only ever hidden, so it keeps what was typed.
class BookMarkLetWindow : public Window {
public:
    BookMarkLetWindow();

    // clang-format off
    TextArea ASString{*this, {.frame = {35, 100, 510, 140}, .tabIndex = 1,
                              .text = R"(javascript:alert("hello%20world");)", .label = "JavaScript"}};
    Label Label1{*this, {.frame = {35, 31, 131, 27}, .text = "Bookmarklet名 ："}};
    Label Label2{*this, {.frame = {37, 78, 131, 27}, .text = "JavaScript :"}};
    PushButton ok{*this, {.frame = {450, 250, 80, 20}, .tabIndex = 4, .text = "登録",
                          .role = ButtonRole::Default}};
    PushButton Cancel{*this, {.frame = {337, 250, 80, 20}, .tabIndex = 5, .text = "キャンセル",
                              .role = ButtonRole::Cancel}};
    Label Label3{*this, {.frame = {192, 6, 246, 31}, .text = "ブックマークレットの登録"}};
    TextField ASTitle{*this, {.frame = {35, 56, 501, 28}, .tabIndex = 7, .label = "Bookmarklet名"}};
    // clang-format on

private:
    void ok_Action();
};

}  // namespace quillo
