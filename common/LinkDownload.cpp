/*
 * Picks out addresses that name a downloadable file and saves files to the Desktop folder.
 * DownloadIfLink asks IsDownloadLink and, where the user started the navigation, hands the address
 * to DownloadToDesktop, which has the view fetch it and passes the finished file to Keep. A
 * failure of the folder, the transfer or the final move ends in the same message.
 */
#include "common/LinkDownload.h"

#include <algorithm>
#include <array>

#include "platform/Desktop.h"
#include "platform/Text.h"

namespace quillo {
namespace {

constexpr std::array kEndings{".tqp", ".zip", ".xml", ".tqo", ".sit", ".mp4"};

// One box, however many downloads fail, and it stands in nobody's way.
void ReportFailure() {
    MsgBox("Download failed", Blocking::Nothing);
}

void Keep(const FolderItem& file, const FolderItem& target) {
    try {
        MoveToFreeName(file, target);
    } catch (const std::system_error&) {
        // With an error code, a failed removal doesn't throw, so the message below is still shown.
        std::error_code ignored;
        std::filesystem::remove(file, ignored);
        ReportFailure();
    }
}

}  // namespace

bool IsDownloadLink(const std::string& url) {
    const bool isWeb =
        StartsWithIgnoringCase(url, "http://") || StartsWithIgnoringCase(url, "https://");
    // The end of the whole address counts: "x.ZIP" passes, but "x.zip?v=1" doesn't.
    return isWeb && std::ranges::any_of(kEndings, [&url](const char* ending) {
               return EndsWithIgnoringCase(url, ending);
           });
}

std::string DownloadName(const std::string& url) {
    // What is saved from the context menu may have a query, or no name at all.
    const std::string path = IsDownloadLink(url) ? url : url.substr(0, url.find_first_of("?#"));
    // Without a slash, npos + 1 wraps to 0 and the whole text is the name.
    const std::string name = path.substr(path.rfind('/') + 1);
    return name.empty() || name == "." || name == ".." || url.starts_with("data:") ? "download"
                                                                                   : name;
}

bool DownloadIfLink(HTMLViewer& view, const std::string& url, HTMLViewer::StartedBy startedBy) {
    if (!IsDownloadLink(url)) return false;
    if (startedBy == HTMLViewer::StartedBy::User) DownloadToDesktop(view, url);
    return true;
}

void DownloadToDesktop(HTMLViewer& view, const std::string& url) {
    const FolderItem desktop = SpecialFolder::Desktop();
    std::error_code error;
    std::filesystem::create_directories(desktop, error);
    if (error) return ReportFailure();

    // The target is worked out now and held by the callback, which therefore needs no `url` later.
    view.Download(url, desktop, [target = desktop / DownloadName(url)](const auto& file) {
        file ? Keep(*file, target) : ReportFailure();
    });
}

}  // namespace quillo
