#include "exercises/choice/ChoiceSpec.h"

namespace qb {

ChoiceSpec ChoiceSpec::read(const J& spec) {
    ChoiceSpec out;
    for (const J& q : spec.arr("questions"))
        out.questions.push_back(
            {q.str("prompt"), q.strs("options"), q.integer("correct", 0), q.strOrNull("expl")});
    out.meanings = spec.strs("meanings");
    out.expls = spec.strs("expls");
    return out;
}

std::optional<std::string> ChoiceSpec::explanation(std::size_t question) const {
    if (question < questions.size() && questions[question].expl)
        return questions[question].expl;
    if (question < expls.size())
        return expls[question];
    return std::nullopt;
}

std::string ChoiceSpec::correctText(std::size_t question) const {
    if (question >= questions.size())
        return {};
    const ChoiceQuestion& q = questions[question];
    if (q.correct < 0 || q.correct >= static_cast<std::int64_t>(q.options.size()))
        return {};
    return q.options[static_cast<std::size_t>(q.correct)];
}

} // namespace qb
