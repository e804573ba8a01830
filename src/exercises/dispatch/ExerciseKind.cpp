#include "exercises/dispatch/ExerciseKind.h"

#include <array>
#include <utility>

namespace qb {

namespace {

constexpr std::array<std::pair<std::string_view, ExerciseKind>, 23> kTypes{{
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
}};

} // namespace

ExerciseKind exerciseKind(std::string_view type) {
    for (const auto& [name, kind] : kTypes)
        if (name == type)
            return kind;
    return ExerciseKind::unknown;
}

ExerciseHeading exerciseHeading(const J& spec, std::string_view titleFallback,
                                const Content& content, UiLang lang) {
    ExerciseHeading heading;
    heading.title = spec.str("title");
    if (heading.title.empty())
        heading.title = std::string(titleFallback);
    if (auto sub = spec.strOrNull("sub"))
        heading.sub = content.tr(*sub, lang);
    return heading;
}

} // namespace qb
