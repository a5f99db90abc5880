#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/Control.h"
#include "platform/Files.h"

namespace platform {

struct WindowLayout {
    enum class Kind {
        Document,  // the program quits when its last one closes
        Dialog,    // has no close button
        Sheet,     // its close button only hides it
    };

    Kind kind = Kind::Document;
    std::string title{};
    Size size{};                        // of the content area, which lies below the menu bar
    std::optional<Size> minimumSize{};  // none: not resizable
    MenuItem* menuBar = nullptr;
    int fontSize = 13;
};

// Made and owned by the Application. A subclass holds its controls as members.
class Window : public Container {
public:
    ~Window() override;

    Window& window() override { return *this; }
    const WindowLayout& layout() const { return layout_; }

    std::string Title() const;
    void SetTitle(const std::string& title);

    Size ContentSize() const { return layout_.size; }
    // On the screen: the menu bar and the content area, without the desktop's decorations.
    Rect Bounds() const;
    void SetBounds(Rect bounds);
    void MoveTo(Point topLeft);

    // Makes the window visible and brings it to the front.
    void Show();
    // The same, and blocks all other windows until it closes. Returns at once.
    void ShowModal();
    // The same, but blocks only `parent`, until either is hidden or closed. A sheet that is
    // already showing stays with the window it has.
    void ShowModalWithin(Window& parent);
    void Hide();
    // The object is destroyed once the event now being handled is over.
    void Close();

    void Minimize();
    bool FullScreen() const;
    void SetFullScreen(bool fullScreen);

    // Fills the content area with `fill`; `corners` shows outside its corner arcs.
    void SetBackdrop(Color fill, int arcSize, Color corners);
    void Refresh();

    // Shows the items at the pointer and returns at once; the chosen one's Action runs later.
    void PopUp(const std::vector<MenuItem>& items);

    // Files dropped anywhere on the window, also on its controls, go to `dropped`.
    void AcceptFileDrop(std::function<void(const FolderItem&)> dropped);

    class Peer;
    Peer& peer() const { return *peer_; }

protected:
    explicit Window(const WindowLayout& layout);

    virtual void Event_Activate() {}
    // The content area has a new size, and the controls have followed their locks.
    virtual void Event_Resizing() {}
    virtual void Event_Close() {}
    // For presses where no control lies. True asks for the drag that follows.
    virtual bool Event_MouseDown(const MouseEvent&) { return false; }
    virtual void Event_MouseDrag(const MouseEvent&) {}

private:
    class Content;

    bool Shows(const Control&) const override { return true; }

    WindowLayout layout_;
    std::unique_ptr<Peer> peer_;
};

}  // namespace platform
