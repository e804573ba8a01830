// What every synthesizer promises, checked on espeak-ng and on the fake that tests use in its
// place, so that tests over the fake hold for the program.
#include "SpeechWaiting.h"
#include "platform/speech/DeferredSpeechSynthesizer.h"
#include "platform/speech/EspeakSpeechSynthesizer.h"
#include "platform/speech/WavFile.h"
#include "support/FakeSpeechSynthesizer.h"
#include "support/WavFormat.h"

#include <algorithm>
#include <gtest/gtest.h>

using namespace qb;

namespace {

struct Espeak {
    static std::unique_ptr<SpeechSynthesizer> make(MainQueue& queue) {
        return std::make_unique<EspeakSpeechSynthesizer>(queue);
    }
    // How long to wait for something that must not come: the worker makes a piece in well
    // under this.
    static constexpr std::chrono::milliseconds quiet{600};
};

struct Fake {
    static std::unique_ptr<SpeechSynthesizer> make(MainQueue& queue) {
        return std::make_unique<test::FakeSpeechSynthesizer>(queue);
    }
    static constexpr std::chrono::milliseconds quiet{20};
};

struct Outcome {
    UtteranceId id = 0;
    std::vector<SpeechPiece> pieces;
    std::vector<SpeechError> errors;
    bool over() const { return !errors.empty() || (!pieces.empty() && pieces.back().last); }
};

std::string longText(int sentences) {
    std::string text;
    for (int i = 0; i < sentences; ++i)
        text += "The quick brown fox number " + std::to_string(i) + " jumps over the lazy dog. ";
    return text;
}

template <typename Engine>
class SynthesizerContract : public ::testing::Test {
protected:
    // Starts an utterance; unless told otherwise, plays along: each piece counts as started as
    // soon as it arrives.
    std::shared_ptr<Outcome> start(SpeechRequest request, bool playAlong = true) {
        auto out = std::make_shared<Outcome>();
        SpeechHandlers handlers;
        handlers.owner = owner;
        handlers.piece = [this, out, playAlong](const SpeechPiece& piece) {
            out->pieces.push_back(piece);
            if (playAlong)
                synthesizer->pieceStarted(piece.utterance, piece.index);
        };
        handlers.failed = [out](UtteranceId, SpeechError e) { out->errors.push_back(e); };
        out->id = synthesizer->synthesize(std::move(request), std::move(handlers));
        return out;
    }
    Outcome speak(SpeechRequest request) {
        auto out = start(std::move(request));
        EXPECT_TRUE(test::drainUntil(queue, [&] { return out->over(); }));
        return *out;
    }
    void waitQuietly() {
        auto const until = std::chrono::steady_clock::now() + Engine::quiet;
        test::drainUntil(queue, [&] { return std::chrono::steady_clock::now() > until; });
    }

    ManualMainQueue queue;
    std::unique_ptr<SpeechSynthesizer> synthesizer = Engine::make(queue);
    std::shared_ptr<int> owner = std::make_shared<int>(0);
};

// The fake made only when first asked for voices or speech: the deferral keeps the contract.
struct DeferredFake {
    static std::unique_ptr<SpeechSynthesizer> make(MainQueue& queue) {
        return std::make_unique<DeferredSpeechSynthesizer>(
            [&queue] { return std::make_shared<test::FakeSpeechSynthesizer>(queue); });
    }
    static constexpr std::chrono::milliseconds quiet{20};
};

using Engines = ::testing::Types<Espeak, Fake, DeferredFake>;
struct EngineNames {
    template <typename T>
    static std::string GetName(int) {
        return std::is_same_v<T, Espeak> ? "espeak" : std::is_same_v<T, Fake> ? "fake" : "deferred";
    }
};
TYPED_TEST_SUITE(SynthesizerContract, Engines, EngineNames);

} // namespace

TYPED_TEST(SynthesizerContract, EveryLanguageComesInOrderedPiecesWhoseWordsLieInTheirText) {
    struct Case {
        const char* language;
        std::string text;
    };
    std::vector<Case> const cases{
        {"cs-CZ", "Příliš žluťoučký kůň úpěl ďábelské ódy."},
        {"cs-CZ", "Čas běží 😀 dál, Quillbrook čte česky."},
        {"en-GB", "Zoë's naïve café served crème brûlée."},
        {"de-DE", "Größere Übungen für Öl und Maß."},
        {"en-GB", longText(60)},
    };
    for (auto const& c : cases) {
        auto const out = this->speak({c.text, c.language});
        ASSERT_TRUE(out.errors.empty()) << c.language;
        ASSERT_FALSE(out.pieces.empty());
        std::size_t expectedStart = 0;
        for (std::size_t i = 0; i < out.pieces.size(); ++i) {
            auto const& piece = out.pieces[i];
            EXPECT_EQ(piece.utterance, out.id);
            EXPECT_EQ(piece.index, i);
            EXPECT_EQ(piece.last, i + 1 == out.pieces.size());
            EXPECT_EQ(piece.text.location, expectedStart);
            expectedStart = piece.text.end();
            auto const format = test::readWavFormat(*piece.wav);
            ASSERT_TRUE(format);
            EXPECT_EQ(format->channels, 1);
            EXPECT_EQ(format->bitsPerSample, 16);
            EXPECT_NEAR(format->seconds(), piece.duration, 0.001);
            ASSERT_FALSE(piece.words.empty()) << c.language << " piece " << i;
            double previous = 0;
            for (auto const& word : piece.words) {
                EXPECT_GT(word.range.length, 0u) << c.text;
                EXPECT_GE(word.range.location, piece.text.location);
                EXPECT_LE(word.range.end(), piece.text.end());
                EXPECT_GE(word.time, previous);
                EXPECT_LE(word.time, piece.duration);
                previous = word.time;
            }
        }
        EXPECT_EQ(out.pieces.size() > 1, c.text.size() > speechFirstPieceLength) << c.language;
    }
}

TYPED_TEST(SynthesizerContract, BadInputFailsOnceThroughTheHandlersAndNeverAtOnce) {
    struct Case {
        const char* name;
        SpeechRequest request;
        SpeechError error;
    };
    std::vector<Case> const cases{
        {"empty", {"", "en-GB"}, SpeechError::emptyText},
        {"blanks", {" \n\t  ", "en-GB"}, SpeechError::emptyText},
        {"ill-formed UTF-8", {"caf\xC3", "en-GB"}, SpeechError::invalidText},
        {"a language no voice has", {"Bonjour", "xx-YY"}, SpeechError::noVoice},
        {"no language at all", {"Hello", ""}, SpeechError::noVoice},
        {"an unknown voice", {"Hello", "en-GB", "mb/mb-en1"}, SpeechError::noVoice},
    };
    std::vector<std::shared_ptr<Outcome>> outcomes;
    for (auto const& c : cases) {
        outcomes.push_back(this->start(c.request));
        EXPECT_TRUE(outcomes.back()->errors.empty())
            << c.name << ": reported before synthesize returned";
    }
    ASSERT_TRUE(test::drainUntil(this->queue, [&] {
        return std::all_of(outcomes.begin(), outcomes.end(), [](auto& o) { return o->over(); });
    }));
    this->waitQuietly();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(outcomes[i]->errors, std::vector<SpeechError>{cases[i].error}) << cases[i].name;
        EXPECT_TRUE(outcomes[i]->pieces.empty()) << cases[i].name;
    }
}

TYPED_TEST(SynthesizerContract, NothingArrivesForACancelledUtteranceOrAGoneOwner) {
    auto cancelled = this->start({longText(40), "en-GB"});
    this->synthesizer->cancel(cancelled->id);
    auto orphan = this->start({"Nobody hears this.", "en-GB"});
    this->owner.reset();
    this->waitQuietly();
    EXPECT_TRUE(cancelled->pieces.empty() && cancelled->errors.empty());
    EXPECT_TRUE(orphan->pieces.empty() && orphan->errors.empty());
}

TYPED_TEST(SynthesizerContract, ALaterPieceWaitsUntilTheOneBeforeItStartsPlaying) {
    auto out = this->start({longText(60), "en-GB"}, false);
    ASSERT_TRUE(test::drainUntil(this->queue, [&] { return out->pieces.size() == 2; }));
    this->waitQuietly();
    EXPECT_EQ(out->pieces.size(), 2u) << "the first piece and one ahead";
    this->synthesizer->pieceStarted(out->id, 1);
    ASSERT_TRUE(test::drainUntil(this->queue, [&] { return out->pieces.size() == 3; }));
    EXPECT_EQ(out->pieces[2].index, 2u);
}

TYPED_TEST(SynthesizerContract, RateAndTrailingSilenceChangeTheLengthOfTheAudio) {
    std::string const text = "Seventeen students listened to the lecture about networks.";
    auto const normal = this->speak({text, "en-GB", "", 1.0});
    auto const fast = this->speak({text, "en-GB", "", 2.0});
    auto const paused = this->speak({text, "en-GB", "", 1.0, 0.5});
    ASSERT_EQ(normal.pieces.size(), 1u);
    ASSERT_EQ(fast.pieces.size(), 1u);
    ASSERT_EQ(paused.pieces.size(), 1u);
    EXPECT_LT(fast.pieces[0].duration, normal.pieces[0].duration * 0.7);
    EXPECT_NEAR(paused.pieces[0].duration - normal.pieces[0].duration, 0.5, 0.05);
    EXPECT_NE(normal.id, fast.id);
    EXPECT_NE(fast.id, paused.id);
    EXPECT_NE(normal.id, 0u);
}

TEST(DeferredSynthesizer, MakesTheRealOneOnceWhenFirstAskedAndNothingBefore) {
    ManualMainQueue queue;
    int made = 0;
    DeferredSpeechSynthesizer deferred([&] {
        ++made;
        return std::make_shared<test::FakeSpeechSynthesizer>(queue);
    });
    // Nothing to cancel or advance yet, and asking to makes nothing.
    deferred.cancel(1);
    deferred.pieceStarted(1, 0);
    EXPECT_EQ(made, 0);
    EXPECT_FALSE(deferred.started());

    EXPECT_EQ(deferred.voices().size(), test::FakeSpeechSynthesizer::standardVoices().size());
    EXPECT_EQ(made, 1);
    SpeechRequest request;
    request.text = "Hallo.";
    request.language = "de-DE";
    deferred.synthesize(request, {});
    deferred.voices();
    EXPECT_EQ(made, 1);
    EXPECT_TRUE(deferred.started());
}
