#include "platform/TemporaryFolder.h"
#include "platform/audio/MediaStore.h"

#include <fstream>
#include <gtest/gtest.h>
#include <set>

using namespace qb;

namespace {

std::shared_ptr<const std::string> bytes(std::size_t count) {
    return std::make_shared<const std::string>(count, 'x');
}

} // namespace

TEST(MediaStore, EachMediaGetsAPathOfItsOwnThatCannotBeGuessed) {
    MediaStore store;
    std::set<std::string> paths;
    for (int i = 0; i < 20; ++i) {
        auto path = store.add("audio/wav", bytes(10));
        ASSERT_TRUE(path);
        ASSERT_EQ(path->size(), MediaStore::pathPrefix.size() + 64);
        EXPECT_EQ(path->rfind(MediaStore::pathPrefix, 0), 0u);
        EXPECT_EQ(path->find_first_not_of("0123456789abcdef", MediaStore::pathPrefix.size()),
                  std::string::npos);
        paths.insert(*path);
    }
    EXPECT_EQ(paths.size(), 20u);
    auto const kept = *paths.begin();
    ASSERT_TRUE(store.find(kept));
    EXPECT_EQ(store.find(kept)->contentType, "audio/wav");
    store.remove(kept);
    EXPECT_FALSE(store.find(kept));
    for (auto const* stranger : {"/media/", "/media/00", "/dl/abc", ""})
        EXPECT_FALSE(store.find(stranger)) << stranger;
}

TEST(MediaStore, PastItsBoundsTheMediaUsedLongestAgoGoFirst) {
    MediaStore store({.bytes = 100, .entries = 3});
    auto a = *store.add("audio/wav", bytes(40));
    auto b = *store.add("audio/wav", bytes(40));
    ASSERT_TRUE(store.find(a)); // a is now used after b
    auto c = *store.add("audio/wav", bytes(40));
    EXPECT_FALSE(store.find(b)) << "over 100 bytes: b, used longest ago, went";
    EXPECT_TRUE(store.find(a) && store.find(c));
    EXPECT_EQ(store.bytesHeld(), 80u);

    TemporaryFolder folder;
    auto const file = folder.path() / "a.mp3";
    std::ofstream(file) << "ID3";
    auto d = *store.addFile("audio/mpeg", file);
    auto e = *store.addFile("audio/mpeg", file);
    EXPECT_EQ(store.size(), 3u) << "files count towards the number of entries";
    EXPECT_FALSE(store.find(a));
    EXPECT_TRUE(store.find(c) && store.find(d) && store.find(e));
    EXPECT_EQ(store.bytesHeld(), 40u);

    EXPECT_FALSE(store.add("audio/wav", bytes(101))) << "larger than the whole store";
    EXPECT_TRUE(store.find(c)) << "a refused add evicts nothing";
}

TEST(MediaStore, OnlyPlainContentTypesAreKept) {
    MediaStore store;
    for (auto const* type : {"audio/wav", "audio/mpeg", "application/vnd.a+b"})
        EXPECT_TRUE(store.add(type, bytes(1))) << type;
    for (auto const* type : {"", "wav", "audio/wav\r\nX-Evil: 1", "text/html; charset=utf-8",
                             "Audio/WAV", "audio/w av"})
        EXPECT_FALSE(store.add(type, bytes(1))) << type;
    EXPECT_FALSE(store.add("audio/wav", nullptr));
}
