#pragma once

namespace qb {

// The root tabs, in declaration order; the tab bar shows practice, progress, settings, search.
enum class AppTab { practice, progress, search, settings };

} // namespace qb
