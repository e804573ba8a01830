#pragma once

#include "platform/DataFolder.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace qb {

// Recorded narrations kept on disk: per audio key a timeline ("<key>.json") and an MP3
// ("<key>.mp3"). Only 24-hex keys name files. Writes are atomic; after each one the pairs
// used least recently (a hit counts as a use) go until the cache holds at most 256 MiB.
// A file over its bound, or an MP3 that does not look like one, is a miss. Any thread.
// (Tests give a smaller bound.)
class RecordingCache {
public:
    static constexpr std::uintmax_t maxTimelineBytes = 1u << 20;
    static constexpr std::uintmax_t maxAudioBytes = 16u << 20;
    static constexpr std::uintmax_t capacityBytes = 256u << 20;

    // "QuillbrookVideoAudio/v1" in the caches folder; none when no caches folder is known.
    static std::optional<std::filesystem::path>
    defaultFolder(const EnvironmentLookup& environment = processEnvironment);

    explicit RecordingCache(std::filesystem::path folder, std::uintmax_t capacity = capacityBytes)
        : m_folder(std::move(folder)), m_capacity(capacity) {}

    struct Recording {
        std::string timeline;            // the timeline file's bytes
        std::filesystem::path audioFile; // the MP3, played from where it lies
    };

    std::optional<Recording> load(std::string_view key) const;
    // The stored MP3's file; none when nothing could be stored (the recording then plays from
    // memory).
    std::optional<std::filesystem::path> store(std::string_view key, std::string_view timeline,
                                               std::string_view audio) const;
    void remove(std::string_view key) const;

    const std::filesystem::path& folder() const { return m_folder; }

private:
    void evictBeyondCapacity() const;

    std::filesystem::path m_folder;
    std::uintmax_t m_capacity;
};

// 24 lowercase hexadecimal digits, the form of an audio key.
bool isAudioKey(std::string_view key);

// An ID3 tag or an MPEG audio frame sync at the start.
bool looksLikeMp3(std::string_view bytes);

} // namespace qb
