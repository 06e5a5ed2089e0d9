/*
 * Runs queued requests on one worker thread, each with its own curl handle. The worker sleeps on
 * wake_ until there is a request or a shutdown, performs the transfer without the lock, then
 * queues the response for the main thread. cancel and the destructor reach a running transfer
 * through abortBusy_, which curl's progress callback polls.
 */
#include "engine/platform/HttpClient.h"

// The desktop's transfers: libcurl, one after another, on the client's worker thread.

#include <curl/curl.h>

namespace eng {

namespace {
struct Transfer {
    std::string body;
    size_t limit = 0;
    bool tooLarge = false;
    const std::atomic<bool>* abort = nullptr;
};

size_t onBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    size_t n = size * count;
    // The check comes before the append, so the body never exceeds the limit: with a limit of 100
    // and 90 stored, a chunk of 10 fits and one of 11 fails.
    if (t->body.size() + n > t->limit) {
        t->tooLarge = true;
        return 0; // makes curl fail the transfer
    }
    t->body.append(data, n);
    return n;
}

// A nonzero result makes curl abort the transfer.
int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<Transfer*>(user)->abort->load() ? 1 : 0;
}

// 2.5 becomes 2500. Zero or less becomes 0, which curl takes as its default connection timeout, or
// as no limit for the whole transfer.
long toMilliseconds(double seconds) { return seconds > 0 ? static_cast<long>(seconds * 1000.0) : 0; }
} // namespace

HttpClient::HttpClient() {
    // Here, on the main thread, before any transfer: global init is not safe to race.
    curl_global_init(CURL_GLOBAL_DEFAULT);
    worker_ = std::thread([this] { run(); });
}

HttpClient::~HttpClient() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Set under the lock, so the worker cannot miss the change between testing its condition
        // and going to sleep.
        stopping_ = true;
        abortBusy_ = true;
    }
    wake_.notify_all();
    // The worker uses this object's members, so it must finish before they are destroyed.
    worker_.join();
}

void HttpClient::transportChanged() { wake_.notify_one(); }

void HttpClient::run() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !requests_.empty(); });
        if (stopping_) return;
        Job job = std::move(requests_.front());
        requests_.pop_front();
        busy_ = true;
        busyTag_ = job.request.tag;
        // Cleared under the same lock that covers the stopping_ test and busyTag_, so an old
        // cancel cannot hit this job and a shutdown's abort is not overwritten.
        abortBusy_ = false;
        // Lets send, cancel and dispatchResponses proceed during a slow transfer.
        lock.unlock();
        job.response = perform(job.request);
        lock.lock();
        busy_ = false;
        // Cancelled or shutting down: the callback's owner may be gone, so it is never called.
        if (stopping_) return;
        if (!abortBusy_) responses_.push_back(std::move(job));
    }
}

HttpResponse HttpClient::perform(const HttpRequest& request) {
    HttpResponse response;
    response.tag = request.tag;
    if (!allowedUrl(request.url)) {
        response.error = "only http and https URLs are fetched";
        return response;
    }
    CURL* curl = curl_easy_init();
    if (!curl) {
        response.error = "cannot start a transfer";
        return response;
    }
    Transfer transfer;
    transfer.limit = request.maxBodyBytes;
    transfer.abort = &abortBusy_;
    char errorText[CURL_ERROR_SIZE] = "";
    curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
    // Redirects stay on http/https, so a server cannot send us to file:// or elsewhere.
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    // Keeps curl from using signals for timeouts, which is unsuitable off the main thread.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, toMilliseconds(request.connectTimeout));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, toMilliseconds(request.timeout));
    // Stops early when the server announces too large a size; onBody catches bodies whose size was
    // not announced.
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.maxBodyBytes));
    curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, onBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, onProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
    // Curl calls onProgress only with this switched off.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);

    CURLcode rc = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.status);
    curl_easy_cleanup(curl);

    response.body = std::move(transfer.body);
    // Tested before the general error, because a refusal by onBody would otherwise be reported as
    // a write error.
    if (transfer.tooLarge || rc == CURLE_FILESIZE_EXCEEDED) {
        response.error = "response larger than " + std::to_string(request.maxBodyBytes) + " bytes";
        response.body.clear();
    } else if (rc != CURLE_OK) {
        // The buffer holds the more specific message when curl filled it in.
        response.error = errorText[0] ? errorText : curl_easy_strerror(rc);
    } else if (response.status < 200 || response.status > 299) {
        response.error = "HTTP status " + std::to_string(response.status);
    } else {
        response.ok = true;
    }
    return response;
}

} // namespace eng
