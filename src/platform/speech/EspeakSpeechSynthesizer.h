#pragma once

#include "platform/speech/SpeechSynthesizer.h"

#include <map>
#include <memory>

namespace qb {

class MainQueue;
class EspeakEngine;

// Speech from espeak-ng. The engine keeps global state and is not thread-safe, so one serial
// worker of the process owns it, shared by every synthesizer: it starts the engine when it is
// first needed, makes every call to it, and hands results to the main queue. MBROLA voices are
// left out (their data is not installed; they say nothing).
//
// Destroy it before the queue it posts to. From the start of its destructor nothing more is
// posted; the destructor cancels its utterances and waits until the worker has left them.
class EspeakSpeechSynthesizer final : public SpeechSynthesizer {
public:
    explicit EspeakSpeechSynthesizer(MainQueue& queue);
    ~EspeakSpeechSynthesizer() override;
    EspeakSpeechSynthesizer(const EspeakSpeechSynthesizer&) = delete;
    EspeakSpeechSynthesizer& operator=(const EspeakSpeechSynthesizer&) = delete;

    std::vector<SpeechVoice> voices() override;
    UtteranceId synthesize(SpeechRequest request, SpeechHandlers handlers) override;
    void pieceStarted(UtteranceId utterance, std::size_t index) override;
    void cancel(UtteranceId utterance) override;

    struct Job;
    struct Outbox;

private:
    std::shared_ptr<Outbox> m_outbox;
    EspeakEngine* m_engine;
    // The utterances still being made; the worker holds them too, and they hold all it needs.
    std::map<UtteranceId, std::shared_ptr<Job>> m_jobs;
};

} // namespace qb
