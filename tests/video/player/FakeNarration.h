#pragma once

#include "core/content/Trim.h"
#include "video/player/RecordedNarration.h"
#include "video/player/SpeechNarration.h"

#include <algorithm>
#include <string>
#include <vector>

namespace qb::test {

// Speech that speaks whatever it is asked, until the test says it finished.
class FakeSpeechNarration final : public SpeechNarration {
public:
    void speakIfNeeded(std::string_view cueKey, std::string_view text, double speed) override {
        if (trimWhitespace(text).empty() || cueKey == m_lastCue)
            return;
        m_lastCue = cueKey;
        m_finishedCue.clear();
        m_finishedAt.reset();
        m_spoken = 0;
        m_speaking = true;
        spoken.push_back({std::string(cueKey), std::string(text), speed});
    }
    void stop(bool resetCue) override {
        m_speaking = false;
        m_spoken = 0;
        m_finishedCue.clear();
        m_finishedAt.reset();
        if (resetCue)
            m_lastCue.clear();
        ++stops;
    }
    bool isSpeaking() const override { return m_speaking; }
    std::int64_t spokenCharIndex() const override { return m_spoken; }
    const std::string& finishedCueKey() const override { return m_finishedCue; }
    std::optional<TimePoint> finishedAt() const override { return m_finishedAt; }
    void setOnChange(std::function<void()> onChange) override { m_onChange = std::move(onChange); }
    std::shared_ptr<AudioPlayer> audio() const override { return nullptr; }

    // What the synthesizer would report, as its callbacks arrive on the main queue.
    void reachCharacter(std::int64_t index) {
        m_spoken = index;
        changed();
    }
    void finish(TimePoint at) {
        m_speaking = false;
        m_finishedCue = m_lastCue;
        m_finishedAt = at;
        changed();
    }

    struct Utterance {
        std::string cue;
        std::string text;
        double speed;
    };
    std::vector<Utterance> spoken;
    int stops = 0;

private:
    void changed() {
        if (m_onChange)
            m_onChange();
    }

    std::string m_lastCue;
    std::string m_finishedCue;
    std::optional<TimePoint> m_finishedAt;
    std::int64_t m_spoken = 0;
    bool m_speaking = false;
    std::function<void()> m_onChange;
};

// A recording whose playhead the test moves: `play(seconds)` is that much audio played.
class FakeRecordedNarration final : public RecordedNarration {
public:
    void prepare(const std::string& audioKey, const std::string& backendUrl) override {
        prepared.push_back(audioKey + " @ " + backendUrl);
    }
    void ensurePlaying(double at, double speed, bool mute) override {
        if (!m_loaded)
            return;
        rate = speed;
        muted = mute;
        if (playing || m_finished)
            return;
        const double target = std::min(std::max(m_duration - 0.02, 0.0), std::max(at, 0.0));
        if (std::abs(position - target) > 0.14)
            position = target;
        playing = true;
    }
    void stopAndCancel() override {
        ++cancels;
        m_state = StudioAudioState::idle;
        m_timeline.reset();
        m_loaded = false;
        playing = false;
        m_finished = false;
    }
    StudioAudioState state() const override { return m_state; }
    std::shared_ptr<const VideoAudioTimeline> timeline() const override { return m_timeline; }
    bool didFinishNaturally() const override { return m_finished; }
    bool hasPlayer() const override { return m_loaded; }
    double currentTime() const override { return m_loaded ? position : 0; }
    double duration() const override { return m_loaded ? m_duration : 0; }
    void pause() override { playing = false; }
    void setRate(double speed) override {
        if (m_loaded)
            rate = speed;
    }
    void setMuted(bool mute) override {
        if (m_loaded)
            muted = mute;
    }
    void moveTo(double time, double speed, bool mute, bool play) override {
        if (!m_loaded)
            return;
        m_finished = false;
        position = std::min(std::max(m_duration - 0.02, 0.0), std::max(time, 0.0));
        rate = speed;
        muted = mute;
        playing = play;
    }
    void setOnChange(std::function<void()> onChange) override { m_onChange = std::move(onChange); }
    std::shared_ptr<AudioPlayer> audio() const override { return nullptr; }

    // The test's side: the outcome of prepare, and audio playing on. A duration of 0 is a
    // recording whose length the page has not reported yet (reportLength() gives it later).
    void becomeReady(double duration, std::shared_ptr<const VideoAudioTimeline> timeline = {}) {
        m_state = StudioAudioState::ready;
        m_loaded = true;
        m_duration = duration;
        m_timeline = std::move(timeline);
        changed();
    }
    void becomeUnavailable() {
        m_state = StudioAudioState::unavailable;
        m_loaded = false;
        m_timeline.reset();
        playing = false;
        changed();
    }
    void reportLength(double duration) { m_duration = duration; }
    void play(double seconds) {
        if (!playing)
            return;
        position += seconds * rate;
        if (m_duration > 0 && position >= m_duration) {
            position = m_duration;
            playing = false;
            m_finished = true;
            changed();
        }
    }

    std::vector<std::string> prepared;
    int cancels = 0;
    bool playing = false;
    double position = 0;
    double rate = 1;
    bool muted = false;

private:
    void changed() {
        if (m_onChange)
            m_onChange();
    }

    StudioAudioState m_state = StudioAudioState::idle;
    std::shared_ptr<const VideoAudioTimeline> m_timeline;
    bool m_loaded = false;
    bool m_finished = false;
    double m_duration = 0;
    std::function<void()> m_onChange;
};

} // namespace qb::test
