#include "practice/english/ChoiceQuestion.h"

#include "theme/kit/Feedback.h"
#include "theme/kit/QuestionWidgets.h"
#include "ui/Layout.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace qb {

std::vector<std::int64_t> UnitPicks::picks(PickList list, std::size_t count) const {
    std::vector<std::int64_t> out(count, -1);
    for (std::size_t i = 0; i < count; ++i) {
        if (auto found = m_picks.find(std::pair{list, i}); found != m_picks.end())
            out[i] = *found->second;
    }
    return out;
}

void UnitPicks::fill(UnitAnswers& answers, const J& lesson) const {
    answers.readPicks = picks(PickList::read, lesson.arr("readQuiz").size());
    answers.listenPicks = picks(PickList::listen, lesson.arr("listenQuiz").size());
    answers.quizPicks = picks(PickList::quiz, lesson.arr("quiz").size());
}

ui::Node UnitChoiceQuestion::body(ui::ViewContext&) const {
    return QuestionCard{
        static_cast<long long>(index + 1), question.prompt, std::nullopt,
        [picks = picks, list = list, index = index, q = question, palette = palette,
         revealed = revealed] {
            std::vector<ui::Node> rows;
            rows.push_back(UnitChoices{.picks = picks,
                                       .list = list,
                                       .index = index,
                                       .prompt = q.prompt,
                                       .options = q.options,
                                       .correct = q.correct,
                                       .revealed = revealed});
            if (revealed && !q.expl.empty())
                rows.push_back(Meaning{.text = q.expl, .palette = palette, .visible = true});
            return ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 8},
                              std::move(rows));
        }};
}

ui::Node UnitChoices::body(ui::ViewContext& context) const {
    const ui::State<std::int64_t> pick = context.state(std::int64_t{-1});
    picks->attach(list, index, pick);
    const std::int64_t picked = *pick;
    std::vector<ui::Node> chips;
    chips.reserve(options.size());
    for (std::size_t j = 0; j < options.size(); ++j) {
        const auto option = static_cast<std::int64_t>(j);
        Mark mark;
        if (revealed && picked == option)
            mark = picked == correct;
        chips.push_back(ui::Node(ChoiceOption{.pick = pick,
                                              .option = option,
                                              .text = options[j],
                                              .selected = picked == option,
                                              .mark = mark})
                            .id(std::to_string(j)));
    }
    return ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 8},
                      std::move(chips))
        .accessibilityRadioGroup(prompt);
}

// The chip's body is built in place, not as a view of its own: this view already keys on all
// it shows, so a tap runs one view per changed option.
ui::Node ChoiceOption::body(ui::ViewContext& context) const {
    return OptionChip{.text = text,
                      .selected = selected,
                      .mark = mark,
                      .action = [pick = pick, option = option] { pick.set(option); }}
        .body(context);
}

} // namespace qb
