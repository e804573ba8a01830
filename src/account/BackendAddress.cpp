#include "account/BackendAddress.h"

#include "core/content/Trim.h"
#include "platform/Url.h"

namespace qb {

std::string cleanUrl(std::string_view text) {
    std::string result(trimWhitespace(text));
    while (!result.empty() && result.back() == '/')
        result.pop_back();
    if (!result.empty() && result.find("://") == std::string::npos)
        result = "https://" + result;
    return result;
}

bool isPermittedBackendUrl(std::string_view url) {
    auto parts = parseUrl(url);
    if (!parts)
        return false;
    return parts->scheme == "https" || (parts->scheme == "http" && isLoopbackHost(parts->host));
}

std::optional<std::string> originOf(std::string_view url) {
    auto parts = parseUrl(url);
    if (!parts)
        return std::nullopt;
    return parts->origin();
}

} // namespace qb
