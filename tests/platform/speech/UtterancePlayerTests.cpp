#include "platform/ManualMainQueue.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/audio/MediaStore.h"
#include "platform/speech/UtterancePlayer.h"
#include "support/FakeSpeechSynthesizer.h"

#include <gtest/gtest.h>

using namespace qb;
using Kind = MediaEvent::Kind;

namespace {

class UtterancePlayerTest : public ::testing::Test {
public:
    UtterancePlayerTest() {
        synthesizer->pieceLength = 20;
        player->setEvents({
            [this](UtteranceId, TextRange r) {
                log.push_back("word " + said.substr(r.location, r.length));
            },
            [this](UtteranceId id) { log.push_back("finished " + std::to_string(id)); },
            [this](UtteranceId id) { log.push_back("cancelled " + std::to_string(id)); },
            [this](UtteranceId id, SpeechError e) {
                log.push_back("failed " + std::to_string(id) + " " + describe(e));
            },
        });
    }

    UtteranceId speak(std::string text, std::string language = "en-GB") {
        said = text;
        auto id = player->speak({std::move(text), std::move(language)});
        queue.drain();
        return id;
    }
    // The page's element reports, having taken the player's latest request.
    void page(Kind kind, double position = 0, std::string message = {}) {
        auto& audio = *player->audio();
        audio.receive(MediaEvent{kind, position, 5, audio.element().command, std::move(message)});
        queue.drain();
    }
    std::vector<std::string> takeLog() { return std::exchange(log, {}); }

    ManualMainQueue queue;
    std::shared_ptr<test::FakeSpeechSynthesizer> synthesizer =
        std::make_shared<test::FakeSpeechSynthesizer>(queue);
    std::shared_ptr<MediaStore> media = std::make_shared<MediaStore>();
    std::unique_ptr<UtterancePlayer> player =
        std::make_unique<UtterancePlayer>(synthesizer, media, queue);
    std::string said;
    std::vector<std::string> log;
};

} // namespace

TEST_F(UtterancePlayerTest, PlaysPieceAfterPieceTellingEachWordAndThenTheFinish) {
    // Three pieces of at most 20 units, cut at sentence ends; each word takes 0.3 s.
    auto const id = speak("One two three. Four five. Six seven.");
    auto const& element = player->audio()->element();
    std::string const first = element.source;
    EXPECT_EQ(first.rfind("/media/", 0), 0u);
    EXPECT_TRUE(element.playing);
    EXPECT_TRUE(media->find(first));
    EXPECT_TRUE(player->isSpeaking());

    page(Kind::playing, 0);
    EXPECT_EQ(takeLog(), (std::vector<std::string>{"word One"}));
    page(Kind::position, 0.28); // within the lead of the next word
    page(Kind::position, 0.4);
    EXPECT_EQ(takeLog(), (std::vector<std::string>{"word two"}));
    page(Kind::ended, 0.9);
    EXPECT_EQ(takeLog(), (std::vector<std::string>{"word three."}));
    EXPECT_FALSE(media->find(first)) << "a piece heard is dropped";
    EXPECT_NE(element.source, first) << "the next piece, made ahead, plays at once";
    EXPECT_TRUE(element.playing);

    page(Kind::ended, 0.6);
    page(Kind::playing, 0);
    page(Kind::ended, 0.6);
    EXPECT_EQ(takeLog(),
              (std::vector<std::string>{"word Four", "word five.", "word Six", "word seven.",
                                        "finished " + std::to_string(id)}));
    EXPECT_FALSE(player->isSpeaking());
    EXPECT_TRUE(element.source.empty());
    EXPECT_EQ(media->size(), 0u);
}

TEST_F(UtterancePlayerTest, PauseHoldsTheAudioAndResumeGoesOnFromThere) {
    player->pause(); // nothing to pause
    EXPECT_FALSE(player->isPaused());
    speak("Held before it even starts.");
    player->pause();
    EXPECT_TRUE(player->isSpeaking() && player->isPaused());
    EXPECT_FALSE(player->audio()->isPlaying());
    auto const heldAt = player->audio()->element().command;
    player->resume();
    EXPECT_TRUE(player->audio()->isPlaying());
    EXPECT_GT(player->audio()->element().command, heldAt);
    EXPECT_FALSE(player->isPaused());

    // Paused before the first piece is made: it arrives and waits.
    player->speak({"Paused early.", "en-GB"});
    player->pause();
    EXPECT_TRUE(player->audio()->source().empty());
    queue.drain();
    EXPECT_FALSE(player->audio()->source().empty());
    EXPECT_FALSE(player->audio()->isPlaying());
    player->resume();
    EXPECT_TRUE(player->audio()->isPlaying());
}

TEST_F(UtterancePlayerTest, StopCancelsOnceAndTheAudioGoesWhenTheNextUtterancePlays) {
    auto const id = speak("One two three. Four five. Six seven.");
    page(Kind::playing, 0);
    takeLog();
    auto const old = player->audio()->element();
    player->stop();
    player->stop();
    queue.drain();
    EXPECT_EQ(takeLog(), (std::vector<std::string>{"cancelled " + std::to_string(id)}));
    EXPECT_EQ(synthesizer->cancelled(), std::vector<UtteranceId>{id});
    EXPECT_TRUE(media->find(old.source)) << "the page may still be fetching it";
    EXPECT_TRUE(player->audio()->source().empty());
    EXPECT_FALSE(player->isSpeaking());
    // The page's late reports of what it was playing change nothing.
    player->audio()->receive(MediaEvent{Kind::ended, 1, 1, old.command, {}});
    queue.drain();
    EXPECT_TRUE(takeLog().empty());
    speak("Next.");
    EXPECT_FALSE(media->find(old.source));
    EXPECT_EQ(media->size(), 1u);
}

TEST_F(UtterancePlayerTest, AFailureIsReportedAsSuchAndNeverAsAFinish) {
    struct Case {
        const char* name;
        std::function<void(UtterancePlayerTest&)> fail;
        const char* error;
    };
    std::vector<Case> const cases{
        {"no voice for the language", [](UtterancePlayerTest& t) { t.speak("Bonjour.", "fr-FR"); },
         "no voice for the language"},
        {"the engine fails",
         [](UtterancePlayerTest& t) {
             t.synthesizer->failWith = SpeechError::engineFailed;
             t.speak("Hello there.");
             t.synthesizer->failWith.reset();
         },
         "the speech engine failed"},
        {"the media cannot be played",
         [](UtterancePlayerTest& t) {
             t.speak("Hello there.");
             t.page(Kind::error, 0, "MEDIA_ERR_DECODE");
         },
         "the audio could not be played"},
        {"the browser refuses to play without a tap",
         [](UtterancePlayerTest& t) {
             t.speak("Hello there.");
             t.page(Kind::error, 0, "NotAllowedError: play() failed");
             // What the page may still say of the element it gave up.
             t.page(Kind::ended, 1);
         },
         "the audio could not be played"},
    };
    for (auto const& c : cases) {
        c.fail(*this);
        queue.drain();
        auto const entries = takeLog();
        ASSERT_FALSE(entries.empty()) << c.name;
        EXPECT_NE(entries.back().find(c.error), std::string::npos)
            << c.name << ": " << entries.back();
        for (auto const& entry : entries)
            EXPECT_EQ(entry.rfind("finished", 0), std::string::npos) << c.name;
        EXPECT_FALSE(player->isSpeaking()) << c.name;
    }
    speak("Next.");
    EXPECT_EQ(media->size(), 1u) << "what the failures left went when the next one played";
}

TEST_F(UtterancePlayerTest, ANewUtteranceReplacesTheOldOneWithoutAReport) {
    speak("First words here.");
    page(Kind::playing, 0);
    auto const old = player->audio()->element();
    takeLog();
    auto const second = speak("Second.");
    // The old element's reports come in late, with the commands it had taken.
    player->audio()->receive(MediaEvent{Kind::position, 0.7, 1, old.command, {}});
    player->audio()->receive(MediaEvent{Kind::ended, 0.9, 1, old.command, {}});
    queue.drain();
    EXPECT_TRUE(takeLog().empty());
    EXPECT_EQ(media->size(), 1u);
    page(Kind::playing, 0);
    page(Kind::ended, 0.3);
    EXPECT_EQ(takeLog(),
              (std::vector<std::string>{"word Second.", "finished " + std::to_string(second)}));
}

TEST_F(UtterancePlayerTest, NothingIsReportedOnceThePlayerIsGone) {
    speak("Gone before its words are told.");
    page(Kind::playing, 0.9);
    auto const reports = log.size();
    player->audio()->receive(
        MediaEvent{Kind::position, 1.5, 5, player->audio()->element().command, {}});
    player.reset();
    queue.drain();
    EXPECT_EQ(log.size(), reports);
    EXPECT_EQ(media->size(), 0u);
}
