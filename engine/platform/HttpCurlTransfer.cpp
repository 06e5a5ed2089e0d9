#include "engine/platform/HttpClient.h"

// The desktop's transfers: libcurl, one after another, on the client's worker thread.

#include <curl/curl.h>

#include <algorithm>
#include <cctype>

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
    if (t->body.size() + n > t->limit) {
        t->tooLarge = true;
        return 0; // makes curl fail the transfer
    }
    t->body.append(data, n);
    return n;
}

int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<Transfer*>(user)->abort->load() ? 1 : 0;
}

long toMilliseconds(double seconds) { return seconds > 0 ? static_cast<long>(seconds * 1000.0) : 0; }

constexpr long kMaxRedirects = 5;

// "scheme://host:port" as curl reads the URL (default ports filled in, host lower case); "" when
// it does not parse.
std::string originOf(const std::string& url) {
    CURLU* parsed = curl_url();
    if (!parsed) return "";
    std::string origin;
    if (curl_url_set(parsed, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK) {
        char *scheme = nullptr, *host = nullptr, *port = nullptr;
        if (curl_url_get(parsed, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
            curl_url_get(parsed, CURLUPART_HOST, &host, 0) == CURLUE_OK &&
            curl_url_get(parsed, CURLUPART_PORT, &port, CURLU_DEFAULT_PORT) == CURLUE_OK) {
            origin = std::string(scheme) + "://" + host + ":" + port;
            std::transform(origin.begin(), origin.end(), origin.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        }
        curl_free(scheme);
        curl_free(host);
        curl_free(port);
    }
    curl_url_cleanup(parsed);
    return origin;
}
} // namespace

HttpClient::HttpClient() {
    // Here, on the main thread, before any transfer: global init is not safe to race.
    curl_global_init(CURL_GLOBAL_DEFAULT);
    worker_ = std::thread([this] { run(); });
}

HttpClient::~HttpClient() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
        abortBusy_ = true;
    }
    wake_.notify_all();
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
        abortBusy_ = false;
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
    // Same-origin redirects are followed here, one at a time, so each target can be checked.
    const bool anyRedirect = request.redirects == HttpRequest::Redirects::Any;
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, anyRedirect ? 1L : 0L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, kMaxRedirects);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, toMilliseconds(request.connectTimeout));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, toMilliseconds(request.timeout));
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.maxBodyBytes));
    curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, onBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, onProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);

    CURLcode rc = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.status);
    std::string refusedRedirect;
    for (long hops = 0; !anyRedirect && rc == CURLE_OK && response.status >= 300 && response.status <= 399; ++hops) {
        char* target = nullptr;
        curl_easy_getinfo(curl, CURLINFO_REDIRECT_URL, &target);
        if (!target) break; // a 3xx without a place to go is the answer
        const std::string next = target;
        if (hops == kMaxRedirects) {
            refusedRedirect = "more than " + std::to_string(kMaxRedirects) + " redirects";
        } else if (!allowedUrl(next) || originOf(next).empty() || originOf(next) != originOf(request.url)) {
            refusedRedirect = "redirect to another origin not followed: " + next;
        }
        if (!refusedRedirect.empty()) break;
        transfer.body.clear();
        curl_easy_setopt(curl, CURLOPT_URL, next.c_str());
        rc = curl_easy_perform(curl);
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.status);
    }
    curl_easy_cleanup(curl);

    response.body = std::move(transfer.body);
    if (!refusedRedirect.empty()) {
        response.error = refusedRedirect;
        response.body.clear();
    } else if (transfer.tooLarge || rc == CURLE_FILESIZE_EXCEEDED) {
        response.error = "response larger than " + std::to_string(request.maxBodyBytes) + " bytes";
        response.body.clear();
    } else if (rc != CURLE_OK) {
        response.error = errorText[0] ? errorText : curl_easy_strerror(rc);
    } else if (response.status < 200 || response.status > 299) {
        response.error = "HTTP status " + std::to_string(response.status);
    } else {
        response.ok = true;
    }
    return response;
}

} // namespace eng
