/*
 * Counts characters as the size of a UniText made from the text.
 */
#include "theme/CharacterCount.h"

#include "platform/UniText.h"

namespace qb {

std::size_t characterCount(std::string_view utf8) {
    return UniText::fromUtf8(utf8).size();
}

} // namespace qb
