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
    virtual void ExecuteJavaScript(const std::string& script) = 0;

protected:
    using Window::Window;
};

}  // namespace quillo
