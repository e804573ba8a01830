#pragma once

#include <string>

namespace qb {

// A generated narrated video. The player sheet is keyed by its id; the rest of the record
// belongs to the video builder.
struct InteractiveVideo {
    std::string id;

    bool operator==(const InteractiveVideo&) const = default;
};

} // namespace qb
