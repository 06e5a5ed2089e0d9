#include "engine/platform/HttpClient.h"

// The browser's transfers: its fetch, one after another, on the page's only thread. Each
// answer arrives between two frames and waits in the response queue as a worker's would.

#include <emscripten.h>
#include <emscripten/fetch.h>

#include <cstring>

namespace eng {

namespace {
// The browser's own reading of the address: one it cannot parse would throw inside fetch.
EM_JS(int, bubble_web_url_parses, (const char* url), {
    try {
        new URL(UTF8ToString(url));
        return 1;
    } catch (e) {
        return 0;
    }
});
} // namespace

struct HttpFetch {
    // The client is a single instance: this is its transfer in flight.
    static inline emscripten_fetch_t* inFlight = nullptr;
    static inline HttpClient::Job job;
    static inline unsigned started = 0;

    // Under the client's lock.
    static void take(HttpClient& client, HttpClient::Job next) {
        client.busy_ = true;
        client.busyTag_ = next.request.tag;
        client.abortBusy_ = false;
        job = std::move(next);
    }

    // Without the lock: a fetch that fails at once calls onDone before it returns.
    static void begin(HttpClient& client) {
        emscripten_fetch_attr_t attr;
        emscripten_fetch_attr_init(&attr);
        std::strcpy(attr.requestMethod, "GET");
        attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
        attr.timeoutMSecs = job.request.timeout > 0 ? unsigned(job.request.timeout * 1000.0) : 0;
        attr.userData = &client;
        attr.onsuccess = onDone;
        attr.onerror = onDone;
        const unsigned mine = ++started;
        const std::string url = job.request.url;
        emscripten_fetch_t* fetch = emscripten_fetch(&attr, url.c_str());
        // Unless it was answered (and maybe followed by the next) inside the call.
        if (started == mine && client.busy_) inFlight = fetch;
    }

    // Under the client's lock.
    static void abort(HttpClient& client) {
        if (inFlight) emscripten_fetch_close(inFlight); // no callback follows
        inFlight = nullptr;
        job = {};
        client.busy_ = false;
        client.abortBusy_ = false;
    }

    static void onDone(emscripten_fetch_t* fetch) {
        auto& client = *static_cast<HttpClient*>(fetch->userData);
        HttpResponse& response = job.response;
        response.tag = job.request.tag;
        response.status = fetch->status;
        const size_t size = fetch->numBytes > 0 ? size_t(fetch->numBytes) : 0;
        if (size > job.request.maxBodyBytes) {
            response.error = "response larger than " + std::to_string(job.request.maxBodyBytes) + " bytes";
        } else {
            if (size > 0 && fetch->data) response.body.assign(fetch->data, size);
            if (fetch->status == 0)
                response.error = "no answer from the server";
            else if (fetch->status < 200 || fetch->status > 299)
                response.error = "HTTP status " + std::to_string(fetch->status);
            else
                response.ok = true;
        }
        emscripten_fetch_close(fetch);
        inFlight = nullptr;
        {
            std::lock_guard<std::mutex> lock(client.mutex_);
            client.busy_ = false;
            client.responses_.push_back(std::move(job));
            job = {};
        }
        client.transportChanged();
    }
};

HttpClient::HttpClient() = default;

HttpClient::~HttpClient() {
    std::lock_guard<std::mutex> lock(mutex_);
    HttpFetch::abort(*this);
}

void HttpClient::transportChanged() {
    for (;;) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (busy_ && abortBusy_) HttpFetch::abort(*this);
            if (busy_ || requests_.empty()) return;
            Job next = std::move(requests_.front());
            requests_.pop_front();
            if (!allowedUrl(next.request.url) || !bubble_web_url_parses(next.request.url.c_str())) {
                next.response.tag = next.request.tag;
                next.response.error = "only well-formed http and https URLs are fetched";
                responses_.push_back(std::move(next));
                continue;
            }
            HttpFetch::take(*this, std::move(next));
        }
        HttpFetch::begin(*this);
        return;
    }
}

} // namespace eng
