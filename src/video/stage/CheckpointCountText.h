#pragma once

#include "core/content/Content.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace qb {

class AppModel;

// The key of the Czech plural form for a count: "_1" for 1, "_few" for 2 to 4, "_many" for
// every other count (0 and negative ones too).
std::string_view checkpointCountKey(std::int64_t count);

// "2 otázky": how many checkpoints a video asks, in the interface language.
std::string checkpointCountText(const Content& content, UiLang lang, std::int64_t count);
std::string checkpointCountText(const AppModel& vm, std::int64_t count);

} // namespace qb
