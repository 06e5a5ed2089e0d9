/*
 * Keeps the two queues a request passes through, leaving the transfer itself to the transport.
 * send queues a job and wakes the transport, which later puts the answered job in responses_, and
 * dispatchResponses runs its callback. The mutex guards both queues and the busy state, and is
 * released before transportChanged and before callbacks.
 */
#include "engine/platform/HttpClient.h"

#include <algorithm>
#include <cctype>
#include <memory>

namespace eng {

namespace {
std::unique_ptr<HttpClient> g_instance;
} // namespace

HttpClient* HttpClient::getInstance() {
    if (!g_instance) g_instance.reset(new HttpClient());
    return g_instance.get();
}

void HttpClient::destroyInstance() { g_instance.reset(); }

bool HttpClient::allowedUrl(const std::string& url) {
    auto startsWith = [&](const char* prefix) {
        size_t n = std::char_traits<char>::length(prefix);
        if (url.size() <= n) return false;
        for (size_t i = 0; i < n; ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
        return true;
    };
    return startsWith("http://") || startsWith("https://");
}

void HttpClient::send(HttpRequest request) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        requests_.push_back(Job{std::move(request), {}});
    }
    transportChanged();
}

void HttpClient::cancel(const std::string& tag) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        auto hasTag = [&](const Job& job) { return job.request.tag == tag; };
        requests_.erase(std::remove_if(requests_.begin(), requests_.end(), hasTag), requests_.end());
        responses_.erase(std::remove_if(responses_.begin(), responses_.end(), hasTag), responses_.end());
        // A running job is in neither queue, so it can only be flagged; the transport then drops
        // its response.
        if (busy_ && busyTag_ == tag) abortBusy_ = true;
    }
    transportChanged();
}

int HttpClient::dispatchResponses() {
    size_t count;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        count = responses_.size();
    }
    int delivered = 0;
    // One at a time, so a callback may send or cancel; later arrivals wait for the next frame.
    while (count-- > 0) {
        Job job;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            // An earlier callback may have cancelled responses included in the count.
            if (responses_.empty()) break;
            job = std::move(responses_.front());
            responses_.pop_front();
        }
        if (job.request.callback) job.request.callback(job.response);
        ++delivered;
    }
    return delivered;
}

size_t HttpClient::outstanding() {
    std::lock_guard<std::mutex> lock(mutex_);
    // A response leaves this count just before its callback runs.
    return requests_.size() + responses_.size() + (busy_ ? 1 : 0);
}

} // namespace eng
