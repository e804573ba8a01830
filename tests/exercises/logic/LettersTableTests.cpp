#include "exercises/letters/LettersModel.h"
#include "exercises/logic/LogicSupport.h"
#include "exercises/table/TableModel.h"

#include <gtest/gtest.h>

namespace qb {
namespace {

using test::specOf;

LettersPart text(const char* run) {
    return {false, run, 0};
}
LettersPart field(std::size_t number, const char* expected) {
    return {true, expected, number};
}

TEST(LettersSpec, FieldsFollowTheirRunsAndExtraAnswersCloseTheRow) {
    const LettersSpec spec = LettersSpec::read(specOf(R"({"rows": [
        {"num": "1.", "segs": ["H", "us"], "answers": ["a"], "czech": "dům", "mean": "null"},
        {"segs": ["", "ist schön"], "answers": ["Das"]},
        {"segs": ["b", null], "answers": ["y", "x", "z"]},
        {"answers": ["w"]}]})"));
    ASSERT_EQ(spec.rows.size(), 4u);
    EXPECT_EQ(spec.rows[0].parts, (std::vector<LettersPart>{text("H"), field(0, "a"), text("us")}));
    EXPECT_EQ(spec.rows[0].czech, "dům");
    EXPECT_EQ(spec.rows[0].mean, std::nullopt);
    EXPECT_EQ(spec.rows[1].parts, (std::vector<LettersPart>{field(1, "Das"), text("ist schön")}));
    EXPECT_EQ(spec.rows[2].parts,
              (std::vector<LettersPart>{text("b"), field(2, "y"), field(3, "x"), field(4, "z")}));
    EXPECT_EQ(spec.rows[3].parts, (std::vector<LettersPart>{field(5, "w")}));
    EXPECT_EQ(spec.answers, (std::vector<std::string>{"a", "Das", "y", "x", "z", "w"}));
    // Only the answers are searched for umlauts, not the runs.
    EXPECT_FALSE(spec.needsUmlautHint());
    EXPECT_TRUE(LettersSpec::read(specOf(R"({"rows": [{"answers": ["Mädchen|Maedchen"]}]})"))
                    .needsUmlautHint());
}

TEST(LettersCheck, RightWhenEveryFieldHoldsItsAnswer) {
    constexpr const char* kUmlaut = R"({"rows": [{"segs": ["M"], "answers": ["ä|ae", "dchen"]}]})";
    struct Case {
        const char* name;
        const char* json;
        std::vector<std::string> typed; // by field number
        bool right;
    } cases[] = {
        {"one field left empty", kUmlaut, {"AE", ""}, false},
        {"an umlaut spelt out, case folded", kUmlaut, {"AE", "dchen"}, true},
        {"the umlaut itself", kUmlaut, {"ä", "DCHEN"}, true},
        {"a wrong letter", kUmlaut, {"a", "dchen"}, false},
        {"fields across rows",
         R"({"rows": [{"answers": ["a"]}, {"segs": ["b"], "answers": ["c", "d"]}]})",
         {"a", "c", "d"},
         true},
        {"no rows", "{}", {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LettersModel model = LettersModel::forSpec(specOf(c.json));
        ASSERT_EQ(model.fields().size(), c.typed.size());
        for (std::size_t k = 0; k < c.typed.size(); ++k)
            model.setField(k, c.typed[k]);
        EXPECT_EQ(model.check(LettersSpec::read(specOf(c.json))), CheckOutcome::of(c.right));
    }
}

TEST(LettersMarks, EveryAnswerHasAFieldAndMarksFollowTyping) {
    const auto json = R"({"rows": [{"segs": ["M"], "answers": ["ä|ae", "dchen"]}]})";
    const LettersSpec spec = LettersSpec::read(specOf(json));
    LettersModel model = LettersModel::forSpec(specOf(json));
    ASSERT_EQ(model.fields().size(), 2u);
    model.setField(0, "AE");
    EXPECT_EQ(model.mark(0, spec.answers[0]), std::nullopt);
    model.showCheck({"feedback_retry", "err"});
    EXPECT_EQ(model.mark(0, spec.answers[0]), true);
    EXPECT_EQ(model.mark(1, spec.answers[1]), false);
    model.setField(1, "dchen");
    EXPECT_EQ(model.mark(1, spec.answers[1]), true);
    model.setField(7, "x");
    EXPECT_EQ(model.field(7), "");
}

TEST(TableCells, PiecesAreAlternativesAndAnEmptyCellExpectsNothing) {
    struct Case {
        const char* cell;
        const char* typed;
        bool right;
    } cases[] = {
        {"bin", "Bin", true},
        {"bin", "bin.", true},
        {"bist|bis", "bist", true},
        {"bist|bis", "bis", true},
        {"bist|bis", "bistbis", false},
        {"", "", true},
        {"", "x", false},
        {"|", " ", true},
        {"ženou", "zenou", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tableCellAccepts(c.typed, c.cell), c.right) << c.cell << " / " << c.typed;
}

TEST(TableCheck, EachFieldAgainstItsOwnCellWhateverTheAnswersShape) {
    // Persons ich, du; nouns sein, haben. The field of haben and du is number 3.
    const auto json = R"({"persons": ["ich", "du"], "nouns": ["sein", "haben"],
        "answers": [["bin", "bist", "extra"], [5]]})";
    const TableSpec spec = TableSpec::read(specOf(json));
    TableModel model = TableModel::forSpec(specOf(json));
    ASSERT_EQ(model.fields().size(), 4u);
    model.setField(0, "bin");
    model.setField(1, "bist");
    model.setField(2, "5");
    model.setField(3, "hat");
    test::DoneCounter done;
    model.check(spec, test::keyItself, done.callback());
    EXPECT_EQ(model.feedback(), (Feedback{"feedback_retry", "err"}));
    // The missing cell of (haben, du) expects the empty text, in the check as in the marks;
    // the extra cell compares with nothing.
    EXPECT_EQ(model.mark(spec, 1, 1), false);
    EXPECT_EQ(model.mark(spec, 0, 1), true);
    model.setField(3, "");
    EXPECT_EQ(model.mark(spec, 1, 1), true);
    model.check(spec, test::keyItself, done.callback());
    EXPECT_EQ(done.calls, 1);
    model.check(spec, test::keyItself, done.callback());
    EXPECT_EQ(done.calls, 2);
}

TEST(TableCheck, NoPersonsOrNoNounsSucceedsAtOnce) {
    for (const char* json : {R"({"nouns": ["a"]})", R"({"persons": ["a"]})", "{}"}) {
        TableModel model = TableModel::forSpec(specOf(json));
        test::DoneCounter done;
        model.check(TableSpec::read(specOf(json)), test::keyItself, done.callback());
        EXPECT_EQ(done.calls, 1) << json;
        EXPECT_EQ(model.mark(TableSpec::read(specOf(json)), 0, 0), std::nullopt);
    }
}

} // namespace
} // namespace qb
