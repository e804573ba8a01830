#include "exercises/choice/ChoiceModel.h"

namespace qb {

std::string effectiveSubjectKey(const std::optional<std::string>& routeSubjectKey) {
    return routeSubjectKey ? *routeSubjectKey : std::string("general");
}

std::int64_t ChoiceModel::pick(std::size_t question) const {
    return question < m_picks.size() ? m_picks[question] : -1;
}

void ChoiceModel::choose(std::size_t question, std::int64_t option) {
    if (question < m_picks.size())
        m_picks[question] = option;
}

std::optional<bool> ChoiceModel::mark(std::size_t question, std::int64_t option,
                                      std::int64_t correct) const {
    if (!revealed() || pick(question) != option)
        return std::nullopt;
    return option == correct;
}

CheckOutcome ChoiceModel::check(const ChoiceSpec& spec) const {
    CheckOutcome outcome;
    for (std::size_t i = 0; i < spec.questions.size(); ++i) {
        const ChoiceQuestion& q = spec.questions[i];
        const bool right = pick(i) == q.correct;
        if (!right)
            outcome.verdict = CheckOutcome::Verdict::wrong;
        outcome.questions.push_back(
            {q.prompt, q.options, q.correct, spec.explanation(i).value_or(""), right});
    }
    return outcome;
}

} // namespace qb
