/*
 * Reads and writes files for tests, runs commands and looks at other processes through /proc.
 * Contents does the reading for FilesIn, Processes and SecondsRunning, and gives an empty string
 * for a missing file, so a process that ends between two looks drops out quietly. Output blocks
 * until its command has ended, while a Process runs beside the test with its stderr going to a
 * file in the home folder. Such a child is reaped once, either by WaitForExit or by the
 * destructor.
 */
#include "support/System.h"

#include <fcntl.h>
#include <glibmm.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <sstream>

#include "support/Wait.h"

namespace quillo::test {

namespace fs = std::filesystem;

FolderItem Home() {
    return Glib::get_home_dir();
}

void WriteFile(const FolderItem& file, const std::string& contents) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << contents;
}

void WriteScript(const FolderItem& file, const std::string& commands) {
    WriteFile(file, "#!/bin/sh\n" + commands + "\n");
    fs::permissions(file, fs::perms::owner_all);
}

// Read to its end, since the files of /proc tell no size, which is all that the program reads.
std::string Contents(const FolderItem& file) {
    std::error_code none;
    if (!fs::is_regular_file(file, none)) return "";  // a folder, or a file that has just gone
    try {
        std::ifstream stream(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
    } catch (const std::ios_base::failure&) {
        return "";  // the process of a file of /proc has ended while it was read
    }
}

std::map<std::string, std::string> FilesIn(const FolderItem& folder) {
    std::map<std::string, std::string> files;
    // With an error code to fill, a folder that can't be opened gives an empty map instead of an
    // exception.
    std::error_code none;
    for (const auto& item : fs::directory_iterator(folder, none))
        files[item.path().filename()] = Contents(item);
    return files;
}

std::string Output(const std::vector<std::string>& command) {
    std::string output;
    Glib::spawn_sync("", command, Glib::SPAWN_SEARCH_PATH | Glib::SPAWN_LEAVE_DESCRIPTORS_OPEN,
                     Glib::SlotSpawnChildSetup(), &output);
    return output;
}

void KeepCriticalsFatalHereAlone() {
    unsetenv("G_DEBUG");
}

std::vector<pid_t> Processes(const std::string& name) {
    // Each entry of environ ends in a null byte. With that byte in the search text, the home
    // /tmp/a doesn't match a process whose home is /tmp/ab.
    const std::string home = "HOME=" + Home().string() + '\0';
    std::vector<pid_t> found;
    for (const std::string& entry : Glib::Dir("/proc")) {
        const FolderItem process = "/proc/" + entry;
        if (g_ascii_isdigit(entry[0]) && Contents(process / "comm") == name + "\n" &&
            Contents(process / "environ").find(home) != std::string::npos)
            found.push_back(std::stoi(entry));
    }
    return found;
}

double SecondsRunning(pid_t process) {
    // The start time is the 22nd field, counted past the name, which may hold spaces.
    const std::string stat = Contents("/proc/" + std::to_string(process) + "/stat");
    if (stat.empty()) return 0;
    // What follows the last parenthesis begins with field 3, so the loop reads twenty fields and
    // keeps the last. With 100 ticks a second, a start at 45000 and an uptime of 500 make 50
    // seconds.
    std::istringstream fields(stat.substr(stat.rfind(')') + 1));
    std::string field;
    for (int i = 3; i <= 22; ++i) fields >> field;
    double uptime = 0;
    std::ifstream("/proc/uptime") >> uptime;
    return uptime - std::stod(field) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

Process::Process(const std::vector<std::string>& command) {
    static int count = 0;
    log_ = Home() / (".stderr" + std::to_string(++count));

    // The extra element stays null, which ends the argument list for posix_spawnp.
    std::vector<char*> arguments(command.size() + 1);
    std::ranges::transform(command, arguments.begin(),
                           [](const std::string& word) { return const_cast<char*>(word.c_str()); });
    posix_spawn_file_actions_t redirect;
    posix_spawn_file_actions_init(&redirect);
    posix_spawn_file_actions_addopen(&redirect, STDERR_FILENO, log_.c_str(), O_WRONLY | O_CREAT,
                                     S_IRUSR | S_IWUSR);
    const int error = posix_spawnp(&id_, arguments[0], &redirect, {}, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&redirect);
    if (error) throw std::system_error(error, std::generic_category(), command[0]);
}

Process::~Process() {
    // Once WaitForExit has reaped the child, its id may belong to another process, which must not
    // be killed.
    if (status_) return;
    Signal(SIGKILL);
    waitpid(id_, nullptr, 0);
}

void Process::Signal(int signal) const {
    kill(id_, signal);
}

int Process::WaitForExit() {
    int status = 0;
    WaitUntil("the process ends", [&] { return waitpid(id_, &status, WNOHANG) == id_; });
    // A child ended by SIGKILL, which is 9, gives 137. Storing the status also tells the
    // destructor that nothing is left to reap.
    return status_.emplace(WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status));
}

}  // namespace quillo::test
