#pragma once

#include "common/Namespace.h"
#include "platform/Application.h"

namespace quillo::leafread {

// The help program: one window, and nothing kept from one run to the next.
class App : public Application {
public:
    App();

private:
    void Event_Open() override;
    void Event_NewDocument() override;
    void Event_OpenDocument(const FolderItem& item) override;
};

}  // namespace quillo::leafread
