#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace qb {

// Typed fields addressed by number: a number outside the list reads as the empty text and a
// write to it is ignored, so no binding can reach past the fields an exercise made.
inline const std::string& fieldAt(const std::vector<std::string>& fields, std::size_t index) {
    static const std::string empty;
    return index < fields.size() ? fields[index] : empty;
}

inline void setFieldAt(std::vector<std::string>& fields, std::size_t index, std::string text) {
    if (index < fields.size())
        fields[index] = std::move(text);
}

} // namespace qb
