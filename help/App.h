#pragma once

#include "common/Namespace.h"
#include "platform/Application.h"

namespace quillo::leafread {

class MW;

// The help program: one window, and nothing kept from one run to the next.
class App : public Application {
public:
    App();

private:
    void Event_NewDocument() override;
    void Event_OpenDocument(const FolderItem& item) override;

    // The one help window, in front; a new one on the start page.
    MW& ShowWindow();
};

}  // namespace quillo::leafread
