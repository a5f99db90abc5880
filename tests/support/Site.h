#pragma once

#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/Files.h"

namespace quillo::test {

// A web server on loopback. Unless told otherwise, it answers "/name" with a page titled "name".
class Site {
public:
    struct Exchange {
        std::string head;  // the request line and its headers
        // False once the client has gone.
        std::function<bool(std::string_view bytes)> Send;
        // Returns when the test opens the gate of that name, or ends.
        std::function<void(const std::string& gate)> WaitAt;
    };
    using Handler = std::function<void(const Exchange&)>;

    Site();
    Site(const Site&) = delete;
    Site& operator=(const Site&) = delete;
    ~Site();

    // Names are paths without the leading slash; a query doesn't change the answer.
    std::string Url(const std::string& name) const;
    // The same server under another host name.
    std::string OtherUrl(const std::string& name) const;

    void Serve(const std::string& name, Handler handler);
    void Serve(const std::string& name, const std::string& response);
    void ServePage(const std::string& name, const std::string& html);
    // Sends the page's start and keeps it loading until the gate `name` is opened.
    void ServeSlowPage(const std::string& name);
    // Doesn't begin to answer until the gate `name` is opened.
    void ServeLatePage(const std::string& name);
    void OpenGate(const std::string& gate);

    // What has been asked for so far, as names with their queries.
    std::vector<std::string> Requests() const;

    // Makes each address of that Sites.json the page of this server named like its setting.
    void TakeOver(const platform::FolderItem& sitesFile) const;

    static std::string Response(const std::string& status, const std::string& headers,
                                const std::string& body);

private:
    void Answer(int connection);

    int listener_;
    int port_ = 0;
    mutable std::mutex mutex_;
    std::condition_variable gateOpened_;
    std::map<std::string, Handler> handlers_;
    std::set<std::string> openGates_;
    std::set<int> connections_;
    std::vector<std::string> requests_;
    bool closing_ = false;
    std::thread acceptor_;
};

}  // namespace quillo::test
