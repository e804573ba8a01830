/*
 * Draws the home screen's entry to the assistant in one of two layouts and wires its taps to
 * openQuillAi on the model. The quota text, colours and open action are prepared first, then one
 * branch fills a column, and a shared ending adds padding, glow, clipping and border. Taps on the
 * header or the ask button open the chat without a question, while a suggestion chip passes its
 * text along. The card keeps no state of its own; the model supplies the remaining count and the
 * language.
 */
#include "streaks/QuillAiHomeCard.h"

#include "streaks/QuillAiRules.h"
#include "streaks/StreakLook.h"
#include "theme/kit/DisplayText.h"
#include "theme/kit/FlowLayout.h"
#include "theme/kit/ThemeEnvironment.h"
#include "ui/Controls.h"
#include "ui/Layout.h"
#include "ui/Shape.h"

namespace qb {

using namespace streaklook;

// The sparkle is half the circle's diameter, so the mark keeps its proportions at any size: a 36
// point circle holds an 18 point icon. The chat sheet's header uses the same mark.
ui::Node quillAiMark(const Accent& accent, double diameter) {
    return ui::ZStack({}, ui::Circle().fill(uiColor(accent.solid)).frame(diameter, diameter),
                      icon(PhIcon::sparkle, diameter / 2, uiColor(accent.onSolid)));
}

ui::Node QuillAiHomeCard::body(ui::ViewContext& context) const {
    const std::int64_t remaining = quillAiRemainingToday(*vm);
    const Palette& palette = context.env<PaletteKey>();
    const Accent& accent = palette.accent;
    const ui::Color onGlow = uiColor(palette.onGlow);
    // The tap handlers copy this pointer instead of capturing the card, so they don't depend on
    // the card value still existing. The model itself must outlive the node tree.
    AppModel* m = vm;
    const auto open = [m] { m->openQuillAi(std::nullopt, std::nullopt); };

    // Built once for both layouts and moved into whichever branch runs, so it must not be used
    // again after the branches. The fixed horizontal size keeps the count whole; the title beside
    // it is the part that shrinks, down to 0.85 of its size.
    ui::Node pill = ui::Text(quillAiQuotaText(vm->content(), remaining, vm->lang()))
                        .font(font(ui::TextStyle::caption2, ui::FontWeight::semibold))
                        .monospacedDigit()
                        .foregroundColor(onGlow)
                        .lineLimit(1)
                        .fixedSize(true, false)
                        .padding(ui::Edges::horizontal, 7)
                        .padding(ui::Edges::vertical, compact ? 3 : 2)
                        .background(ui::Capsule().fill(onGlow.opacity(0.14)))
                        .accessibilityIdentifier("quillai-quota");

    std::vector<ui::Node> column;
    if (compact) {
        ui::Node headerLabel = ui::VStack(
            {.alignment = ui::HorizontalAlignment::leading, .spacing = 10},
            ui::HStack({.spacing = 6}, quillAiMark(accent, 36), ui::Spacer(4), std::move(pill)),
            ui::VStack(
                {.alignment = ui::HorizontalAlignment::leading, .spacing = 3},
                displayItalic(ui::Text(tr(*vm, "quillai_title")), 19, ui::TextStyle::headline)
                    .foregroundColor(onGlow)
                    .lineLimit(1)
                    .minimumScaleFactor(0.85),
                text(tr(*vm, "quillai_subtitle_short"), ui::TextStyle::caption,
                     onGlow.opacity(0.82))
                    .lineLimit(2)
                    .fixedSize(false, true))
                .frame(
                    ui::FrameSpec{.maxWidth = ui::infinity, .alignment = ui::Alignment::leading}));
        // The header and the ask button are two separate buttons with the same action, so a tap on
        // either opens the chat.
        column.push_back(ui::Button(std::move(headerLabel), open));
        // The compact card may grow to the full height offered. This spacer takes up the slack and
        // keeps the ask button at the bottom edge, whatever the length of the subtitle.
        column.push_back(ui::Spacer(0));
        column.push_back(
            ui::Button(ui::HStack({.spacing = 5},
                                  icon(PhIcon::sparkle, 13, uiColor(accent.onSolid)),
                                  text(tr(*vm, "quillai_ask_btn"), ui::TextStyle::caption,
                                       uiColor(accent.onSolid), ui::FontWeight::semibold)
                                      .lineLimit(1)
                                      .minimumScaleFactor(0.85))
                           .frame(ui::FrameSpec{.maxWidth = ui::infinity})
                           .padding(ui::Edges::vertical, 8)
                           .background(ui::RoundedRectangle(12).fill(uiColor(accent.solid))),
                       open)
                .accessibilityIdentifier("quillai-ask"));
    } else {
        ui::Node headerLabel =
            ui::HStack({.spacing = 14}, quillAiMark(accent, 44),
                       ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 2},
                                  ui::HStack({.spacing = 6},
                                             displayItalic(ui::Text(tr(*vm, "quillai_title")), 20,
                                                           ui::TextStyle::title3)
                                                 .foregroundColor(onGlow)
                                                 .lineLimit(1)
                                                 .minimumScaleFactor(0.85),
                                             std::move(pill)),
                                  text(tr(*vm, "quillai_subtitle"), ui::TextStyle::caption,
                                       onGlow.opacity(0.8))
                                      .lineLimit(2)
                                      .fixedSize(false, true)),
                       ui::Spacer(4), icon(PhIcon::caretRight, 17, onGlow.opacity(0.75)));
        // Only the header row is inside this button. The chips are added to the column after it,
        // as siblings, so that each keeps its own tap action.
        column.push_back(ui::Button(std::move(headerLabel), open));
        std::vector<ui::Node> chips;
        for (std::string_view key : quillAiGeneralSuggestionKeys()) {
            // The text of the language shown when the chip is drawn is what gets sent.
            const std::string question = tr(*vm, key);
            // The handler owns a copy of the question, since the loop variable is gone by the time
            // of the tap. The chip's id is the translation key, not the text, so it stays the same
            // when the language changes.
            chips.push_back(
                ui::Button(text(question, ui::TextStyle::caption2, onGlow, ui::FontWeight::medium)
                               .padding(ui::Edges::horizontal, 10)
                               .padding(ui::Edges::vertical, 6)
                               .background(ui::Capsule().fill(onGlow.opacity(0.13))),
                           [m, question] { m->openQuillAi(std::nullopt, question); })
                    .id(std::string(key)));
        }
        column.push_back(FlowLayout{6}(std::move(chips)));
    }

    const double radius = compact ? 20 : 22;
    ui::Node content = ui::VStack({.alignment = ui::HorizontalAlignment::leading,
                                   .spacing = compact ? 10.0 : 12.0},
                                  std::move(column))
                           .padding(compact ? 14 : 16);
    // The order matters here: the frame widens the content before the glow is put behind it, so
    // the glow fills the whole card. The clip then rounds the glow's corners, and the border is
    // laid over the clipped result with the same radius. Only the compact card gets an unlimited
    // height; the full one keeps the height of its content.
    return std::move(content)
        .frame(
            ui::FrameSpec{.maxWidth = ui::infinity,
                          .maxHeight = compact ? std::optional<double>(ui::infinity) : std::nullopt,
                          .alignment = ui::Alignment::topLeading})
        .background(glow(palette, {0.2, 0.25}, 380))
        .clipShape(ui::RoundedRectangle(radius))
        .overlay(ui::RoundedRectangle(radius).strokeBorder(uiColor(accent.solid, 0.35), 1))
        .accessibilityIdentifier(compact ? "quillai-card-compact" : "quillai-card");
}

} // namespace qb
