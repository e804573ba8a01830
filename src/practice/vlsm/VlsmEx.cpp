/*
 * Builds the subnetting page: a card per task, one feedback bar below them and one prefix picker
 * over the whole page. Typed values stay in the rows' own states, and the page reaches them
 * through the shared book, reading them on a check and writing them on a reveal or a pick. The
 * page's own state holds the done flags and the banner. Both the check and the reveal can complete
 * the last task, so both end in the same test for a finished page.
 */
#include "practice/vlsm/VlsmEx.h"

#include "core/stores/ProgressStore.h"
#include "exercises/gaps/WordPicker.h"
#include "model/AppModel.h"
#include "model/ModelText.h"
#include "practice/vlsm/VlsmRow.h"
#include "practice/vlsm/VlsmRowView.h"
#include "theme/Motion.h"
#include "theme/kit/Buttons.h"
#include "theme/kit/ExercisePage.h"
#include "theme/kit/Feedback.h"
#include "theme/kit/KitStyle.h"
#include "theme/kit/QuestionWidgets.h"
#include "ui/Layout.h"
#include "ui/Text.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qb {

using VlsmStateRef = ui::State<VlsmState>;

ui::Node VlsmEx::body(ui::ViewContext& context) const {
    const Content& c = vm->content();
    VlsmStateRef state = context.state(VlsmState::start(c.netTasks.size()));
    const ui::State<std::optional<VlsmRowAt>> picking = context.state(std::optional<VlsmRowAt>());
    // The book takes the `picking` handle, so that slot has to be created first. It is held by
    // shared pointer because the rows, the buttons and the picker must all use the same map of
    // parts.
    const std::shared_ptr<VlsmRowBook> book = *context.stateWith<std::shared_ptr<VlsmRowBook>>(
        [&] { return std::make_shared<VlsmRowBook>(picking); });
    const Palette palette = themePalette(vm->mode());
    // The lambdas below copy this local pointer; naming `vm` in them would capture `this` and tie
    // them to the life of the view value.
    AppModel* model = vm;

    // Gets the state while it is being updated, so it sees the flag just set. Once all tasks are
    // done, each further successful check or reveal marks the lesson again.
    auto maybeFinish = [model](const VlsmState& s) {
        if (s.allDone()) {
            model->progress().mark("net.1");
            model->bumpTick();
        }
    };

    ExercisePage page{
        tr(*model, "net_ex_title"), std::nullopt, true, [=] {
            // Fetched again through the model: using the outer reference `c` inside a [=] lambda
            // would copy the whole Content into it.
            const Content& content = model->content();
            std::vector<ui::Node> cards;
            for (std::size_t t = 0; t < content.netTasks.size(); ++t) {
                // An empty list with static life, so that the reference below can bind to it when
                // a task has no entry in the answers.
                static const std::vector<J> none;
                const std::vector<J>& expected =
                    t < content.netAnswers.size() ? content.netAnswers[t] : none;
                // A task without an answer list counts as infeasible too, since no row in an empty
                // list has a prefix above 0.
                const bool infeasible = vlsmInfeasible(expected);
                // The flags were sized when the state was started; a task beyond them reads as not
                // done.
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
                                    // The number of rows comes from the expected answers. Row r is
                                    // built with the same pair {t, r} under which the check later
                                    // looks its values up.
                                    for (std::size_t r = 0; r < expected.size(); ++r)
                                        parts.push_back(
                                            ui::Node(VlsmRowView{book, VlsmRowAt{t, r}, palette})
                                                .id(std::to_string(r)));
                                }
                                std::vector<ui::Node> buttons;
                                // With no expected rows the check would have nothing to compare
                                // and would pass at once, so an infeasible task gets no check
                                // button.
                                if (!infeasible)
                                    buttons.push_back(styledButton(
                                        ui::Text(tr(*model, "check")),
                                        [=] {
                                            // The rows are read from the book when the button is
                                            // pressed, not when the page is built; typing alone
                                            // does not go through the page's state.
                                            state.update([&](VlsmState& s) {
                                                if (vlsmCheck(s, t, book->rows(t, expected.size()),
                                                              expected, tr(*model, "feedback_ok"),
                                                              tr(*model, "feedback_retry")))
                                                    maybeFinish(s);
                                            });
                                        },
                                        ChipStyle{.selected = true,
                                                  .compact = false,
                                                  .tone = std::nullopt}));
                                buttons.push_back(PillButton{tr(*model, "net_solution"), [=] {
                                                                 // Declared outside the update because it is needed
                                                                 // after it. The code relies on the update running
                                                                 // its function before it returns.
                                                                 std::vector<VlsmRow> solution;
                                                                 state.update([&](VlsmState& s) {
                                                                     solution =
                                                                         vlsmReveal(s, t, expected);
                                                                     maybeFinish(s);
                                                                 });
                                                                 // Has to follow the update, which is what produces
                                                                 // the rows. For an infeasible task the list is empty
                                                                 // and no field is written.
                                                                 book->fill(t, solution);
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
    // There is one banner for all tasks, so it shows the outcome of the latest check whichever
    // card that was on; a reveal empties the text and so removes the bar.
    ui::Node bar = ui::If(
        !state->fbText.empty(),
        ui::Node(FeedbackLine{state->fbText, state->fbKind, palette})
            .padding(ui::Edges::horizontal, 16)
            .padding(ui::Edges::vertical, 8)
            .frame(ui::FrameSpec{.maxWidth = ui::infinity, .alignment = ui::Alignment::leading}));
    // One prefix picker for the page, opened for a row: a sheet inside a row would have
    // every keystroke build the whole page again.
    static const WordPool choices =
        std::make_shared<const std::vector<std::string>>(vlsmPrefixChoices());
    // The sheet is open exactly while `picking` holds a row. A row's prefix button opens it by
    // setting that slot, and clearing the slot closes it.
    return wordPicker(ui::Node(page).safeAreaBar(ui::Edges::bottom, std::move(bar), 8),
                      ui::Binding<bool>([picking] { return picking->has_value(); },
                                        [picking](bool open) {
                                            // A request to open is ignored, because a bare true
                                            // does not say which row to fill.
                                            if (!open)
                                                picking.set(std::nullopt);
                                        }),
                      palette, choices, [book](const std::optional<std::string>& picked) {
                          book->pickPrefix(picked);
                      });
}

} // namespace qb
