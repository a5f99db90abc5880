#pragma once

#include <string>

#include "core/BrowserWindow.h"

namespace quillo::GrovalModule {

// The Window menu lists the browser windows, with a check mark on the active one.
void WindowMenuAdd(const std::string& title, BrowserWindow& window);
void WindowMenuRemove(const BrowserWindow& window);
void WindowMenuCheck(const BrowserWindow& window);

}  // namespace quillo::GrovalModule
