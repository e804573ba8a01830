// What only the real engine can show: its voices, where it says each word, and that nothing in
// a text steers it.
#include "SpeechWaiting.h"
#include "platform/speech/EspeakSpeechSynthesizer.h"
#include "platform/speech/SpeechText.h"

#include <gtest/gtest.h>
#include <set>

using namespace qb;

namespace {

class EspeakSpeech : public ::testing::Test {
protected:
    struct Outcome {
        std::vector<SpeechPiece> pieces;
        std::optional<SpeechError> error;
    };

    std::shared_ptr<Outcome> start(SpeechRequest request, UtteranceId* id = nullptr) {
        auto out = std::make_shared<Outcome>();
        SpeechHandlers handlers;
        handlers.owner = owner;
        handlers.piece = [this, out](const SpeechPiece& piece) {
            out->pieces.push_back(piece);
            // A piece after the synthesizer went is a fault the test reports, not a crash.
            if (synthesizer)
                synthesizer->pieceStarted(piece.utterance, piece.index);
        };
        handlers.failed = [out](UtteranceId, SpeechError e) { out->error = e; };
        UtteranceId const started = synthesizer->synthesize(std::move(request), handlers);
        if (id)
            *id = started;
        return out;
    }

    // Where each word the engine said starts, in UTF-16 units of the text.
    std::set<std::size_t> wordStarts(const std::string& text, const std::string& language) {
        auto out = start({text, language});
        EXPECT_TRUE(test::drainUntil(queue, [&] {
            return out->error || (!out->pieces.empty() && out->pieces.back().last);
        }));
        EXPECT_FALSE(out->error) << text;
        std::set<std::size_t> starts;
        for (auto const& piece : out->pieces) {
            for (auto const& word : piece.words)
                starts.insert(word.range.location);
        }
        return starts;
    }

    ManualMainQueue queue;
    std::unique_ptr<EspeakSpeechSynthesizer> synthesizer =
        std::make_unique<EspeakSpeechSynthesizer>(queue);
    std::shared_ptr<int> owner = std::make_shared<int>(0);
};

} // namespace

TEST_F(EspeakSpeech, CzechEnglishAndGermanHaveVoicesAndMbrolaVoicesAreLeftOut) {
    auto const voices = synthesizer->voices();
    ASSERT_GT(voices.size(), 10u);
    for (auto const& v : voices) {
        EXPECT_NE(v.identifier.rfind("mb/", 0), 0u) << v.identifier;
        EXPECT_EQ(v.quality, VoiceQuality::standard) << v.identifier;
        EXPECT_FALSE(v.language().empty()) << v.identifier;
    }
    for (auto const* language : {"cs-CZ", "en-GB", "en-US", "de-DE"}) {
        auto const* voice = voiceForLanguage(voices, language);
        ASSERT_NE(voice, nullptr) << language;
        EXPECT_EQ(voice->language().substr(0, 2), std::string(language).substr(0, 2));
    }
}

TEST_F(EspeakSpeech, WordsAreReportedAtTheirUtf16OffsetsPastDiacriticsAndEmoji) {
    struct Case {
        const char* language;
        std::string text;
        std::vector<std::size_t> starts; // of words made of letters, which the engine never splits
    };
    std::vector<Case> const cases{
        // "dál" starts at 12: the emoji before it is one code point and two UTF-16 units.
        {"cs-CZ", "Čas běží 😀 dál", {0, 4, 12}},
        {"cs-CZ", "Žluťoučký kůň 😀😀 úpěl.", {0, 10, 19}},
        {"en-GB", "Naïve café 😀 owners smile.", {0, 6, 14, 21}},
        {"de-DE", "Größe und Übermaß 😀 für Öl", {0, 6, 10, 21, 25}},
    };
    for (auto const& c : cases) {
        auto const heard = wordStarts(c.text, c.language);
        for (auto start : c.starts)
            EXPECT_TRUE(heard.contains(start)) << c.text << ": no word at " << start;
    }
}

TEST_F(EspeakSpeech, MarkupAndControlCharactersAreReadOrSkippedNeverObeyed) {
    // As SSML the tag would be a three-second pause and as phoneme input the brackets would be
    // sounds; as text the engine says what is written. U+0001 would start an engine command
    // that swallows the next word.
    std::string const text = "One <break time=\"3s\"/> [[h@l'oU]] two \x01"
                             "5S three.";
    auto const heard = wordStarts(text, "en-GB");
    auto const saidBetween = [&](std::size_t from, std::size_t to) {
        auto const it = heard.lower_bound(from);
        return it != heard.end() && *it < to;
    };
    EXPECT_TRUE(saidBetween(5, 22)) << "the tag's words";
    EXPECT_TRUE(saidBetween(25, 31)) << "the bracketed letters";
    EXPECT_TRUE(heard.contains(34)) << "two";
    EXPECT_TRUE(heard.contains(42)) << "three, after the control character";
}

TEST_F(EspeakSpeech, AVeryLongTextStartsWithAShortPieceAndGoesOnInPiecesOfAThousand) {
    std::string text;
    while (text.size() < 50000)
        text += "Dlouhý text se čte po kouskách, aby první věta zazněla hned. ";
    auto out = start({text, "cs-CZ"});
    ASSERT_TRUE(test::drainUntil(queue, [&] { return out->error || out->pieces.size() >= 2; }));
    ASSERT_FALSE(out->error);
    EXPECT_FALSE(out->pieces[1].last);
    EXPECT_LE(out->pieces[0].text.length, speechFirstPieceLength);
    EXPECT_LE(out->pieces[1].text.length, speechPieceLength);
    EXPECT_GT(out->pieces[1].text.length, speechPieceLength * 9 / 10);
}

TEST_F(EspeakSpeech, AStopWhileSynthesisRunsEndsItAndTheSynthesizerCanGoAtOnce) {
    std::string text;
    while (text.size() < 50000)
        text += "Stopping in the middle must leave nothing behind. ";
    UtteranceId id = 0;
    auto stopped = start({text, "en-GB"}, &id);
    synthesizer->cancel(id);
    auto after = start({"Still speaking.", "en-GB"});
    ASSERT_TRUE(test::drainUntil(queue, [&] { return after->error || !after->pieces.empty(); }));
    EXPECT_TRUE(stopped->pieces.empty() && !stopped->error);
    // Going away mid-synthesis cancels and waits for the worker: what it posted before runs to
    // no handler, and nothing reaches the queue later.
    queue.drain();
    auto abandoned = start({text, "en-GB"});
    synthesizer.reset();
    queue.drain();
    EXPECT_TRUE(abandoned->pieces.empty() && !abandoned->error);
    EXPECT_EQ(queue.drain(), 0u);
}
