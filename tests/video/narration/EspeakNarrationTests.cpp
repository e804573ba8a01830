/*
 * Runs the narrator against the real eSpeak synthesizer and plays the part of the page that would
 * sound the result. A recorder sits between the two, so the test can inspect the audio and word
 * ranges that the narrator receives. The test drains the main queue by hand until a piece arrives,
 * then sends playback events and checks the narrator's final state and the release of the media.
 */
#include "platform/ManualMainQueue.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/audio/MediaStore.h"
#include "platform/speech/EspeakSpeechSynthesizer.h"
#include "video/narration/VideoNarrator.h"

#include <chrono>
#include <gtest/gtest.h>
#include <thread>

namespace qb {
namespace {

// Passes everything to the real synthesizer and keeps a copy of every piece it makes.
class PieceRecorder final : public SpeechSynthesizer {
public:
    explicit PieceRecorder(std::shared_ptr<SpeechSynthesizer> inner) : m_inner(std::move(inner)) {}
    std::vector<SpeechVoice> voices() override { return m_inner->voices(); }
    UtteranceId synthesize(SpeechRequest request, SpeechHandlers handlers) override {
        // The caller's handler is copied out before it is replaced, so the new one can pass each
        // piece on. The new handler also holds a bare pointer to this recorder, which must
        // therefore outlive the synthesis.
        auto piece = handlers.piece;
        handlers.piece = [this, piece](const SpeechPiece& made) {
            // Recorded before it is passed on, so the piece is in the list by the time the caller
            // reacts to it.
            pieces.push_back(made);
            if (piece)
                piece(made);
        };
        return m_inner->synthesize(std::move(request), std::move(handlers));
    }
    // The id is the one the inner synthesizer returned, so it can be handed on unchanged.
    void pieceStarted(UtteranceId utterance, std::size_t index) override {
        m_inner->pieceStarted(utterance, index);
    }
    void cancel(UtteranceId utterance) override { m_inner->cancel(utterance); }

    std::vector<SpeechPiece> pieces;

private:
    std::shared_ptr<SpeechSynthesizer> m_inner;
};

TEST(EspeakNarration, SpeaksCzechWithWordsAtTheirUtf16Offsets) {
    ManualMainQueue queue;
    auto recorder =
        std::make_shared<PieceRecorder>(std::make_shared<EspeakSpeechSynthesizer>(queue));
    auto media = std::make_shared<MediaStore>();
    {
        // The inner block ends the narrator's life before the checks on the media store below.
        VideoNarrator narrator(recorder, media, queue);
        narrator.speakIfNeeded("v|s0_intro|1.0", "Čas běží 😀 dál", 1.0);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        // The loop ends at the first piece or after 30 seconds, and it sleeps only when the queue
        // had nothing to run.
        while (recorder->pieces.empty() && std::chrono::steady_clock::now() < deadline) {
            if (queue.drain() == 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        ASSERT_EQ(recorder->pieces.size(), 1u);
        const auto& piece = recorder->pieces[0];
        EXPECT_TRUE(piece.last);
        ASSERT_TRUE(piece.wav);
        EXPECT_GT(piece.wav->size(), 44u + 8000u); // a WAVE header and some sound
        EXPECT_GT(piece.duration, 0.5);
        // Offsets count UTF-16 units, in which the emoji takes two: it fills 9 and 10, a blank
        // follows at 11, and "dál" starts at 12. Counting whole characters would give 11.
        bool dal = false;
        for (const auto& word : piece.words)
            dal = dal || (word.range.location == 12 && word.range.length == 3);
        EXPECT_TRUE(dal) << "no word \"dál\" at UTF-16 offset 12";

        // The page plays it to its end: the narrator follows the words and then finishes.
        auto& audio = *narrator.audio();
        EXPECT_TRUE(media->find(audio.source()));
        // Both events carry the element's current command number, which ties them to the playback
        // the narrator has just asked for.
        audio.receive(
            MediaEvent{MediaEvent::Kind::playing, 0, piece.duration, audio.element().command, {}});
        audio.receive(MediaEvent{
            MediaEvent::Kind::ended, piece.duration, piece.duration, audio.element().command, {}});
        queue.drain();
        EXPECT_FALSE(narrator.isSpeaking());
        // The end of the text: offset 12 plus the three letters of the last word.
        EXPECT_EQ(narrator.spokenCharIndex(), 15);
        EXPECT_EQ(narrator.finishedCueKey(), "v|s0_intro|1.0");
    }
    // Runs what was still queued when the narrator went away, before checking that no audio is
    // left in the store.
    queue.drain();
    EXPECT_EQ(media->size(), 0u);
}

} // namespace
} // namespace qb
