#include "platform/Utf8Validation.h"

#include <unicode/ustring.h>

namespace qb {

bool isValidUtf8(std::string_view bytes) {
    if (bytes.size() > static_cast<size_t>(INT32_MAX))
        return false;
    UErrorCode status = U_ZERO_ERROR;
    int32_t length = 0;
    // Pre-flighting without a buffer only measures; ill-formed input reports an error.
    u_strFromUTF8(nullptr, 0, &length, bytes.data(), static_cast<int32_t>(bytes.size()), &status);
    return status == U_BUFFER_OVERFLOW_ERROR || status == U_ZERO_ERROR ||
           status == U_STRING_NOT_TERMINATED_WARNING;
}

} // namespace qb
