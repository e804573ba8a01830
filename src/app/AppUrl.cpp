#include "app/AppUrl.h"

#include "model/AppModel.h"

namespace qb {

bool hasAppScheme(std::string_view url) {
    const auto colon = url.find(':');
    return colon != std::string_view::npos && url.substr(0, colon) == appUrlScheme;
}

void handleOpenedUrl(AppModel& model, const std::string& url) {
    if (hasAppScheme(url))
        model.handleAuthCallback(url);
}

} // namespace qb
