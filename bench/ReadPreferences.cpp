// One read of a preferences file, as Quillo makes it at its start: prints the milliseconds that it
// took and the peak of the memory that it took beyond what the process held before, in MiB.
// Usage: ReadPreferences Quillo.json

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>

#include "core/PreferencesFile.h"

namespace {

// In KiB, from /proc/self/status.
long Status(const std::string& field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with(field + ":")) return std::stol(line.substr(field.size() + 1));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "Usage: %s Quillo.json\n", argv[0]);
        return 2;
    }
    quillo::PreferencesFile file(argv[1]);
    quillo::Preferences preferences;
    // The peak so far is forgotten, so that the one after is the read's.
    std::ofstream("/proc/self/clear_refs") << "5";
    const long before = Status("VmRSS");
    const auto start = std::chrono::steady_clock::now();
    const bool damaged = file.Load(preferences).has_value();
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    std::printf("%.1f %.1f %s\n", took.count(), (Status("VmHWM") - before) / 1024.0,
                damaged ? "damaged" : "whole");
    return 0;
}
