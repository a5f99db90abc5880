#pragma once

#include <sys/types.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/Namespace.h"
#include "platform/Files.h"
#include "platform/HTMLViewer.h"

// Files and processes, as a test sees them.
namespace quillo::test {

FolderItem Home();

// For a test that runs the program in its own process, before any thread has started. GLib has
// made criticals fatal here as it loaded, where the environment asked for that; the engine's page
// processes would inherit the request, and a critical that the engine raises in a page process
// that is ending anyway would kill it in a test where a user's page process goes on to its end.
// So the environment no longer asks it of the processes started from here.
void KeepCriticalsFatalHereAlone();

// Makes the folders on the way.
void WriteFile(const FolderItem& file, const std::string& contents);
void WriteScript(const FolderItem& file, const std::string& commands);
// Empty if there is no such file.
std::string Contents(const FolderItem& file);
// Names and contents, hidden files included.
std::map<std::string, std::string> FilesIn(const FolderItem& folder);

// Waits for the command, without handling events, and returns its output.
std::string Output(const std::vector<std::string>& command);

// The processes of that name on this test's desktop.
std::vector<pid_t> Processes(const std::string& name);
inline constexpr const char* kPageProcess = "WebKitWebProces";  // as the kernel shortens it
// How long it has been running, in seconds; 0 once it has gone.
double SecondsRunning(pid_t process);

// Stops the engine's network process as the answer to the view's next download arrives, as a
// machine too busy to run it would: what the program then asks of it waits until this object has
// gone and the program next waits for an event.
class HeldNetwork {
public:
    explicit HeldNetwork(HTMLViewer& view);
    HeldNetwork(const HeldNetwork&) = delete;
    HeldNetwork& operator=(const HeldNetwork&) = delete;
    ~HeldNetwork();

    bool IsHeld() const { return *held_; }

private:
    std::shared_ptr<bool> held_ = std::make_shared<bool>(false);
    void* context_;
    unsigned long started_;
};

// A running command. It is killed with this object.
class Process {
public:
    explicit Process(const std::vector<std::string>& command);
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;
    ~Process();

    void Signal(int signal) const;
    // The exit status, or 128 plus the signal that ended it.
    int WaitForExit();
    // What it has written to stderr.
    std::string Errors() const { return Contents(log_); }

private:
    FolderItem log_;
    pid_t id_ = 0;
    std::optional<int> status_;
};

}  // namespace quillo::test
