/*
 * Supplies the fixed data of the sample week: day names by language and the frozen day's colour by
 * colour mode.
 */
#include "onboarding/TutorialWeek.h"

namespace qb {

// The arrays are static, so the returned reference outlives the call. Every language other than cs
// gets the English names.
const std::array<std::string_view, 7>& weekDayLabels(UiLang lang) {
    static constexpr std::array<std::string_view, 7> czech{"Po", "Út", "St", "Čt",
                                                           "Pá", "So", "Ne"};
    static constexpr std::array<std::string_view, 7> english{"Mo", "Tu", "We", "Th",
                                                             "Fr", "Sa", "Su"};
    return lang == UiLang::cs ? czech : english;
}

Srgb iceSolid(ColorMode mode) {
    if (mode == ColorMode::light)
        return {0.145, 0.588, 0.745};
    return {0.22, 0.74, 0.97};
}

} // namespace qb
