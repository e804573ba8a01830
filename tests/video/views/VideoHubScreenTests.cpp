#include "model/AppModelFixture.h"
#include "ui/testing/TestHost.h"
#include "video/views/VideoHubScreen.h"

#include <gtest/gtest.h>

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

} // namespace
} // namespace qb::test
