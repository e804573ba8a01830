#pragma once

#include "platform/speech/SpeechSynthesizer.h"

#include <functional>
#include <memory>

namespace qb {

// A synthesizer that makes the real one only when it is first asked for voices or speech, so a
// screen can hold a ready speaker without starting a speech engine it may never use. Until
// then there is nothing to cancel or advance. `make` runs at most once and must give a
// synthesizer.
//
// Main thread only, like the synthesizer it makes.
class DeferredSpeechSynthesizer final : public SpeechSynthesizer {
public:
    using Make = std::function<std::shared_ptr<SpeechSynthesizer>()>;

    explicit DeferredSpeechSynthesizer(Make make);

    std::vector<SpeechVoice> voices() override;
    UtteranceId synthesize(SpeechRequest request, SpeechHandlers handlers) override;
    void pieceStarted(UtteranceId utterance, std::size_t index) override;
    void cancel(UtteranceId utterance) override;

    // Whether the real synthesizer has been made.
    bool started() const { return m_synthesizer != nullptr; }

private:
    SpeechSynthesizer& synthesizer();

    Make m_make;
    std::shared_ptr<SpeechSynthesizer> m_synthesizer;
};

} // namespace qb
