/*
 * Decides whether the chosen subject still applies as a filter by looking it up in the mistake
 * counts, without changing the stored choice.
 */
#include "review/MistakeFilter.h"

namespace qb {

std::optional<std::string>
effectiveMistakeFilter(const std::optional<std::string>& chosen,
                       const std::map<std::string, std::int64_t>& countsBySubject) {
    if (!chosen || countsBySubject.size() < 2)
        return std::nullopt;
    const auto found = countsBySubject.find(*chosen);
    if (found == countsBySubject.end() || found->second <= 0)
        return std::nullopt;
    return chosen;
}

} // namespace qb
