#include "video/narration/RecordingCache.h"

#include <algorithm>
#include <atomic>
#include <fstream>
#include <map>
#include <unistd.h>
#include <vector>

namespace qb {

namespace fs = std::filesystem;

namespace {

// The file's bytes when it exists and holds at most `limit` of them.
std::optional<std::string> readBounded(const fs::path& file, std::uintmax_t limit) {
    std::error_code error;
    const auto size = fs::file_size(file, error);
    if (error || size > limit)
        return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::string bytes(static_cast<std::size_t>(size), '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (in.gcount() != static_cast<std::streamsize>(bytes.size()))
        return std::nullopt;
    return bytes;
}

// Writes beside the target and renames over it, so a reader sees the whole file or none.
bool writeAtomically(const fs::path& target, std::string_view bytes) {
    // Unique per process and write, so two downloads of one key never share a partial file.
    static std::atomic<std::uint64_t> writes{0};
    fs::path partial = target;
    partial += ".partial-" + std::to_string(::getpid()) + "-" + std::to_string(++writes);
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.flush();
        if (!out) {
            std::error_code ignored;
            fs::remove(partial, ignored);
            return false;
        }
    }
    std::error_code error;
    fs::rename(partial, target, error);
    if (error) {
        fs::remove(partial, error);
        return false;
    }
    return true;
}

// An MP3 within its bound that starts like one.
bool holdsMp3(const fs::path& file) {
    std::error_code error;
    const auto size = fs::file_size(file, error);
    if (error || size > RecordingCache::maxAudioBytes)
        return false;
    std::ifstream in(file, std::ios::binary);
    char head[3] = {};
    in.read(head, sizeof head);
    return looksLikeMp3(std::string_view(head, static_cast<std::size_t>(in.gcount())));
}

void touch(const fs::path& file) {
    std::error_code ignored;
    fs::last_write_time(file, fs::file_time_type::clock::now(), ignored);
}

} // namespace

bool isAudioKey(std::string_view key) {
    return key.size() == 24 && std::all_of(key.begin(), key.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

bool looksLikeMp3(std::string_view bytes) {
    if (bytes.starts_with("ID3"))
        return true;
    return bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
           (static_cast<unsigned char>(bytes[1]) & 0xE0) == 0xE0;
}

std::optional<fs::path> RecordingCache::defaultFolder(const EnvironmentLookup& environment) {
    auto caches = cacheFolder(environment);
    if (!caches)
        return std::nullopt;
    return *caches / "QuillbrookVideoAudio" / "v1";
}

std::optional<RecordingCache::Recording> RecordingCache::load(std::string_view key) const {
    if (!isAudioKey(key))
        return std::nullopt;
    const fs::path timelineFile = m_folder / (std::string(key) + ".json");
    const fs::path audioFile = m_folder / (std::string(key) + ".mp3");
    auto timeline = readBounded(timelineFile, maxTimelineBytes);
    if (!timeline || !holdsMp3(audioFile))
        return std::nullopt;
    touch(timelineFile);
    touch(audioFile);
    return Recording{std::move(*timeline), audioFile};
}

std::optional<fs::path> RecordingCache::store(std::string_view key, std::string_view timeline,
                                              std::string_view audio) const {
    if (!isAudioKey(key))
        return std::nullopt;
    std::error_code error;
    fs::create_directories(m_folder, error);
    if (!fs::is_directory(m_folder, error))
        return std::nullopt;
    const fs::path audioFile = m_folder / (std::string(key) + ".mp3");
    const bool stored = writeAtomically(m_folder / (std::string(key) + ".json"), timeline) &&
                        writeAtomically(audioFile, audio);
    evictBeyondCapacity();
    if (!stored)
        return std::nullopt;
    return audioFile;
}

void RecordingCache::remove(std::string_view key) const {
    if (!isAudioKey(key))
        return;
    std::error_code ignored;
    fs::remove(m_folder / (std::string(key) + ".json"), ignored);
    fs::remove(m_folder / (std::string(key) + ".mp3"), ignored);
}

void RecordingCache::evictBeyondCapacity() const {
    struct Pair {
        std::uintmax_t bytes = 0;
        fs::file_time_type lastUse = fs::file_time_type::min();
    };
    std::map<std::string, Pair> pairs;
    std::uintmax_t total = 0;
    std::error_code error;
    for (fs::directory_iterator entry(m_folder, error), end; !error && entry != end;
         entry.increment(error)) {
        const fs::path& file = entry->path();
        const auto extension = file.extension();
        const std::string key = file.stem().string();
        if ((extension != ".json" && extension != ".mp3") || !isAudioKey(key))
            continue;
        std::error_code statError;
        const auto size = entry->file_size(statError);
        const auto written = entry->last_write_time(statError);
        if (statError)
            continue;
        Pair& pair = pairs[key];
        pair.bytes += size;
        pair.lastUse = std::max(pair.lastUse, written);
        total += size;
    }
    if (total <= m_capacity)
        return;
    std::vector<std::pair<std::string, Pair>> byAge(pairs.begin(), pairs.end());
    std::sort(byAge.begin(), byAge.end(),
              [](const auto& a, const auto& b) { return a.second.lastUse < b.second.lastUse; });
    for (const auto& [key, pair] : byAge) {
        if (total <= m_capacity)
            break;
        remove(key);
        total -= pair.bytes;
    }
}

} // namespace qb
