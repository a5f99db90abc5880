#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/Control.h"
#include "platform/Picture.h"

namespace platform {

// Events are raised by what the user does, never by what the program sets.

// Shows a picture and reports the mouse. Takes the focus only if its layout has a tab index.
class Canvas : public Control {
public:
    enum class Cursor { Arrow, EastWest };

    Canvas(Container& parent, const Layout& layout, Picture backdrop = {});

    const Picture& Backdrop() const { return backdrop_; }
    void SetBackdrop(Picture picture);
    void SetMouseCursor(Cursor cursor) { cursor_ = cursor; }

    std::function<void(const MouseEvent&)> MouseDown;
    std::function<void(const MouseEvent&)> MouseDrag;
    std::function<void()> MouseEnter;
    std::function<void()> MouseExit;

private:
    class Peer;

    Picture backdrop_;
    Cursor cursor_ = Cursor::Arrow;
};

class Label : public Control {
public:
    Label(Container& parent, const Layout& layout);

    void SetText(const std::string& text);
};

class TextField : public Control {
public:
    TextField(Container& parent, const Layout& layout);

    std::string Text() const;
    void SetText(const std::string& text);

    // Not raised for the Return that ends an input method's conversion.
    std::function<void()> ReturnKey;

private:
    class Peer;
};

class TextArea : public Control {
public:
    TextArea(Container& parent, const Layout& layout);

    std::string Text() const;

private:
    class Peer;
};

class PushButton : public Control {
public:
    PushButton(Container& parent, const Layout& layout);

    std::function<void()> Action;

private:
    class Peer;
};

// The radio buttons of one parent form a group, in which the first starts out selected.
class RadioButton : public Control {
public:
    RadioButton(Container& parent, const Layout& layout);

    void Select();

    std::function<void()> Action;

private:
    class Peer;
};

class CheckBox : public Control {
public:
    CheckBox(Container& parent, const Layout& layout);
};

class PopupMenu : public Control {
public:
    PopupMenu(Container& parent, const Layout& layout, const std::vector<std::string>& rows,
              int selectedRow = 0);

    std::string SelectedRow() const;
    void SelectRow(int row);

    std::function<void(int row)> Change;

private:
    class Peer;
};

class ProgressBar : public Control {
public:
    ProgressBar(Container& parent, const Layout& layout);

    void SetValue(int percent);
};

// A bar filled like a text field.
class Rectangle : public Control {
public:
    Rectangle(Container& parent, const Layout& layout);
};

class GroupBox : public Control {
public:
    GroupBox(Container& parent, const Layout& layout);
};

// Each control placed in it is one page; only the selected one shows.
class PagePanel : public Control {
public:
    PagePanel(Container& parent, const Layout& layout);

    int SelectedPanelIndex() const { return selected_; }
    void SetSelectedPanelIndex(int index);

private:
    bool Shows(const Control& child) const override;

    int selected_ = 0;
};

// Shows the controls whose Layout::page is the tab that the user has chosen.
class TabPanel : public Control {
public:
    TabPanel(Container& parent, const Layout& layout, const std::vector<std::string>& titles);

private:
    class Peer;

    bool Shows(const Control& child) const override;
};

// A row of segments, one of them selected. Titles that don't fit are shortened.
class SegmentedControl : public Control {
public:
    struct Item {
        std::string Title;
        int Width = 0;
    };

    SegmentedControl(Container& parent, const Layout& layout, std::vector<Item> items);

    const std::vector<Item>& Items() const { return items_; }
    void Append(const std::string& title);
    void Remove(int index);
    void SetTitle(int index, const std::string& title);
    void SetWidths(const std::vector<int>& widths);

    int Selected() const { return selected_; }
    void Select(int index);

    std::function<void(int index)> Action;

private:
    class Peer;

    std::vector<Item> items_;
    int selected_ = 0;
};

}  // namespace platform
