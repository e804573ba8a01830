#include "model/AppModelFixture.h"
#include "ui/testing/TestHost.h"
#include "video/views/VideoHubScreen.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace qb::test {
namespace {

class VideoHub : public AppModelFixture {
protected:
    ui::TestHost host;

    void showHub() {
        start();
        host.show([this] { return ui::Node(VideoHubScreen{model.get()}); });
    }
};

TEST_F(VideoHub, NoVideosShowsNoneOfNoneAndTheEmptyText) {
    contentText = R"({"i18n": {"vid_watched_fmt": {"cs": "Zhlédnuto %s z %s", "en": "%s of %s"},
                               "vid_empty": {"cs": "Žádná videa", "en": "No videos"}},
                      "subjects": [], "schoolTypes": []})";
    showHub();
    EXPECT_EQ(host.find(ui::byIdentifier("video-hub-watched")).text(), "Zhlédnuto 0 z 0");
    EXPECT_TRUE(host.contains(ui::byText("Žádná videa")));
    EXPECT_FALSE(host.contains(ui::byRole(ui::Role::progress)));
    EXPECT_TRUE(host.contains(ui::byIdentifier("video-filter-all")));
    EXPECT_FALSE(host.contains(ui::byIdentifier("video-filter-books")));
}

// A content of `count` networking lessons and as many hardware lessons, a slide each.
std::string lessonsContent(int count) {
    std::string net;
    std::string hw;
    for (int i = 1; i <= count; ++i) {
        const std::string lesson = R"({"id": )" + std::to_string(i) + R"(, "titleKey": "L)" +
                                   std::to_string(i) +
                                   R"(", "slides": [{"title": "S", "lines": ["one line"]}]})";
        net += (i > 1 ? "," : "") + lesson;
        hw += (i > 1 ? "," : "") + lesson;
    }
    return R"({"i18n": {"vid_watched_fmt": {"cs": "%s z %s", "en": "%s of %s"}},
               "schoolTypes": [],
               "subjects": [{"icon": "wifi", "key": "net", "open": true},
                            {"icon": "chip", "key": "hw", "open": true}],
               "net": {"lessons": [)" +
           net + R"(]}, "hw": [)" + hw + "]}";
}

std::vector<std::string> cardIds(ui::TestHost& host) {
    std::vector<std::string> ids;
    for (const ui::TestNode& button : host.findAll(ui::byRole(ui::Role::button))) {
        const auto* id = button.modifier<ui::modifier::AccessibilityIdentifier>();
        if (id && id->id.starts_with("video-card-"))
            ids.push_back(id->id);
    }
    return ids;
}

ui::TestNode scrolledPage(ui::TestHost& host) {
    for (const ui::TestNode& node : host.findAll(ui::Query{}))
        if (node.modifier<ui::modifier::OnScroll>() && node.kind() == ui::NodeKind::scroll)
            return node;
    return {};
}

// The hub builds the cards near the view, more as the page scrolls down, and a filter keeps
// the cards in their places.
TEST_F(VideoHub, BuildsTheCardsNearTheViewAndMoreAsThePageScrolls) {
    contentText = lessonsContent(40);
    showHub();
    const std::vector<std::string> first = cardIds(host);
    ASSERT_EQ(first.size(), 12u);
    EXPECT_EQ(first.front(), "video-card-lesson_net_1");

    // A scroll within the cards built builds nothing; one towards their end builds more.
    ASSERT_TRUE(scrolledPage(host).scroll(100, 844));
    EXPECT_EQ(cardIds(host).size(), 12u);
    ASSERT_TRUE(scrolledPage(host).scroll(1400, 844));
    EXPECT_EQ(cardIds(host).size(), 18u);

    ASSERT_TRUE(host.find(ui::byIdentifier("video-filter-chip")).tap());
    const std::vector<std::string> hardware = cardIds(host);
    ASSERT_EQ(hardware.size(), 18u);
    EXPECT_EQ(hardware.front(), "video-card-lesson_hw_1");
    // Every video is counted, whichever are built.
    EXPECT_EQ(host.find(ui::byIdentifier("video-hub-watched")).text(), "0 z 80");
}

} // namespace
} // namespace qb::test
