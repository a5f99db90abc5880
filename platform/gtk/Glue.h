#pragma once

// What every part of this layer needs in order to talk to the toolkit safely.

#include <gio/gio.h>

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace platform {

// Call from a catch block: raises the application's UnhandledException event.
void ReportCurrentException() noexcept;

// Calls a handler of the program from a toolkit callback, which no exception may cross. If the
// handler is unset or throws, the result is the default of its type. The handler is taken by
// value because it may destroy its owner.
template <class Handler, class... Args>
auto Raise(Handler handler, Args&&... args) noexcept {
    using Result = std::invoke_result_t<Handler, Args...>;
    try {
        if constexpr (requires { handler.target_type(); })
            if (!handler) return Result();
        return handler(std::forward<Args>(args)...);
    } catch (...) {
        ReportCurrentException();
        return Result();
    }
}

template <auto Free>
struct Deleter {
    template <class T>
    void operator()(T* pointer) const {
        Free(pointer);
    }
};

template <class T, auto Free = g_object_unref>
using Owned = std::unique_ptr<T, Deleter<Free>>;

using OwnedText = Owned<char, g_free>;

template <class T>
Owned<T> Retain(T* object) {
    return Owned<T>(static_cast<T*>(g_object_ref(object)));
}

inline std::string ToString(const char* text) {
    return text ? text : "";
}

// A lambda as the callback and user data of one asynchronous call.
class AsyncCall {
public:
    using Function = std::function<void(GAsyncResult*)>;

    static gpointer Data(Function function) {
        return std::make_unique<Function>(std::move(function)).release();
    }
    static void Ready(GObject*, GAsyncResult* result, gpointer data) {
        const std::unique_ptr<Function> function(static_cast<Function*>(data));
        Raise(std::move(*function), result);
    }
};

// Connects lambdas to the signals of objects that have no C++ binding, until it is destroyed.
class Signals {
public:
    Signals() = default;
    Signals(const Signals&) = delete;
    Signals& operator=(const Signals&) = delete;
    ~Signals() {
        for (const auto& [object, id] : connections_)
            if (g_signal_handler_is_connected(object.get(), id))
                g_signal_handler_disconnect(object.get(), id);
    }

    // The handler takes the signal's parameters, without the sender.
    template <class Handler>
    void Connect(gpointer object, const char* signal, Handler handler) {
        ConnectFunction(object, signal, std::function(std::move(handler)));
    }

private:
    template <class Result, class... Args>
    void ConnectFunction(gpointer object, const char* signal,
                         std::function<Result(Args...)> handler) {
        using Function = std::function<Result(Args...)>;
        const auto call = +[](gpointer, Args... args, gpointer data) -> Result {
            return Raise(*static_cast<Function*>(data), args...);
        };
        const auto free = +[](gpointer data, GClosure*) {
            std::default_delete<Function>()(static_cast<Function*>(data));
        };
        const gulong id = g_signal_connect_data(
            object, signal, G_CALLBACK(call),
            std::make_unique<Function>(std::move(handler)).release(), free, GConnectFlags{});
        connections_.emplace_back(Retain(G_OBJECT(object)), id);
    }

    std::vector<std::pair<Owned<GObject>, gulong>> connections_;
};

}  // namespace platform
