#include "exercises/assign/AssignEx.h"

#include "exercises/contract/CheckedExercise.h"
#include "theme/kit/Feedback.h"
#include "theme/kit/FlowLayout.h"
#include "theme/kit/Kicker.h"
#include "theme/kit/KitStyle.h"
#include "theme/kit/PhIconView.h"
#include "theme/kit/QuestionWidgets.h"
#include "theme/kit/ThemeEnvironment.h"
#include "ui/Layout.h"
#include "ui/Shape.h"
#include "ui/Text.h"

namespace qb {

namespace {

using AssignSpecRef = std::shared_ptr<const AssignSpec>;

// The chips of the items at `location` (-1: the bank), in item order.
ui::Node assignChips(const AssignSpec& spec, const ui::State<AssignModel>& state,
                     std::int64_t location) {
    std::vector<ui::Node> chips;
    const std::size_t groups = spec.groups.size();
    for (std::size_t i = 0; i < spec.items.size(); ++i) {
        if (state->location(i) != location)
            continue;
        const bool inBank = location < 0;
        chips.push_back(ui::Node(WordChip{assignLabel(spec.items[i]),
                                          [state, i, inBank, groups] {
                                              state.update([&](AssignModel& m) {
                                                  if (inBank)
                                                      m.assign(i, groups);
                                                  else
                                                      m.sendBack(i);
                                              });
                                          }})
                            .id(std::to_string(i)));
    }
    return FlowLayout{8}(std::move(chips));
}

ui::Node assignGroupCard(const AssignSpec& spec, std::size_t n, const ui::State<AssignModel>& state,
                         const Palette& palette, const Accent& accent) {
    const auto group = static_cast<std::int64_t>(n);
    const bool active = state->active() == group;
    const ui::Shape shape = ui::RoundedRectangle(18);
    const auto select = [state, group] { state.update([&](AssignModel& m) { m.select(group); }); };
    ui::Node card =
        ui::VStack(
            {.alignment = ui::HorizontalAlignment::leading, .spacing = 10},
            // The card holds the group's word chips, so its name is the button that assistive
            // technology and the keyboard press (a button holds no buttons); the whole card
            // still takes the tap. The active group is pressed.
            ui::Node(PhLabel{spec.groups[n], active ? PhIcon::radioButton : PhIcon::circle, 18})
                .font(ui::Font::system(ui::TextStyle::body).weight(ui::FontWeight::semibold))
                .foregroundColor(uiColor(active ? accent.text : palette.ink))
                .onTapGesture(select)
                .accessibilityAddTraits(ui::AccessibilityTrait::button)
                .accessibilityToggle(active),
            assignChips(spec, state, group))
            .padding(14)
            .frame(ui::FrameSpec{
                .maxWidth = ui::infinity, .minHeight = 110, .alignment = ui::Alignment::topLeading})
            .background(shape.fill(uiColor(active ? accent.soft : palette.surface)))
            .overlay(
                shape.strokeBorder(uiColor(active ? accent.solid : palette.line), active ? 1.5 : 1))
            .contentShape(shape)
            .onTapGesture(select);
    return card;
}

ui::Node assignContent(const ExerciseInputs& in, const AssignSpecRef& spec,
                       const ui::State<AssignModel>& state, const Accent& accent,
                       bool reduceMotion) {
    const Palette palette = in.palette();
    std::vector<ui::Node> content;
    content.push_back(Hint{in.tr("assign_hint")});
    content.push_back(QuestionCard{.content = [in, spec, state, palette] {
        return ui::VStack(
            {.alignment = ui::HorizontalAlignment::leading, .spacing = 12},
            kicker(ui::Text(in.tr("wordbank"))).foregroundColor(uiColor(palette.ink3)),
            assignChips(*spec, state, -1)
                .frame(ui::FrameSpec{.maxWidth = ui::infinity,
                                     .minHeight = 36,
                                     .alignment = ui::Alignment::topLeading}));
    }});
    std::vector<ui::Node> cards;
    for (std::size_t n = 0; n < spec->groups.size(); ++n)
        cards.push_back(assignGroupCard(*spec, n, state, palette, accent).id(std::to_string(n)));
    content.push_back(
        ui::Grid({ui::GridItem::flexible()},
                 {.spacing = 12, .alignment = ui::HorizontalAlignment::center}, std::move(cards))
            .animation(animationUnlessReduced(Motion::press, reduceMotion), state->active()));
    if (state->revealed())
        for (std::size_t i = 0; i < spec->items.size() && i < spec->meanings.size(); ++i)
            content.push_back(
                Meaning{.text = in.tr(spec->meanings[i]), .palette = palette, .visible = true});
    return ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 12},
                      std::move(content));
}

} // namespace

ui::Node AssignEx::body(ui::ViewContext& context) const {
    ui::State<AssignModel> state = context.state(initial);
    auto spec = std::make_shared<const AssignSpec>(AssignSpec::read(in.spec));
    const Accent accent = context.env<AccentKey>();
    const bool reduceMotion = context.reduceMotion();
    return checkedExercise(
        in, state, [spec](const AssignModel& m) { return m.check(*spec); },
        [in = in, spec, state, accent, reduceMotion] {
            return assignContent(in, spec, state, accent, reduceMotion);
        });
}

} // namespace qb
