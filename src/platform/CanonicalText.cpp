#include "platform/CanonicalText.h"

#include "platform/UniText.h"

namespace qb {

bool canonicallyEqual(std::string_view a, std::string_view b) {
    if (a == b)
        return true;
    return uni::canonicallyEqual(uni::decodeUtf8(a), uni::decodeUtf8(b));
}

} // namespace qb
