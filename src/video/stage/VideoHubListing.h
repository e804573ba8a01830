#pragma once

#include "video/VideoCatalogItem.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace qb {

// A catalog with what the hub asks of it at every filter, read once when it is made: the
// lessons of each subject and the books, each in catalog order, the lesson subjects in order of
// first appearance, and the items by id. A large content lists thousands of videos; a filter
// then reads only what it shows.
class IndexedVideoCatalog {
public:
    explicit IndexedVideoCatalog(std::vector<VideoCatalogItem> items);

    const std::vector<VideoCatalogItem>& items() const { return m_items; }

    struct Subject {
        std::string key;
        std::string label;
        std::vector<std::size_t> lessons; // positions in items()
    };
    const std::vector<Subject>& subjects() const { return m_subjects; }
    const std::vector<std::size_t>& books() const { return m_books; }
    // The position of the item with `id`; nothing for an id the catalog does not hold.
    const std::size_t* find(std::string_view id) const;

private:
    std::vector<VideoCatalogItem> m_items;
    std::vector<Subject> m_subjects;
    std::vector<std::size_t> m_books;
    std::unordered_map<std::string_view, std::size_t> m_byId;
};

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

// The listing of the items of `catalog` whose subject is one of `subjectKeys` (pointers into
// it; books are Czech), under `filter`; `shown` holds the first `limit` of them (at most
// `maxCards`), the cards the page builds.
VideoHubListing videoHubListing(const IndexedVideoCatalog& catalog,
                                const std::set<std::string>& subjectKeys,
                                const std::set<std::string>& watchedIds, std::string_view filter,
                                std::size_t limit = VideoHubListing::maxCards);

} // namespace qb
