#include "practice/listen/PlayerSpeakerEngine.h"

#include "platform/speech/SpeechSynthesizer.h"
#include "platform/speech/UtterancePlayer.h"

namespace qb {

std::string speakerVoice(const std::vector<SpeechVoice>& voices, std::string_view language) {
    if (const SpeechVoice* v = voiceForLanguage(voices, language))
        return v->identifier;
    const std::string_view fallback = language.starts_with("de") ? "de-DE" : "en-US";
    if (const SpeechVoice* v = voiceForLanguage(voices, fallback))
        return v->identifier;
    return {};
}

PlayerSpeakerEngine::PlayerSpeakerEngine(std::shared_ptr<SpeechSynthesizer> synthesizer,
                                         std::shared_ptr<MediaStore> media, MainQueue& queue)
    : m_synthesizer(synthesizer),
      m_player(std::make_unique<UtterancePlayer>(std::move(synthesizer), std::move(media), queue)) {
}

PlayerSpeakerEngine::~PlayerSpeakerEngine() = default;

void PlayerSpeakerEngine::setEvents(Events events) {
    m_player->setEvents({[e = events.willSpeak](UtteranceId id, TextRange word) {
                             if (e)
                                 e(id, word.location);
                         },
                         events.finished, events.cancelled,
                         [e = events.failed](UtteranceId id, SpeechError) {
                             if (e)
                                 e(id);
                         }});
}

UtteranceId PlayerSpeakerEngine::speak(std::string utf8, const std::string& language, double rate,
                                       double volume) {
    // The voice list is asked for once, when the first utterance needs it.
    if (!m_voices)
        m_voices = m_synthesizer->voices();
    SpeechRequest request;
    request.text = std::move(utf8);
    request.language = language;
    request.voice = speakerVoice(*m_voices, language);
    request.rate = rate;
    return m_player->speak(std::move(request), volume);
}

void PlayerSpeakerEngine::stop() {
    m_player->stop();
}

void PlayerSpeakerEngine::pause() {
    m_player->pause();
}

void PlayerSpeakerEngine::resume() {
    m_player->resume();
}

bool PlayerSpeakerEngine::isSpeaking() const {
    return m_player->isSpeaking();
}

bool PlayerSpeakerEngine::isPaused() const {
    return m_player->isPaused();
}

const std::shared_ptr<AudioPlayer>& PlayerSpeakerEngine::audio() const {
    return m_player->audio();
}

} // namespace qb
