/*
 * Runs the HTTP client against loopback servers and checks when, on which thread and with what
 * result a request calls back. A server works on its own thread: it reads one request, waits to be
 * released and then writes a canned answer. The test sends through the shared client and pumps
 * dispatchResponses, which runs the callback on the test's thread. Two promises tie a server to
 * its test: one hands over the received request line, the other holds the answer back. TearDown
 * destroys the client after each test, so the next one starts with a new instance.
 */
#include "engine/platform/HttpClient.h"

#include <arpa/inet.h>
#include <chrono>
#include <future>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <optional>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

using eng::HttpClient;
using eng::HttpRequest;
using eng::HttpResponse;

namespace {
// Serves one connection on 127.0.0.1 with a fixed answer, optionally only once released.
class OneShotServer {
public:
    explicit OneShotServer(std::string answer, bool waitForRelease = false) : answer_(std::move(answer)) {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        // The port stays 0 from the zeroed address, so the kernel picks a free one at bind;
        // getsockname then reads it back for url().
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::listen(listener_, 1);
        socklen_t len = sizeof addr;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        if (!waitForRelease) release();
        // Started last, because the thread uses the listening socket and the promises. A client
        // may connect before accept runs: the socket already listens, so the connection waits in
        // the backlog.
        thread_ = std::thread([this] { serve(); });
    }
    // Both ways the thread can be blocked must be undone before the join: release() ends the wait
    // before the answer, and the shutdown ends an accept that no client has reached. The listener
    // is closed after the join, when the thread no longer uses its descriptor.
    ~OneShotServer() {
        release();
        ::shutdown(listener_, SHUT_RDWR);
        thread_.join();
        ::close(listener_);
    }
    // May be called repeatedly: setting a promise twice throws, so the flag lets the first call
    // through alone. The destructor relies on this after a test has already released the server.
    void release() {
        if (!released_) release_.set_value();
        released_ = true;
    }
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    // The first line of the request received ("GET /x HTTP/1.1").
    std::string requestLine() { return requestLine_.get_future().get(); }

private:
    void serve() {
        int fd = ::accept(listener_, nullptr, nullptr);
        std::string request;
        char buf[4096];
        // The request may come in several reads, so they are gathered until the blank line that
        // ends the headers. A GET has no body to wait for after that.
        while (fd >= 0 && request.find("\r\n\r\n") == std::string::npos) {
            ssize_t n = ::read(fd, buf, sizeof buf);
            if (n <= 0) break;
            request.append(buf, static_cast<size_t>(n));
        }
        // Set even when accept failed or the peer closed early, with whatever text arrived, so a
        // test waiting in requestLine() does not hang. The future can be taken once, which limits
        // a test to one requestLine() call per server.
        requestLine_.set_value(request.substr(0, request.find("\r\n")));
        release_.get_future().wait();
        if (fd >= 0) {
            ssize_t ignored = ::write(fd, answer_.data(), answer_.size());
            (void)ignored;
            ::close(fd);
        }
    }

    std::string answer_;
    int listener_ = -1;
    int port_ = 0;
    bool released_ = false;
    std::promise<void> release_;
    std::promise<std::string> requestLine_;
    std::thread thread_;
};

// A port that was free a moment ago: bound, never listened on, closed.
int unusedPort() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(fd);
    return ntohs(addr.sin_port);
}

std::string answer(int status, const std::string& body) {
    // The length comes from the body, so answer(404, "gone") announces Content-Length: 4. The
    // reason phrase is a plain X.
    return "HTTP/1.1 " + std::to_string(status) + " X\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\nConnection: close\r\n\r\n" + body;
}

// Pumps frames until the client has nothing outstanding (or 10 s pass).
void pumpUntilIdle() {
    // The deadline turns a lost response into a failed expectation instead of a test that hangs.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (HttpClient::getInstance()->outstanding() > 0 && std::chrono::steady_clock::now() < deadline) {
        HttpClient::getInstance()->dispatchResponses();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

class PlatformHttpClient : public ::testing::Test {
protected:
    void TearDown() override { HttpClient::destroyInstance(); }

    // Sends a GET and returns its response once delivered.
    std::optional<HttpResponse> fetch(const std::string& url, size_t maxBody = 8u << 20) {
        // Stays empty if no callback comes, which lets callers tell a request that was reported as
        // failed from one that was not reported at all.
        std::optional<HttpResponse> got;
        HttpRequest request;
        request.url = url;
        request.connectTimeout = 5;
        request.maxBodyBytes = maxBody;
        request.callback = [&](const HttpResponse& r) { got = r; };
        HttpClient::getInstance()->send(std::move(request));
        pumpUntilIdle();
        return got;
    }
};
} // namespace

TEST_F(PlatformHttpClient, ResponseArrivesOnTheMainThreadOnlyWhenDispatched) {
    OneShotServer server(answer(200, "{\"ok\":1}"));
    std::optional<HttpResponse> got;
    // A default id matches no running thread, so the comparison at the end fails unless the
    // callback has set it.
    std::thread::id calledOn;
    HttpRequest request;
    request.url = server.url("/app/bubble/bubble.json");
    request.tag = "config";
    request.callback = [&](const HttpResponse& r) {
        got = r;
        calledOn = std::this_thread::get_id();
    };
    HttpClient::getInstance()->send(std::move(request));
    // Blocks until the server has read the whole request. The server was released at construction,
    // so its answer follows at once and the pause below gives it time to arrive.
    EXPECT_EQ(server.requestLine(), "GET /app/bubble/bubble.json HTTP/1.1");

    // Time enough for the answer to reach the worker; still nothing without a dispatch.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(got.has_value());
    pumpUntilIdle();
    ASSERT_TRUE(got.has_value());
    EXPECT_TRUE(got->ok);
    EXPECT_EQ(got->status, 200);
    EXPECT_EQ(got->body, "{\"ok\":1}");
    EXPECT_EQ(got->tag, "config");
    EXPECT_EQ(calledOn, std::this_thread::get_id());
}

TEST_F(PlatformHttpClient, FailuresAreReportedAsNotOk) {
    OneShotServer notFound(answer(404, "gone"));
    auto r = fetch(notFound.url("/x"));
    ASSERT_TRUE(r);
    EXPECT_FALSE(r->ok);
    EXPECT_EQ(r->status, 404);
    EXPECT_EQ(r->body, "gone");

    // The body of 5000 bytes exceeds the limit of 4096 passed to fetch. Although the status is
    // 200, the response must be not ok, and the partial body must not be handed over.
    OneShotServer huge(answer(200, std::string(5000, 'z')));
    r = fetch(huge.url("/big"), 4096);
    ASSERT_TRUE(r);
    EXPECT_FALSE(r->ok);
    EXPECT_TRUE(r->body.empty());
    EXPECT_NE(r->error.find("larger"), std::string::npos) << r->error;

    // Other schemes, an empty address and one without a host. Each must still produce a callback,
    // as ASSERT_TRUE(r) demands, rather than vanish without a response.
    for (const char* url : {"file:///etc/passwd", "ftp://127.0.0.1/x", "", "http:/"}) {
        SCOPED_TRACE(url);
        r = fetch(url);
        ASSERT_TRUE(r);
        EXPECT_FALSE(r->ok);
        EXPECT_TRUE(r->body.empty());
    }

    // A port nobody listens on: refused at once.
    int port = unusedPort();
    r = fetch("http://127.0.0.1:" + std::to_string(port) + "/");
    ASSERT_TRUE(r);
    EXPECT_FALSE(r->ok);
    // Status 0 marks a failure before any HTTP answer; the 404 above is also not ok but keeps its
    // status and body.
    EXPECT_EQ(r->status, 0);
    EXPECT_FALSE(r->error.empty());
}

TEST_F(PlatformHttpClient, CancelledRequestsNeverCallBack) {
    OneShotServer server(answer(200, "late"), /*waitForRelease=*/true);
    bool called = false, otherCalled = false;
    HttpRequest request;
    request.url = server.url("/slow");
    request.tag = "ad-picture";
    request.callback = [&](const HttpResponse&) { called = true; };
    // Sent without std::move because the same request is copied for the second send.
    HttpClient::getInstance()->send(request);
    HttpRequest queued = request; // waits behind the first, cancelled before it starts
    HttpClient::getInstance()->send(queued);
    HttpRequest other;
    other.url = "file:///nope";
    other.tag = "other";
    other.callback = [&](const HttpResponse&) { otherCalled = true; };
    HttpClient::getInstance()->send(other);

    server.requestLine(); // the first transfer is under way
    HttpClient::getInstance()->cancel("ad-picture");
    // The answer is let go after the cancel, so a transfer that was still running would deliver it
    // during the pump and set called.
    server.release();
    pumpUntilIdle();
    EXPECT_FALSE(called);
    EXPECT_TRUE(otherCalled) << "cancelling one tag leaves the others alone";
}

TEST_F(PlatformHttpClient, ShutdownWithATransferInProgressReturns) {
    OneShotServer server(answer(200, "never read"), /*waitForRelease=*/true);
    bool called = false;
    HttpRequest request;
    request.url = server.url("/hang");
    request.callback = [&](const HttpResponse&) { called = true; };
    HttpClient::getInstance()->send(request);
    server.requestLine();
    HttpClient::destroyInstance(); // must abort the transfer, not wait for the server
    // Comes after destroyInstance has returned, which proves that the shutdown did not depend on
    // the server's answer.
    server.release();
    EXPECT_FALSE(called);
    // The new instance must have nothing left to deliver from the destroyed one.
    EXPECT_EQ(HttpClient::getInstance()->dispatchResponses(), 0);
}
