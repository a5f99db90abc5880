#pragma once

#include <functional>
#include <string>

#include "platform/Geometry.h"

namespace platform {

bool IsDarkMode();

Rect MainScreen();

// `result` gets the clipboard's text, empty if it holds none.
void ReadClipboardText(std::function<void(const std::string&)> result);

// Shows the message, blocking every window until it is dismissed. Returns at once.
void MsgBox(const std::string& message);

}  // namespace platform
