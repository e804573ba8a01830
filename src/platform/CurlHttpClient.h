#pragma once

#include "platform/HttpClient.h"

#include <cstddef>

namespace qb {

// HTTP on libcurl. TLS peers and host names are always verified. Each transfer runs on a
// thread of its own and owns everything it touches, so a transfer that outlives its wait
// finishes unobserved without reaching freed memory.
class CurlHttpClient final : public HttpClient {
public:
    static constexpr size_t maxBodyBytes = 16 * 1024 * 1024;

    explicit CurlHttpClient(HttpTimeouts timeouts = {});

    HttpOutcome perform(const HttpRequest& request, std::stop_token stop = {}) override;

private:
    HttpTimeouts m_timeouts;
};

} // namespace qb
