// The browser window as a window: its backdrop, its frame and its place among the others.

#include "browser/Frames.h"
#include "browser/MainWindow.h"
#include "core/WindowMenu.h"
#include "platform/Desktop.h"

namespace quillo {

void MainWindow::FollowAppearance() {
    using namespace pictures;
    constexpr int kCornerArc = 15;
    const bool dark = IsDarkMode();
    SetBackdrop(dark ? 0x323232 : 0xF0F0F0, kCornerArc, dark ? 0x2C2C2C : 0xEAEAEA);
    Style[kLeftCap].SetBackdrop(dark ? HTTPLeftB() : HTTPLeft());
    Style[kRightCap].SetBackdrop(dark ? HTTPRightB() : HTTPRight());
}

void MainWindow::Event_Activate() {
    GrovalModule::WindowMenuCheck(*this);
}

void MainWindow::Event_Resizing() {
    LayOutFields();
    SetPaneWidth(SideBarRightX);
    HVCArray.FillStrip();
}

void MainWindow::Event_Close() {
    WebViewer_Close();
    GrovalModule::WindowMenuRemove(*this);
}

bool MainWindow::Event_MouseDown(const MouseEvent& mouse) {
    constexpr double kDoubleClickTicks = 30;
    const std::optional<double> previous = std::exchange(DClickTime, mouse.ticks);
    if (previous && mouse.ticks - *previous < kDoubleClickTicks) {
        WindowMaximize();
        return false;  // a drag would pull the new frame back to the pointer
    }
    XX = mouse.onScreen.x - Bounds().left;
    YY = mouse.onScreen.y - Bounds().top;
    return true;
}

void MainWindow::Event_MouseDrag(const MouseEvent& mouse) {
    MoveTo({mouse.onScreen.x - XX, mouse.onScreen.y - YY});
}

void MainWindow::WindowMaximize() {
    WindowMax = !WindowMax;
    SetBounds(ToggleFrame(MainScreen(), WindowMax));
}

}  // namespace quillo
