#include "platform/speech/SpeechRate.h"
#include "platform/speech/SpeechText.h"
#include "platform/speech/WavFile.h"
#include "support/WavFormat.h"

#include <gtest/gtest.h>

using namespace qb;

namespace {

const SpeechText& prepared(const std::variant<SpeechText, SpeechError>& result) {
    static const SpeechText none;
    EXPECT_TRUE(std::holds_alternative<SpeechText>(result));
    auto const* text = std::get_if<SpeechText>(&result);
    return text ? *text : none;
}

} // namespace

TEST(SpeechText, BadTextsAreRefusedBeforeTheEngine) {
    struct Case {
        const char* name;
        std::string text;
        SpeechError error;
    };
    std::vector<Case> const cases{
        {"empty", "", SpeechError::emptyText},
        {"blanks and line breaks", " \t\n\r\u00A0\u2003 ", SpeechError::emptyText},
        {"a lone continuation byte", "ab\x80", SpeechError::invalidText},
        {"an overlong slash", "\xC0\xAF", SpeechError::invalidText},
        {"a surrogate in UTF-8", "\xED\xA0\x80", SpeechError::invalidText},
        {"too long", std::string(maximumSpeechTextBytes + 1, 'a'), SpeechError::textTooLong},
    };
    for (auto const& c : cases) {
        auto const result = prepareSpeechText(c.text);
        ASSERT_TRUE(std::holds_alternative<SpeechError>(result)) << c.name;
        EXPECT_EQ(std::get<SpeechError>(result), c.error) << c.name;
    }
}

TEST(SpeechText, EnginePositionsBecomeUtf16OffsetsOfTheWholeText) {
    // The engine counts code points from 1; an emoji is one code point and two UTF-16 units.
    auto const text = prepared(prepareSpeechText("Čas běží 😀 dál"));
    ASSERT_EQ(text.pieces.size(), 1u);
    auto const& piece = text.pieces[0];
    EXPECT_EQ(text.length, 15u);
    EXPECT_EQ(piece.wordRange(1, 3), (TextRange{0, 3}));   // Čas
    EXPECT_EQ(piece.wordRange(10, 1), (TextRange{9, 2}));  // the emoji
    EXPECT_EQ(piece.wordRange(12, 3), (TextRange{12, 3})); // dál
    EXPECT_EQ(piece.wordRange(0, 2), (TextRange{0, 2}));   // before the start
    EXPECT_EQ(piece.wordRange(14, 9), (TextRange{14, 1})); // past the end
    EXPECT_EQ(piece.wordRange(99, 1), (TextRange{15, 0}));
    EXPECT_EQ(piece.wordRange(5, -3), (TextRange{4, 0}));
}

TEST(SpeechText, ControlCharactersBecomeBlanksWithoutMovingPositions) {
    // U+0001 starts an engine command; it must be read as nothing, not obeyed.
    auto const text = prepared(prepareSpeechText("a\x01"
                                                 "5S b\x7F c\u0085d\n<e>"));
    ASSERT_EQ(text.pieces.size(), 1u);
    EXPECT_EQ(text.pieces[0].engineText, "a 5S b  c d\n<e>");
    EXPECT_EQ(text.pieces[0].wordRange(6, 1), (TextRange{5, 1}));
}

TEST(SpeechText, LongTextsAreCutAtSentenceEndsIntoPiecesThatCoverIt) {
    std::string text;
    std::u16string whole;
    for (int i = 0; i < 60; ++i) {
        std::string const number = std::to_string(i);
        text += "Věta číslo " + number + " má v sobě pár slov a 😀 na konci. ";
        whole += u"Věta číslo " + std::u16string(number.begin(), number.end()) +
                 u" má v sobě pár slov a 😀 na konci. ";
    }
    auto const cut = prepared(prepareSpeechText(text, 200));
    ASSERT_GT(cut.pieces.size(), 5u);
    std::size_t expectedStart = 0;
    for (auto const& piece : cut.pieces) {
        auto const range = piece.range();
        EXPECT_EQ(range.location, expectedStart);
        EXPECT_LE(range.length, 200u);
        // Every piece ends where a sentence does.
        auto const said = whole.substr(range.location, range.length);
        EXPECT_EQ(said.substr(said.size() - 2), u". ") << range.location;
        expectedStart = range.end();
    }
    EXPECT_EQ(expectedStart, whole.size());
}

TEST(SpeechText, ASentenceLongerThanAPieceIsCutAtABlankOrWhereItMust) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::size_t> ends;
    };
    std::vector<Case> const cases{
        {"cut after the last blank that fits", "aaaa bbbb cccc dddd", {10, 19}},
        {"no blank at all", std::string(25, 'x'), {12, 24, 25}},
        // Twelve units would split the emoji's surrogate pair: the piece ends before it.
        {"never inside a surrogate pair", "xxxxxxxxxxx😀yyyy", {11, 17}},
        {"a trailing blank piece is dropped", "aaaa bbbb cc.      \n   ", {10, 20}},
    };
    for (auto const& c : cases) {
        auto const text = prepared(prepareSpeechText(c.text, 12));
        std::vector<std::size_t> ends;
        for (auto const& piece : text.pieces)
            ends.push_back(piece.range().end());
        EXPECT_EQ(ends, c.ends) << c.name;
    }
}

TEST(SpeechRate, IsTheSpeedTimesTheNormalRateWithinTheEnginesBounds) {
    struct Case {
        double speed;
        int wordsPerMinute;
    };
    for (auto const& c :
         std::initializer_list<Case>{{1.0, 175},
                                     {0.9, 158},
                                     {0.8, 140},
                                     {1.5, 263},
                                     {0.3, 80},
                                     {3.0, 450},
                                     {0.0, 175},
                                     {-2.0, 175},
                                     {std::numeric_limits<double>::quiet_NaN(), 175},
                                     {std::numeric_limits<double>::infinity(), 175}})
        EXPECT_EQ(wordsPerMinute(c.speed), c.wordsPerMinute) << c.speed;
}

TEST(WavFile, SamplesComeBackAsTheFormatTheyWereWrittenIn) {
    std::vector<std::int16_t> const samples(22050 * 3 / 2, 1200);
    auto const wav = wavFromSamples(samples.data(), samples.size(), 22050);
    EXPECT_EQ(wav.size(), 44 + samples.size() * 2);
    auto const format = test::readWavFormat(wav);
    ASSERT_TRUE(format);
    EXPECT_EQ(format->channels, 1);
    EXPECT_EQ(format->sampleRate, 22050);
    EXPECT_EQ(format->bitsPerSample, 16);
    EXPECT_DOUBLE_EQ(format->seconds(), 1.5);
    for (std::string bad : {std::string(), std::string("RIFF1234WAVE"), wav.substr(0, 40),
                            "RIFF" + wav.substr(4, 4) + "AVI " + wav.substr(12)})
        EXPECT_FALSE(test::readWavFormat(bad));
}
