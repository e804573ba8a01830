#pragma once

#include "core/routes/Route.h"
#include "theme/Subject.h"

#include <optional>

namespace qb {

// The subject whose style a route's page takes: decided by the first route of its stack, a
// subject hub or a course. Routes outside the subject trees have none.
std::optional<Subject> routeSubject(const Route& route);

} // namespace qb
