#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/Control.h"
#include "platform/Files.h"

namespace platform {

// A web page. Nothing here waits for the page: answers come by callback, and are dropped if the
// view has gone by then.
class HTMLViewer : public Control {
public:
    // The view that answers another's NewWindow event must be made with that one as `opener`.
    HTMLViewer(Container& parent, const Layout& layout, const HTMLViewer* opener = nullptr);
    ~HTMLViewer() override;

    void LoadURL(const std::string& url);  // an empty one is ignored
    void LoadPage(const FolderItem& file);
    void Reload();
    void Cancel();
    void GoBack();
    void GoForward();
    bool CanGoBack() const;
    bool CanGoForward() const;

    // From DocumentBegin to DocumentComplete.
    bool IsLoading() const;
    int Progress() const;  // in percent

    // These describe the document on display, not one on its way. A page can't forge them.
    const std::string& Address() const;
    const std::string& Title() const;
    bool ShowsErrorPage() const;

    // `result` gets the script's value if that is a string, else an empty one.
    //
    // A script of the user's own, such as a bookmarklet, runs among the page's scripts, and may
    // open the windows that a press in the page may. Loaded as an address, a script runs so too,
    // and a text that it yields becomes the page.
    void RunUserScript(const std::string& script,
                       std::function<void(const std::string&)> result = {});
    // One of the program's, to read the page or to act on it, runs where the page's scripts can't
    // reach what it calls, on the same document; no window opens while it runs.
    void RunOwnScript(const std::string& script,
                      std::function<void(const std::string&)> result = {});

    // The text selected in the page, or in its focused field; none of a password or of a field
    // that hides its text. The page's own scripts can't change what this reads. A page that
    // doesn't respond has none.
    void SelectedText(std::function<void(const std::string&)> result);

    // Selects the next occurrence after the selection, ignoring case and wrapping around.
    void SearchFor(const std::string& text, std::function<void(bool found)> result);

    // The size of the text and the scale of the whole page are independent.
    void ZoomTextIn();
    void ZoomTextOut();
    void MakeTextStandardSize();
    void SetPageScale(double factor);

    void MoveToEndOfSentence();

    // Fetches `url`, with the page's cookies, into a new hidden file in `folder`. `done` gets that
    // file if it is complete, else nothing, and is called even if the view has gone. Called from
    // SaveRequested for its address, it takes over the fetch that the engine has begun.
    void Download(const std::string& url, const FolderItem& folder,
                  std::function<void(const std::optional<FolderItem>&)> done);

    // Who started a navigation: the user, by a click or key in the page or through the program
    // (which loads only what the user asks for), or the page on its own. A redirect keeps the
    // navigation's starter.
    enum class StartedBy { User, Page };

    // Asked about each address the view itself is to load, each navigation of its pages and of the
    // frames they embed, and each redirect, before it goes out. True cancels the navigation.
    std::function<bool(const std::string& url, StartedBy startedBy)> CancelLoad;

    // A load has begun, or one that the program has asked for waits for the page process that
    // replaces one stuck in a loop. A load that the engine drops or never begins raises nothing.
    std::function<void()> DocumentBegin;
    // The new document, or the error page that stands for it, has replaced the old one.
    std::function<void()> DocumentCommitted;
    std::function<void()> DocumentProgressChanged;
    // Ends every load, also one that failed or was stopped or whose process died.
    std::function<void()> DocumentComplete;
    // The document's title has changed. A new document starts without one.
    std::function<void()> TitleChanged;
    // The address or the back-forward list has changed without a new document.
    std::function<void()> LocationChanged;

    // Returns the view for the new window's page. Without a handler, it replaces this one's page.
    std::function<HTMLViewer&()> NewWindow;
    // The page has called window.close(). The handler may destroy the view.
    std::function<void()> CloseRequested;
    // The user has chosen a download command from the page's context menu.
    std::function<void(const std::string& url)> SaveRequested;

private:
    class Loader;
    class Page;

    std::unique_ptr<Loader> loader_;
    std::unique_ptr<Page> page_;
};

}  // namespace platform
