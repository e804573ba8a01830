#include "practice/book/LitQuizModel.h"

#include "core/stores/MistakeStore.h"

namespace qb {

namespace {
constexpr std::string_view bookSubjectKey = "cz";
}

BookQuestion BookQuestion::read(const J& question) {
    return {question.str("prompt"), question.strs("options"), question.integer("correct", 0),
            question.strOrNull("expl")};
}

std::string BookQuestion::correctText() const {
    if (correct < 0 || correct >= static_cast<std::int64_t>(options.size()))
        return {};
    return options[static_cast<std::size_t>(correct)];
}

void LitQuizModel::tap(const BookQuestion& question, std::int64_t option, const std::string& topic,
                       MistakeStore& mistakes, const std::function<void()>& bumpTick) {
    if (answered)
        return;
    picked = option;
    answered = true;
    if (option == question.correct) {
        ++score;
        if (mistakes.resolveByPrompt(bookSubjectKey, question.prompt))
            bumpTick();
        return;
    }
    mistakes.record(bookSubjectKey, topic, question.prompt, question.options, question.correct, "",
                    question.expl.value_or(""));
    bumpTick();
}

std::optional<std::string> LitQuizModel::actionKey(std::size_t questions) const {
    if (finished)
        return "lit_again";
    if (!answered)
        return std::nullopt;
    return idx + 1 < questions ? "lit_next" : "lit_show_result";
}

bool LitQuizModel::advance(std::size_t questions) {
    if (finished) {
        *this = LitQuizModel{};
        return false;
    }
    if (!answered)
        return false;
    if (idx + 1 >= questions) {
        finished = true;
        return true;
    }
    ++idx;
    answered = false;
    picked = -1;
    return false;
}

} // namespace qb
