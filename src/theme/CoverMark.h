#pragma once

#include <string_view>

namespace qb {

// How a subject cover's watermark is set: large for marks of fewer than three characters.
struct CoverMarkStyle {
    double size = 0;  // points, scaled with the large-title style
    double raise = 0; // points moved up from the top trailing corner

    friend bool operator==(const CoverMarkStyle&, const CoverMarkStyle&) = default;
};

CoverMarkStyle coverMarkStyle(std::string_view mark);

} // namespace qb
