/*
 * Runs an action once on the main loop, after a period that each Start begins anew, or, with
 * CallLater, once the current work has returned to the loop.
 */
#include "platform/Timer.h"

#include <glibmm/main.h>

#include "platform/gtk/Glue.h"

namespace platform {

Timer::Timer(std::chrono::milliseconds period, std::function<void()> action)
    : Action(std::move(action)), period_(period) {}

Timer::~Timer() {
    Stop();
}

void Timer::Start() {
    Stop();
    const auto fire = [](gpointer data) {
        auto& timer = *static_cast<Timer*>(data);
        // Cleared first, because the action may call Start or Stop, and GLib removes this source
        // by itself.
        timer.source_ = 0;
        Raise(timer.Action);
    };
    source_ = g_timeout_add_once(period_.count(), fire, this);
}

void Timer::Stop() {
    if (IsRunning()) g_source_remove(std::exchange(source_, 0));
}

void CallLater(std::function<void()> function) {
    // At this priority the call doesn't wait behind redraws, as an ordinary idle call would.
    Glib::signal_idle().connect_once([function = std::move(function)] { Raise(function); },
                                     Glib::PRIORITY_DEFAULT);
}

}  // namespace platform
