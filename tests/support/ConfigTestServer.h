#pragma once
// ConfigTestServer: a small HTTP server on 127.0.0.1 for the configuration and command tests. Each path
// has a scripted answer (status and body, or an answer that never comes, or a body cut short);
// it counts the requests per path. Unknown paths answer 404.

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class ConfigTestServer {
public:
    struct Reply {
        int status = 200;
        std::string body;
        bool hang = false;           // accept, read, never answer
        size_t cutAfter = std::string::npos; // announce the whole body, send only this much
        int delayMs = 0;             // wait this long before answering
        std::string location{};      // sent as the Location header (a redirect's target)
    };

    ConfigTestServer();
    ~ConfigTestServer();
    ConfigTestServer(const ConfigTestServer&) = delete;
    ConfigTestServer& operator=(const ConfigTestServer&) = delete;

    void serve(const std::string& path, Reply reply);
    void serve(const std::string& path, const std::string& body) { serve(path, Reply{200, body}); }
    std::string url(const std::string& path) const;
    int requests(const std::string& path);
    int totalRequests();
    // Stops listening: later connections are refused.
    void stop();

private:
    void run();
    void answer(int fd);

    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::mutex mutex_;
    std::map<std::string, Reply> replies_;
    std::map<std::string, int> counts_;
    std::vector<int> held_; // connections of hanging answers, closed at stop
    std::thread thread_;
};
