#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qb {

// When a recorded narration speaks each word: `charEnd` is how far into the beat's text
// (UTF-16 code units, as captions count) the voice has got by `timeSec`, measured from the
// scene's start.
struct VideoWordCue {
    double timeSec = 0;
    std::int64_t charEnd = 0;

    bool operator==(const VideoWordCue&) const = default;
};

// When a recording speaks one beat, in seconds from its scene's start.
struct VideoBeatTiming {
    std::string id{}; // the id of a beat of that scene
    double startInSceneSec = 0;
    double endInSceneSec = 0;
    std::vector<VideoWordCue> words{};

    bool operator==(const VideoBeatTiming&) const = default;
};

// When a recording speaks one scene, in seconds on the recording.
struct VideoSceneTiming {
    std::int64_t index = 0; // the index of the video scene it times
    double startSec = 0;
    double endSec = 0;
    std::vector<VideoBeatTiming> beats{};

    bool operator==(const VideoSceneTiming&) const = default;
};

// The timeline file published beside a recorded narration's MP3: the recording's length and,
// per scene, when it and its beats and words are spoken.
//
//   {"duration": 83.5,
//    "scenes": [{"i": 0, "start": 0, "end": 9.8,
//                "beats": [{"id": "s0_intro", "start": 0, "end": 2.9,
//                           "w": [[0.5, 4], [0.9, 9]]}]}]}
struct VideoAudioTimeline {
    double durationSec = 0;
    std::vector<VideoSceneTiming> scenes{};

    // Nothing when the file is not a JSON object with a non-empty "scenes" array of objects,
    // or when no scene survives. A scene, beat or word cue with a missing or mistyped field is
    // skipped; numbers must be JSON numbers, and finite. Never fails on any bytes.
    static std::optional<VideoAudioTimeline> parse(std::string_view data);

    // How far the recording has spoken into a beat's text at a time within its scene: the
    // largest `charEnd` of the word cues due by `elapsedInScene` + 0.08 s (0 before the
    // first). Nothing when the scene or beat has no timing, or the beat no word cues.
    std::optional<std::int64_t> spokenCharIndex(std::int64_t sceneIndex, std::string_view beatId,
                                                double elapsedInScene) const;

    bool operator==(const VideoAudioTimeline&) const = default;
};

} // namespace qb
