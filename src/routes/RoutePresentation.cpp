#include "routes/RoutePresentation.h"

#include "core/content/Content.h"
#include "model/AppModel.h"
#include "theme/RouteSubject.h"

namespace qb {

RoutePresentation routePresentation(const AppModel& vm, const Route& route) {
    return {vm.accent(route), routeKicker(route, vm.content(), vm.lang()),
            routeStudySubjectKey(route)};
}

std::optional<std::string> routeKicker(const Route& route, const Content& content, UiLang lang) {
    if (route.stack().size() < 2)
        return std::nullopt;
    const auto style = routeSubject(route);
    if (!style)
        return std::nullopt;
    for (const J& subject : content.subjects) {
        // A numeric "icon" counts by its text; anything but text or a number is no icon.
        if (subject.str("icon") == style->key)
            return content.tr(subject.str("key"), lang);
    }
    return std::nullopt;
}

std::optional<std::string> routeStudySubjectKey(const Route& route) {
    if (const auto style = routeSubject(route))
        return std::string(style->key);
    return std::nullopt;
}

} // namespace qb
