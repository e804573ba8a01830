#include "video/stage/VideoHubListing.h"

#include <algorithm>

namespace qb {

namespace {

constexpr std::string_view booksSubject = "cz";

} // namespace

IndexedVideoCatalog::IndexedVideoCatalog(std::vector<VideoCatalogItem> items)
    : m_items(std::move(items)) {
    m_byId.reserve(m_items.size());
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        const VideoCatalogItem& item = m_items[i];
        // The first of a repeated id is the one found, as a scan in catalog order finds it.
        m_byId.try_emplace(item.id, i);
        if (item.isBook) {
            m_books.push_back(i);
            continue;
        }
        auto subject = std::find_if(m_subjects.begin(), m_subjects.end(),
                                    [&](const Subject& s) { return s.key == item.subjectKey; });
        if (subject == m_subjects.end())
            subject = m_subjects.insert(m_subjects.end(), {item.subjectKey, item.subjectLabel, {}});
        subject->lessons.push_back(i);
    }
}

const std::size_t* IndexedVideoCatalog::find(std::string_view id) const {
    auto const found = m_byId.find(id);
    return found == m_byId.end() ? nullptr : &found->second;
}

VideoHubListing videoHubListing(const IndexedVideoCatalog& catalog,
                                const std::set<std::string>& subjectKeys,
                                const std::set<std::string>& watchedIds, std::string_view filter,
                                std::size_t limit) {
    VideoHubListing listing;
    // The first `shown` of the lists merged are among the first `shown` of each.
    const std::size_t shownAtMost = std::min(limit, VideoHubListing::maxCards);
    const auto& items = catalog.items();
    const bool books = subjectKeys.contains(std::string(booksSubject));
    // Each list in catalog order, so the first items shown are the first of the catalog.
    std::vector<const std::vector<std::size_t>*> lists;
    for (const auto& subject : catalog.subjects()) {
        if (!subjectKeys.contains(subject.key))
            continue;
        listing.subjects.push_back({subject.key, subject.label});
        listing.totalCount += static_cast<std::int64_t>(subject.lessons.size());
        if (filter == "all" || filter == subject.key)
            lists.push_back(&subject.lessons);
    }
    if (books) {
        listing.hasBooks = !catalog.books().empty();
        listing.totalCount += static_cast<std::int64_t>(catalog.books().size());
        if (filter == "all" || filter == "books")
            lists.push_back(&catalog.books());
    }
    for (const std::string& id : watchedIds) {
        const std::size_t* at = catalog.find(id);
        if (at && (items[*at].isBook ? books : subjectKeys.contains(items[*at].subjectKey)))
            ++listing.watchedCount;
    }
    std::vector<std::size_t> shown;
    for (const auto* list : lists)
        shown.insert(shown.end(), list->begin(),
                     list->begin() +
                         static_cast<std::ptrdiff_t>(std::min(list->size(), shownAtMost)));
    std::sort(shown.begin(), shown.end());
    shown.resize(std::min(shown.size(), shownAtMost));
    for (const std::size_t at : shown)
        listing.shown.push_back(&items[at]);
    return listing;
}

} // namespace qb
