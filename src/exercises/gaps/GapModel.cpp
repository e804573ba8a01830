#include "exercises/gaps/GapModel.h"

#include "core/answers/AnswerMatching.h"
#include "exercises/contract/FieldList.h"

namespace qb {

bool gapBlankRight(const std::string& pick, const std::string& expected) {
    return expected.empty() || answerAccepts(normalizeAnswer(pick), expected);
}

std::optional<bool> gapLineStatus(const std::string& pick, const std::string& answer,
                                  bool revealed) {
    if (!revealed || pick.empty())
        return std::nullopt;
    return answerAccepts(normalizeAnswer(pick), answer);
}

const std::string& GapModel::pick(std::size_t blank) const {
    return fieldAt(m_picks, blank);
}

void GapModel::choose(std::size_t blank, const std::optional<std::string>& word) {
    if (word)
        setFieldAt(m_picks, blank, *word);
}

CheckOutcome GapModel::check(const std::vector<std::string>& expected) const {
    for (std::size_t i = 0; i < m_picks.size(); ++i)
        if (!gapBlankRight(m_picks[i], fieldAt(expected, i)))
            return CheckOutcome::of(false);
    return CheckOutcome::of(true);
}

} // namespace qb
