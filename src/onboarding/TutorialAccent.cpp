/*
 * Looks the style up by key and builds its accent, or hands the fallback back unchanged.
 */
#include "onboarding/TutorialAccent.h"

#include "theme/Subject.h"

namespace qb {

Accent subjectAccentOr(std::string_view styleKey, ColorMode mode, const Accent& fallback) {
    if (const auto style = subjectStyle(styleKey))
        return makeAccent(style->hex, toneFor(mode));
    return fallback;
}

} // namespace qb
