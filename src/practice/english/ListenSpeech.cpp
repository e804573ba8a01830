#include "practice/english/ListenSpeech.h"

#include "platform/speech/EspeakSpeechSynthesizer.h"

namespace qb {

ListenSynthesizerKey::Value ListenSynthesizerKey::defaultValue() {
    return [](MainQueue& queue) -> std::shared_ptr<SpeechSynthesizer> {
        return std::make_shared<EspeakSpeechSynthesizer>(queue);
    };
}

} // namespace qb
