/*
 * Declares the application object: its events open browser windows and load and save the
 * preferences, and its menu handlers call back into its own methods.
 */
#pragma once

#include "browser/MainWindow.h"
#include "core/PreferencesFile.h"
#include "platform/Application.h"
#include "platform/Timer.h"

namespace quillo {

class App : public Application {
public:
    App();
    ~App() override;

    void Event_EnableMenuItems() override;
    void Event_UnhandledException(const RuntimeException& error) override;

private:
    // App.cpp
    void Event_Open() override;
    void Event_NewDocument() override;
    void Event_OpenDocument(const FolderItem& item) override;
    void Event_AppearanceChanged() override;
    void Event_Close() override;
    void Event_Exit() override;
    void Event_AlreadyRunning() override;
    void LoadPreferences();
    void SavePreferences();
    void OpenBrowser(const std::string& title, const std::string& url);

    // AppCommands.cpp
    void AddMenuHandlers();
    MainWindow* FrontBrowserWithPage() const;
    void FileNew_Action();
    void SetHomePage_Action();
    void ShowRight_Action();

    const FolderItem preferencesPath_ = SpecialFolder::ApplicationData() / "Quillo" / "Quillo.json";
    // Members are made in the order of declaration, so preferencesPath_ has to stay above this
    // one. For the same reason saveSoon_, declared below, is destroyed first, before the file that
    // its action writes to.
    PreferencesFile preferencesFile_{preferencesPath_, DataClaim()};
    // Changes that come together are written together, a moment after the first.
    Timer saveSoon_{std::chrono::seconds(1)};
};

}  // namespace quillo
