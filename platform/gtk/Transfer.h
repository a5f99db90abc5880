#pragma once

#include <webkit2/webkit2.h>

#include <functional>
#include <optional>

#include "platform/Files.h"
#include "platform/gtk/Glue.h"

namespace platform {

// One download into a hidden file. Unless it completes, nothing of it stays on disk.
class Transfer {
public:
    using Done = std::function<void(const std::optional<FolderItem>&)>;

    Transfer(Owned<WebKitDownload> download, const FolderItem& folder, Done done);
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;
    ~Transfer();

    WebKitDownload* download() const { return download_.get(); }
    bool HasEnded() const { return ended_; }
    // Ends it without a word to its owner.
    void Abandon();

private:
    bool DecideDestination();
    void Cancel();
    void End();
    void RemoveFiles();

    Owned<WebKitDownload> download_;
    FolderItem file_;
    Done done_;
    bool failed_ = false;
    bool cancelled_ = false;
    bool ended_ = false;
    Signals signals_;
};

}  // namespace platform
