#include "account/AuthCallback.h"

#include "platform/PercentEncoding.h"
#include "platform/Url.h"

#include <vector>

namespace qb {

namespace {

// The items of a query text that carry a value ("name=value"), in order.
std::vector<std::pair<std::string, std::string>> queryItems(std::string_view query) {
    std::vector<std::pair<std::string, std::string>> items;
    size_t start = 0;
    while (start <= query.size()) {
        size_t end = query.find('&', start);
        if (end == std::string_view::npos)
            end = query.size();
        std::string_view item = query.substr(start, end - start);
        size_t equals = item.find('=');
        if (equals != std::string_view::npos)
            items.emplace_back(percentDecode(item.substr(0, equals)),
                               percentDecode(item.substr(equals + 1)));
        start = end + 1;
    }
    return items;
}

} // namespace

bool isAuthCallbackUrl(std::string_view url) {
    if (!url.starts_with("quillbrook:"))
        return false;
    auto parts = parseUrl(url);
    return parts && parts->scheme == "quillbrook" && parts->host == "auth-callback";
}

std::map<std::string, std::string> extractAuthParams(std::string_view url) {
    std::map<std::string, std::string> params;
    auto parts = parseUrl(url);
    if (!parts)
        return params;
    if (parts->query) {
        for (auto& [name, value] : queryItems(*parts->query))
            params[name] = value;
    }
    if (parts->fragment && !parts->fragment->empty()) {
        for (auto& [name, value] : queryItems(*parts->fragment))
            params.emplace(name, value);
    }
    return params;
}

} // namespace qb
