#include "exercises/typed/TypedSpec.h"

#include "exercises/contract/UmlautHint.h"

#include <algorithm>

namespace qb {

std::size_t TypedRow::fieldCount() const {
    return std::max<std::size_t>({1, hints.size(), answers.size()});
}

const std::string& TypedRow::expected(std::size_t field) const {
    static const std::string none;
    return field < answers.size() ? answers[field] : none;
}

TypedSpec TypedSpec::read(const J& spec) {
    TypedSpec out;
    std::vector<J> rows = spec.arr("rows");
    if (rows.empty())
        rows = spec.arr("items");
    out.rows.reserve(rows.size());
    for (const J& row : rows)
        out.rows.push_back({row.str("prompt"), row.answerList(), row.strs("hints"),
                            row.strOrNull("meaning"), row.strOrNull("mean"),
                            row.strOrNull("german"), row.strOrNull("shown")});
    out.note = spec.strOrNull("note");
    out.sample = spec.strOrNull("sample");
    out.bank = spec.strOrNull("bank");
    return out;
}

bool TypedSpec::needsUmlautHint() const {
    return std::any_of(rows.begin(), rows.end(), [](const TypedRow& row) {
        return containsUmlaut(row.prompt) ||
               std::any_of(row.answers.begin(), row.answers.end(),
                           [](const std::string& a) { return containsUmlaut(a); });
    });
}

} // namespace qb
