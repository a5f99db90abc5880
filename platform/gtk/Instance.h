#pragma once

#include <giomm/application.h>

#include <functional>
#include <memory>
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

    // `claim` is what the one instance holds while it runs.
    Instance(const std::string& id, std::shared_ptr<FolderClaim> claim, Started started);

    Outcome Claim(const std::vector<FolderItem>& documents);

private:
    Glib::RefPtr<Gio::Application> application_;
    std::shared_ptr<FolderClaim> claim_;
};

}  // namespace platform
