#include "platform/gtk/Transfer.h"

namespace platform {
namespace {

std::string TemporaryName() {
    const OwnedText unique(g_uuid_string_random());
    return std::string(".") + unique.get() + ".part";
}

}  // namespace

Transfer::Transfer(Owned<WebKitDownload> download, const FolderItem& folder, Done done)
    : download_(std::move(download)), file_(folder / TemporaryName()), done_(std::move(done)) {
    signals_.Connect(download_.get(), "decide-destination",
                     [this](const char*) -> gboolean { return DecideDestination(); });
    signals_.Connect(download_.get(), "failed", [this](GError*) { failed_ = true; });
    signals_.Connect(download_.get(), "finished", [this] { End(); });
}

Transfer::~Transfer() {
    if (ended_) return;
    Abandon();
    RemoveFiles();
}

void Transfer::Abandon() {
    if (ended_ || !done_) return;
    done_ = nullptr;
    Cancel();
}

// The engine cancels a download in its network process. A second cancel before that process has
// answered the first makes the engine crash on the answers.
void Transfer::Cancel() {
    failed_ = true;
    if (!std::exchange(cancelled_, true)) webkit_download_cancel(download_.get());
}

bool Transfer::DecideDestination() {
    // To the engine, the body of a 404 is as good a download as any.
    constexpr guint kNotHTTP = 0;
    const guint status =
        webkit_uri_response_get_status_code(webkit_download_get_response(download_.get()));
    if (status == kNotHTTP || SOUP_STATUS_IS_SUCCESSFUL(status))
        webkit_download_set_destination(download_.get(), file_.c_str());
    else
        Cancel();
    return true;
}

void Transfer::End() {
    if (std::exchange(ended_, true)) return;
    if (failed_) RemoveFiles();
    Raise(done_, failed_ ? std::nullopt : std::optional(file_));
}

void Transfer::RemoveFiles() {
    std::error_code ignored;
    std::filesystem::remove(file_, ignored);
    std::filesystem::remove(file_.string() + ".wkdownload", ignored);  // the engine's draft of it
}

}  // namespace platform
