#include "exercises/typed/TypedModel.h"

#include "core/answers/AnswerMatching.h"

namespace qb {

bool typedAnswerRight(const std::string& typed, const std::string& expected) {
    return answerAccepts(normalizeAnswer(typed), expected);
}

TypedModel TypedModel::forSpec(const TypedSpec& spec) {
    std::vector<std::vector<std::string>> fields;
    fields.reserve(spec.rows.size());
    for (const TypedRow& row : spec.rows)
        fields.emplace_back(row.fieldCount());
    return TypedModel(std::move(fields));
}

const std::string& TypedModel::field(std::size_t row, std::size_t index) const {
    static const std::string empty;
    if (row >= m_fields.size() || index >= m_fields[row].size())
        return empty;
    return m_fields[row][index];
}

void TypedModel::setField(std::size_t row, std::size_t index, std::string text) {
    if (row < m_fields.size() && index < m_fields[row].size())
        m_fields[row][index] = std::move(text);
}

std::optional<bool> TypedModel::mark(const TypedSpec& spec, std::size_t row,
                                     std::size_t index) const {
    if (!revealed() || row >= spec.rows.size())
        return std::nullopt;
    return typedAnswerRight(field(row, index), spec.rows[row].expected(index));
}

CheckOutcome TypedModel::check(const TypedSpec& spec) const {
    std::size_t fields = 0;
    bool allRight = true;
    bool partial = false;
    for (std::size_t i = 0; i < spec.rows.size(); ++i) {
        const TypedRow& row = spec.rows[i];
        for (std::size_t j = 0; j < row.fieldCount(); ++j) {
            ++fields;
            const std::string typed = normalizeAnswer(field(i, j));
            if (answerAccepts(typed, row.expected(j)))
                continue;
            allRight = false;
            if (answerIncomplete(typed, row.expected(j)))
                partial = true;
        }
    }
    if (fields > 0 && allRight)
        return {CheckOutcome::Verdict::right, {}};
    return {partial ? CheckOutcome::Verdict::incomplete : CheckOutcome::Verdict::wrong, {}};
}

} // namespace qb
