#pragma once

#include "core/content/Content.h"
#include "core/content/UiLang.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qb {

// The exercise views, in the order a spec's "type" is matched against them.
enum class ExerciseKind : std::uint8_t {
    choice,
    assembly,
    typed,
    free,
    assign,
    hangman,
    vocab,
    dialog,
    combo,
    ex2,
    letters,
    table,
    reveal,
    unknown,
};

// The kind a "type" selects: exact, case-sensitive, aliases included; anything else is unknown.
ExerciseKind exerciseKind(std::string_view type);

// The page title and subtitle of an exercise: the spec's own title as written, else the
// fallback; the subtitle translated from "sub", none when it is missing, empty or "null".
struct ExerciseHeading {
    std::string title;
    std::optional<std::string> sub;

    friend bool operator==(const ExerciseHeading&, const ExerciseHeading&) = default;
};

ExerciseHeading exerciseHeading(const J& spec, std::string_view titleFallback,
                                const Content& content, UiLang lang);

} // namespace qb
