#include "platform/CurlHttpClient.h"

#include <algorithm>
#include <cctype>
#include <condition_variable>
#include <curl/curl.h>
#include <memory>
#include <mutex>
#include <openssl/crypto.h>
#include <system_error>
#include <thread>

namespace qb {

namespace {

void initialiseCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] {
        // Transfers that outlive their wait may still run while the process exits; OpenSSL's
        // exit handler would tear its state down under them, so it is not installed.
        OPENSSL_init_crypto(OPENSSL_INIT_NO_ATEXIT, nullptr);
        curl_global_init(CURL_GLOBAL_DEFAULT);
    });
}

bool hasBreakingCharacter(const std::string& text) {
    return text.find_first_of(std::string("\r\n\0", 3)) != std::string::npos;
}

bool validHeader(const std::pair<std::string, std::string>& header) {
    const auto& [name, value] = header;
    return !name.empty() && name.find(':') == std::string::npos && !hasBreakingCharacter(name) &&
           !hasBreakingCharacter(value);
}

// Only http and https addresses are fetched; anything else is refused before curl sees it.
std::optional<std::string> schemeOf(const std::string& url) {
    CURLU* handle = curl_url();
    if (!handle)
        return std::nullopt;
    std::optional<std::string> result;
    if (curl_url_set(handle, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK) {
        char* scheme = nullptr;
        char* host = nullptr;
        if (curl_url_get(handle, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
            curl_url_get(handle, CURLUPART_HOST, &host, 0) == CURLUE_OK)
            result = scheme;
        curl_free(scheme);
        curl_free(host);
    }
    curl_url_cleanup(handle);
    return result;
}

// Everything one transfer touches. Shared by the waiting caller and the transfer's thread,
// so whichever finishes last frees it.
struct Transfer {
    std::mutex mutex;
    std::condition_variable_any done;
    bool finished = false;
    HttpOutcome outcome{HttpFailure::transport};

    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string received;
    bool tooLarge = false;

    ~Transfer() {
        curl_slist_free_all(headers);
        if (easy)
            curl_easy_cleanup(easy);
    }
};

size_t collectBody(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    size_t bytes = size * count;
    if (transfer->received.size() + bytes > CurlHttpClient::maxBodyBytes) {
        transfer->tooLarge = true;
        return 0;
    }
    transfer->received.append(data, bytes);
    return bytes;
}

bool appendHeader(Transfer& transfer, const std::string& line) {
    curl_slist* grown = curl_slist_append(transfer.headers, line.c_str());
    if (!grown)
        return false;
    transfer.headers = grown;
    return true;
}

bool hasHeader(const HttpRequest& request, std::string_view name) {
    for (const auto& [key, value] : request.headers) {
        if (key.size() == name.size() &&
            std::equal(key.begin(), key.end(), name.begin(), [](char a, char b) {
                return std::tolower(static_cast<unsigned char>(a)) ==
                       std::tolower(static_cast<unsigned char>(b));
            }))
            return true;
    }
    return false;
}

bool configure(Transfer& transfer, const HttpRequest& request, const std::string& scheme,
               HttpTimeouts timeouts) {
    CURL* easy = transfer.easy;
    for (const auto& [name, value] : request.headers) {
        if (!appendHeader(transfer, name + ": " + value))
            return false;
    }
    // No "Expect: 100-continue" round trip, and no form content type on a POST without body.
    if (!appendHeader(transfer, "Expect:"))
        return false;
    if (!request.body && !hasHeader(request, "Content-Type") &&
        !appendHeader(transfer, "Content-Type:"))
        return false;

    curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer.headers);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, collectBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE,
                     static_cast<curl_off_t>(CurlHttpClient::maxBodyBytes));

    // The request time-out bounds connecting and every stretch without data; the transfer as
    // a whole may run past the caller's wait, but not for ever.
    long requestMs = static_cast<long>(timeouts.request.count());
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, requestMs);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, std::max(1L, (requestMs + 999) / 1000));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS,
                     static_cast<long>((timeouts.wait + timeouts.request).count()));

    if (request.followRedirects) {
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
        // Never from https down to http.
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR,
                         scheme == "https" ? "https" : "http,https");
    }

    if (request.method == "GET" && !request.body) {
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    } else {
        if (request.method == "POST") {
            curl_easy_setopt(easy, CURLOPT_POST, 1L);
        } else {
            curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, request.method.c_str());
        }
        const std::string& body = request.body ? *request.body : std::string();
        if (request.body || request.method == "POST") {
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE,
                             static_cast<curl_off_t>(body.size()));
            curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, body.c_str());
        }
    }
    return true;
}

void run(const std::shared_ptr<Transfer>& transfer) {
    CURLcode code = curl_easy_perform(transfer->easy);
    long status = 0;
    curl_easy_getinfo(transfer->easy, CURLINFO_RESPONSE_CODE, &status);

    HttpOutcome outcome{HttpFailure::transport};
    if (code == CURLE_OK && status > 0 && !transfer->tooLarge)
        outcome = HttpResponse{static_cast<int>(status), std::move(transfer->received)};

    std::lock_guard lock(transfer->mutex);
    transfer->outcome = std::move(outcome);
    transfer->finished = true;
    transfer->done.notify_all();
}

} // namespace

// libcurl and OpenSSL are set up at the first request, not with the client: the program makes
// its client at start and most runs send nothing before the first screen, if at all.
CurlHttpClient::CurlHttpClient(HttpTimeouts timeouts) : m_timeouts(timeouts) {
}

HttpOutcome CurlHttpClient::perform(const HttpRequest& request, std::stop_token stop) {
    initialiseCurlOnce();
    auto scheme = schemeOf(request.url);
    if (!scheme || (*scheme != "http" && *scheme != "https"))
        return HttpFailure::invalidUrl;
    for (const auto& header : request.headers) {
        if (!validHeader(header))
            return HttpFailure::invalidRequest;
    }
    if (request.method.empty() || hasBreakingCharacter(request.method) ||
        request.method.find(' ') != std::string::npos)
        return HttpFailure::invalidRequest;

    // A caller that is shutting down starts nothing new.
    if (stop.stop_requested())
        return HttpFailure::timedOut;

    auto transfer = std::make_shared<Transfer>();
    transfer->easy = curl_easy_init();
    if (!transfer->easy || !configure(*transfer, request, *scheme, m_timeouts))
        return HttpFailure::transport;

    auto started = std::chrono::steady_clock::now();
    try {
        std::thread([transfer] { run(transfer); }).detach();
    } catch (const std::system_error&) {
        return HttpFailure::transport;
    }

    std::unique_lock lock(transfer->mutex);
    bool finished = transfer->done.wait_until(lock, stop, started + m_timeouts.wait,
                                              [&] { return transfer->finished; });
    if (!finished)
        return HttpFailure::timedOut;
    return transfer->outcome;
}

} // namespace qb
