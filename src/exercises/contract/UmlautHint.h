#pragma once

#include <string_view>

namespace qb {

// Whether a text holds one of ä, ö, ü, Ä, Ö, Ü or ß, in any composition: such an exercise
// reminds the learner that umlauts may be typed as ae, oe, ue and ss.
bool containsUmlaut(std::string_view text);

} // namespace qb
