#include "practice/english/ChoiceQuestion.h"

#include "theme/kit/Feedback.h"
#include "theme/kit/QuestionWidgets.h"
#include "ui/Layout.h"

#include <string>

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

ui::Node ChoiceQuestion::body(ui::ViewContext& context) const {
    const ui::State<std::int64_t> pick = context.state(std::int64_t{-1});
    picks->attach(list, index, pick);
    return ChoiceCard{.pick = pick,
                      .pickSlot = &pick.get(),
                      .picked = *pick,
                      .index = index,
                      .question = question,
                      .palette = palette,
                      .revealed = revealed};
}

ui::Node ChoiceCard::body(ui::ViewContext&) const {
    return QuestionCard{
        static_cast<long long>(index + 1), question.prompt, std::nullopt,
        [pick = pick, picked = picked, q = question, palette = palette, revealed = revealed] {
            std::vector<ui::Node> chips;
            for (std::size_t j = 0; j < q.options.size(); ++j) {
                const auto option = static_cast<std::int64_t>(j);
                Mark mark;
                if (revealed && picked == option)
                    mark = picked == q.correct;
                chips.push_back(ui::Node(ChoiceOption{.pick = pick,
                                                      .option = option,
                                                      .text = q.options[j],
                                                      .selected = picked == option,
                                                      .mark = mark})
                                    .id(std::to_string(j)));
            }
            std::vector<ui::Node> rows;
            rows.push_back(ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 8},
                                      std::move(chips))
                               .accessibilityRadioGroup(q.prompt));
            if (revealed && !q.expl.empty())
                rows.push_back(Meaning{.text = q.expl, .palette = palette, .visible = true});
            return ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 8},
                              std::move(rows));
        }};
}

ui::Node ChoiceOption::body(ui::ViewContext&) const {
    return OptionChip{.text = text,
                      .selected = selected,
                      .mark = mark,
                      .action = [pick = pick, option = option] { pick.set(option); }};
}

} // namespace qb
