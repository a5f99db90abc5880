#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Geometry.h"
#include "platform/Menu.h"

namespace platform {

class Control;
class NativeView;  // the toolkit's object behind a control, which only this layer sees inside
class Window;

enum class Align { Start, Center, End };
enum class ButtonRole { Plain, Default, Cancel };  // Return presses Default, Escape Cancel
enum class Bezel { Standard, Rounded, Square };
enum class ControlSize { Regular, Small, Mini };

// A control's design-time properties. Each kind of control reads those that apply to it.
struct Layout {
    Rect frame{};  // in the window's content area, also inside another control
    unsigned locks = Left | Top;
    int page = 0;                   // of the parent, if that is a TabPanel; from 0
    std::optional<int> tabIndex{};  // place in the focus order among its siblings
    std::string text{};
    std::string hint{};
    std::string tooltip{};
    std::string label{};  // the accessible name, where neither text nor tooltip gives one
    int fontSize = 0;     // 0: the window's
    Align align = Align::Start;
    ButtonRole role = ButtonRole::Plain;
    Bezel bezel = Bezel::Standard;
    bool focusRing = true;
    bool visible = true;
};

struct MouseEvent {
    Point onScreen;  // unlike a position in the control, stays put when a drag moves the control
    double ticks;    // 60 a second
};

// What controls are placed in: a window or another control. It must outlive them.
class Container : public MenuTarget {
public:
    virtual Window& window() = 0;

    // In creation order; a later one lies in front of an earlier one.
    const std::vector<Control*>& children() const { return children_; }

protected:
    // Moves and stretches the children by their locks.
    void PlaceChildren(Rect before, Rect after);
    void UpdateChildrenShown();
    virtual bool Shows(const Control& child) const = 0;

private:
    friend class Control;

    std::vector<Control*> children_;
};

class Control : public Container {
public:
    ~Control() override;

    Window& window() override { return parent_.window(); }
    const Layout& layout() const { return layout_; }

    Rect Frame() const { return layout_.frame; }
    void SetFrame(Rect frame);

    void SetVisible(bool visible);
    bool Enabled() const;
    void SetEnabled(bool enabled);

    // Within its window, whether or not that is the active one.
    bool HasFocus() const;
    void SetFocus();

    void SetControlSize(ControlSize size);

protected:
    Control(Container& parent, const Layout& layout, NativeView view);

    bool Shows(const Control& child) const override;

    // The widget, as the type that the control made it.
    template <class Peer>
    Peer& peer() const;

private:
    friend class Container;
    friend class NativeView;

    void UpdateShown();

    Container& parent_;
    Layout layout_;
    std::unique_ptr<NativeView> view_;
};

}  // namespace platform
