/*
 * Loads the real content file, lists its video catalogue and builds each entry, so that a content
 * change which breaks a video is caught here. For each item the summary is checked first, then the
 * built video: its id, scene order, timing, beat ids and audio key. Failures name the item's id,
 * since one loop covers the whole catalogue.
 */
#include "core/content/Content.h"
#include "video/InteractiveVideoBuilder.h"
#include "video/VideoAudioKey.h"

#include <cmath>
#include <gtest/gtest.h>
#include <set>

namespace qb {
namespace {

// Every video the shipped content offers, built as the hub builds it, keeps the invariants the
// player relies on.
TEST(ShippedContentVideos, EveryCatalogEntryBuildsAPlayableVideo) {
    const auto content = Content::load(std::string(QB_TEST_SOURCE_DIR) + "/resources/content.json");
    const auto items = InteractiveVideoBuilder::catalog(content, UiLang::cs, std::nullopt);
    // Guards against a catalogue that came out nearly empty, where the loop would pass without
    // checking much. It also makes the later call to back() valid.
    ASSERT_GT(items.size(), 100u);
    std::set<std::string> ids;
    std::size_t books = 0;
    for (const auto& item : items) {
        EXPECT_TRUE(ids.insert(item.id).second) << "repeated id " << item.id;
        EXPECT_GE(item.durationSec, 10) << item.id;
        EXPECT_GE(item.checkpointCount, 0) << item.id;
        EXPECT_LE(item.checkpointCount, 2) << item.id;
        books += item.isBook ? 1 : 0;

        const auto video = item.buildVideo();
        EXPECT_EQ(video.id, item.id);
        ASSERT_FALSE(video.scenes.empty()) << item.id;
        EXPECT_LE(video.checkpointCount(), 2) << item.id;
        // Beat ids must be unique within one video. The set starts afresh for each item because
        // ids such as s0_intro recur from video to video.
        std::set<std::string> beatIds;
        double start = 0;
        for (std::size_t i = 0; i < video.scenes.size(); ++i) {
            const auto& scene = video.scenes[i];
            EXPECT_EQ(scene.index, static_cast<std::int64_t>(i)) << item.id;
            // A tolerance is used because sums of many durations can differ in the last digits,
            // depending on the order of adding.
            EXPECT_NEAR(scene.startSec, start, 1e-9) << item.id;
            EXPECT_LE(scene.keywords.size(), 4u) << item.id;
            ASSERT_FALSE(scene.timelineBeats.empty()) << item.id;
            double beatStart = 0;
            for (const auto& beat : scene.timelineBeats) {
                EXPECT_TRUE(beatIds.insert(beat.id).second) << item.id << " " << beat.id;
                EXPECT_NEAR(beat.startInSceneSec, beatStart, 1e-9) << item.id;
                beatStart += beat.durationSec;
            }
            EXPECT_NEAR(scene.durationSec, beatStart, 1e-9) << item.id;
            start += scene.durationSec;
        }
        EXPECT_EQ(audioKey(video).size(), 24u);
    }
    // Each book in the content must give one entry, and the last entry of the catalogue must be a
    // book.
    EXPECT_EQ(books, content->books.size());
    EXPECT_EQ(items.back().isBook, true);
}

} // namespace
} // namespace qb
