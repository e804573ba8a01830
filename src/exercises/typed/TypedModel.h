#pragma once

#include "exercises/contract/Feedback.h"
#include "exercises/typed/TypedSpec.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace qb {

// Whether a typed text answers an expected-answer text, after normalising it.
bool typedAnswerRight(const std::string& typed, const std::string& expected);

// The state of a typed-answers exercise: the text of every field, row by row.
class TypedModel {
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

    const Feedback& feedback() const { return m_feedback; }
    bool revealed() const { return m_revealed; }
    // None before the first check; afterwards whether the field's current text is right.
    std::optional<bool> mark(const TypedSpec& spec, std::size_t row, std::size_t index) const;

    // Every field right: success. Otherwise a field that is only the first words of its answer
    // gives the warning, anything else the error.
    void check(const TypedSpec& spec, const Translate& tr, const std::function<void()>& onDone);

    friend bool operator==(const TypedModel&, const TypedModel&) = default;

private:
    std::vector<std::vector<std::string>> m_fields;
    Feedback m_feedback;
    bool m_revealed = false;
};

} // namespace qb
