/*
 * Answers HTTP requests on a loopback port with replies registered by path, and counts the
 * requests for each path. One background thread accepts connections and serves them one after
 * another, so a delayed reply also holds up the next client. The mutex guards the replies, counts
 * and held connections that this thread shares with the callers.
 */
#include "tests/support/ConfigTestServer.h"

#include <arpa/inet.h>
#include <chrono>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

ConfigTestServer::ConfigTestServer() {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    int yes = 1;
    ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    // The port stays zero, so the system picks a free one; getsockname reads it back for url().
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::listen(listener_, 16);
    socklen_t len = sizeof addr;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    // Started last, because run() polls the listener at once.
    thread_ = std::thread([this] { run(); });
}

ConfigTestServer::~ConfigTestServer() { stop(); }

void ConfigTestServer::stop() {
    // The destructor calls stop() again after an explicit stop, and a second join would throw.
    if (stopping_.exchange(true)) return;
    // Once the thread has ended, the descriptors can be closed without the lock.
    thread_.join();
    ::close(listener_);
    for (int fd : held_) ::close(fd);
    held_.clear();
}

void ConfigTestServer::serve(const std::string& path, Reply reply) {
    std::lock_guard<std::mutex> lock(mutex_);
    replies_[path] = std::move(reply);
}

std::string ConfigTestServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

int ConfigTestServer::requests(const std::string& path) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = counts_.find(path);
    return it == counts_.end() ? 0 : it->second;
}

int ConfigTestServer::totalRequests() {
    std::lock_guard<std::mutex> lock(mutex_);
    int total = 0;
    for (const auto& [path, count] : counts_) total += count;
    return total;
}

void ConfigTestServer::run() {
    while (!stopping_) {
        pollfd waiting{listener_, POLLIN, 0};
        // The 10 ms limit lets the loop notice stopping_ when no client comes.
        if (::poll(&waiting, 1, 10) <= 0) continue;
        int fd = ::accept(listener_, nullptr, nullptr);
        if (fd >= 0) answer(fd);
    }
}

void ConfigTestServer::answer(int fd) {
    std::string request;
    char buf[4096];
    while (request.find("\r\n\r\n") == std::string::npos) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n <= 0) break;
        request.append(buf, static_cast<size_t>(n));
    }
    // "GET /path HTTP/1.1"
    size_t start = request.find(' ') + 1;
    // For "GET /a HTTP/1.1" start is 4 and the next space is at 6, giving "/a".
    std::string path = request.substr(start, request.find(' ', start) - start);
    Reply reply{404, "not here"};
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Counted before replying, unknown paths included.
        ++counts_[path];
        if (auto it = replies_.find(path); it != replies_.end()) reply = it->second;
        if (reply.hang) {
            // Left open and unanswered until stop().
            held_.push_back(fd);
            return;
        }
    }
    if (reply.delayMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(reply.delayMs));
    std::string head = "HTTP/1.1 " + std::to_string(reply.status) + " X\r\nContent-Length: " +
                       std::to_string(reply.body.size()) + "\r\n" +
                       (reply.location.empty() ? "" : "Location: " + reply.location + "\r\n") +
                       "Connection: close\r\n\r\n";
    // Content-Length keeps the full size: a 10-byte body cut after 4 announces 10 and sends 4.
    std::string out = head + reply.body.substr(0, reply.cutAfter);
    size_t sent = 0;
    while (sent < out.size()) {
        ssize_t n = ::write(fd, out.data() + sent, out.size() - sent);
        if (n <= 0) break;
        sent += static_cast<size_t>(n);
    }
    ::close(fd);
}
