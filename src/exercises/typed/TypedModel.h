#pragma once

#include "exercises/contract/CheckOutcome.h"
#include "exercises/contract/LastCheck.h"
#include "exercises/typed/TypedSpec.h"

#include <optional>
#include <string>
#include <vector>

namespace qb {

// Whether a typed text answers an expected-answer text, after normalising it.
bool typedAnswerRight(const std::string& typed, const std::string& expected);

// The state of a typed-answers exercise: the text of every field, row by row.
class TypedModel : public LastCheck {
public:
    TypedModel() = default;
    explicit TypedModel(std::vector<std::vector<std::string>> fields)
        : m_fields(std::move(fields)) {}
    // One empty field per field of each row.
    static TypedModel forSpec(const TypedSpec& spec);

    const std::vector<std::vector<std::string>>& fields() const { return m_fields; }
    // Outside the rows and fields: the empty text, and writes are ignored.
    const std::string& field(std::size_t row, std::size_t index) const;
    void setField(std::size_t row, std::size_t index, std::string text);

    // None before the first check; afterwards whether the field's current text is right.
    std::optional<bool> mark(const TypedSpec& spec, std::size_t row, std::size_t index) const;

    // Right when there are fields and every one is right. Otherwise incomplete when a field is
    // only the first words of its answer, else wrong.
    CheckOutcome check(const TypedSpec& spec) const;

    friend bool operator==(const TypedModel&, const TypedModel&) = default;

private:
    std::vector<std::vector<std::string>> m_fields;
};

} // namespace qb
