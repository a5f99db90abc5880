#pragma once

#include <string>

#include "browser/SiteMenus.h"
#include "browser/SubHTMLViewer.h"
#include "browser/TabSet.h"
#include "common/PictureButton.h"
#include "core/BrowserWindow.h"
#include "platform/ControlSet.h"
#include "platform/Controls.h"
#include "platform/Lifetime.h"

namespace quillo {

// The indexes of the control sets. Those of MCV are the SiteButtons.
enum ToolbarButton {
    kBack,
    kForward,
    kHome,
    kAddBookmark,
    kLargerText,
    kSmallerText,
    kSecondPane = 7,
    kSummary,
    kReloadOrStop,
    kSiteIcon,
};
enum TabButton { kAddTab, kDeleteTab };
enum EndCap { kLeftCap, kRightCap };
enum PaneButton { kPaneBack, kPaneForward, kPaneHome, kPaneToggle, kPaneTranslate, kPaneClose };

enum ZoomMode { kActualSize, kZoomIn, kZoomOut };

// The browser window. Each group of member functions below has a source file of its own.
class MainWindow : public BrowserWindow {
public:
    // MainWindowLayout.cpp
    // The first tab goes straight to `firstPage`, or to the home page if that is empty. The engine
    // now and then loses a view's second load if it follows the first at once.
    explicit MainWindow(const std::string& firstPage);

    // Back to front.
    PagePanel WebPP;
    // The tabs: the pages of WebPP, their page views and the segments of TitleSC. The first tab
    // comes before the other controls, so that its page loads while they are made.
    TabSet HVCArray;
    TextField URLText;
    SegmentedControl TitleSC;
    ControlSet<PushButton> TitleBB;
    ProgressBar LoadingPB;
    TextField SearchText;
    ControlSet<Canvas> Style;
    ControlSet<PictureButton> BCV;
    ControlSet<PictureButton> MCV;

    TextField WebSearchText;
    PushButton WebSearchButton;
    Label searchResult;
    Canvas EdgeCV;

    HTMLViewer RHTMLView;
    Canvas SideBarRight;
    Rectangle RRA;
    TextField RURLText;
    ControlSet<PictureButton> RCV;

    // MainWindowTabs.cpp
    int selectPP() const { return HVCArray.Selected(); }
    SubHTMLViewer& CurrentPage() const { return HVCArray.Current(); }
    SubHTMLViewer& AddPage(const HTMLViewer* opener = nullptr);
    void DeletePage();
    void ResizeSegment();

    // MainWindowPages.cpp
    const std::string& GetTitle() const { return CurrentPage().Title(); }
    const std::string& GetURL() const { return CurrentPage().Address(); }
    // `result` gets the address of the page's first RSS feed, empty if it has none.
    void GetRssURL(std::function<void(const std::string&)> result);

    // MainWindowToolbar.cpp
    void LoadURL(const std::string& url) override;

    // MainWindowPane.cpp
    bool SideRightOpen() const { return SideBarRightX > 0; }

    // MainWindowCommands.cpp
    void RunUserScript(const std::string& script) override;

    // MainWindowFrame.cpp
    void FollowAppearance();

private:
    // MainWindowLayout.cpp
    void Event_Open();

    // MainWindowTabs.cpp
    TabSet FirstTab(const std::string& firstPage);
    void SetUpTabs();
    void SelectTab(int index);
    void ShowSelectedTab();
    void DeleteTab(int index);
    void TitleBB_Action(int index);

    // MainWindowPages.cpp
    void BindPageEvents(SubHTMLViewer& page);
    bool IsCurrent(const SubHTMLViewer& page) const { return &page == &CurrentPage(); }
    bool WebViewer_CancelLoad(SubHTMLViewer& page, const std::string& url,
                              HTMLViewer::StartedBy startedBy);
    void WebViewer_DocumentBegin(SubHTMLViewer& page);
    void WebViewer_DocumentCommitted(SubHTMLViewer& page);
    void WebViewer_DocumentComplete(SubHTMLViewer& page);
    void WebViewer_TitleChanged(SubHTMLViewer& page);
    void WebViewer_LocationChanged(SubHTMLViewer& page);
    void WebViewer_Close();
    void TitleTimer_Action(SubHTMLViewer& page);
    void HSIcon_PageReceived(SubHTMLViewer& page, int status, const std::string& content);

    // MainWindowToolbar.cpp
    void SetUpToolbar();
    SubHTMLViewer& PageToNavigate();
    void ShowCurrentTab();
    void ShowAddress();
    void ShowSiteIcon();
    void ShowLoadState();
    void ShowArrows();
    void URLText_Return();
    void BCV_MouseDown(int index);
    void LayOutFields();

    // MainWindowSites.cpp
    void SetUpSiteButtons();
    void MCV_MouseDown(SiteButton button);
    void OpenSite(const SiteRow& row, const std::string& query);

    // MainWindowPane.cpp
    void SetUpPane();
    void SetPaneWidth(int wanted);
    void OpenPane();
    void TogglePane();
    void RCV_MouseDown(int index);
    void ShowPaneTranslationMenu();

    // MainWindowFind.cpp
    void SetUpFindBar();
    void WebSearch();

    // MainWindowCommands.cpp
    void AddMenuHandlers();
    void Event_EnableMenuItems() override;
    void AddBookmark();
    void zoomWeb(int mode);
    void SpeachOn_Action();
    void SpeachOff_Action();

    // MainWindowFrame.cpp
    void Event_Activate() override;
    void Event_Resizing() override;
    void Event_Close() override;
    bool Event_MouseDown(const MouseEvent& mouse) override;
    void Event_MouseDrag(const MouseEvent& mouse) override;
    void WindowMaximize();

    std::string shownAddress_;  // what the program last put into URLText
    int addressFieldLoan_ = 0;

    int SideBarRightX = 0;  // the width that the pane takes from the tabs
    int sideMenuX = 0;      // while the splitter is dragged: where the pointer would make that 0

    int XX = 0;  // the point of the window at which it is being dragged
    int YY = 0;
    std::optional<double> DClickTime;
    bool WindowMax = false;

    Timer serchTimer{std::chrono::seconds(3)};
    Timer SBTimer{std::chrono::milliseconds(100)};
    std::optional<Lifetime> textToRead_;  // ended to keep a slow page's text from being read
    Lifetime lifetime_;
};

}  // namespace quillo
