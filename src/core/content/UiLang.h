#pragma once

namespace qb {

// The interface language.
enum class UiLang { cs, en };

} // namespace qb
