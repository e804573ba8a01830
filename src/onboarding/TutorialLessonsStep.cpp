/*
 * Builds two info cards above a demonstration question with three options. The pick is read from
 * the binding, and the option colours, marks, card border and feedback are all worked out from it
 * and correctIdx. A tap writes the option's index back through the binding, and the next pass
 * draws the question as answered. The options keep their handlers after an answer, so a later tap
 * replaces the pick.
 */
#include "onboarding/TutorialLessonsStep.h"

#include "model/AppModel.h"
#include "model/ModelText.h"
#include "onboarding/DemoQuestion.h"
#include "onboarding/TutorialAccent.h"
#include "onboarding/TutorialInfoRowCard.h"
#include "onboarding/TutorialStepHeader.h"
#include "theme/kit/Buttons.h"
#include "theme/kit/Feedback.h"
#include "theme/kit/Kicker.h"
#include "theme/kit/KitStyle.h"
#include "theme/kit/PhIconView.h"
#include "theme/kit/ThemeEnvironment.h"
#include "ui/Layout.h"
#include "ui/Shape.h"
#include "ui/Text.h"
#include "ui/Window.h"

namespace qb {

namespace {

// The colours that depend on an option's look. marker fills the circle behind the letter or icon;
// the text colour is the same for every look and is not kept here.
struct OptionColors {
    Rgb fill;
    Rgb stroke;
    Rgb marker;
};

OptionColors optionColors(DemoOptionLook look, const Palette& palette) {
    switch (look) {
    case DemoOptionLook::shownRight:
        return {palette.successSoft, palette.success, palette.success};
    case DemoOptionLook::pickedWrong:
        return {palette.errorSoft, palette.error, palette.error};
    case DemoOptionLook::plain:
        break;
    }
    return {palette.paper, palette.line, palette.sunken};
}

} // namespace

ui::Node TutorialLessonsStep::body(ui::ViewContext& context) const {
    const Palette& palette = context.env<PaletteKey>();
    AppModel& m = *vm;
    // Read once, so that every option, the border and the feedback judge the same pick within one
    // pass.
    const std::optional<int> picked = selectedOption.get();
    const bool answered = picked.has_value();
    // answered is tested first because there is no value to read before a pick.
    const bool right = answered && *picked == correctIdx;
    const Accent& accent = palette.accent;

    // When a style key has no style, its card takes the palette's accent instead.
    ui::Node flow =
        ui::VStack({.spacing = 8},
                   TutorialInfoRowCard{PhIcon::bookOpenText, tr(m, "tut_s3_flow1_title"),
                                       tr(m, "tut_s3_flow1_body"),
                                       subjectAccentOr("cz", m.mode(), palette.accent)},
                   TutorialInfoRowCard{PhIcon::checkCircle, tr(m, "tut_s3_flow2_title"),
                                       tr(m, "tut_s3_flow2_body"),
                                       subjectAccentOr("code", m.mode(), palette.accent)});

    const std::string options[] = {tr(m, "tut_s3_demo_opt0"), tr(m, "tut_s3_demo_opt1"),
                                   tr(m, "tut_s3_demo_opt2")};
    std::vector<ui::Node> buttons;
    // The bound must match the length of options, which is indexed unchecked. letters comes from
    // the caller and may be shorter; an option beyond its end gets an empty mark.
    for (int i = 0; i < 3; ++i) {
        // With correctIdx 0, picking 1 gives shownRight for option 0, pickedWrong for option 1 and
        // plain for option 2. Picking 0 gives shownRight for option 0 and leaves the others plain.
        const DemoOptionLook look = demoOptionLook(i, picked, correctIdx);
        const OptionColors colors = optionColors(look, palette);
        ui::Node mark;
        if (look == DemoOptionLook::shownRight)
            mark =
                ui::Node(PhIconView{PhIcon::check, 13}).foregroundColor(ui::Color::rgb(0xFFFFFF));
        else if (look == DemoOptionLook::pickedWrong)
            mark = ui::Node(PhIconView{PhIcon::x, 13}).foregroundColor(ui::Color::rgb(0xFFFFFF));
        else
            mark =
                ui::Text(static_cast<size_t>(i) < letters.size() ? letters[i] : std::string())
                    .font(ui::Font::system(ui::TextStyle::caption).weight(ui::FontWeight::semibold))
                    .foregroundColor(uiColor(palette.ink2));
        // The comparison with the optional is false while nothing is picked. With 1 picked and 0
        // right, both are semibold: the learner's own option and the right one.
        const bool emphasised = picked == i || look == DemoOptionLook::shownRight;
        ui::Node label =
            ui::HStack(
                {.spacing = 10},
                std::move(mark).frame(26, 26).background(ui::Circle().fill(uiColor(colors.marker))),
                ui::Text(options[i])
                    .font(ui::Font::system(ui::TextStyle::subheadline)
                              .weight(emphasised ? ui::FontWeight::semibold
                                                 : ui::FontWeight::regular))
                    .foregroundColor(uiColor(palette.ink)),
                ui::Spacer())
                .padding(ui::Edges::horizontal, 12)
                .padding(ui::Edges::vertical, 11)
                .frame(ui::FrameSpec{.maxWidth = ui::infinity, .alignment = ui::Alignment::leading})
                .background(ui::RoundedRectangle(14).fill(uiColor(colors.fill)))
                .overlay(ui::RoundedRectangle(14).strokeBorder(
                    uiColor(colors.stroke), look == DemoOptionLook::plain ? 1 : 1.5))
                .accessibilityIdentifier("tut-option-" + std::to_string(i));
        // A local copy, so the tap handler owns its binding; using the member inside the lambda
        // would capture this, which may be gone by the time of a tap.
        const auto selection = selectedOption;
        // The answer's own animation runs whatever the Reduce Motion setting.
        buttons.push_back(pressScaleButton(std::move(label), [selection, i] {
                              ui::withAnimation(animation(Motion::feedback).evenWithReduceMotion(),
                                                [&] { selection.set(i); });
                          }).accessibilityToggle(picked == i));
    }

    // The accent stands until there is a pick, then the result decides. right is also false before
    // an answer, so answered has to be tested first or an untouched question would get the error
    // colour.
    const Rgb border = !answered ? accent.solid : right ? palette.success : palette.error;
    // The feedback line and the explanation appear only after a pick. The line differs for a right
    // and a wrong answer, while the explanation is the same for both.
    ui::Node card =
        ui::VStack(
            {.alignment = ui::HorizontalAlignment::leading, .spacing = 10},
            ui::HStack({.spacing = 6}, PhIconView{PhIcon::sparkle, 15},
                       kicker(ui::Text(tr(m, "tut_s3_demo_kicker"))))
                .foregroundColor(uiColor(accent.text)),
            ui::Text(tr(m, "tut_s3_demo_prompt"))
                .font(ui::Font::system(ui::TextStyle::subheadline).weight(ui::FontWeight::semibold))
                .foregroundColor(uiColor(palette.ink))
                .fixedSize(false, true),
            ui::VStack({.spacing = 8}, std::move(buttons))
                .accessibilityRadioGroup(tr(m, "tut_s3_demo_prompt")),
            ui::If(answered,
                   FeedbackLine{right ? tr(m, "tut_s3_demo_ok") : tr(m, "tut_s3_demo_wrong"),
                                right ? "ok" : "err", palette}),
            ui::If(answered,
                   Meaning{.text = tr(m, "tut_s3_demo_expl"), .palette = palette, .visible = true}))
            .padding(16)
            .frame(ui::FrameSpec{.maxWidth = ui::infinity, .alignment = ui::Alignment::leading})
            .background(ui::RoundedRectangle(20).fill(uiColor(palette.surface)))
            .overlay(
                ui::RoundedRectangle(20).strokeBorder(uiColor(border, answered ? 1 : 0.4), 1.5))
            .animation(animation(Motion::settle).evenWithReduceMotion(), picked)
            .accessibilityIdentifier("tut-demo");

    return ui::VStack(
        {.alignment = ui::HorizontalAlignment::leading, .spacing = 14},
        TutorialStepHeader{tr(m, "tut_s3_kicker"), tr(m, "tut_s3_title"), tr(m, "tut_s3_sub")},
        std::move(flow), std::move(card));
}

} // namespace qb
