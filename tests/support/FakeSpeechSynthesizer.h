#pragma once

#include "platform/speech/SpeechSynthesizer.h"
#include "platform/speech/SpeechText.h"

#include <map>
#include <optional>
#include <vector>

namespace qb {
class MainQueue;
}

namespace qb::test {

// A synthesizer for tests that keeps the real one's contract (checks, voices, pieces made one
// ahead, cancelling, results on the main queue) and makes silence instead of speech: each word
// (a run of non-blanks) takes `secondsPerWord` at rate 1.
class FakeSpeechSynthesizer final : public SpeechSynthesizer {
public:
    explicit FakeSpeechSynthesizer(MainQueue& queue,
                                   std::vector<SpeechVoice> voices = standardVoices());
    // A Czech, two English and a German voice, as espeak-ng names them.
    static std::vector<SpeechVoice> standardVoices();

    std::vector<SpeechVoice> voices() override { return m_voices; }
    UtteranceId synthesize(SpeechRequest request, SpeechHandlers handlers) override;
    void pieceStarted(UtteranceId utterance, std::size_t index) override;
    void cancel(UtteranceId utterance) override;

    double secondsPerWord = 0.3;
    std::size_t pieceLength = speechPieceLength;
    // Every later utterance fails with this, once its text passed the checks.
    std::optional<SpeechError> failWith;

    const std::vector<SpeechRequest>& requests() const { return m_requests; }
    const std::vector<UtteranceId>& cancelled() const { return m_cancelled; }

private:
    struct Job {
        UtteranceId id = 0;
        SpeechRequest request;
        SpeechHandlers handlers;
        std::optional<SpeechText> text;
        std::size_t next = 0;
        std::size_t allowed = 1;
    };
    void begin(UtteranceId id);
    void makeAllowed(UtteranceId id);

    MainQueue& m_queue;
    std::vector<SpeechVoice> m_voices;
    std::map<UtteranceId, Job> m_jobs;
    std::vector<SpeechRequest> m_requests;
    std::vector<UtteranceId> m_cancelled;
    // Results waiting on the queue do nothing once the fake is gone.
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

} // namespace qb::test
