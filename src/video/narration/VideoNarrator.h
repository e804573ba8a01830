#pragma once

#include "platform/speech/SpeechSynthesizer.h"
#include "video/player/SpeechNarration.h"

#include <memory>
#include <optional>
#include <string>

namespace qb {

class MainQueue;
class MediaStore;
class UtterancePlayer;

// Reads a video's beats aloud in a Czech voice through the page's audio element: each cue once,
// at the video's speed (0.94 of the normal rate at 1×, 0.42 more per step of speed), with
// 0.08 s of silence after it. It reports how far the voice has got in UTF-16 units of the text,
// and which cue finished and when; what belongs to a cue that has been replaced or stopped is
// ignored. A failed utterance stops speaking without finishing.
//
// Main thread only. Reports reach it on the main queue and do nothing once it is gone.
class VideoNarrator final : public SpeechNarration {
public:
    VideoNarrator(std::shared_ptr<SpeechSynthesizer> synthesizer, std::shared_ptr<MediaStore> media,
                  MainQueue& queue);
    ~VideoNarrator() override;
    VideoNarrator(const VideoNarrator&) = delete;
    VideoNarrator& operator=(const VideoNarrator&) = delete;

    void speakIfNeeded(std::string_view cueKey, std::string_view text, double speed) override;
    void stop(bool resetCue) override;

    bool isSpeaking() const override { return m_speaking; }
    std::int64_t spokenCharIndex() const override { return m_spokenCharIndex; }
    const std::string& finishedCueKey() const override { return m_finishedCueKey; }
    std::optional<TimePoint> finishedAt() const override { return m_finishedAt; }
    void setOnChange(std::function<void()> onChange) override { m_onChange = std::move(onChange); }
    std::shared_ptr<AudioPlayer> audio() const override;

    // The speech rate for a playback speed, as a multiple of the engine's normal rate.
    static double rateFor(double speed);
    // Arrows, dots and dashes read as pauses: each becomes a comma, one UTF-16 unit for one.
    static std::string spokenText(std::string_view text);

private:
    const std::optional<SpeechVoice>& voice();
    void heardWord(UtteranceId id, TextRange word);
    void heardEnd(UtteranceId id);
    void heardStop(UtteranceId id);
    void changed() const;

    std::shared_ptr<SpeechSynthesizer> m_synthesizer;
    MainQueue& m_queue;
    std::unique_ptr<UtterancePlayer> m_player;
    std::optional<std::optional<SpeechVoice>> m_voice; // worked out on first use
    std::string m_lastCueKey;
    std::optional<UtteranceId> m_activeUtterance;
    std::size_t m_activeLength = 0; // of the active utterance's text, in UTF-16 units
    bool m_speaking = false;
    std::int64_t m_spokenCharIndex = 0;
    std::string m_finishedCueKey;
    std::optional<TimePoint> m_finishedAt;
    std::function<void()> m_onChange;
    // Reports hold this weakly.
    std::shared_ptr<VideoNarrator*> m_self;
};

} // namespace qb
