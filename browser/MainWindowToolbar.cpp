// The address and search fields and the picture buttons, which always show the current tab.

#include "browser/Addresses.h"
#include "browser/Frames.h"
#include "browser/MainWindow.h"
#include "core/GrovalModule.h"

namespace quillo {

using namespace pictures;

// The site icon and the reload button get their pictures elsewhere, in ShowSiteIcon and
// ShowLoadState, as these change with the tab.
void MainWindow::SetUpToolbar() {
    URLText.ReturnKey = [this] { URLText_Return(); };
    SearchText.ReturnKey = [this] { LoadURL(SearchFieldURL(SearchText.Text())); };

    BCV[kBack].SetLooks({.rest = LArrow, .hover = LArrowB});
    BCV[kForward].SetLooks({.rest = RArrow, .hover = RArrowB});
    BCV[kHome].SetLooks({HomeB, Home});
    BCV[kAddBookmark].SetLooks({BookMarksB, BookMarks});
    BCV[kLargerText].SetLooks({SizeLB, SizeL});
    BCV[kSmallerText].SetLooks({SizeSB, SizeS});
    BCV[kSecondPane].SetLooks({RSideBarB, RSideBar});
    BCV[kSummary].SetLooks({ReaderB, Reader});
    for (auto& [index, button] : BCV)
        button.MouseDown = [this, index = index](const MouseEvent&) { BCV_MouseDown(index); };
}

void MainWindow::URLText_Return() {
    // The tab's own address needn't be one that could be typed: a file's, for one.
    const std::string text = URLText.Text();
    // Return on an untouched field loads the full address again, not the shortened text. An empty
    // field is kept out of that comparison, as a tab without an address could also match it.
    LoadURL(!text.empty() && text == ShortenedForField(GetURL()) ? std::string(GetURL())
                                                                 : AddressFieldURL(text));
}

// Going back, forward or home and reloading take the focus to the page. Changing the text size or
// stopping a load doesn't, so an address being typed survives.
void MainWindow::BCV_MouseDown(int index) {
    switch (index) {
        case kBack:
            return PageToNavigate().GoBack();
        case kForward:
            return PageToNavigate().GoForward();
        case kHome:
            return LoadURL(GrovalModule::HomeURL);
        case kAddBookmark:
            return AddBookmark();
        case kLargerText:
            return CurrentPage().ZoomTextIn();
        case kSmallerText:
            return CurrentPage().ZoomTextOut();
        case kSecondPane:
            return TogglePane();
        case kReloadOrStop:
            return CurrentPage().IsLoading() ? CurrentPage().Cancel() : PageToNavigate().Reload();
        default:
            return;
    }
}

void MainWindow::LoadURL(const std::string& url) {
    PageToNavigate().LoadURL(url);
}

// A user who goes somewhere has done with typing, so the address field may follow the page again.
SubHTMLViewer& MainWindow::PageToNavigate() {
    CurrentPage().SetFocus();
    return CurrentPage();
}

void MainWindow::ShowCurrentTab() {
    ShowAddress();
    ShowSiteIcon();
    ShowLoadState();
    ShowArrows();
}

void MainWindow::ShowAddress() {
    // Focus alone isn't typing: a field that was clicked but still holds the last shown address
    // goes on following the page.
    const bool userIsTyping = URLText.HasFocus() && URLText.Text() != shownAddress_;
    if (userIsTyping) return;
    shownAddress_ = ShortenedForField(GetURL());
    URLText.SetText(shownAddress_);
}

void MainWindow::ShowSiteIcon() {
    const Picture& icon = CurrentPage().URLIcon;
    // An empty picture, after a change of site or a failed request, counts as false here.
    BCV[kSiteIcon].SetBackdrop(icon ? icon : DefortIcon());
}

void MainWindow::ShowLoadState() {
    const SubHTMLViewer& page = CurrentPage();
    LoadingPB.SetValue(page.Progress());
    LoadingPB.SetVisible(page.IsLoading());

    PictureButton& button = BCV[kReloadOrStop];
    if (page.IsLoading()) {
        button.SetLooks({StopB, Stop});
        button.SetBackdrop(Stop());
    } else {
        button.SetLooks({ReLoadingB, ReLoading});
    }
}

void MainWindow::ShowArrows() {
    UpdateArrows(CurrentPage(), BCV[kBack], BCV[kForward]);
}

// By their locks alone, the controls would leave the address field no width in a narrow window.
void MainWindow::LayOutFields() {
    const int loan = AddressFieldLoan(ContentSize().width);
    // Only the difference from the last loan is applied, so a second call at the same width moves
    // nothing. If the loan goes from 0 to 40, the change is 40; from 40 to 10, it is -30.
    const int change = loan - std::exchange(addressFieldLoan_, loan);
    // The two numbers say how far each edge moves. With both 40 the control slides; with 0 and 40
    // it widens; with 40 and 0 it loses 40 on the left and keeps its right edge.
    const auto shift = [](Control& control, int left, int right) {
        const Rect old = control.Frame();
        control.SetFrame({old.left + left, old.top, old.width - left + right, old.height});
    };
    shift(URLText, 0, change);
    shift(LoadingPB, 0, change);
    shift(Style[kRightCap], change, change);
    shift(MCV[kTranslation], change, change);
    shift(SearchText, change, 0);
}

}  // namespace quillo
