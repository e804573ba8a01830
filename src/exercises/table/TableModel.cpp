#include "exercises/table/TableModel.h"

#include "core/answers/AnswerMatching.h"
#include "exercises/contract/FieldList.h"

namespace qb {

TableSpec TableSpec::read(const J& spec) {
    return {spec.strs("persons"), spec.strs("nouns"), spec.intRows("answers")};
}

const std::string& TableSpec::cell(std::size_t noun, std::size_t person) const {
    static const std::string none;
    if (noun >= answers.size() || person >= answers[noun].size())
        return none;
    return answers[noun][person];
}

bool tableCellAccepts(const std::string& typed, const std::string& cell) {
    const std::string normalized = normalizeAnswer(typed);
    if (cell.find_first_not_of('|') == std::string::npos)
        return normalized.empty();
    return answerAccepts(normalized, cell);
}

const std::string& TableModel::field(std::size_t number) const {
    return fieldAt(m_fields, number);
}

void TableModel::setField(std::size_t number, std::string text) {
    setFieldAt(m_fields, number, std::move(text));
}

std::optional<bool> TableModel::mark(const TableSpec& spec, std::size_t noun,
                                     std::size_t person) const {
    const std::size_t number = noun * spec.persons.size() + person;
    if (!revealed() || number >= m_fields.size())
        return std::nullopt;
    return tableCellAccepts(m_fields[number], spec.cell(noun, person));
}

CheckOutcome TableModel::check(const TableSpec& spec) const {
    bool allRight = true;
    for (std::size_t n = 0; n < spec.nouns.size() && allRight; ++n)
        for (std::size_t p = 0; p < spec.persons.size() && allRight; ++p)
            allRight = tableCellAccepts(field(n * spec.persons.size() + p), spec.cell(n, p));
    return CheckOutcome::of(allRight);
}

} // namespace qb
