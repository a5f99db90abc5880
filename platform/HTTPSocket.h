#pragma once

#include <functional>
#include <memory>
#include <string>

namespace platform {

// Fetches small resources, one at a time, without cookies.
class HTTPSocket {
public:
    using Handler = std::function<void(int status, const std::string& content)>;

    HTTPSocket() = default;
    HTTPSocket(const HTTPSocket&) = delete;
    HTTPSocket& operator=(const HTTPSocket&) = delete;
    ~HTTPSocket();

    // Drops the request in progress and sends this one. A request that fails, takes too long or
    // brings too much is never answered.
    void Get(const std::string& url);
    void Disconnect();

    Handler PageReceived;

private:
    class Request;

    std::shared_ptr<Request> request_;
};

}  // namespace platform
