#pragma once

#include <string>

#include "common/Namespace.h"
#include "platform/Window.h"

namespace quillo {

// What the entries of the list menus need of a browser window.
class BrowserWindow : public Window {
public:
    // Both act on the current tab.
    virtual void LoadURL(const std::string& url) = 0;
    // A script of the user's own, such as a bookmarklet.
    virtual void RunUserScript(const std::string& script) = 0;

protected:
    using Window::Window;
};

}  // namespace quillo
