#pragma once

#include "core/content/Content.h"
#include "core/content/UiLang.h"

#include <string>
#include <string_view>

namespace qb {

// The name of a subject key as the review screens show it: the translated "key" of the first
// content subject whose "icon" is that key, or else the key itself in capitals.
std::string subjectName(const Content& content, UiLang lang, std::string_view subjectKey);

} // namespace qb
