#include "engine/platform/HttpClient.h"

// The browser's transfers: its fetch, one after another, on the page's only thread. Each
// answer arrives between two frames and waits in the response queue as a worker's would.

#include <emscripten/fetch.h>

#include <cstring>

namespace eng {

struct HttpFetch {
    // The client is a single instance: this is its transfer in flight.
    static inline emscripten_fetch_t* inFlight = nullptr;
    static inline HttpClient::Job job;

    static void start(HttpClient& client, HttpClient::Job next) {
        emscripten_fetch_attr_t attr;
        emscripten_fetch_attr_init(&attr);
        std::strcpy(attr.requestMethod, "GET");
        attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
        attr.timeoutMSecs = next.request.timeout > 0 ? unsigned(next.request.timeout * 1000.0) : 0;
        attr.userData = &client;
        attr.onsuccess = onDone;
        attr.onerror = onDone;
        client.busy_ = true;
        client.busyTag_ = next.request.tag;
        client.abortBusy_ = false;
        job = std::move(next);
        inFlight = emscripten_fetch(&attr, job.request.url.c_str());
    }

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
            if (size > 0) response.body.assign(fetch->data, size);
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

HttpClient::~HttpClient() { HttpFetch::abort(*this); }

void HttpClient::transportChanged() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (busy_ && abortBusy_) HttpFetch::abort(*this);
    while (!busy_ && !requests_.empty()) {
        Job next = std::move(requests_.front());
        requests_.pop_front();
        if (allowedUrl(next.request.url)) {
            HttpFetch::start(*this, std::move(next));
        } else {
            next.response.tag = next.request.tag;
            next.response.error = "only http and https URLs are fetched";
            responses_.push_back(std::move(next));
        }
    }
}

} // namespace eng
