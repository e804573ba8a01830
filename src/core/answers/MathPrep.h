#pragma once

#include "platform/UniText.h"

#include <string>
#include <string_view>

// Preparation of a typed mathematics answer before lexing: outer brackets, trailing units
// ("cm", "procent", …) and trailing signs ("°", "%", ".") go.
namespace qb {

std::string mStripUnits(std::string_view text);
std::string mPrep(std::string_view text);

UniText mStripUnits(const UniText& text);
UniText mPrep(const UniText& text);

} // namespace qb
