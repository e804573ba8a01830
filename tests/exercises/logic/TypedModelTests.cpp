#include "exercises/logic/LogicSupport.h"
#include "exercises/typed/TypedModel.h"

#include <gtest/gtest.h>

namespace qb {
namespace {

using test::specOf;
using Verdict = CheckOutcome::Verdict;

struct TypedCase {
    const char* name;
    const char* rows;
    std::vector<std::vector<std::string>> typed;
    Verdict verdict;
};

TEST(TypedCheck, RightPartialAndWrongFields) {
    const TypedCase cases[] = {
        {"alternatives, case and punctuation",
         R"([{"answers": ["Ich bin|Ich bin's"]}])",
         {{"ICH BIN!"}},
         Verdict::right},
        {"sharp s spelt out", R"([{"answers": ["Straße"]}])", {{"strasse"}}, Verdict::right},
        {"umlaut spelt out", R"([{"answers": ["schön"]}])", {{"schoen"}}, Verdict::right},
        {"umlaut dropped is wrong", R"([{"answers": ["schön"]}])", {{"schon"}}, Verdict::wrong},
        {"first word of a longer answer",
         R"([{"answers": ["der Hund"]}])",
         {{"der"}},
         Verdict::incomplete},
        {"cut inside a word", R"([{"answers": ["der Hund"]}])", {{"de"}}, Verdict::wrong},
        {"one partial field warns over a plainly wrong one",
         R"([{"answers": ["der Hund"]}, {"answers": ["Katze"]}])",
         {{"der"}, {"Maus"}},
         Verdict::incomplete},
        {"second row empty",
         R"([{"answers": ["a"]}, {"answers": ["b"]}])",
         {{"a"}, {""}},
         Verdict::wrong},
        {"a field beyond the answers is never right",
         R"([{"answers": ["a"], "hints": ["1", "2"]}])",
         {{"a", "anything"}},
         Verdict::wrong},
        {"a row with neither answers nor hints", R"([{}])", {{""}}, Verdict::wrong},
        {"no rows at all", R"([])", {}, Verdict::wrong},
        // A marked alternative is shown, not typed: only the plain ones are matched.
        {"marker alternative",
         R"([{"answers": ["kw:metafora|metafora"]}])",
         {{"Metafora"}},
         Verdict::right},
    };
    for (const TypedCase& c : cases) {
        SCOPED_TRACE(c.name);
        const TypedSpec spec = TypedSpec::read(specOf(std::string(R"({"rows": )") + c.rows + "}"));
        TypedModel model = TypedModel::forSpec(spec);
        for (std::size_t i = 0; i < c.typed.size(); ++i)
            for (std::size_t j = 0; j < c.typed[i].size(); ++j)
                model.setField(i, j, c.typed[i][j]);
        EXPECT_EQ(model.check(spec), (CheckOutcome{c.verdict, {}}));
    }
}

TEST(TypedMarks, MarksFollowTheTextOnceRevealed) {
    const TypedSpec spec = TypedSpec::read(specOf(R"({"rows": [{"answers": ["a"]},
        {"answers": ["b"]}]})"));
    TypedModel model = TypedModel::forSpec(spec);
    model.setField(0, 0, "a");
    EXPECT_EQ(model.mark(spec, 0, 0), std::nullopt);
    model.showCheck({"feedback_retry", "err"});
    EXPECT_EQ(model.mark(spec, 0, 0), true);
    EXPECT_EQ(model.mark(spec, 1, 0), false);
    model.setField(1, 0, "B");
    EXPECT_EQ(model.mark(spec, 1, 0), true);
    EXPECT_EQ(model.feedback().kind, "err");         // until the next check
    EXPECT_EQ(model.mark(spec, 2, 0), std::nullopt); // no such row
}

TEST(TypedFields, OutsideTheRowsReadEmptyAndIgnoreWrites) {
    TypedModel model(std::vector<std::vector<std::string>>{{"", ""}});
    model.setField(0, 2, "x");
    model.setField(3, 0, "y");
    EXPECT_EQ(model.fields(), (std::vector<std::vector<std::string>>{{"", ""}}));
    EXPECT_EQ(model.field(0, 2), "");
    EXPECT_EQ(model.field(9, 9), "");
}

TEST(TypedSpec, EmptyAnswersMoveLaterOnesUpAndTheUmlautHintReadsTheSpec) {
    const TypedSpec spec = TypedSpec::read(specOf(R"({"rows": [
        {"prompt": "Haus", "answers": ["", "der", null, "Hund"]}]})"));
    EXPECT_EQ(spec.rows[0].answers, (std::vector<std::string>{"der", "Hund"}));
    EXPECT_FALSE(spec.needsUmlautHint());
    for (const char* json : {R"({"rows": [{"answers": ["schön"]}]})",
                             R"({"rows": [{"prompt": "Grüß Gott", "answers": ["x"]}]})",
                             R"({"items": [{"answers": ["Ma\u0308dchen"]}]})"})
        EXPECT_TRUE(TypedSpec::read(specOf(json)).needsUmlautHint()) << json;
}

} // namespace
} // namespace qb
