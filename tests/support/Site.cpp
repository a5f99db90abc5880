/*
 * Runs a small HTTP server on loopback that answers one request per connection and then closes it.
 * One thread accepts, and a detached thread per connection reads the request, records it and runs
 * the handler for its name, or sends a plain titled page. Handlers may block at a named gate until
 * OpenGate or the destructor releases them. The threads and the callers share their state under
 * mutex_.
 */
#include "support/Site.h"

#include <arpa/inet.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <nlohmann/json.hpp>

namespace quillo::test {
namespace {

constexpr const char* kHtml = "Content-Type: text/html; charset=utf-8\r\n";

std::string Titled(const std::string& name) {
    return "<!doctype html><title>" + name + "</title><p>" + name;
}

// Returns an empty string if the peer closes or the read fails before the blank line; Answer then
// sends nothing.
std::string ReadHead(int connection) {
    std::string head;
    std::array<char, 16384> buffer{};
    while (head.find("\r\n\r\n") == std::string::npos) {
        const ssize_t count = read(connection, buffer.data(), buffer.size());
        if (count <= 0) return "";
        head.append(buffer.data(), count);
    }
    return head;
}

}  // namespace

Site::Site() : listener_(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    auto* generic = reinterpret_cast<sockaddr*>(&address);
    socklen_t size = sizeof address;
    // The port was left at zero, so the kernel picks a free one, and getsockname writes it back
    // into address.
    if (bind(listener_, generic, size) || listen(listener_, SOMAXCONN) ||
        getsockname(listener_, generic, &size))
        throw std::system_error(errno, std::generic_category(), "listening on loopback");
    port_ = ntohs(address.sin_port);

    acceptor_ = std::thread([this] {
        for (int connection = 0; (connection = accept4(listener_, {}, {}, SOCK_CLOEXEC)) >= 0;) {
            const std::lock_guard lock(mutex_);
            // Registered before its thread starts, so once the acceptor is joined the destructor
            // can see every connection still open.
            connections_.insert(connection);
            std::thread([this, connection] {
                Answer(connection);
                const std::lock_guard done(mutex_);
                connections_.erase(connection);
                close(connection);
                // Notifying under the lock keeps gateOpened_ alive for the call, as the destructor
                // cannot leave its wait until the lock is released.
                gateOpened_.notify_all();
            }).detach();
        }
    });
}

Site::~Site() {
    // Makes the blocked accept4 fail, which ends the acceptor's loop. It is joined first so that
    // no connection can be added during the steps below.
    shutdown(listener_, SHUT_RDWR);
    acceptor_.join();
    close(listener_);

    std::unique_lock lock(mutex_);
    closing_ = true;
    for (const int connection : connections_) shutdown(connection, SHUT_RDWR);
    gateOpened_.notify_all();
    gateOpened_.wait(lock, [this] { return connections_.empty(); });
}

void Site::Answer(int connection) {
    Exchange exchange;
    exchange.head = ReadHead(connection);
    const std::size_t start = exchange.head.find(" /");
    if (start == std::string::npos) return;
    // For "GET /a?b=1 HTTP/1.1", start is 3 and the length 10 - 3 - 2 = 5, giving "a?b=1"; the
    // name is then "a".
    const std::string target =
        exchange.head.substr(start + 2, exchange.head.find(" HTTP/") - start - 2);
    const std::string name = target.substr(0, target.find('?'));

    exchange.Send = [connection](std::string_view bytes) {
        // With MSG_NOSIGNAL a client that has gone away gives false here, not a SIGPIPE that would
        // end the program.
        return send(connection, bytes.data(), bytes.size(), MSG_NOSIGNAL) == std::ssize(bytes);
    };
    exchange.WaitAt = [this](const std::string& gate) {
        std::unique_lock lock(mutex_);
        gateOpened_.wait(lock, [&] { return closing_ || openGates_.contains(gate); });
    };

    // Copied out so that it runs without the lock: WaitAt and OpenGate take mutex_ themselves.
    Handler handler;
    {
        const std::lock_guard lock(mutex_);
        requests_.push_back(target);
        if (handlers_.contains(name)) handler = handlers_[name];
    }
    if (handler)
        handler(exchange);
    else
        exchange.Send(Response("200 OK", kHtml, Titled(name)));
}

// Every line in headers must end in "\r\n", because Content-Length follows directly.
std::string Site::Response(const std::string& status, const std::string& headers,
                           const std::string& body) {
    return "HTTP/1.1 " + status + "\r\nConnection: close\r\nCache-Control: no-store\r\n" + headers +
           "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

std::string Site::Url(const std::string& name) const {
    return "http://127.0.0.1:" + std::to_string(port_) + "/" + name;
}

// Reaches the same server under another host name, which a browser counts as a different origin.
std::string Site::OtherUrl(const std::string& name) const {
    return "http://localhost:" + std::to_string(port_) + "/" + name;
}

void Site::Serve(const std::string& name, Handler handler) {
    const std::lock_guard lock(mutex_);
    handlers_[name] = std::move(handler);
}

void Site::Serve(const std::string& name, const std::string& response) {
    Serve(name, [response](const Exchange& exchange) { exchange.Send(response); });
}

void Site::ServePage(const std::string& name, const std::string& html) {
    Serve(name, Response("200 OK", kHtml, "<!doctype html>" + html));
}

void Site::ServeSlowPage(const std::string& name) {
    Serve(name, [name](const Exchange& exchange) {
        // The engine shows nothing until it has seen a fair amount.
        exchange.Send("HTTP/1.1 200 OK\r\nConnection: close\r\n" + std::string(kHtml) + "\r\n" +
                      Titled(name) + std::string(4096, ' '));
        // No Content-Length was sent, so the page stays unfinished until the gate opens and the
        // connection closes.
        exchange.WaitAt(name);
    });
}

void Site::ServeLatePage(const std::string& name) {
    Serve(name, [name](const Exchange& exchange) {
        exchange.WaitAt(name);
        exchange.Send(Response("200 OK", kHtml, Titled(name)));
    });
}

void Site::OpenGate(const std::string& gate) {
    const std::lock_guard lock(mutex_);
    // A gate stays open, so a later WaitAt for it returns at once.
    openGates_.insert(gate);
    gateOpened_.notify_all();
}

std::vector<std::string> Site::Requests() const {
    const std::lock_guard lock(mutex_);
    return requests_;
}

void Site::TakeOver(const platform::FolderItem& sitesFile) const {
    auto sites = nlohmann::json::parse(platform::ReadFile(sitesFile).value());
    for (const auto& [name, value] : sites.items())
        value = value.get<std::string>().starts_with("https://") ? Url(name) : name;
    platform::ReplaceFile(sitesFile, sites.dump());
}

}  // namespace quillo::test
