#pragma once

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "common/Namespace.h"
#include "platform/Controls.h"
#include "platform/HTMLViewer.h"
#include "platform/Window.h"

// What a user does to the program that runs in this process, and what they see of it. All input
// goes through the X server, and each action returns when the program has handled it.
namespace quillo::test {

// Call once the application has started. Also makes toolkit warnings fatal.
void WatchInput();

// Waits until the window is on screen and has the keyboard.
void WaitForFocus(Window& window);

// Waits until the control is on screen in its frame. `inside` is relative to that frame.
Point OnScreen(Control& control, Point inside);
Point OnScreen(Control& control);
Point OnScreen(Window& window, Point inContent);

void MoveTo(Point point);
void Click(Point point);
void Click(Control& control);
void DoubleClick(Point point);
void RightClick(Point point);
void Drag(Point from, const std::vector<Point>& through);
// Keys as xdotool names them: "Return", "ctrl+n".
void Press(const std::string& key);
void Type(const std::string& ascii);
// Clicks into the field and replaces its text, by way of the clipboard.
void Fill(Control& field, const std::string& text);
void Resize(Window& window, Size content);
// By the window manager's own commands. Closing is the active window's.
void CloseFromDesktop();
void MinimizeFromDesktop(Window& window);
// As by Alt+Tab.
void ActivateFromDesktop(Window& window);

void SetClipboard(const std::string& text);
std::string Clipboard();

// A menu of the bar, then the rows to follow from it.
using MenuPath = std::vector<std::string>;
void Choose(Window& window, const MenuPath& path);
void ChooseWithCommandKey(Window& window, const MenuPath& path);
// Opens the menu, reads it and closes it: "-" is a separator, "(text)" a disabled row and
// "✓text" a checked one.
std::vector<std::string> MenuRows(Window& window, const std::string& title);
std::vector<std::string> MenuTitles(Window& window);
// A row as it is drawn, with every mark of its text, and as a screen reader names it.
struct ShownRow {
    std::string text;
    std::string name;

    bool operator==(const ShownRow&) const = default;
    friend void PrintTo(const ShownRow& row, std::ostream* out) {
        *out << testing::PrintToString(row.text) << " named " << testing::PrintToString(row.name);
    }
};
std::vector<ShownRow> ShownRows(Window& window, const std::string& title);
// How each row of the menu looks on screen, as its size and a digest of its pixels, to be compared
// with another look.
std::vector<std::string> MenuLooks(Window& window, const std::string& title);
// These are for a pop-up menu that is open or about to open.
std::vector<std::string> PopUpRows();
void ChooseFromPopUp(const std::string& row);
void DismissPopUp();
void ChooseRow(PopupMenu& popup, int row);
void ChooseTabOf(TabPanel& panel, int index);

// The text of the open message box, or the name and version on the About panel; else empty.
std::string DialogText();
void DismissDialog();
// The text of the tooltip on screen; else empty.
std::string TooltipText();

bool IsShowing(Control& control);
bool IsShowing(Window& window);
bool IsMinimized(Window& window);
std::string TextOf(Label& label);
std::string AccessibleName(Control& control);
// The texts of the window's showing labels and buttons that don't fit into their frames.
std::vector<std::string> ClippedTexts(Window& window);
// The texts of the window's showing labels that run into another showing control.
std::vector<std::string> OverlappingTexts(Window& window);
// The size of the font that the control's text is drawn in.
int FontSizeOf(Control& control);
Color ColorAt(Point point);
void SetDarkAppearance(bool dark);

// Drags a file from a small window of its own.
void DropFile(const FolderItem& file, Point onto);

// The value of a JavaScript expression in the page, as text.
std::string Evaluate(HTMLViewer& view, const std::string& expression);
Point OnScreen(HTMLViewer& view, const std::string& selector);
void ClickInPage(HTMLViewer& view, const std::string& selector);

}  // namespace quillo::test
