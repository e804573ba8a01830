#pragma once

#include "account/UpdateState.h"
#include "core/content/UiLang.h"

#include <string>

namespace qb {

class Content;

// The update bar is shown while an install is offered, while the package downloads and once
// it is staged.
bool showsUpdateAccessory(const UpdateState& update);

// The update bar's line: the translation of the state's message key, its "%s" filled with the
// message argument when there is one.
std::string updateBannerText(const Content& content, UiLang lang, const UpdateState& update);

} // namespace qb
