/*
 * Small status views for exercises: a result banner, a revealed meaning, a note and a progress
 * count. FeedbackLine and Meaning are handed their palette as a field, while Hint and ProgressLine
 * read it from the view context. The first two return an empty node when there is nothing to show,
 * and drop their animation under Reduce Motion unless the timing is marked to keep it.
 */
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
    if (text.empty()) {
        return ui::Empty();
    }
    FeedbackLook look = feedbackLook(kind, palette);
    // The animation is keyed on text and kind together, so the same text going from "warn" to "ok"
    // still counts as a change.
    return ui::HStack({}, PhIconView{look.icon, 16}, ui::Text(text))
        .font(ui::Font::system(ui::TextStyle::subheadline).weight(ui::FontWeight::semibold))
        .foregroundColor(uiColor(look.foreground))
        .padding(ui::EdgeInsets::symmetric(14, 10))
        .frame(ui::FrameSpec{.maxWidth = ui::infinity, .alignment = ui::Alignment::leading})
        .background(ui::RoundedRectangle(12).fill(uiColor(look.fill)))
        .transition(ui::Transition::scaledAndFaded(0.96, ui::UnitPoint::leading))
        .animation(animationUnlessReduced(Motion::feedback, context.reduceMotion()),
                   std::pair(text, kind));
}

ui::Node Meaning::body(ui::ViewContext& context) const {
    // Visible with an empty text also yields nothing, so no bare capsule appears. The animation
    // below is keyed on `visible` alone; a new text in an open meaning does not set it off.
    if (!visible || text.empty()) {
        return ui::Empty();
    }
    // The capsule stands in the 12-point margin and spans the text's height.
    return ui::HStack({.alignment = ui::VerticalAlignment::center, .spacing = 9},
                      ui::Capsule().fill(uiColor(palette.line)).frame(ui::FrameSpec{.width = 3}),
                      ui::Text(text)
                          .font(ui::Font::system(ui::TextStyle::footnote))
                          .foregroundColor(uiColor(palette.ink2)))
        .fixedSize(false, true) // as tall as the text: the capsule does not stretch it
        .padding(ui::Edges::bottom, 6)
        .transition(ui::Transition::fade())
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
    // Bar and count are computed from the same pair, so they agree. Monospaced digits keep the
    // count's width, and with it the bar's, steady while the number of digits stays the same.
    return ui::HStack({.spacing = 10},
                      ProgressBar{.value = progressFraction(done, total), .height = 6},
                      ui::Text(progressCountText(done, total))
                          .font(ui::Font::system(ui::TextStyle::caption).monospacedDigit())
                          .foregroundColor(uiColor(palette.ink2)));
}

} // namespace qb
