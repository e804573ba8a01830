#include "platform/TemporaryFolder.h"
#include "video/narration/RecordingCache.h"
#include "video/narration/RecordingSamples.h"

#include <chrono>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

namespace qb {
namespace {

namespace fs = std::filesystem;

std::string keyNumber(int n) {
    std::string key = std::to_string(n);
    return std::string(24 - key.size(), '0') + key;
}

void writeFile(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

std::string fileText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(RecordingCache, KeepsBothFilesOfAKey) {
    TemporaryFolder temporary;
    RecordingCache cache(temporary.path() / "QuillbrookVideoAudio" / "v1");
    EXPECT_EQ(cache.load(test::sampleAudioKey), std::nullopt);
    const auto stored = cache.store(test::sampleAudioKey, test::sampleTimeline, test::sampleMp3);
    ASSERT_TRUE(stored);
    const auto loaded = cache.load(test::sampleAudioKey);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->timeline, test::sampleTimeline);
    EXPECT_EQ(loaded->audioFile, *stored);
    EXPECT_EQ(fileText(*stored), test::sampleMp3);
    cache.remove(test::sampleAudioKey);
    EXPECT_EQ(cache.load(test::sampleAudioKey), std::nullopt);
    EXPECT_TRUE(fs::is_empty(cache.folder()));
}

TEST(RecordingCache, MissesWhatCannotBeTrusted) {
    TemporaryFolder temporary;
    RecordingCache cache(temporary.path());
    const auto timelineFile = temporary.path() / (test::sampleAudioKey + ".json");
    const auto audioFile = temporary.path() / (test::sampleAudioKey + ".mp3");

    writeFile(timelineFile, test::sampleTimeline); // a lone timeline
    EXPECT_EQ(cache.load(test::sampleAudioKey), std::nullopt);

    writeFile(audioFile, "<html>not found</html>");
    EXPECT_EQ(cache.load(test::sampleAudioKey), std::nullopt);

    writeFile(audioFile, "\xFF\xFB\x90\x64"); // an MPEG frame header
    EXPECT_TRUE(cache.load(test::sampleAudioKey));

    writeFile(audioFile, "ID3" + std::string(RecordingCache::maxAudioBytes, 'a'));
    EXPECT_EQ(cache.load(test::sampleAudioKey), std::nullopt);

    writeFile(audioFile, test::sampleMp3);
    writeFile(timelineFile, std::string(RecordingCache::maxTimelineBytes + 1, ' '));
    EXPECT_EQ(cache.load(test::sampleAudioKey), std::nullopt);
}

TEST(RecordingCache, NamesFilesOnlyAfterAudioKeys) {
    TemporaryFolder temporary;
    RecordingCache cache(temporary.path() / "cache");
    for (const char* key : {"../../etc/passwd", "0123456789ABCDEF01234567", "", "0123"})
        EXPECT_FALSE(cache.store(key, test::sampleTimeline, test::sampleMp3)) << key;
    EXPECT_FALSE(fs::exists(temporary.path() / "cache") &&
                 !fs::is_empty(temporary.path() / "cache"));
    EXPECT_TRUE(isAudioKey(test::sampleAudioKey));
}

TEST(RecordingCache, DropsTheLeastRecentlyUsedPairsBeyondItsBound) {
    TemporaryFolder temporary;
    // Room for seventeen recordings of 1000 bytes: the eighteenth pushes the oldest out, but
    // not the first one, played again in between.
    const std::string audio = "ID3" + std::string(1000 - test::sampleTimeline.size() - 3, 'a');
    RecordingCache cache(temporary.path(), 17 * 1000);
    const auto old = fs::file_time_type::clock::now() - std::chrono::hours(24);
    for (int n = 0; n < 17; ++n) {
        ASSERT_TRUE(cache.store(keyNumber(n), test::sampleTimeline, audio));
        for (const char* extension : {".json", ".mp3"})
            fs::last_write_time(temporary.path() / (keyNumber(n) + extension),
                                old + std::chrono::minutes(n));
    }
    ASSERT_TRUE(cache.load(keyNumber(0))); // a hit counts as a use
    ASSERT_TRUE(cache.store(keyNumber(17), test::sampleTimeline, audio));

    std::uintmax_t total = 0;
    for (const auto& entry : fs::directory_iterator(temporary.path()))
        total += entry.file_size();
    EXPECT_EQ(total, 17u * 1000);
    EXPECT_TRUE(cache.load(keyNumber(0)));
    EXPECT_TRUE(cache.load(keyNumber(17)));
    EXPECT_EQ(cache.load(keyNumber(1)), std::nullopt);
    EXPECT_TRUE(cache.load(keyNumber(2)));
}

TEST(RecordingCache, LivesInTheCachesFolder) {
    const auto folder = RecordingCache::defaultFolder([](std::string_view name) {
        return name == "XDG_CACHE_HOME" ? std::optional<std::string>("/var/c") : std::nullopt;
    });
    EXPECT_EQ(folder, fs::path("/var/c/QuillbrookVideoAudio/v1"));
}

} // namespace
} // namespace qb
