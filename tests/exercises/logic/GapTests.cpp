#include "exercises/gaps/GapModel.h"
#include "exercises/gaps/GapSpecs.h"
#include "exercises/logic/LogicSupport.h"

#include <gtest/gtest.h>

namespace qb {
namespace {

using test::specOf;

std::vector<std::size_t> blankIndices(const std::vector<GapPart>& parts) {
    std::vector<std::size_t> out;
    for (const GapPart& part : parts)
        if (part.blank)
            out.push_back(part.index);
    return out;
}

TEST(GapParts, RunsAndBlanksByPositionNumberedAcrossRows) {
    const Ex2Layout layout = Ex2Layout::read(specOf(R"({"items": [
        {"czech": "Jsem doma.", "rows": [{"segs": ["Ich", null, "Hause"], "answers": ["bin", "zu"]},
                                         {"segs": ["", "x"], "answers": ["a", "b"]}]},
        {"rows": [{"segs": ["p", "q"], "answers": ["c", "d", "e"]},
                  {"num": "null", "answers": ["f"]},
                  {"num": "4.", "segs": ["r"], "answers": "g"}]}]})"));
    ASSERT_EQ(layout.blocks.size(), 2u);
    const auto& first = layout.blocks[0].rows[0].parts;
    EXPECT_EQ(first, (std::vector<GapPart>{GapPart::run("Ich"), GapPart::gap(0, "bin"),
                                           GapPart::gap(1, "zu"), GapPart::run("Hause")}));
    // An empty run adds no text but keeps its blank.
    EXPECT_EQ(
        layout.blocks[0].rows[1].parts,
        (std::vector<GapPart>{GapPart::gap(2, "a"), GapPart::run("x"), GapPart::gap(3, "b")}));
    // The third answer has no run: it takes number 6 but draws no chip.
    EXPECT_EQ(blankIndices(layout.blocks[1].rows[0].parts), (std::vector<std::size_t>{4, 5}));
    EXPECT_EQ(layout.blocks[1].rows[1].num, std::nullopt);
    EXPECT_TRUE(layout.blocks[1].rows[1].parts.empty());
    // A single text under "answers" gives no answers here.
    EXPECT_EQ(blankIndices(layout.blocks[1].rows[2].parts), std::vector<std::size_t>{});
    EXPECT_EQ(layout.blanks, 8u);
    EXPECT_EQ(layout.expected, (std::vector<std::string>{"bin", "zu", "a", "b", "c", "d", "", ""}));
}

TEST(GapParts, FillTakesASingleAnswerTextAndExtraAnswersCountAsRight) {
    const ComboLayout layout = ComboLayout::read(specOf(R"({"type": "fill", "rows": [
        {"segs": ["Das", "gut."], "answers": "ist", "num": "1"},
        {"segs": ["A"], "answers": ["x", "y", "z"], "mean": "m"}], "meanings": ["first"]})"));
    EXPECT_EQ(layout.shape, ComboShape::fill);
    EXPECT_EQ(layout.blanks, 4u);
    EXPECT_EQ(layout.expected, (std::vector<std::string>{"ist", "x", "", ""}));
    ASSERT_EQ(layout.sentences.size(), 2u);
    EXPECT_EQ(layout.sentences[0].meaning, "first");
    EXPECT_EQ(layout.sentences[1].meaning, std::nullopt);
    EXPECT_EQ(layout.sentences[1].rowMean, "m");

    // Only the drawn blanks need a right word.
    GapModel model(layout.blanks, layout.revealMean);
    model.choose(0, "ist");
    model.choose(1, "X");
    EXPECT_EQ(model.check(layout.expected), CheckOutcome::of(true));
}

TEST(ComboLayout, RowKindsBuildTheirTextAroundTheBlank) {
    struct Case {
        const char* type;
        const char* row;
        const char* prefix;
        const char* suffix;
    } cases[] = {
        {"number", R"({"digits": "7", "answer": "sieben"})", "7 = ", ""},
        {"count", R"({"emoji": "X", "count": 3, "noun": "N"})", "X X X N ", ""},
        {"count", R"({"emoji": "X", "count": 0, "noun": "N"})", " N ", ""},
        {"count", R"({"emoji": "X", "count": -4, "noun": "N"})", " N ", ""},
        {"seq", R"({"before": "a", "after": "b"})", "a", "b"},
        {"verb", R"({"before": "Ich", "after": "Schüler."})", "Ich", "Schüler."},
        {"verbclue", R"({"emoji": "E", "before": "du", "after": "x"})", "E du", "x"},
        {"verbclue", R"({"before": "du"})", " du", ""},
    };
    for (const Case& c : cases) {
        const ComboLayout layout = ComboLayout::read(
            specOf(std::string(R"({"type": ")") + c.type + R"(", "rows": [)" + c.row + "]}"));
        ASSERT_EQ(layout.lines.size(), 1u) << c.type << c.row;
        EXPECT_EQ(layout.lines[0].prefix, c.prefix) << c.type << c.row;
        EXPECT_EQ(layout.lines[0].suffix, c.suffix) << c.type << c.row;
    }
    // A huge count cannot flood the page.
    EXPECT_LE(countPrefix("X", 1'000'000'000'000, "N").size(), 300u);
}

TEST(ComboLayout, MeaningsFallBackToTheRowAndPreMeaningRevealsFromTheStart) {
    const ComboLayout layout = ComboLayout::read(specOf(R"({"type": "verb", "preMeaning": true,
        "meanings": ["m0", "", "m1"], "rows": [{"answer": "a", "mean": "r0"},
        {"answer": "b"}, {"mean": "r2"}]})"));
    ASSERT_EQ(layout.lines.size(), 3u);
    EXPECT_EQ(layout.lines[0].meaning, "m0");
    EXPECT_EQ(layout.lines[1].meaning, "m1");
    EXPECT_EQ(layout.lines[2].meaning, "r2");
    EXPECT_TRUE(layout.revealMean);
    EXPECT_EQ(layout.expected, (std::vector<std::string>{"a", "b", ""}));
}

TEST(ComboLayout, VerbSectionsNumberAcrossCardsAndOrdneTakesTwoBlanksARow) {
    const ComboLayout sections = ComboLayout::read(specOf(R"({"type": "verb_sections",
        "transUpfront": 1, "sections": [
        {"title": "sein", "meanings": ["s0"], "rows": [{"answer": "bin"}, {"answer": "bist"}]},
        {"title": "lost", "rows": []},
        {"meanings": ["h0", "h1", "h2"], "rows": [{"answer": "habe"}, {"answer": "hast"},
                                                   {"answer": "hat"}]}]})"));
    ASSERT_EQ(sections.sections.size(), 2u);
    EXPECT_EQ(sections.sections[0].title, "sein");
    EXPECT_EQ(sections.sections[1].title, ""); // present but empty: still its own card
    EXPECT_EQ(sections.sections[1].lines[0].index, 2u);
    EXPECT_EQ(sections.sections[1].lines[2].index, 4u);
    EXPECT_EQ(sections.sections[0].lines[1].meaning, std::nullopt);
    EXPECT_EQ(sections.sections[1].lines[1].meaning, "h1");
    EXPECT_EQ(sections.blanks, 5u);
    EXPECT_TRUE(sections.revealMean);

    const ComboLayout ordne = ComboLayout::read(specOf(R"({"type": "ordne",
        "fwPool": ["weil"], "ansPool": ["gehe"], "meanings": ["protože"],
        "rows": [{"fw": "weil", "mid": "ich", "ans": "gehe"}, {"fw": "dass"}]})"));
    ASSERT_EQ(ordne.lines.size(), 4u);
    EXPECT_EQ(ordne.lines[1].prefix, "\u2192 ");
    EXPECT_EQ(ordne.lines[0].suffix, "ich");
    EXPECT_EQ(ordne.lines[1].meaning, "protože");
    EXPECT_EQ(ordne.lines[3].meaning, std::nullopt);
    EXPECT_EQ(ordne.expected, (std::vector<std::string>{"weil", "gehe", "dass", ""}));
    EXPECT_FALSE(ordne.revealMean);
}

TEST(DialogLayout, SpeakerAndBeforeJoinAndEachDialogueIsItsOwnCard) {
    const DialogLayout layout = DialogLayout::read(specOf(R"({"meanings": ["a", "b", "c"],
        "dialogues": [
        {"name": "Im Café", "rows": [{"speaker": "Anna:", "before": "Ich heiße", "answer": "x"},
                                     {"before": "Und du?"}]},
        {"rows": [{"speaker": "Ben:"}, {}, {"answer": "y"}]},
        {"name": "empty", "rows": []}]})"));
    ASSERT_EQ(layout.sections.size(), 2u);
    EXPECT_EQ(layout.sections[0].title, "Im Café");
    EXPECT_EQ(layout.sections[0].lines[0].prefix, "Anna: Ich heiße");
    EXPECT_EQ(layout.sections[0].lines[1].prefix, "Und du?");
    EXPECT_EQ(layout.sections[1].title, "");
    EXPECT_EQ(layout.sections[1].lines[0].prefix, "Ben:");
    EXPECT_EQ(layout.sections[1].lines[1].prefix, "");
    EXPECT_EQ(layout.sections[1].lines[0].meaning, "c");
    EXPECT_EQ(layout.sections[1].lines[1].meaning, std::nullopt);
    EXPECT_EQ(layout.expected, (std::vector<std::string>{"x", "", "", "", "y"}));
}

TEST(Sectioned, AnAbsentFirstHeaderMakesAnUntitledSection) {
    const std::vector<GapLine> lines{
        {0, "", "a", "", {}}, {1, "", "b", "", {}}, {2, "", "c", "", {}}};
    const auto sections = sectioned(lines, {std::nullopt, std::string("T"), std::nullopt});
    ASSERT_EQ(sections.size(), 2u);
    EXPECT_EQ(sections[0].title, std::nullopt);
    EXPECT_EQ(sections[0].lines.size(), 1u);
    EXPECT_EQ(sections[1].title, "T");
    EXPECT_EQ(sections[1].lines.size(), 2u);
}

TEST(GapCheck, BlanksJudgedByTheirAnswersFromTheSpec) {
    struct Case {
        const char* name;
        std::vector<std::string> expected;
        std::vector<std::optional<std::string>> picks;
        bool right;
    } cases[] = {
        {"empty expected is right unfilled", {""}, {std::nullopt}, true},
        {"an unfilled blank with an answer fails", {"bin"}, {std::nullopt}, false},
        // Not yet drawn lines still expect their word: nothing passes unseen.
        {"every blank needs its word", {"a", "b"}, {"a", std::nullopt}, false},
        {"punctuation-only answer accepts an empty pick", {"-"}, {std::nullopt}, true},
        {"either alternative, case and accents folded", {"heiße|heisse"}, {"HEISSE"}, true},
        {"a wrong word", {"ist"}, {"bin"}, false},
        {"no blanks", {}, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GapModel model(c.expected.size(), false);
        for (std::size_t i = 0; i < c.picks.size(); ++i)
            model.choose(i, c.picks[i]);
        EXPECT_EQ(model.check(c.expected), CheckOutcome::of(c.right));
    }
}

TEST(GapCheck, PicksReplaceCancelKeepsAndStatusShowsOnlyWhenRevealed) {
    GapModel model(2, false);
    model.choose(0, "bin");
    model.choose(0, std::nullopt);
    EXPECT_EQ(model.pick(0), "bin");
    model.choose(0, "bist");
    EXPECT_EQ(model.pick(0), "bist");
    model.choose(7, "x");
    EXPECT_EQ(model.pick(7), "");
    EXPECT_EQ(gapLineStatus("bist", "bin", false), std::nullopt);
    EXPECT_EQ(gapLineStatus("", "bin", true), std::nullopt);
    EXPECT_EQ(gapLineStatus("bist", "bin", true), false);
    EXPECT_EQ(gapLineStatus("Bin", "bin", true), true);
    EXPECT_TRUE(GapModel(3, true).revealed());
}

} // namespace
} // namespace qb
