#pragma once

#include "practice/listen/SpeakerEngine.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace qb {

// Reads a listening text aloud from any UTF-16 offset and publishes, as it speaks, the offset
// of the word being heard. Play, pause and resume share one toggle; a seek, a speed change
// while playing and a resume after a settings change speak anew from the cursor.
//
// Main thread only; the engine's reports arrive there too, each naming its utterance, so a
// word or finish report of an utterance no longer current is dropped. `restarting` absorbs
// the one cancel that the speaker's own stop before a restart causes.
class EnSpeaker {
public:
    enum class Phase { idle, playing, paused };

    explicit EnSpeaker(std::unique_ptr<SpeakerEngine> engine);
    ~EnSpeaker();
    EnSpeaker(const EnSpeaker&) = delete;
    EnSpeaker& operator=(const EnSpeaker&) = delete;

    void toggle(const std::string& text);
    void start(std::size_t from);
    void seek(std::size_t to, const std::string& text);
    void setRate(float rate);
    void applySettings();
    void stop();

    float rate() const { return m_rate; }
    float volume() const { return m_volume; }
    void setVolume(float volume) { m_volume = volume; }
    Phase phase() const { return m_phase; }
    std::size_t cursor() const { return m_cursor; }
    std::size_t totalLength() const { return m_totalLength; }
    std::size_t base() const { return m_base; }
    bool settingsDirty() const { return m_settingsDirty; }
    double progress() const;

    std::string language = "en-GB";
    std::function<void()> onFinish;
    // Runs when the utterance being spoken cannot be made or played, after the speaker went
    // idle; told whether any word of the text was heard since the text was given.
    std::function<void(bool heardAnything)> onFailure;
    // Runs after every change of what the speaker publishes.
    std::function<void()> onChange;

private:
    void setText(const std::string& text);
    void wordHeard(UtteranceId id, std::size_t location);
    void finished(UtteranceId id);
    void cancelled(UtteranceId id);
    void failed(UtteranceId id);
    void changed();

    std::unique_ptr<SpeakerEngine> m_engine;
    std::string m_text;
    std::size_t m_base = 0;
    bool m_restarting = false;
    bool m_settingsDirty = false;
    float m_rate = 0.9F;
    float m_volume = 1.0F;
    Phase m_phase = Phase::idle;
    std::size_t m_cursor = 0;
    std::size_t m_totalLength = 0;
    bool m_heardAnything = false;
    std::optional<UtteranceId> m_current;
    std::shared_ptr<EnSpeaker*> m_self;
};

} // namespace qb
