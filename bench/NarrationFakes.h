#pragma once

// Narration for benchmarks: speech that speaks each beat at once, and no recording.

#include "video/player/RecordedNarration.h"
#include "video/player/SpeechNarration.h"

#include <memory>
#include <optional>
#include <string>

namespace qb::bench {

// Speech that speaks each beat at once and reports a word now and then.
class FakeSpeech final : public SpeechNarration {
public:
    void speakIfNeeded(std::string_view cueKey, std::string_view, double) override {
        m_cue = cueKey;
    }
    void stop(bool resetCue) override {
        if (resetCue)
            m_cue.clear();
    }
    bool isSpeaking() const override { return true; }
    std::int64_t spokenCharIndex() const override { return 9; }
    const std::string& finishedCueKey() const override { return m_empty; }
    std::optional<TimePoint> finishedAt() const override { return std::nullopt; }
    void setOnChange(std::function<void()>) override {}
    std::shared_ptr<AudioPlayer> audio() const override { return nullptr; }

private:
    std::string m_cue;
    std::string m_empty;
};

// No recording to be had.
class NoRecording final : public RecordedNarration {
public:
    void prepare(const std::string&, const std::string&) override {}
    void ensurePlaying(double, double, bool) override {}
    void stopAndCancel() override {}
    StudioAudioState state() const override { return StudioAudioState::unavailable; }
    std::shared_ptr<const VideoAudioTimeline> timeline() const override { return nullptr; }
    bool didFinishNaturally() const override { return false; }
    bool hasPlayer() const override { return false; }
    double currentTime() const override { return 0; }
    double duration() const override { return 0; }
    void pause() override {}
    void setRate(double) override {}
    void setMuted(bool) override {}
    void moveTo(double, double, bool, bool) override {}
    void setOnChange(std::function<void()>) override {}
    std::shared_ptr<AudioPlayer> audio() const override { return nullptr; }
};

} // namespace qb::bench
