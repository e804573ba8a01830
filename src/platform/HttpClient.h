#pragma once

#include <chrono>
#include <optional>
#include <stop_token>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace qb {

struct HttpRequest {
    std::string method = "GET";
    std::string url;
    // Sent in this order; names are not merged here, callers decide what replaces what.
    std::vector<std::pair<std::string, std::string>> headers;
    std::optional<std::string> body;
    // Redirects are off unless asked for: a backend session must not follow a redirect to
    // another host.
    bool followRedirects = false;
};

struct HttpResponse {
    int status = 0;
    std::string body;
};

enum class HttpFailure {
    // The address does not parse, or uses a scheme other than http or https.
    invalidUrl,
    // A header name or value would break the request (a line break or NUL in it).
    invalidRequest,
    // No HTTP answer: connection, TLS, time-out, or an answer larger than the limit.
    transport,
    // The wait ran out (or the caller stopped waiting) before the transfer completed.
    timedOut,
};

using HttpOutcome = std::variant<HttpResponse, HttpFailure>;

struct HttpTimeouts {
    // Connecting, and any stretch without data, may take this long.
    std::chrono::milliseconds request{15000};
    // The caller waits at most this long from the start; a later completion goes unobserved.
    std::chrono::milliseconds wait{20000};
};

// One blocking HTTP exchange. Every status is a response; only a transfer that produced no
// HTTP answer is a failure.
class HttpClient {
public:
    virtual ~HttpClient() = default;
    // Blocks the calling thread (never the main thread). A stop request ends the wait early
    // with `timedOut`.
    virtual HttpOutcome perform(const HttpRequest& request, std::stop_token stop = {}) = 0;
};

} // namespace qb
