#include "exercises/vocab/VocabEx.h"

#include "core/content/TextTemplate.h"
#include "exercises/contract/UmlautHint.h"
#include "theme/kit/DisplayText.h"
#include "theme/kit/ExercisePage.h"
#include "theme/kit/Feedback.h"
#include "theme/kit/Kicker.h"
#include "theme/kit/KitStyle.h"
#include "theme/kit/PhIconView.h"
#include "theme/kit/ProgressBar.h"
#include "theme/kit/QuestionWidgets.h"
#include "ui/Layout.h"
#include "ui/Text.h"

#include <algorithm>

namespace qb {

namespace {

ui::Node vocabCard(const ExerciseInputs& in, const VocabCard& card,
                   const ui::State<VocabModel>& state, const std::function<void()>& check) {
    const Palette palette = in.palette();
    ui::Binding<std::string> value([state] { return state->value(); },
                                   [state](std::string text) {
                                       if (state->value() != text)
                                           state.update(
                                               [&](VocabModel& m) { m.setValue(std::move(text)); });
                                   });
    std::vector<ui::Node> rows;
    rows.push_back(kicker(ui::Text(card.header)).foregroundColor(uiColor(palette.ink3)));
    rows.push_back(
        display(ui::Text(card.prompt), 28, ui::TextStyle::title2).padding(ui::Edges::bottom, 4));
    rows.push_back(WordField{.value = value,
                             .placeholder = in.tr("your_answer"),
                             .palette = palette,
                             .onSubmit = check});
    if (containsUmlaut(card.expected))
        rows.push_back(Hint{in.tr("hint_umlauts")});
    return QuestionCard{.content = [rows =
                                        std::make_shared<std::vector<ui::Node>>(std::move(rows))] {
        return ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 12}, *rows);
    }};
}

ui::Node vocabContent(const ExerciseInputs& in, const ui::State<VocabModel>& state,
                      const std::function<void()>& check) {
    const VocabModel& model = *state;
    const Palette palette = in.palette();
    const auto done = static_cast<long long>(model.done());
    const auto total = static_cast<long long>(model.total());
    std::vector<ui::Node> content;
    content.push_back(ui::HStack(
        {.alignment = ui::VerticalAlignment::center, .spacing = 12},
        ProgressBar{.value = static_cast<double>(done) / static_cast<double>(std::max(total, 1LL))},
        ui::Text(fillTemplate(in.tr("trans_progress"), {done, total}))
            .font(ui::Font::system(ui::TextStyle::subheadline).monospacedDigit())
            .foregroundColor(uiColor(palette.ink2))));
    if (const VocabCard* card = model.current()) {
        content.push_back(vocabCard(in, *card, state, check));
        content.push_back(FeedbackLine{model.feedback().text, model.feedback().kind, palette});
    } else {
        content.push_back(ui::Node(PhLabel{in.tr("trans_done"), PhIcon::sealCheck, 18})
                              .font(ui::Font::system(ui::TextStyle::headline))
                              .foregroundColor(uiColor(palette.success))
                              .padding(ui::Edges::top, 8));
    }
    return ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 12},
                      std::move(content));
}

} // namespace

ui::Node VocabEx::body(ui::ViewContext& context) const {
    ui::State<VocabModel> state =
        context.stateWith<VocabModel>([&] { return VocabModel(vocabCards(in.spec)); });
    std::function<void()> check = [state, tr = in.translator(), onDone = in.onDone] {
        state.update([&](VocabModel& m) { m.check(tr, onDone); });
    };
    ui::Node page = ExercisePage{
        .title = in.title, .sub = in.sub, .header = true, .content = [in = in, state, check] {
            return vocabContent(in, state, check);
        }};
    ui::Node bar =
        state->current() ? ui::Node(BottomAction{in.tr("check"), check, nullptr}) : ui::Empty();
    return glassBottomBar(std::move(page), std::move(bar));
}

} // namespace qb
