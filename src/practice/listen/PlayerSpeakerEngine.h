#pragma once

#include "platform/speech/SpeechVoice.h"
#include "practice/listen/SpeakerEngine.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qb {

class AudioPlayer;
class MainQueue;
class MediaStore;
class SpeechSynthesizer;
class UtterancePlayer;

// The voice the speaker asks for: the one for the language, else German for a "de" code and
// English (US) for any other, else the engine's default (an empty identifier).
std::string speakerVoice(const std::vector<SpeechVoice>& voices, std::string_view language);

// The speaker's engine in the program: speech synthesis played by the page's audio element.
class PlayerSpeakerEngine final : public SpeakerEngine {
public:
    PlayerSpeakerEngine(std::shared_ptr<SpeechSynthesizer> synthesizer,
                        std::shared_ptr<MediaStore> media, MainQueue& queue);
    ~PlayerSpeakerEngine() override;

    void setEvents(Events events) override;
    UtteranceId speak(std::string utf8, const std::string& language, double rate,
                      double volume) override;
    void stop() override;
    void pause() override;
    void resume() override;
    bool isSpeaking() const override;
    bool isPaused() const override;

    // The element a view shows with the ui layer's audio node.
    const std::shared_ptr<AudioPlayer>& audio() const;

private:
    std::shared_ptr<SpeechSynthesizer> m_synthesizer;
    std::unique_ptr<UtterancePlayer> m_player;
    std::optional<std::vector<SpeechVoice>> m_voices;
};

} // namespace qb
