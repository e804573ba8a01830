#include "theme/kit/Feedback.h"

#include "theme/AnswerLooks.h"
#include "theme/ProgressGeometry.h"
#include "theme/kit/KitStyle.h"
#include "theme/kit/PhIconView.h"
#include "theme/kit/ProgressBar.h"
#include "theme/kit/ThemeEnvironment.h"
#include "ui/Layout.h"
#include "ui/Text.h"

#include <utility>

namespace qb {

ui::Node FeedbackLine::body(ui::ViewContext& context) const {
    ui::Node banner;
    if (!text.empty()) {
        FeedbackLook look = feedbackLook(kind, palette);
        banner =
            ui::HStack({}, PhIconView{look.icon, 16}, ui::Text(text))
                .font(ui::Font::system(ui::TextStyle::subheadline).weight(ui::FontWeight::semibold))
                .foregroundColor(uiColor(look.foreground))
                .padding(ui::EdgeInsets::symmetric(14, 10))
                .frame(ui::FrameSpec{.maxWidth = ui::infinity, .alignment = ui::Alignment::leading})
                .background(ui::RoundedRectangle(12).fill(uiColor(look.fill)))
                .transition(ui::Transition::scaledAndFaded(0.96, ui::UnitPoint::leading));
    }
    return ui::Group(std::move(banner))
        .animation(animationUnlessReduced(Motion::feedback, context.reduceMotion()),
                   std::pair(text, kind));
}

ui::Node Meaning::body(ui::ViewContext& context) const {
    ui::Node line;
    if (visible && !text.empty()) {
        line =
            ui::Text(text)
                .font(ui::Font::system(ui::TextStyle::footnote))
                .foregroundColor(uiColor(palette.ink2))
                .fixedSize(false, true)
                .padding(ui::Edges::leading, 12)
                .overlay(ui::Capsule().fill(uiColor(palette.line)).frame(ui::FrameSpec{.width = 3}),
                         ui::Alignment::leading)
                .padding(ui::Edges::bottom, 6)
                .transition(ui::Transition::fade());
    }
    return ui::Group(std::move(line))
        .animation(animationUnlessReduced(Motion::settle, context.reduceMotion()), visible);
}

ui::Node Hint::body(ui::ViewContext& context) const {
    const Palette& palette = context.env<PaletteKey>();
    return ui::Text(text)
        .font(ui::Font::system(ui::TextStyle::footnote))
        .foregroundColor(uiColor(palette.ink2))
        .padding(ui::Edges::bottom, 6);
}

ui::Node ProgressLine::body(ui::ViewContext& context) const {
    const Palette& palette = context.env<PaletteKey>();
    return ui::HStack({.spacing = 10},
                      ProgressBar{progressFraction(done, total), 6, std::nullopt, std::nullopt},
                      ui::Text(progressCountText(done, total))
                          .font(ui::Font::system(ui::TextStyle::caption).monospacedDigit())
                          .foregroundColor(uiColor(palette.ink2)));
}

} // namespace qb
