/*
 * Builds the tutorial sheet around one integer of view state, the current step. The capsules, back
 * and next all write it through goTo, and each pass of body derives the header, the capsule
 * colours, the step view and the footer from it. The demonstration pick is held here as well and
 * lent to the lessons step as a binding. Skip, the cross and finish share one way out,
 * finishTutorial, which writes the seen flag and then clears tutorialOpen.
 */
#include "onboarding/OnboardingModalView.h"

#include "core/content/TextTemplate.h"
#include "core/stores/ProgressStore.h"
#include "model/AppModel.h"
#include "model/ModelText.h"
#include "onboarding/TutorialLessonsStep.h"
#include "onboarding/TutorialNavigationStep.h"
#include "onboarding/TutorialSchoolStep.h"
#include "onboarding/TutorialSteps.h"
#include "onboarding/TutorialToolsStep.h"
#include "onboarding/TutorialWelcomeStep.h"
#include "platform/KeyValueStore.h"
#include "theme/kit/Buttons.h"
#include "theme/kit/Kicker.h"
#include "theme/kit/KitStyle.h"
#include "theme/kit/PhIconView.h"
#include "theme/kit/ThemeEnvironment.h"
#include "ui/Controls.h"
#include "ui/Layout.h"
#include "ui/Navigation.h"
#include "ui/Shape.h"
#include "ui/Text.h"
#include "ui/Window.h"

#include <optional>
#include <string>
#include <vector>

namespace qb {

void finishTutorial(AppModel& vm) {
    // The flag is written before tutorialOpen changes, so whatever reacts to the closing already
    // finds the tutorial marked as seen.
    vm.defaults().setBool(ProgressStore::tutorialSeenKey, true);
    vm.tutorialOpen.set(false);
}

namespace {

// Used both as the id of the anchor and in the scroll request; the two must match for a new step
// to start at its top.
constexpr std::string_view topAnchor = "tut_top";

ui::Color capsuleColor(CapsuleLook look, const Palette& palette) {
    switch (look) {
    case CapsuleLook::current:
        return uiColor(palette.accent.solid);
    case CapsuleLook::passed:
        return uiColor(palette.accent.solid, 0.45);
    // Ahead leaves the switch and takes the sunken colour of the final return, which also gives
    // the function a value on every path.
    case CapsuleLook::ahead:
        break;
    }
    return uiColor(palette.sunken);
}

} // namespace

ui::Node OnboardingModalView::body(ui::ViewContext& context) const {
    const Palette& palette = context.env<PaletteKey>();
    AppModel* m = vm;
    const ui::State<int> step = context.state<int>(0);
    const ui::State<std::optional<int>> demoSelection = context.state<std::optional<int>>({});
    const TutorialSteps steps{totalSteps};
    // A snapshot for this pass: back and next compute their target from the step that was drawn.
    // It counts from 0 and the labels add 1, so step 2 fills the template with 3 and 5 by default.
    const int current = *step;

    // Step changes fade, unless the learner asked for less motion.
    const std::optional<ui::Animation> fade =
        animationUnlessReduced(Motion::settle, context.reduceMotion());
    // Captures the state handle by value, since the buttons call it after body has returned. With
    // reduced motion fade is empty and the step is set without an animation.
    const auto goTo = [step, fade](int target) {
        if (fade)
            ui::withAnimation(*fade, [&] { step.set(target); });
        else
            step.set(target);
    };
    // Holds the bare model pointer, so the model must be set and must outlive the sheet.
    const auto finish = [m] { finishTutorial(*m); };

    // Skip is left out on the last step, where the footer offers finish. The cross stays on every
    // step and borrows the skip label for accessibility, as it has no text of its own.
    ui::Node header =
        ui::HStack(
            {.spacing = 12},
            ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 2},
                       kicker(ui::Text(tr(*m, "tut_kicker")))
                           .foregroundColor(uiColor(palette.accent.text)),
                       ui::Text(fillTemplate(tr(*m, "tut_step_fmt"), {current + 1, totalSteps}))
                           .font(ui::Font::system(ui::TextStyle::caption)
                                     .weight(ui::FontWeight::medium)
                                     .monospacedDigit())
                           .foregroundColor(uiColor(palette.ink3))),
            ui::Spacer(8),
            ui::If(!steps.isLast(current),
                   ui::Button(ui::Text(tr(*m, "tut_skip"))
                                  .font(ui::Font::system(ui::TextStyle::footnote)
                                            .weight(ui::FontWeight::semibold))
                                  .foregroundColor(uiColor(palette.ink2))
                                  .padding(ui::Edges::horizontal, 6),
                              finish)),
            ui::Button(ui::Node(PhIconView{PhIcon::x, 17})
                           .foregroundColor(uiColor(palette.ink2))
                           .padding(8)
                           .background(ui::Circle().fill(uiColor(palette.sunken))),
                       finish)
                .accessibilityLabel(tr(*m, "tut_skip")))
            .padding(ui::EdgeInsets{16, 18, 10, 18});

    std::vector<ui::Node> capsules;
    // Each capsule jumps straight to its own step, ahead or behind. index is captured by value
    // because the loop variable is gone by the time of a tap.
    for (int index = 0; index < totalSteps; ++index)
        capsules.push_back(
            ui::Button(ui::Capsule()
                           .fill(capsuleColor(capsuleLook(index, current), palette))
                           .frame(ui::FrameSpec{.height = 5, .maxWidth = ui::infinity})
                           .accessibilityIdentifier("tut-capsule-" + std::to_string(index))
                           .padding(ui::Edges::vertical, 4)
                           .contentShape(ui::Rectangle()),
                       [goTo, index] { goTo(index); })
                .frame(ui::FrameSpec{.maxWidth = ui::infinity})
                // A bar without text: named after the step it goes to.
                .accessibilityLabel(fillTemplate(tr(*m, "tut_step_fmt"), {index + 1, totalSteps})));
    ui::Node progress =
        ui::HStack({.spacing = 6}, std::move(capsules)).padding(ui::EdgeInsets{0, 18, 6, 18});

    ui::Node stepView;
    // Steps 0 to 3 have their own case and anything else shows the navigation step, so with
    // totalSteps at 5 the last is step 4. A larger total would repeat that view under new numbers.
    switch (current) {
    case 0:
        stepView = TutorialWelcomeStep{m};
        break;
    case 1:
        stepView = TutorialSchoolStep{m};
        break;
    case 2:
        // The 0 is the index of the right option, the one lettered A.
        stepView = TutorialLessonsStep{m, demoSelection.binding(), 0, {"A", "B", "C"}};
        break;
    case 3:
        stepView = TutorialToolsStep{m};
        break;
    default:
        stepView = TutorialNavigationStep{m};
        break;
    }
    ui::Node back = ui::If(steps.offersBack(current),
                           styledButton(
                               PhLabel{tr(*m, "tut_prev"), PhIcon::caretLeft, 14},
                               [goTo, steps, current] { goTo(steps.back(current)); }, ChipStyle{}));
    ui::Node forward =
        steps.isLast(current)
            ? styledButton(ui::HStack({.spacing = 6}, PhIconView{PhIcon::check, 16},
                                      ui::Text(tr(*m, "tut_finish"))),
                           finish, SolidButtonStyle{})
            : styledButton(
                  ui::HStack({.spacing = 6}, ui::Text(tr(*m, "tut_next")),
                             PhIconView{PhIcon::caretRight, 15}),
                  [goTo, steps, current] { goTo(steps.next(current)); }, SolidButtonStyle{});
    ui::Node footer =
        ui::HStack({.spacing = 12}, std::move(back), ui::Spacer(8), std::move(forward))
            .padding(ui::EdgeInsets{14, 18, 14, 18});

    // The header and the footer stay put; the step scrolls between them.
    ui::Node top = ui::VStack({.spacing = 0}, std::move(header), std::move(progress))
                       .background(uiColor(palette.paper));
    ui::Node bottom =
        ui::VStack({.spacing = 0},
                   ui::Rectangle().fill(uiColor(palette.line)).frame(ui::FrameSpec{.height = 1}),
                   std::move(footer))
            .background(uiColor(palette.paper));
    const ui::Color paper = uiColor(palette.paper);
    return ui::ScrollViewReader([stepView = std::move(stepView), top = std::move(top),
                                 bottom = std::move(bottom), paper,
                                 current](ui::ScrollProxy proxy) {
               // The lambda owns the nodes as const members, so they are copied here and it can
               // run more than once. The rectangle of height 0 takes no room and serves as the
               // scroll target.
               return ui::ScrollView(
                          ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 0},
                                     ui::Rectangle()
                                         .fill(ui::Color())
                                         .frame(ui::FrameSpec{.height = 0})
                                         .id(std::string(topAnchor)),
                                     ui::Node(stepView)
                                         .id("step-" + std::to_string(current))
                                         .transition(ui::Transition::fade()))
                              .padding(ui::EdgeInsets{12, 18, 12, 18}))
                   .background(paper)
                   .safeAreaBar(ui::Edges::top, top)
                   .safeAreaBar(ui::Edges::bottom, bottom)
                   // A new step starts at its top, without a scrolling animation of its own.
                   .onChange<int>(current, [proxy](const int&, const int&) {
                       proxy.scrollTo(std::string(topAnchor), ui::UnitPoint::top, false);
                   });
           })
        // Every presentation starts on the first step with no demonstration answer.
        .onAppear([step, demoSelection] {
            // Set directly and not through goTo, so the return to the first step asks for no fade.
            step.set(0);
            demoSelection.set(std::nullopt);
        });
}

} // namespace qb
