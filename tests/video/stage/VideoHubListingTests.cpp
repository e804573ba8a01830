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

TEST(VideoHubListing, FiltersKeepCatalogOrder) {
    const std::vector<VideoCatalogItem> items = {item("n1", "wifi"), item("c1", "code"),
                                                 item("n2", "wifi"), item("b1", "cz", true)};
    struct Case {
        const char* filter;
        std::vector<std::string> shown;
    };
    for (const Case& c :
         {Case{"all", {"n1", "c1", "n2", "b1"}}, Case{"books", {"b1"}}, Case{"wifi", {"n1", "n2"}},
          // A book never shows under its subject, and a filter no chip offers
          // any more shows nothing.
          Case{"cz", {}}, Case{"gone", {}}})
        EXPECT_EQ(shownIds(videoHubListing(items, {}, c.filter)), c.shown) << c.filter;

    const auto listing = videoHubListing(items, {"n2", "b1", "elsewhere"}, "code");
    EXPECT_EQ(listing.watchedCount, 2);
    EXPECT_EQ(listing.totalCount, 4);
    EXPECT_TRUE(listing.hasBooks);
    ASSERT_EQ(listing.subjects.size(), 2U);
    EXPECT_EQ(listing.subjects[0].key, "wifi");
    EXPECT_EQ(listing.subjects[1].key, "code");
}

TEST(VideoHubListing, ShowsTheFirstEightyAndCountsAll) {
    std::vector<VideoCatalogItem> items;
    for (int i = 0; i < 500; ++i)
        items.push_back(item("v" + std::to_string(i), "wifi"));
    const auto listing = videoHubListing(items, {"v499"}, "all");
    EXPECT_EQ(listing.shown.size(), 80U);
    EXPECT_EQ(listing.shown.back()->id, "v79");
    EXPECT_EQ(listing.totalCount, 500);
    EXPECT_EQ(listing.watchedCount, 1);
    EXPECT_FALSE(listing.hasBooks);

    const auto none = videoHubListing({}, {}, "all");
    EXPECT_TRUE(none.shown.empty());
    EXPECT_EQ(none.totalCount, 0);
    EXPECT_TRUE(none.subjects.empty());
}

} // namespace
} // namespace qb
