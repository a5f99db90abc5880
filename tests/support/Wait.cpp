/*
 * Polls a condition while iterating GLib's default main context, so that pending handlers can make
 * it true.
 */
#include "support/Wait.h"

#include <glib.h>

#include <chrono>

#include "platform/Timer.h"

namespace quillo::test {

bool RunUntil(const std::function<bool()>& condition) {
    using namespace std::chrono_literals;
    const auto deadline = std::chrono::steady_clock::now() + 40s;
    while (!condition()) {
        // Reached only after a failed check, so a condition that comes true late still counts.
        if (std::chrono::steady_clock::now() > deadline) return false;
        // Not every condition comes with an event.
        platform::Timer poll(4ms);
        poll.Start();
        while (poll.IsRunning()) g_main_context_iteration(nullptr, true);
    }
    return true;
}

}  // namespace quillo::test
