/*
 * Runs one round of practice over copied mistakes. start fills session, the screen sets pick or
 * typed, and press does the rest: the first press on a question judges it and writes the outcome
 * to the model, the second clears the answer and advances. current() indexes session without a
 * check, so idx must stay inside it, which holds because press sets finished on the last question
 * instead of raising idx.
 */
#include "review/MistakeDrill.h"

#include "core/stores/MistakeStore.h"
#include "model/AppModel.h"
#include "review/TypedAnswer.h"

#include <algorithm>

namespace qb {

bool isChoiceMistake(const MistakeItem& item) {
    return !item.options.empty() && item.correct >= 0;
}

std::optional<MistakeDrill> MistakeDrill::start(const std::vector<MistakeItem>& items) {
    if (items.empty()) {
        return std::nullopt;
    }
    MistakeDrill drill;
    const std::size_t count = std::min(items.size(), maxQuestions);
    drill.session.assign(items.begin(), items.begin() + static_cast<std::ptrdiff_t>(count));
    return drill;
}

bool MistakeDrill::canCheck() const {
    if (finished || idx >= session.size()) {
        return false;
    }
    return isChoiceMistake(current()) ? pick >= 0 : isAnswered(typed);
}

bool MistakeDrill::isRight() const {
    const MistakeItem& item = current();
    return isChoiceMistake(item) ? pick == item.correct : typedAnswerRight(item.answer, typed);
}

// A round of three questions takes six presses: a check and a move for each, the sixth setting
// finished while idx stays at 2.
void MistakeDrill::press(AppModel& model) {
    if (finished || idx >= session.size()) {
        return;
    }
    if (!revealed) {
        if (!canCheck()) {
            return;
        }
        revealed = true;
        // The reference points into session, the round's own copy, so it stays valid while the
        // store changes below.
        const MistakeItem& item = current();
        if (isRight()) {
            ++fixed;
            model.resolveMistake(item.id);
        } else {
            model.mistakes().record(item.subjectKey, item.topic, item.prompt, item.options,
                                    item.correct, item.answer, item.expl);
            model.bumpTick();
        }
        return;
    }
    if (isLast()) {
        finished = true;
        return;
    }
    ++idx;
    pick = -1;
    typed.clear();
    revealed = false;
}

std::string MistakeDrill::rightText() const {
    const MistakeItem& item = current();
    if (isChoiceMistake(item)) {
        const auto index = static_cast<std::size_t>(item.correct);
        return index < item.options.size() ? item.options[index] : std::string();
    }
    return expectedAnswerShown(item.answer);
}

std::optional<std::string> MistakeDrill::learnerAnswer() const {
    const MistakeItem& item = current();
    if (!isChoiceMistake(item)) {
        return typed;
    }
    if (pick < 0 || static_cast<std::size_t>(pick) >= item.options.size()) {
        return std::nullopt;
    }
    return item.options[static_cast<std::size_t>(pick)];
}

} // namespace qb
