#pragma once

#include "core/content/J.h"

#include <optional>
#include <string>
#include <vector>

namespace qb {

struct TypedRow {
    std::string prompt;
    std::vector<std::string> answers; // one expected-answer text per field
    std::vector<std::string> hints;   // one placeholder per field
    std::optional<std::string> meaning, mean, german, shown;

    // As many fields as the largest of 1, the hints and the answers.
    std::size_t fieldCount() const;
    // The expected text of a field; the empty text past the answers.
    const std::string& expected(std::size_t field) const;
};

// A typed-answers spec: rows from "rows", or from "items" when "rows" holds no object.
struct TypedSpec {
    std::vector<TypedRow> rows;
    std::optional<std::string> note, sample, bank;

    static TypedSpec read(const J& spec);
    // Whether an answer or a prompt holds an umlaut or ß.
    bool needsUmlautHint() const;
};

} // namespace qb
