#pragma once

namespace qb {

// The learner's colour mode, in this order.
enum class ColorMode { dark, light };

} // namespace qb
