#include "video/stage/VideoHubListing.h"

namespace qb {

VideoHubListing videoHubListing(const std::vector<VideoCatalogItem>& items,
                                const std::set<std::string>& watchedIds, std::string_view filter) {
    VideoHubListing listing;
    listing.totalCount = static_cast<std::int64_t>(items.size());
    std::set<std::string> seenSubjects;
    for (const VideoCatalogItem& item : items) {
        if (watchedIds.contains(item.id))
            ++listing.watchedCount;
        listing.hasBooks = listing.hasBooks || item.isBook;
        if (!item.isBook && seenSubjects.insert(item.subjectKey).second)
            listing.subjects.push_back({item.subjectKey, item.subjectLabel});
        const bool kept = filter == "all"     ? true
                          : filter == "books" ? item.isBook
                                              : !item.isBook && item.subjectKey == filter;
        if (kept && listing.shown.size() < VideoHubListing::maxCards)
            listing.shown.push_back(&item);
    }
    return listing;
}

} // namespace qb
