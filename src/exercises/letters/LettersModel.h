#pragma once

#include "core/content/J.h"
#include "exercises/contract/CheckOutcome.h"
#include "exercises/contract/LastCheck.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace qb {

// A piece of a row: a run of text, or a typing field with its expected text.
struct LettersPart {
    bool field = false;
    std::string text; // the run, or the field's expected text
    std::size_t number = 0;

    friend bool operator==(const LettersPart&, const LettersPart&) = default;
};

struct LettersRow {
    std::optional<std::string> num;
    std::vector<LettersPart> parts;
    std::optional<std::string> czech, mean;

    // What the field at `part` asks for, as a screen reader reads it out: the row's number and
    // text with that field as "…" and the row's other fields as "_".
    std::string askedAt(std::size_t part) const;

    friend bool operator==(const LettersRow&, const LettersRow&) = default;
};

// A missing-letters spec as rows of runs and fields. The answers of all rows are numbered
// 0, 1, 2 … in order, and answer k is field k: each field follows the run of its position, and
// the fields of answers beyond the runs close their row, so every answer has a field.
struct LettersSpec {
    std::vector<LettersRow> rows;
    std::vector<std::string> answers; // by field number

    static LettersSpec read(const J& spec);
    bool needsUmlautHint() const;
};

// The state of a missing-letters exercise: the text of every field by number.
class LettersModel : public LastCheck {
public:
    LettersModel() = default;
    explicit LettersModel(std::size_t fields) : m_fields(fields) {}
    static LettersModel forSpec(const J& spec);

    const std::vector<std::string>& fields() const { return m_fields; }
    const std::string& field(std::size_t number) const;
    void setField(std::size_t number, std::string text);

    std::optional<bool> mark(std::size_t number, const std::string& expected) const;

    // Right when every field holds its answer.
    CheckOutcome check(const LettersSpec& spec) const;

    friend bool operator==(const LettersModel&, const LettersModel&) = default;

private:
    std::vector<std::string> m_fields;
};

} // namespace qb
