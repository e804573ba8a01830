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
    // Each field is named by its row with the field left out.
    EXPECT_EQ(spec.rows[0].askedAt(1), "1. H\u2026us");
    EXPECT_EQ(spec.rows[1].askedAt(0), "\u2026ist schön");
    EXPECT_EQ(spec.rows[2].askedAt(2), "b_\u2026_");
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

// Persons ich, du; nouns sein, haben. The field of haben and du is number 3; its cell is
// missing, and the extra cell of sein compares with nothing.
constexpr const char* kOddTable = R"({"persons": ["ich", "du"], "nouns": ["sein", "haben"],
    "answers": [["bin", "bist", "extra"], [5]]})";

TEST(TableCheck, RightWhenEachFieldFillsItsOwnCell) {
    struct Case {
        const char* name;
        const char* json;
        std::vector<std::string> typed; // by field number
        bool right;
    } cases[] = {
        {"a missing cell expects the empty text", kOddTable, {"bin", "bist", "5", "hat"}, false},
        {"whatever the answers' shape", kOddTable, {"bin", "bist", "5", ""}, true},
        {"alternatives of a cell",
         R"({"persons": ["du"], "nouns": ["sein"], "answers": [["bist|bis"]]})",
         {"bis"},
         true},
        {"a wrong form",
         R"({"persons": ["ich"], "nouns": ["sein"], "answers": [["bin"]]})",
         {"bist"},
         false},
        {"no persons", R"({"nouns": ["a"]})", {}, true},
        {"no nouns", R"({"persons": ["a"]})", {}, true},
        {"no table", "{}", {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TableModel model = TableModel::forSpec(specOf(c.json));
        ASSERT_EQ(model.fields().size(), c.typed.size());
        for (std::size_t k = 0; k < c.typed.size(); ++k)
            model.setField(k, c.typed[k]);
        EXPECT_EQ(model.check(TableSpec::read(specOf(c.json))), CheckOutcome::of(c.right));
    }
}

TEST(TableMarks, EachFieldAgainstItsOwnCellAfterACheck) {
    const TableSpec spec = TableSpec::read(specOf(kOddTable));
    TableModel model = TableModel::forSpec(specOf(kOddTable));
    ASSERT_EQ(model.fields().size(), 4u);
    model.setField(0, "bin");
    model.setField(1, "bist");
    model.setField(2, "5");
    model.setField(3, "hat");
    EXPECT_EQ(model.mark(spec, 0, 1), std::nullopt);
    model.showCheck({"feedback_retry", "err"});
    // The missing cell of (haben, du) expects the empty text, in the marks as in the check.
    EXPECT_EQ(model.mark(spec, 1, 1), false);
    EXPECT_EQ(model.mark(spec, 0, 1), true);
    model.setField(3, "");
    EXPECT_EQ(model.mark(spec, 1, 1), true);
    // A field the table did not make is never marked.
    for (const char* json : {R"({"nouns": ["a"]})", R"({"persons": ["a"]})", "{}"}) {
        TableModel empty = TableModel::forSpec(specOf(json));
        empty.showCheck({"feedback_ok", "ok"});
        EXPECT_EQ(empty.mark(TableSpec::read(specOf(json)), 0, 0), std::nullopt) << json;
    }
}

} // namespace
} // namespace qb
