#pragma once

#include "video/VideoCatalogItem.h"

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace qb {

// What the video hub shows for one filter ("all", "books" or a subject key).
struct VideoHubListing {
    struct SubjectChip {
        std::string key;
        std::string label;
    };
    std::int64_t watchedCount = 0; // over every item, whatever the filter
    std::int64_t totalCount = 0;
    std::vector<const VideoCatalogItem*> shown; // at most `maxCards`
    bool hasBooks = false;
    std::vector<SubjectChip> subjects; // lesson subjects in order of first appearance

    static constexpr std::size_t maxCards = 80;
};

// The listing of `items` (pointers into it) under `filter`.
VideoHubListing videoHubListing(const std::vector<VideoCatalogItem>& items,
                                const std::set<std::string>& watchedIds, std::string_view filter);

} // namespace qb
