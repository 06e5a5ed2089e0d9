#pragma once
// HttpClient: GET requests run one after another on a worker thread (libcurl; in the browser,
// its fetch on the page's one thread); each response is handed to its callback on the main
// thread by dispatchResponses(), which the Director calls once per frame. Only http and https URLs are fetched, bodies are capped, and a
// callback whose owner may die first must be cancelled by its tag.

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace eng {

struct HttpResponse {
    bool ok = false;       // transfer complete and status 2xx
    long status = 0;       // HTTP status; 0 when no answer came
    std::string body;      // whatever arrived (also for error statuses)
    std::string error;     // why it failed; empty when ok
    std::string tag;       // the request's tag
};

struct HttpRequest {
    std::string url;                  // http:// or https://
    double connectTimeout = 10;       // seconds to establish the connection
    double timeout = 30;              // seconds for the whole transfer
    size_t maxBodyBytes = 8u << 20;   // a longer body fails the request
    std::string tag;                  // for cancel() and to tell responses apart
    std::function<void(const HttpResponse&)> callback; // main thread, from dispatchResponses()
};

class HttpClient {
public:
    // Starts the worker on first use.
    static HttpClient* getInstance();
    // Stops the worker (a transfer in progress is aborted) and drops undelivered responses;
    // the next getInstance() starts afresh. Call before exit or between tests.
    static void destroyInstance();

    // Queues a GET. A URL that is not http/https fails (delivered like any response).
    void send(HttpRequest request);
    // Drops queued requests and undelivered responses with this tag and aborts its transfer:
    // their callbacks are never called.
    void cancel(const std::string& tag);
    // Main thread: calls the callbacks of the responses that arrived before this call, in
    // order of arrival. Returns how many were delivered.
    int dispatchResponses();
    // Requests queued or in transfer plus responses not yet delivered.
    size_t outstanding();

    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

private:
    struct Job {
        HttpRequest request;
        HttpResponse response;
    };

    HttpClient();
    // The transport's part (curl on a worker thread, or the browser's fetch): a request was
    // queued or a transfer cancelled. Called without the lock held.
    void transportChanged();
    void run();
    HttpResponse perform(const HttpRequest& request);
    static bool allowedUrl(const std::string& url);

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> requests_;
    std::deque<Job> responses_;
    bool stopping_ = false;
    bool busy_ = false;
    std::string busyTag_;
    std::atomic<bool> abortBusy_{false}; // read by the transfer in progress
    std::thread worker_;
    friend struct HttpFetch; // the browser's transport
};

} // namespace eng
