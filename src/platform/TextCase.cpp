#include "platform/TextCase.h"

#include "platform/UniText.h"

namespace qb {

std::string lowercased(std::string_view utf8) {
    return uni::encodeUtf8(uni::toLower(uni::decodeUtf8(utf8)));
}

std::string uppercased(std::string_view utf8) {
    return uni::encodeUtf8(uni::toUpper(uni::decodeUtf8(utf8)));
}

} // namespace qb
