#include "exercises/letters/LettersModel.h"

#include "core/answers/AnswerMatching.h"
#include "exercises/contract/FieldList.h"
#include "exercises/contract/UmlautHint.h"

#include <algorithm>

namespace qb {

LettersSpec LettersSpec::read(const J& spec) {
    LettersSpec out;
    for (const J& row : spec.arr("rows")) {
        const std::vector<std::optional<std::string>> segs = row.strsOrEmpty("segs");
        const std::vector<std::string> answers = row.strs("answers");
        LettersRow drawn{row.strOrNull("num"), {}, row.strOrNull("czech"), row.strOrNull("mean")};
        const std::size_t positions = std::max(segs.size(), answers.size());
        for (std::size_t k = 0; k < positions; ++k) {
            if (k < segs.size() && segs[k] && !segs[k]->empty())
                drawn.parts.push_back({false, *segs[k], 0});
            if (k < answers.size()) {
                drawn.parts.push_back({true, answers[k], out.answers.size()});
                out.answers.push_back(answers[k]);
            }
        }
        out.rows.push_back(std::move(drawn));
    }
    return out;
}

std::string LettersRow::askedAt(std::size_t part) const {
    std::string text = num ? *num + " " : std::string();
    for (std::size_t p = 0; p < parts.size(); ++p)
        text += !parts[p].field ? parts[p].text : (p == part ? "\u2026" : "_");
    return text;
}

bool LettersSpec::needsUmlautHint() const {
    return std::any_of(answers.begin(), answers.end(),
                       [](const std::string& a) { return containsUmlaut(a); });
}

LettersModel LettersModel::forSpec(const J& spec) {
    std::size_t fields = 0;
    for (const J& row : spec.arr("rows"))
        fields += row.strs("answers").size();
    return LettersModel(fields);
}

const std::string& LettersModel::field(std::size_t number) const {
    return fieldAt(m_fields, number);
}

void LettersModel::setField(std::size_t number, std::string text) {
    setFieldAt(m_fields, number, std::move(text));
}

std::optional<bool> LettersModel::mark(std::size_t number, const std::string& expected) const {
    if (!revealed())
        return std::nullopt;
    return answerAccepts(normalizeAnswer(field(number)), expected);
}

CheckOutcome LettersModel::check(const LettersSpec& spec) const {
    std::size_t matched = 0;
    for (std::size_t k = 0; k < spec.answers.size(); ++k)
        if (k < m_fields.size() && answerAccepts(normalizeAnswer(m_fields[k]), spec.answers[k]))
            ++matched;
    return CheckOutcome::of(matched == spec.answers.size());
}

} // namespace qb
