#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/Files.h"
#include "platform/Menu.h"
#include "platform/Window.h"

namespace platform {

struct ApplicationInfo {
    std::string name;
    std::string id;  // in reverse domain order; one process runs for each id and user session
    std::string version;
    std::string language;  // of the interface, for the choice of fonts
    FolderItem icon;
    std::span<const FileType> fileTypes;
    // Cookies, site storage and a cache, in folders of the program's name. Otherwise they end
    // with the process.
    bool keepsWebData = false;
};

// An exception that nothing caught.
struct RuntimeException {
    std::string className;
    std::vector<std::string> stack;  // from where it was thrown, outwards
};

// The one application object. It owns the windows, and quits when the last document window
// closes or the process is told to end.
class Application : public MenuTarget {
public:
    ~Application() override;

    static Application& Current();
    const ApplicationInfo& info() const { return info_; }

    // Raises Open and opens the documents, given as paths or file addresses. If the program
    // already runs, hands them over to it and quits instead.
    void Start(const std::vector<std::string>& documents);
    // Handles events until the program has quit. Returns the exit status.
    int Run();
    // Closes every window, the front one last, and raises Close.
    void Quit();

    template <class W, class... Args>
    W& NewWindow(const Args&... args) {
        auto window = std::make_unique<W>(args...);
        W& made = *window;
        Adopt(std::move(window));
        return made;
    }

    // The open windows of that class, shown or hidden, front to back.
    template <class W>
    std::vector<W*> Windows() const {
        std::vector<W*> found;
        for (const auto& window : windows_)
            if (auto* match = dynamic_cast<W*>(window.get())) found.push_back(match);
        return found;
    }

    // The open window of that class; a new one if there is none.
    template <class W>
    W& ImplicitInstance() {
        const std::vector<W*> open = Windows<W>();
        return open.empty() ? NewWindow<W>() : *open.front();
    }

    // Null if no window is showing.
    Window* FrontWindow() const;

    // This process's claim on the program's data, held from Start until Run returns: the folder
    // of the program's name among the user's data (or, unless it keeps web data, its runtime
    // files). Check it before each write there.
    const std::shared_ptr<FolderClaim>& DataClaim() const;

    // Why the web data of this run isn't kept, where the program keeps web data and the folders
    // for it can't be had: they hold something else, which is left as it is. Null otherwise, and
    // until Start.
    const FileError* WebDataFault() const;

    void ShowAboutPanel();

    // Writes to stderr, unless overridden. The program goes on afterwards.
    virtual void Event_UnhandledException(const RuntimeException& error);

protected:
    explicit Application(ApplicationInfo info);

    // Quits with a failure status and tells the user why.
    void Fail(const std::string& message);

    virtual void Event_Open() {}
    // The program was started, or started again, and no document brought a window.
    virtual void Event_NewDocument() = 0;
    virtual void Event_OpenDocument(const FolderItem& item) = 0;
    virtual void Event_AppearanceChanged() {}
    virtual void Event_Close() {}
    // The program ends at once, without quitting, because the display has gone. No window can be
    // shown or closed any more.
    virtual void Event_Exit() {}
    // Another process runs the program on the same data, where this one can't hand it the
    // documents. This one ends without opening a window, once it has told the user.
    virtual void Event_AlreadyRunning() {}

private:
    friend class Window;
    class Peer;

    void Adopt(std::unique_ptr<Window> window);
    void BringToFront(Window& window);
    // False if the window was closed before.
    bool Release(Window& window);
    void QuitIfNoDocumentIsLeft();

    ApplicationInfo info_;
    std::unique_ptr<Peer> peer_;
    std::vector<std::unique_ptr<Window>> windows_;  // front to back
};

}  // namespace platform
