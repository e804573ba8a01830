#include "exercises/hangman/HangmanModel.h"
#include "exercises/logic/LogicSupport.h"

#include <gtest/gtest.h>

namespace qb {
namespace {

using test::specOf;

// Tap keys by their text.
void tapKeys(HangmanModel& model, const HangmanSpec& spec, std::string_view keys,
             test::DoneCounter& done) {
    for (char key : keys)
        for (std::size_t k = 0; k < spec.letters.size(); ++k)
            if (spec.letters[k] == std::string(1, key)) {
                model.tap(spec, k, test::keyItself, done.callback());
                break;
            }
}

std::string shown(const HangmanModel& model, const HangmanSpec& spec) {
    std::string out;
    for (const HangmanCell& cell : model.cells(spec))
        out += cell.revealed ? cell.text : "_";
    return out;
}

TEST(HangmanLetters, MatchIgnoringCaseButNeverFoldingAccents) {
    struct Case {
        const char* word;
        const char* letters;
        std::vector<std::size_t> taps;
        const char* shown;
        int misses;
    } cases[] = {
        {"hallo", R"(["h", "a", "l", "o"])", {0, 1, 2}, "HALL_", 0},
        {"Tschüß", R"(["T", "S", "C", "H", "Ü", "U"])", {5, 1}, "_S___SS", 1},
        {"Tschüß", R"(["T", "S", "C", "H", "Ü", "U"])", {4}, "____Ü__", 0},
        {"Ma\u0308dchen", R"(["ä", "m"])", {0, 1}, "MA\u0308_____", 0},
        {"e-mail", R"(["e", "m", "a", "i", "l"])", {0, 1, 2, 3, 4}, "E_MAIL", 0},
        {"", R"(["a"])", {0}, "", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        const HangmanSpec spec = HangmanSpec::read(specOf(std::string(R"({"words": [")") + c.word +
                                                          R"("], "letters": )" + c.letters + "}"));
        HangmanModel model(spec.letters.size());
        test::DoneCounter done;
        for (std::size_t k : c.taps)
            model.tap(spec, k, test::keyItself, done.callback());
        EXPECT_EQ(shown(model, spec), c.shown);
        EXPECT_EQ(model.misses(), c.misses);
        EXPECT_EQ(done.calls, 0);
    }
}

TEST(HangmanGame, SolvingMovesOnAndTheLastWordCompletes) {
    const HangmanSpec spec = HangmanSpec::read(specOf(R"({"words": ["ab", "ba"],
        "tips": ["first"], "letters": ["a", "b", "x"]})"));
    HangmanModel model(spec.letters.size());
    test::DoneCounter done;
    tapKeys(model, spec, "x", done);
    EXPECT_EQ(model.misses(), 1);
    EXPECT_EQ(model.feedback().text, ""); // a miss below the limit says nothing
    EXPECT_FALSE(model.keyEnabled(spec, 2));
    tapKeys(model, spec, "ab", done);
    EXPECT_EQ(model.feedback(), (Feedback{"hm_wrong", "ok"}));
    EXPECT_EQ(model.word(), 1u);
    EXPECT_EQ(model.misses(), 0);
    for (std::size_t k = 0; k < 3; ++k)
        EXPECT_TRUE(model.keyEnabled(spec, k));
    tapKeys(model, spec, "ba", done);
    EXPECT_TRUE(model.finished());
    EXPECT_EQ(model.feedback(), (Feedback{"hm_done", "ok"}));
    EXPECT_EQ(done.calls, 1);
    for (std::size_t k = 0; k < 3; ++k)
        EXPECT_FALSE(model.keyEnabled(spec, k));
    tapKeys(model, spec, "x", done);
    EXPECT_EQ(model.misses(), 0);
}

TEST(HangmanGame, TheSixthMissLocksTheKeyboardUntilRetry) {
    const HangmanSpec spec = HangmanSpec::read(
        specOf(R"({"words": ["ok"], "letters": ["a", "b", "c", "d", "e", "f", "g", "o", "k"]})"));
    HangmanModel model(spec.letters.size());
    test::DoneCounter done;
    tapKeys(model, spec, "abcde", done);
    EXPECT_FALSE(model.canRetry());
    tapKeys(model, spec, "f", done);
    EXPECT_EQ(model.misses(), HangmanModel::missLimit);
    EXPECT_EQ(model.feedback(), (Feedback{"hm_fail", "err"})); // the key itself: no placeholder
    EXPECT_TRUE(model.canRetry());
    // A lost word cannot be finished: every key is off and the counter stays.
    for (std::size_t k = 0; k < spec.letters.size(); ++k)
        EXPECT_FALSE(model.keyEnabled(spec, k)) << k;
    tapKeys(model, spec, "gok", done);
    EXPECT_EQ(model.misses(), HangmanModel::missLimit);
    EXPECT_FALSE(model.finished());
    EXPECT_EQ(done.calls, 0);
    model.retry();
    EXPECT_EQ(model.misses(), 0);
    EXPECT_EQ(model.feedback(), Feedback{});
    EXPECT_EQ(model.word(), 0u);
    tapKeys(model, spec, "ok", done);
    EXPECT_EQ(done.calls, 1);
}

TEST(HangmanGame, TheFailMessageNamesTheWordInCapitals) {
    const HangmanSpec spec =
        HangmanSpec::read(specOf(R"({"words": ["straße"], "letters": ["1","2","3","4","5","6"]})"));
    HangmanModel model(spec.letters.size());
    for (std::size_t k = 0; k < 6; ++k)
        model.tap(spec, k, [](std::string_view) { return std::string("Bylo to %s."); }, {});
    EXPECT_EQ(model.feedback().text, "Bylo to STRASSE.");
}

TEST(HangmanGame, AKeyRepeatedInTheKeyboardActsAsItsFirstCopy) {
    const HangmanSpec spec =
        HangmanSpec::read(specOf(R"({"words": ["xy"], "letters": ["a", "a", "x", "y"]})"));
    HangmanModel model(spec.letters.size());
    model.tap(spec, 1, test::keyItself, {});
    EXPECT_EQ(model.misses(), 1);
    EXPECT_FALSE(model.keyEnabled(spec, 0));
    EXPECT_FALSE(model.keyEnabled(spec, 1));
    model.tap(spec, 0, test::keyItself, {});
    EXPECT_EQ(model.misses(), 1);
    model.tap(spec, 9, test::keyItself, {});
    EXPECT_EQ(model.misses(), 1);
}

TEST(HangmanFigure, SixPartsAtTheirPlaces) {
    EXPECT_EQ(hangmanFigure(300, 160, 0).size(), 1u);
    EXPECT_EQ(hangmanFigure(300, 160, 3).size(), 4u);
    EXPECT_EQ(hangmanFigure(300, 160, 9).size(), 7u);
    const auto figure = hangmanFigure(300, 160, 6);
    using Run = std::vector<std::pair<double, double>>;
    const double x = 0.3 * 300 + 40;
    EXPECT_EQ(figure[0].runs,
              (std::vector<Run>{{{40, 150}, {165, 150}}, {{70, 150}, {70, 16}, {x, 16}}}));
    EXPECT_EQ(figure[0].width, 6);
    EXPECT_TRUE(figure[0].roundCaps);
    EXPECT_EQ(figure[1].runs, (std::vector<Run>{{{x, 16}, {x, 36}}}));
    EXPECT_EQ(figure[2].kind, HangmanStroke::Kind::circle);
    EXPECT_EQ(figure[2].runs, (std::vector<Run>{{{x - 16, 36}, {32, 32}}}));
    EXPECT_EQ(figure[6].runs, (std::vector<Run>{{{x, 110}, {x - 22, 140}}}));
    for (std::size_t i = 1; i < figure.size(); ++i)
        EXPECT_EQ(figure[i].width, 4);
}

} // namespace
} // namespace qb
