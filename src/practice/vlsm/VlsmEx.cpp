#include "practice/vlsm/VlsmEx.h"

#include "core/stores/ProgressStore.h"
#include "exercises/gaps/WordPicker.h"
#include "model/AppModel.h"
#include "model/ModelText.h"
#include "practice/vlsm/VlsmRow.h"
#include "theme/Motion.h"
#include "theme/kit/Buttons.h"
#include "theme/kit/ExercisePage.h"
#include "theme/kit/Feedback.h"
#include "theme/kit/Kicker.h"
#include "theme/kit/KitStyle.h"
#include "theme/kit/PhIconView.h"
#include "theme/kit/QuestionWidgets.h"
#include "ui/Layout.h"
#include "ui/Text.h"

namespace qb {

namespace {

using VlsmStateRef = ui::State<VlsmState>;

ui::Binding<std::string> rowField(VlsmStateRef state, std::size_t t, std::size_t r,
                                  std::string VlsmRow::*field) {
    return ui::Binding<std::string>(
        [state, t, r, field] {
            if (t < state->rows.size() && r < state->rows[t].size())
                return state->rows[t][r].*field;
            return std::string();
        },
        [state, t, r, field](std::string v) {
            if (t < state->rows.size() && r < state->rows[t].size())
                state.update([&](VlsmState& s) { s.rows[t][r].*field = std::move(v); });
        });
}

ui::Node subnetRow(VlsmStateRef state, std::size_t t, std::size_t r, const Palette& palette) {
    struct Field {
        std::string VlsmRow::*member;
        const char* placeholder;
    };
    static constexpr Field fields[] = {{&VlsmRow::net, "síť"},
                                       {&VlsmRow::bc, "broadcast"},
                                       {&VlsmRow::lo, "první uzel"},
                                       {&VlsmRow::hi, "poslední uzel"}};
    std::vector<ui::Node> column;
    column.push_back(kicker(ui::Text("Podsíť " + vlsmRowLetter(r)))
                         .foregroundColor(uiColor(palette.ink3))
                         .padding(ui::Edges::top, 4));
    column.push_back(PrefixMenu{rowField(state, t, r, &VlsmRow::pfx), palette});
    for (const Field& f : fields)
        column.push_back(
            ui::Node(WordField{.value = rowField(state, t, r, f.member),
                               .placeholder = f.placeholder,
                               .palette = palette,
                               // The placeholder names the address; the row says whose.
                               .name = "Podsíť " + vlsmRowLetter(r) + ": " + f.placeholder,
                               .keyboard = ui::KeyboardType::decimalPad})
                .id(f.placeholder));
    return ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 8},
                      std::move(column));
}

} // namespace

ui::Node PrefixMenu::body(ui::ViewContext& context) const {
    ui::State<bool> open = context.state(false);
    const std::string current = value.get();
    ui::Node label = ui::HStack(
        {.alignment = ui::VerticalAlignment::center},
        ui::Text("Prefix").foregroundColor(ui::Color::secondary), ui::Spacer(),
        ui::Text(current.empty() ? "/\u2026" : current)
            .font(ui::Font::system(ui::TextStyle::body).monospacedDigit())
            .foregroundColor(current.empty() ? ui::Color::secondary : ui::Color::primary),
        ui::Node(PhIconView{PhIcon::caretUpDown, 12}).foregroundColor(ui::Color::secondary));
    static const WordPool choices =
        std::make_shared<const std::vector<std::string>>(vlsmPrefixChoices());
    return wordPicker(
        styledButton(
            label.frame(ui::FrameSpec{.maxWidth = ui::infinity}), [open] { open.set(true); },
            ChipStyle{.selected = false, .compact = false, .tone = std::nullopt}),
        open.binding(), palette, choices, [value = value, open](std::optional<std::string> picked) {
            if (picked)
                value.set(*picked);
            open.set(false);
        });
}

ui::Node VlsmEx::body(ui::ViewContext& context) const {
    const Content& c = vm->content();
    VlsmStateRef state = context.state(VlsmState::start(c.netTasks.size(), c.netAnswers));
    const Palette palette = themePalette(vm->mode());
    AppModel* model = vm;

    auto maybeFinish = [model](const VlsmState& s) {
        if (s.allDone()) {
            model->progress().mark("net.1");
            model->bumpTick();
        }
    };

    ExercisePage page{
        tr(*model, "net_ex_title"), std::nullopt, true, [=] {
            const Content& content = model->content();
            std::vector<ui::Node> cards;
            for (std::size_t t = 0; t < content.netTasks.size(); ++t) {
                static const std::vector<J> none;
                const std::vector<J>& expected =
                    t < content.netAnswers.size() ? content.netAnswers[t] : none;
                const bool infeasible = vlsmInfeasible(expected);
                const bool done = t < state->done.size() && state->done[t];
                const J task = content.netTasks[t];
                cards.push_back(
                    ui::Node(
                        QuestionCard{
                            std::nullopt, task.str("prompt"), done ? Mark(true) : std::nullopt,
                            [=] {
                                std::vector<ui::Node> parts;
                                if (infeasible) {
                                    parts.push_back(Hint{tr(*model, "net_infeasible")});
                                } else {
                                    for (std::size_t r = 0; r < expected.size(); ++r)
                                        parts.push_back(
                                            subnetRow(state, t, r, palette).id(std::to_string(r)));
                                }
                                std::vector<ui::Node> buttons;
                                if (!infeasible)
                                    buttons.push_back(styledButton(
                                        ui::Text(tr(*model, "check")),
                                        [=] {
                                            state.update([&](VlsmState& s) {
                                                if (vlsmCheck(s, t, expected,
                                                              tr(*model, "feedback_ok"),
                                                              tr(*model, "feedback_retry")))
                                                    maybeFinish(s);
                                            });
                                        },
                                        ChipStyle{.selected = true,
                                                  .compact = false,
                                                  .tone = std::nullopt}));
                                buttons.push_back(PillButton{tr(*model, "net_solution"), [=] {
                                                                 state.update([&](VlsmState& s) {
                                                                     vlsmReveal(s, t, expected);
                                                                     maybeFinish(s);
                                                                 });
                                                             }});
                                parts.push_back(
                                    ui::HStack(
                                        {.alignment = ui::VerticalAlignment::center, .spacing = 10},
                                        std::move(buttons))
                                        .padding(ui::Edges::top, 4));
                                parts.push_back(Meaning{task.str("solution"), palette, done});
                                return ui::VStack(
                                    {.alignment = ui::HorizontalAlignment::leading, .spacing = 12},
                                    std::move(parts));
                            }})
                        .id("task" + std::to_string(t)));
            }
            return ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 14},
                              std::move(cards));
        }};
    ui::Node bar = ui::If(
        !state->fbText.empty(),
        ui::Node(FeedbackLine{state->fbText, state->fbKind, palette})
            .padding(ui::Edges::horizontal, 16)
            .padding(ui::Edges::vertical, 8)
            .frame(ui::FrameSpec{.maxWidth = ui::infinity, .alignment = ui::Alignment::leading}));
    return ui::Node(page).safeAreaBar(ui::Edges::bottom, std::move(bar), 8);
}

} // namespace qb
