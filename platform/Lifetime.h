#pragma once

#include <memory>
#include <utility>

namespace platform {

// Held as a member by an object whose callbacks may be called after it has gone.
class Lifetime {
public:
    Lifetime() = default;
    Lifetime(const Lifetime&) = delete;
    Lifetime& operator=(const Lifetime&) = delete;

    // A callback that calls `function` for as long as this object exists, and nothing afterwards.
    template <class Function>
    auto Guard(Function function) const {
        return [alive = std::weak_ptr(token_), function = std::move(function)](auto&&... args) {
            if (!alive.expired()) function(std::forward<decltype(args)>(args)...);
        };
    }

private:
    std::shared_ptr<char> token_ = std::make_shared<char>();
};

}  // namespace platform
