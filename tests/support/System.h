#pragma once

#include <sys/types.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "common/Namespace.h"
#include "platform/Files.h"

// Files and processes, as a test sees them.
namespace quillo::test {

FolderItem Home();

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
