#pragma once

#include "core/content/UiLang.h"
#include "core/routes/Route.h"
#include "theme/Accent.h"

#include <optional>
#include <string>

namespace qb {

class AppModel;
class Content;

// What the page of a route hands down to its screen: the route's accent, the page kicker and
// the subject key under which exercises file mistakes. Worked out afresh on every evaluation,
// never cached, so a switch of colour mode or language shows at once.
struct RoutePresentation {
    Accent accent;
    std::optional<std::string> kicker;
    std::optional<std::string> studySubjectKey;

    friend bool operator==(const RoutePresentation&, const RoutePresentation&) = default;
};

RoutePresentation routePresentation(const AppModel& vm, const Route& route);

// The small heading above the pages below a subject's first page: the translated "key" of the
// first content subject whose "icon" is the route's subject key. None on a first page (a stack
// of one route), outside the subject trees and where no content subject matches; the empty
// text for a matching subject without "key".
std::optional<std::string> routeKicker(const Route& route, const Content& content, UiLang lang);

// The key of the route's subject style; none outside the subject trees.
std::optional<std::string> routeStudySubjectKey(const Route& route);

} // namespace qb
