#include "video/VideoAudioTimeline.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace qb {

namespace {

using Json = nlohmann::json;

// Far deeper than any timeline (a word cue sits six levels down), and shallow enough that
// nothing downstream ever recurses far.
constexpr int kMaxTimelineNesting = 32;

// Whether the brackets and braces of a JSON text nest at most `limit` deep, outside strings.
bool nestsWithin(std::string_view text, int limit) {
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (char c : text) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit)
                return false;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return true;
}

std::optional<double> finiteNumber(const Json& value) {
    if (!value.is_number())
        return std::nullopt;
    const double number = value.get<double>();
    if (!std::isfinite(number))
        return std::nullopt;
    return number;
}

std::optional<double> numberAt(const Json& object, const char* key) {
    auto found = object.find(key);
    return found == object.end() ? std::nullopt : finiteNumber(*found);
}

// A number with its fraction cut off; nothing beyond the range of int64.
std::optional<std::int64_t> wholeNumber(const Json& value) {
    if (value.is_number_integer())
        return value.get<std::int64_t>();
    if (value.is_number_unsigned()) {
        const auto n = value.get<std::uint64_t>();
        if (n > static_cast<std::uint64_t>(INT64_MAX))
            return std::nullopt;
        return static_cast<std::int64_t>(n);
    }
    const auto number = finiteNumber(value);
    if (!number || *number < -0x1p63 || *number >= 0x1p63)
        return std::nullopt;
    return static_cast<std::int64_t>(std::trunc(*number));
}

// An array whose every element is of the given kind; nothing for anything else.
const Json* arrayOf(const Json& object, const char* key, bool (Json::*isKind)() const noexcept) {
    auto found = object.find(key);
    if (found == object.end() || !found->is_array())
        return nullptr;
    for (const auto& element : *found)
        if (!(element.*isKind)())
            return nullptr;
    return &*found;
}

std::optional<VideoWordCue> readWordCue(const Json& cue) {
    if (cue.size() < 2)
        return std::nullopt;
    const auto time = finiteNumber(cue[0]);
    const auto charEnd = wholeNumber(cue[1]);
    if (!time || !charEnd)
        return std::nullopt;
    return VideoWordCue{*time, *charEnd};
}

std::optional<VideoBeatTiming> readBeatTiming(const Json& beat) {
    auto id = beat.find("id");
    const auto start = numberAt(beat, "start");
    const auto end = numberAt(beat, "end");
    if (id == beat.end() || !id->is_string() || !start || !end)
        return std::nullopt;
    VideoBeatTiming timing{id->get<std::string>(), *start, *end, {}};
    if (const Json* cues = arrayOf(beat, "w", &Json::is_array))
        for (const auto& cue : *cues)
            if (auto word = readWordCue(cue))
                timing.words.push_back(*word);
    return timing;
}

std::optional<VideoSceneTiming> readSceneTiming(const Json& scene) {
    auto indexValue = scene.find("i");
    const auto index = indexValue == scene.end() ? std::nullopt : wholeNumber(*indexValue);
    const auto start = numberAt(scene, "start");
    const auto end = numberAt(scene, "end");
    if (!index || !start || !end)
        return std::nullopt;
    VideoSceneTiming timing{*index, *start, *end, {}};
    if (const Json* beats = arrayOf(scene, "beats", &Json::is_object))
        for (const auto& beat : *beats)
            if (auto read = readBeatTiming(beat))
                timing.beats.push_back(std::move(*read));
    return timing;
}

} // namespace

std::optional<VideoAudioTimeline> VideoAudioTimeline::parse(std::string_view data) {
    if (!nestsWithin(data, kMaxTimelineNesting))
        return std::nullopt;
    Json document;
    try {
        document = Json::parse(data, nullptr, /*allow_exceptions=*/false);
    } catch (...) {
        // Only an allocation failure gets here.
        return std::nullopt;
    }
    if (!document.is_object())
        return std::nullopt;
    const Json* scenes = arrayOf(document, "scenes", &Json::is_object);
    if (!scenes || scenes->empty())
        return std::nullopt;

    VideoAudioTimeline timeline;
    for (const auto& scene : *scenes)
        if (auto read = readSceneTiming(scene))
            timeline.scenes.push_back(std::move(*read));
    if (timeline.scenes.empty())
        return std::nullopt;
    // The last scene in file order counts, not the latest end.
    timeline.durationSec =
        std::max(numberAt(document, "duration").value_or(0), timeline.scenes.back().endSec);
    return timeline;
}

std::optional<std::int64_t> VideoAudioTimeline::spokenCharIndex(std::int64_t sceneIndex,
                                                                std::string_view beatId,
                                                                double elapsedInScene) const {
    for (const auto& scene : scenes) {
        if (scene.index != sceneIndex)
            continue;
        for (const auto& beat : scene.beats) {
            if (beat.id != beatId)
                continue;
            if (beat.words.empty())
                return std::nullopt;
            std::optional<std::int64_t> reached;
            for (const auto& word : beat.words) {
                if (word.timeSec > elapsedInScene + 0.08)
                    break;
                reached = std::max(reached.value_or(word.charEnd), word.charEnd);
            }
            return reached.value_or(0);
        }
        return std::nullopt;
    }
    return std::nullopt;
}

} // namespace qb
