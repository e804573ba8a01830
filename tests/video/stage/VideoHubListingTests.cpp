#include "video/stage/VideoHubListing.h"

#include <gtest/gtest.h>

namespace qb {
namespace {

VideoCatalogItem item(std::string id, std::string subject, bool book = false) {
    VideoCatalogItem out;
    out.id = std::move(id);
    out.subjectKey = subject;
    out.subjectLabel = "Label " + subject;
    out.isBook = book;
    return out;
}

std::vector<std::string> shownIds(const VideoHubListing& listing) {
    std::vector<std::string> ids;
    for (const auto* shown : listing.shown)
        ids.push_back(shown->id);
    return ids;
}

const std::set<std::string> everySubject{"wifi", "code", "cz"};

TEST(VideoHubListing, FiltersKeepCatalogOrder) {
    const IndexedVideoCatalog items(
        {item("n1", "wifi"), item("c1", "code"), item("n2", "wifi"), item("b1", "cz", true)});
    struct Case {
        const char* filter;
        std::vector<std::string> shown;
    };
    for (const Case& c :
         {Case{"all", {"n1", "c1", "n2", "b1"}}, Case{"books", {"b1"}}, Case{"wifi", {"n1", "n2"}},
          // A book never shows under its subject, and a filter no chip offers
          // any more shows nothing.
          Case{"cz", {}}, Case{"gone", {}}})
        EXPECT_EQ(shownIds(videoHubListing(items, everySubject, {}, c.filter)), c.shown)
            << c.filter;

    const auto listing = videoHubListing(items, everySubject, {"n2", "b1", "elsewhere"}, "code");
    EXPECT_EQ(listing.watchedCount, 2);
    EXPECT_EQ(listing.totalCount, 4);
    EXPECT_TRUE(listing.hasBooks);
    ASSERT_EQ(listing.subjects.size(), 2U);
    EXPECT_EQ(listing.subjects[0].key, "wifi");
    EXPECT_EQ(listing.subjects[1].key, "code");
}

// The catalog holds every subject's videos; the hub lists the learner's subjects alone, as a
// catalog made for them would (books are Czech).
TEST(VideoHubListing, ListsOnlyTheChosenSubjects) {
    const IndexedVideoCatalog items(
        {item("n1", "wifi"), item("c1", "code"), item("b1", "cz", true), item("n2", "wifi")});
    const auto network = videoHubListing(items, {"wifi"}, {"n2", "c1"}, "all");
    EXPECT_EQ(shownIds(network), (std::vector<std::string>{"n1", "n2"}));
    EXPECT_EQ(network.totalCount, 2);
    EXPECT_EQ(network.watchedCount, 1);
    EXPECT_FALSE(network.hasBooks);
    ASSERT_EQ(network.subjects.size(), 1U);
    EXPECT_EQ(network.subjects[0].key, "wifi");

    const auto czech = videoHubListing(items, {"cz"}, {}, "books");
    EXPECT_EQ(shownIds(czech), (std::vector<std::string>{"b1"}));
    EXPECT_TRUE(czech.hasBooks);
    EXPECT_TRUE(videoHubListing(items, {}, {}, "all").shown.empty());
}

TEST(VideoHubListing, ShowsTheFirstEightyAndCountsAll) {
    std::vector<VideoCatalogItem> many;
    for (int i = 0; i < 500; ++i)
        many.push_back(item("v" + std::to_string(i), "wifi"));
    const IndexedVideoCatalog items(std::move(many));
    const auto listing = videoHubListing(items, {"wifi"}, {"v499"}, "all");
    EXPECT_EQ(listing.shown.size(), 80U);
    EXPECT_EQ(listing.shown.back()->id, "v79");
    EXPECT_EQ(listing.totalCount, 500);
    EXPECT_EQ(listing.watchedCount, 1);
    EXPECT_FALSE(listing.hasBooks);

    // Fewer asked for: the first of the same order, counted over every item all the same.
    const IndexedVideoCatalog mixed({item("n1", "wifi"), item("c1", "code"), item("n2", "wifi"),
                                     item("c2", "code"), item("b1", "cz", true),
                                     item("n3", "wifi")});
    struct Case {
        const char* filter;
        std::size_t limit;
        std::vector<std::string> shown;
    };
    for (const Case& c :
         {Case{"all", 3, {"n1", "c1", "n2"}}, Case{"all", 5, {"n1", "c1", "n2", "c2", "b1"}},
          Case{"wifi", 2, {"n1", "n2"}}, Case{"all", 0, {}},
          Case{"all", 1000, {"n1", "c1", "n2", "c2", "b1", "n3"}}}) {
        const auto first = videoHubListing(mixed, everySubject, {"n3"}, c.filter, c.limit);
        EXPECT_EQ(shownIds(first), c.shown) << c.filter << " " << c.limit;
        EXPECT_EQ(first.totalCount, 6) << c.limit;
        EXPECT_EQ(first.watchedCount, 1) << c.limit;
    }
    EXPECT_EQ(videoHubListing(items, {"wifi"}, {}, "all", 1000).shown.size(), 80U);

    const IndexedVideoCatalog empty({});
    const auto none = videoHubListing(empty, {"wifi"}, {}, "all");
    EXPECT_TRUE(none.shown.empty());
    EXPECT_EQ(none.totalCount, 0);
    EXPECT_TRUE(none.subjects.empty());
}

} // namespace
} // namespace qb
