#include "exercises/dispatch/ExerciseKind.h"
#include "exercises/letters/LettersModel.h"
#include "exercises/logic/LogicSupport.h"
#include "exercises/table/TableModel.h"
#include "exercises/typed/TypedModel.h"

#include <gtest/gtest.h>

namespace qb {
namespace {

using test::specOf;

TEST(ExerciseKind, TypesSelectTheirViewExactlyWithAliases) {
    const std::pair<const char*, ExerciseKind> cases[] = {
        {"choice", ExerciseKind::choice},
        {"assembly", ExerciseKind::assembly},
        {"typed", ExerciseKind::typed},
        {"kw", ExerciseKind::typed},
        {"free", ExerciseKind::free},
        {"profile", ExerciseKind::free},
        {"assign", ExerciseKind::assign},
        {"hangman", ExerciseKind::hangman},
        {"vocab", ExerciseKind::vocab},
        {"dialog", ExerciseKind::dialog},
        {"number", ExerciseKind::combo},
        {"count", ExerciseKind::combo},
        {"seq", ExerciseKind::combo},
        {"verb", ExerciseKind::combo},
        {"verbclue", ExerciseKind::combo},
        {"verb_sections", ExerciseKind::combo},
        {"ordne", ExerciseKind::combo},
        {"fill", ExerciseKind::combo},
        {"ex2", ExerciseKind::ex2},
        {"letters", ExerciseKind::letters},
        {"letters_gap", ExerciseKind::letters},
        {"table", ExerciseKind::table},
        {"reveal", ExerciseKind::reveal},
        // Case, blanks and near misses are unknown.
        {"Choice", ExerciseKind::unknown},
        {" choice", ExerciseKind::unknown},
        {"choice ", ExerciseKind::unknown},
        {"letter", ExerciseKind::unknown},
        {"", ExerciseKind::unknown},
    };
    for (const auto& [type, kind] : cases)
        EXPECT_EQ(exerciseKind(type), kind) << '"' << type << '"';
}

TEST(ExerciseKind, ANumericTypeMatchesNoKind) {
    EXPECT_EQ(exerciseKind(specOf(R"({"type": 1})").str("type")), ExerciseKind::unknown);
    EXPECT_EQ(exerciseKind(specOf(R"({"type": null})").str("type")), ExerciseKind::unknown);
}

TEST(ExerciseHeading, SpecTitleAsWrittenElseFallbackAndTranslatedSubtitle) {
    const Content content(specOf(R"({"i18n": {
        "ex_sub_pick": {"cs": "Vyber slovo", "en": "Pick a word"},
        "Vokabeltraining": {"cs": "Slovíčka", "en": "Vocabulary"}}})"));
    struct Case {
        const char* spec;
        UiLang lang;
        ExerciseHeading heading;
    } cases[] = {
        {R"({"title": "Im Café", "sub": "ex_sub_pick"})", UiLang::en, {"Im Café", "Pick a word"}},
        {R"({"title": "", "sub": "ex_sub_pick"})", UiLang::cs, {"Vokabeltraining", "Vyber slovo"}},
        {R"({"sub": "no_such_key"})", UiLang::cs, {"Vokabeltraining", "no_such_key"}},
        {R"({"sub": null})", UiLang::cs, {"Vokabeltraining", std::nullopt}},
        {R"({"sub": ""})", UiLang::cs, {"Vokabeltraining", std::nullopt}},
        {R"({"sub": "null"})", UiLang::cs, {"Vokabeltraining", std::nullopt}},
        {R"({"title": 12})", UiLang::cs, {"12", std::nullopt}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(exerciseHeading(specOf(c.spec), "Vokabeltraining", content, c.lang), c.heading)
            << c.spec;
}

TEST(ExerciseInitialState, CountsComeFromTheSpec) {
    // Two hints and three answers make three fields; neither makes one; "items" stands in
    // for an empty "rows".
    const auto typed = TypedModel::forSpec(TypedSpec::read(specOf(R"({"rows": [],
        "items": [{"hints": ["a", "b"], "answers": ["x", "y", "z"]}, {}, 5]})")));
    ASSERT_EQ(typed.fields().size(), 2u);
    EXPECT_EQ(typed.fields()[0].size(), 3u);
    EXPECT_EQ(typed.fields()[1].size(), 1u);
    EXPECT_TRUE(TypedModel::forSpec(TypedSpec::read(specOf(R"({"rows": []})"))).fields().empty());

    EXPECT_EQ(TableModel::forSpec(specOf(R"({"nouns": ["a", "b", "c", "d"],
        "persons": ["1", "2", "3", "4", "5", "", 6]})"))
                  .fields()
                  .size(),
              20u);
    EXPECT_EQ(LettersModel::forSpec(specOf(R"({"rows": [{"answers": ["a", "", "b"]},
        {"answers": "c"}, {"answers": ["d"]}]})"))
                  .fields()
                  .size(),
              3u);
}

} // namespace
} // namespace qb
