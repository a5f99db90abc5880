#pragma once

#include <giomm/application.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "platform/Files.h"
#include "platform/gtk/Glue.h"

namespace platform {

// This process's claim to be the one running instance of a program.
class Instance {
public:
    using Started = std::function<void(const std::vector<FolderItem>& documents)>;

    enum class Outcome {
        First,       // `started` will be called for every later start
        HandedOver,  // the running instance has the documents
        Refused,     // another instance holds the lock, and no session bus leads to it
    };

    // `lock` is a file that the one instance holds locked while it runs.
    Instance(const std::string& id, FolderItem lock, Started started);

    Outcome Claim(const std::vector<FolderItem>& documents);

private:
    bool TakeLock();

    Glib::RefPtr<Gio::Application> application_;
    FolderItem lockFile_;
    Owned<std::FILE, std::fclose> lock_;
};

}  // namespace platform
