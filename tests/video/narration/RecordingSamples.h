#pragma once

#include <string>

namespace qb::test {

// An audio key, a small timeline and the start of an MP3, as the backend would serve them.
inline const std::string sampleAudioKey = "0123456789abcdef01234567";
inline const std::string sampleTimeline =
    R"({"duration": 3, "scenes": [{"i": 0, "start": 0, "end": 3}]})";
inline const std::string sampleMp3 = "ID3\x04 audio";
inline const std::string sampleRecordingPath =
    "/storage/v1/object/public/video-audio/v1/" + sampleAudioKey;

} // namespace qb::test
