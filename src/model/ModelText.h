#pragma once

#include <string>
#include <string_view>

namespace qb {

class AppModel;

// The interface text of a key in the model's current language.
std::string tr(const AppModel& vm, std::string_view key);

} // namespace qb
