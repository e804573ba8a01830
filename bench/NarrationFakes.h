#pragma once

// Narration for benchmarks: speech that speaks each beat at once, speech that takes its time,
// and no recording.

#include "platform/MainQueue.h"
#include "video/player/RecordedNarration.h"
#include "video/player/SpeechNarration.h"

#include <chrono>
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

// Speech that speaks each cue for `seconds` on the queue's clock, a word (five characters) every
// 0.3 s, and then reports its end: the clock holds a beat while it speaks and moves on after.
class PacedSpeech final : public SpeechNarration {
public:
    PacedSpeech(const MainQueue& clock, double seconds) : m_clock(clock), m_seconds(seconds) {}

    void speakIfNeeded(std::string_view cueKey, std::string_view text, double) override {
        if (text.empty() || cueKey == m_cue)
            return;
        m_cue = cueKey;
        m_started = m_clock.now();
    }
    void stop(bool resetCue) override {
        m_started.reset();
        if (resetCue)
            m_cue.clear();
    }
    bool isSpeaking() const override { return m_started && spoken() < m_seconds; }
    std::int64_t spokenCharIndex() const override {
        return m_started ? static_cast<std::int64_t>(spoken() / 0.3) * 5 : 0;
    }
    const std::string& finishedCueKey() const override {
        return m_started && !isSpeaking() ? m_cue : m_empty;
    }
    std::optional<TimePoint> finishedAt() const override {
        if (!m_started || isSpeaking())
            return std::nullopt;
        return *m_started + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                std::chrono::duration<double>(m_seconds));
    }
    void setOnChange(std::function<void()>) override {}
    std::shared_ptr<AudioPlayer> audio() const override { return nullptr; }

private:
    double spoken() const {
        return std::chrono::duration<double>(m_clock.now() - *m_started).count();
    }

    const MainQueue& m_clock;
    double m_seconds;
    std::string m_cue;
    std::string m_empty;
    std::optional<TimePoint> m_started;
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
