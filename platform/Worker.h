#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>

namespace platform {

// A thread for calls that may block. A job that hasn't begun yet gives way to a newer one.
class Worker {
public:
    Worker() = default;
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;

    // Gives the last job a moment to finish, but never waits for a service that hangs.
    ~Worker() {
        std::unique_lock lock(state_->mutex);
        state_->idle.wait_for(lock, std::chrono::seconds(2), [this] { return !state_->busy; });
    }

    // Drops the job that hasn't begun, and waits for the one under way.
    void Settle() {
        std::unique_lock lock(state_->mutex);
        state_->next = nullptr;
        state_->idle.wait(lock, [this] { return !state_->busy; });
    }

    void Post(std::function<void()> job) {
        const std::lock_guard lock(state_->mutex);
        state_->next = std::move(job);
        if (!std::exchange(state_->busy, true)) std::thread(Drain, state_).detach();
    }

private:
    struct State {
        std::mutex mutex;
        std::condition_variable idle;
        std::function<void()> next;
        bool busy = false;
    };

    static void Drain(const std::shared_ptr<State>& state) {
        std::unique_lock lock(state->mutex);
        while (const std::function<void()> job = std::exchange(state->next, nullptr)) {
            lock.unlock();
            job();
            lock.lock();
        }
        state->busy = false;
        state->idle.notify_all();
    }

    std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace platform
