#include "exercises/choice/ChoiceModel.h"

#include "core/stores/MistakeStore.h"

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
    if (!m_revealed || pick(question) != option)
        return std::nullopt;
    return option == correct;
}

void ChoiceModel::check(const ChoiceSpec& spec, const CheckContext& context) {
    std::size_t right = 0;
    for (std::size_t i = 0; i < spec.questions.size(); ++i) {
        const ChoiceQuestion& q = spec.questions[i];
        if (pick(i) == q.correct) {
            ++right;
            if (context.mistakes &&
                context.mistakes->resolve(MistakeStore::itemId(context.subjectKey, q.prompt)) &&
                context.bumpTick)
                context.bumpTick();
            continue;
        }
        if (context.mistakes) {
            std::string expl = q.expl ? *q.expl : i < spec.expls.size() ? spec.expls[i] : "";
            context.mistakes->record(context.subjectKey, context.title, q.prompt, q.options,
                                     q.correct, "", expl);
        }
        if (context.bumpTick)
            context.bumpTick();
    }
    if (right == spec.questions.size()) {
        m_feedback = {context.tr("feedback_ok"), "ok"};
        if (context.onDone)
            context.onDone();
    } else {
        m_feedback = {context.tr("feedback_retry_short"), "err"};
    }
    m_revealed = true;
}

} // namespace qb
