/*
 * Folds both ids to lower case, accepts equality at any length, then falls back to comparing
 * prefixes.
 */
#include "model/SameBuild.h"

#include "platform/TextCase.h"
#include "platform/Utf8.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

namespace qb {

bool sameBuild(std::optional<std::string_view> a, std::optional<std::string_view> b) {
    if (!a || !b || a->empty() || b->empty())
        return false;
    const std::string foldedA = lowercased(*a);
    const std::string foldedB = lowercased(*b);
    if (foldedA == foldedB)
        return true;
    const std::size_t shorter = std::min(utf8ScalarCount(*a), utf8ScalarCount(*b));
    // With abc123 and abc1234 shorter is 6 and the answer is no; abc1234 and ABC12345 go on and
    // match.
    if (shorter <= 6)
        return false;
    return utf8Prefix(foldedA, shorter) == utf8Prefix(foldedB, shorter);
}

} // namespace qb
