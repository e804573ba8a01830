#include "platform/speech/DeferredSpeechSynthesizer.h"

#include <utility>

namespace qb {

DeferredSpeechSynthesizer::DeferredSpeechSynthesizer(Make make) : m_make(std::move(make)) {
}

SpeechSynthesizer& DeferredSpeechSynthesizer::synthesizer() {
    if (!m_synthesizer) {
        m_synthesizer = m_make();
        m_make = nullptr;
    }
    return *m_synthesizer;
}

std::vector<SpeechVoice> DeferredSpeechSynthesizer::voices() {
    return synthesizer().voices();
}

UtteranceId DeferredSpeechSynthesizer::synthesize(SpeechRequest request, SpeechHandlers handlers) {
    return synthesizer().synthesize(std::move(request), std::move(handlers));
}

void DeferredSpeechSynthesizer::pieceStarted(UtteranceId utterance, std::size_t index) {
    // Pieces come only from utterances of a made synthesizer.
    if (m_synthesizer)
        m_synthesizer->pieceStarted(utterance, index);
}

void DeferredSpeechSynthesizer::cancel(UtteranceId utterance) {
    if (m_synthesizer)
        m_synthesizer->cancel(utterance);
}

} // namespace qb
