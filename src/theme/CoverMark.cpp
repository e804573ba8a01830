/*
 * Picks one of two fixed styles, so a third character drops the size from 76 to 58 points.
 */
#include "theme/CoverMark.h"

#include "theme/CharacterCount.h"

namespace qb {

CoverMarkStyle coverMarkStyle(std::string_view mark) {
    if (characterCount(mark) < 3) {
        return CoverMarkStyle{76, 20};
    }
    return CoverMarkStyle{58, 8};
}

} // namespace qb
