/*
 * Drives the video hub screen through a test host and checks what a person would see: the watched
 * count, the filter chips and which lesson cards have been built. Each test puts its JSON into
 * contentText before the model starts, then shows the screen over that model and reads the
 * resulting nodes. One group of checks counts cards as the page scrolls and is filtered. The last
 * test runs the same steps on two hosts that share one model, one of them with view reuse off, and
 * compares their HTML after each step.
 */
#include "model/AppModelFixture.h"
#include "theme/Palette.h"
#include "theme/kit/ThemeEnvironment.h"
#include "ui/render/HtmlRenderer.h"
#include "ui/testing/TestHost.h"
#include "video/views/VideoHubScreen.h"

#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace qb::test {
namespace {

class VideoHub : public AppModelFixture {
protected:
    ui::TestHost host;

    // Assign contentText before calling this, because the model starts here, ahead of the first
    // build. The lambda captures the fixture and asks for the model each time it runs.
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
    // With no videos the total is zero, and the page shows the count as text without a progress
    // element.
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
        // The comma goes before every lesson but the first, which keeps the array valid JSON.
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

// Keeps the order in which the host finds the buttons, which the tests rely on when they check the
// front card. Buttons with no identifier, or another one such as a filter chip's, are passed over.
std::vector<std::string> cardIds(ui::TestHost& host) {
    std::vector<std::string> ids;
    for (const ui::TestNode& button : host.findAll(ui::byRole(ui::Role::button))) {
        const auto* id = button.modifier<ui::modifier::AccessibilityIdentifier>();
        if (id && id->id.starts_with("video-card-"))
            ids.push_back(id->id);
    }
    return ids;
}

// Picks the first scroll node that also carries a scroll handler, or a default node when there is
// none.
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
    // The filter keeps the 18 cards already reached by scrolling rather than going back to the
    // first 12.
    ASSERT_EQ(hardware.size(), 18u);
    EXPECT_EQ(hardware.front(), "video-card-lesson_hw_1");
    // Every video is counted, whichever are built.
    EXPECT_EQ(host.find(ui::byIdentifier("video-hub-watched")).text(), "0 z 80");
}

// A filter builds only the hub's listing again; whatever it and the other changes build, the
// page is the one a window that builds every view whole shows.
TEST_F(VideoHub, EveryChangeShowsAsAWholeBuildShowsIt) {
    contentText = lessonsContent(20);
    start();
    ui::TestHost building{ui::Window::Options{.renderHtml = true, .reuseViews = false}};
    // The callback holds building by reference, so the token is declared after it and is destroyed
    // first.
    const ObserverToken token = model->observers().subscribe([&] {
        host.window().setNeedsUpdate();
        building.window().setNeedsUpdate();
    });
    for (ui::TestHost* h : {&host, &building}) {
        h->setEnvironment<PaletteKey>(themePalette(ColorMode::light));
        h->show([this] { return ui::Node(VideoHubScreen{model.get()}); });
        // The page's opening motion settles, as before a person's first tap.
        h->advance(std::chrono::seconds(1));
    }
    struct Step {
        const char* name;
        std::function<bool(ui::TestHost&)> act;
    };
    const auto chip = [](const char* value) {
        // Copies only the pointer, which stays valid because the callers pass string literals.
        return [value](ui::TestHost& h) {
            return h.find(ui::byIdentifier(std::string("video-filter-") + value)).tap();
        };
    };
    const std::vector<Step> steps{
        {"the networking filter", chip("wifi")},
        {"the hardware filter", chip("chip")},
        {"a scroll that builds more cards",
         [](ui::TestHost& h) { return scrolledPage(h).scroll(1400, 844); }},
        {"the same filter again", chip("chip")},
        {"a video watched",
         [this](ui::TestHost&) {
             // Runs once per host on the shared model, so the same video is marked twice, yet the
             // final count rises only to 1.
             model->markVideoWatched("lesson_hw_2");
             return true;
         }},
        {"every video again", chip("all")},
        {"the dark look",
         [](ui::TestHost& h) {
             h.setEnvironment<PaletteKey>(themePalette(ColorMode::dark));
             return true;
         }},
        {"the networking filter in the dark", chip("wifi")},
        // Cards shown again as they were a few changes ago come back as they were rendered then.
        {"the light look again",
         [](ui::TestHost& h) {
             h.setEnvironment<PaletteKey>(themePalette(ColorMode::light));
             return true;
         }},
        {"the hardware filter, one of its videos now watched", chip("chip")},
        {"every video in the light", chip("all")},
    };
    ASSERT_EQ(host.html(), building.html());
    for (const Step& step : steps) {
        for (ui::TestHost* h : {&host, &building}) {
            // Stops the test at a failed action, since later steps build on the state this one
            // leaves.
            ASSERT_TRUE(step.act(*h)) << step.name;
            h->update();
        }
        EXPECT_EQ(host.html(), building.html()) << "after " << step.name;
        // Renders the host's current frame afresh, so HTML carried over from earlier updates must
        // match a full rendering of the same frame.
        EXPECT_EQ(host.html(), ui::HtmlRenderer(host.frame()).render()->html())
            << "after " << step.name;
    }
    const std::vector<std::string> shown = cardIds(host);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front(), "video-card-lesson_net_1");
    EXPECT_EQ(host.find(ui::byIdentifier("video-hub-watched")).text(), "1 z 40");
}

} // namespace
} // namespace qb::test
