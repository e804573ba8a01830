#include "platform/Url.h"

#include <algorithm>
#include <cctype>
#include <curl/curl.h>
#include <memory>

namespace qb {

namespace {

struct UrlHandleDeleter {
    void operator()(CURLU* handle) const { curl_url_cleanup(handle); }
};

std::optional<std::string> part(CURLU* handle, CURLUPart which, unsigned flags = 0) {
    char* value = nullptr;
    if (curl_url_get(handle, which, &value, flags) != CURLUE_OK || !value)
        return std::nullopt;
    std::string text(value);
    curl_free(value);
    return text;
}

std::string lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

} // namespace

std::string UrlParts::origin() const {
    return scheme + "://" + host + ":" + std::to_string(port);
}

std::optional<UrlParts> parseUrl(std::string_view text) {
    std::unique_ptr<CURLU, UrlHandleDeleter> handle(curl_url());
    if (!handle)
        return std::nullopt;
    std::string owned(text);
    if (owned.find('\0') != std::string::npos)
        return std::nullopt;
    if (curl_url_set(handle.get(), CURLUPART_URL, owned.c_str(), CURLU_NON_SUPPORT_SCHEME) !=
        CURLUE_OK)
        return std::nullopt;

    UrlParts parts;
    auto scheme = part(handle.get(), CURLUPART_SCHEME);
    auto host = part(handle.get(), CURLUPART_HOST);
    if (!scheme || !host)
        return std::nullopt;
    parts.scheme = lowered(*scheme);
    parts.host = lowered(*host);
    if (auto port = part(handle.get(), CURLUPART_PORT, CURLU_DEFAULT_PORT)) {
        try {
            parts.port = std::stoi(*port);
        } catch (...) {
            return std::nullopt;
        }
    }
    parts.path = part(handle.get(), CURLUPART_PATH).value_or("");
    parts.query = part(handle.get(), CURLUPART_QUERY);
    parts.fragment = part(handle.get(), CURLUPART_FRAGMENT);
    return parts;
}

bool isLoopbackHost(std::string_view host) {
    std::string text = lowered(std::string(host));
    return text == "127.0.0.1" || text == "localhost" || text == "[::1]" || text == "::1";
}

} // namespace qb
