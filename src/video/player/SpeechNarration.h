#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace qb {

class AudioPlayer;

// Speech synthesis as the video player drives it: one piece of speech ("cue") at a time, each
// spoken once, with how far it has got and when it ended. Main thread only. What it reports
// also changes by itself (the speech's progress and end), on the main queue; it then calls
// its change callback. Changes the player's own calls make call nothing.
class SpeechNarration {
public:
    using TimePoint = std::chrono::steady_clock::time_point;

    virtual ~SpeechNarration() = default;

    // Speaks `text` unless it is blank or `cueKey` was the last cue started; a new cue cuts
    // the one before off. `speed` is the video's playback speed (1 is normal).
    virtual void speakIfNeeded(std::string_view cueKey, std::string_view text, double speed) = 0;
    // Silences it at once and forgets progress; with `resetCue` the last cue may speak again.
    virtual void stop(bool resetCue) = 0;

    virtual bool isSpeaking() const = 0;
    // UTF-16 units of the spoken text reached so far.
    virtual std::int64_t spokenCharIndex() const = 0;
    // The cue whose speech ended last, and when (on the main queue's clock).
    virtual const std::string& finishedCueKey() const = 0;
    virtual std::optional<TimePoint> finishedAt() const = 0;

    virtual void setOnChange(std::function<void()> onChange) = 0;

    // The page's audio element it plays through, for the view to show with the ui layer's
    // audio node; none where nothing is heard (in tests).
    virtual std::shared_ptr<AudioPlayer> audio() const = 0;
};

} // namespace qb
