#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "common/Namespace.h"
#include "platform/HTMLViewer.h"
#include "platform/HTTPSocket.h"
#include "platform/Picture.h"
#include "platform/Timer.h"

namespace quillo {

// A tab's page view, with everything else that belongs to that one tab.
class SubHTMLViewer : public HTMLViewer {
    // Written by the tab set alone, which shows the title on the tab's segment.
    friend class TabSet;
    std::string url_;
    std::string urlTitle_;

public:
    using HTMLViewer::HTMLViewer;

    // The recorded page. Empty from the start of a load until that load has been captured.
    const std::string& URL = url_;
    const std::string& URLTitle = urlTitle_;

    Picture URLIcon;
    std::string iconSite;  // the origin that URLIcon is for, or that HSIcon is asking about
    HTTPSocket HSIcon;

    // The address under which the document went into the history while it had no title.
    std::optional<std::string> untitledVisit;

    double WebzoomValue = 1;

    Timer TitleTimer{std::chrono::milliseconds(200)};  // from a commit to its capture
    Timer JavaTimer{std::chrono::seconds(1)};          // from asking for a site to filling its form
};

}  // namespace quillo
