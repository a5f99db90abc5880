#pragma once

#include <chrono>
#include <functional>

namespace platform {

// Runs its action once, one period after it was last started.
class Timer {
public:
    explicit Timer(std::chrono::milliseconds period, std::function<void()> action = {});
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;
    ~Timer();

    void Start();
    void Stop();
    bool IsRunning() const { return source_ != 0; }

    std::function<void()> Action;

private:
    std::chrono::milliseconds period_;
    unsigned source_ = 0;
};

// Calls `function` on the interface thread, once the current event is over. Any thread may ask.
void CallLater(std::function<void()> function);

}  // namespace platform
