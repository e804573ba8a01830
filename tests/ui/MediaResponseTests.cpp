#include "platform/TemporaryFolder.h"
#include "platform/audio/MediaStore.h"
#include "ui/web/MediaResponse.h"

#include <fstream>
#include <gtest/gtest.h>

using namespace qb;
using namespace qb::ui;

TEST(MediaResponse, ARangeHeaderAsksForOneRangeInsideTheBodyOrCannotBeSatisfied) {
    struct Case {
        std::optional<std::string_view> header;
        RangeRequest expected;
    };
    RangeRequest const whole = WholeBody{};
    RangeRequest const none = RangeNotSatisfiable{};
    auto range = [](std::size_t a, std::size_t b) { return RangeRequest(ByteRange{a, b}); };
    std::vector<Case> const cases{
        {std::nullopt, whole},
        {"bytes=0-", range(0, 999)},
        {"bytes=0-99", range(0, 99)},
        {"Bytes=10-10", range(10, 10)},
        {"bytes=500-5000", range(500, 999)},
        {"bytes=-200", range(800, 999)},
        {"bytes=-5000", range(0, 999)},
        {"bytes=999-", range(999, 999)},
        {"bytes=1000-", none},
        {"bytes=2000-3000", none},
        {"bytes=-0", none},
        {"bytes=9-3", none},
        {"bytes=0-1,5-9", none},
        {"bytes=abc-", none},
        {"bytes= 0-9", none},
        {"bytes=0x10-", none},
        {"bytes=99999999999999999999-", none},
        {"bytes=", none},
        {"bytes=-", none},
        {"items=0-9", none},
        {"", none},
    };
    for (auto const& c : cases)
        EXPECT_EQ(requestedRange(c.header, 1000), c.expected) << c.header.value_or("(none)");
    EXPECT_EQ(requestedRange("bytes=0-", 0), none) << "an empty body has no byte to give";
}

TEST(MediaResponse, MediaIsAnsweredWholeOrInTheRangeAskedAndNotAtAllOnceDropped) {
    MediaStore store;
    auto const wav = std::make_shared<const std::string>("RIFF0123456789");
    auto const path = *store.add("audio/wav", wav);

    auto whole = answerMedia(store, path, std::nullopt, false);
    EXPECT_EQ(whole.status, 200);
    EXPECT_EQ(whole.contentType, "audio/wav");
    EXPECT_EQ(whole.body, *wav);
    EXPECT_EQ(whole.length, wav->size());

    auto part = answerMedia(store, path, "bytes=4-7", false);
    EXPECT_EQ(part.status, 206);
    EXPECT_EQ(part.body, "0123");
    EXPECT_EQ(part.contentRange, "bytes 4-7/14");
    auto head = answerMedia(store, path, "bytes=4-", true);
    EXPECT_EQ(head.status, 206);
    EXPECT_TRUE(head.body.empty());
    EXPECT_EQ(head.length, 10u);

    auto outside = answerMedia(store, path, "bytes=14-", false);
    EXPECT_EQ(outside.status, 416);
    EXPECT_EQ(outside.contentRange, "bytes */14");
    EXPECT_TRUE(outside.body.empty());

    store.remove(path);
    EXPECT_EQ(answerMedia(store, path, std::nullopt, false).status, 404);
    EXPECT_EQ(answerMedia(store, "/media/unknown", "bytes=0-", false).status, 404);
}

TEST(MediaResponse, AFileIsReadInTheRangeAskedAndIsGoneWithTheFile) {
    TemporaryFolder folder;
    auto const file = folder.path() / "narration.mp3";
    std::ofstream(file, std::ios::binary) << "ID3 recorded narration";
    MediaStore store;
    auto const path = *store.addFile("audio/mpeg", file);
    auto part = answerMedia(store, path, "bytes=-9", false);
    EXPECT_EQ(part.status, 206);
    EXPECT_EQ(part.body, "narration");
    EXPECT_EQ(part.contentRange, "bytes 13-21/22");
    std::filesystem::remove(file);
    EXPECT_EQ(answerMedia(store, path, std::nullopt, false).status, 404);
}
