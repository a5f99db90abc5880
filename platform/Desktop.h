#pragma once

#include <functional>
#include <string>

#include "platform/Geometry.h"

namespace platform {

bool IsDarkMode();

Rect MainScreen();

// `result` gets the clipboard's text, empty if it holds none.
void ReadClipboardText(std::function<void(const std::string&)> result);
void WriteClipboardText(const std::string& text);

enum class Blocking { EveryWindow, Nothing };

// Shows the message until it is dismissed, in one box however often it is asked for. Returns at
// once.
void MsgBox(const std::string& message, Blocking blocking = Blocking::EveryWindow);

}  // namespace platform
