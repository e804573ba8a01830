#include "video/views/VideoDiagramPanel.h"

#include "ui/Canvas.h"
#include "ui/Layout.h"
#include "ui/Shape.h"
#include "ui/Text.h"
#include "video/stage/DiagramMath.h"
#include "video/views/DiagramDrawing.h"
#include "video/views/StageColors.h"

namespace qb {

ui::Node VideoDiagramPanel::body(ui::ViewContext&) const {
    const auto& stage = stageColors();
    const std::int64_t lit = activeKeywordIndex(keywords.size(), activeBeatIndex);
    const DiagramFrame frame{theme, accentColor,     animTime,  sceneProgress, !keywords.empty(),
                             lit,   keywords.size(), isSpeaking};

    std::vector<ui::Node> chips;
    for (std::size_t i = 0; i < keywords.size(); ++i) {
        const bool active = static_cast<std::int64_t>(i) == lit;
        chips.push_back(
            ui::Text(keywords[i])
                .font(ui::Font::system(ui::TextStyle::caption2)
                          .weight(active ? ui::FontWeight::bold : ui::FontWeight::medium))
                .foregroundColor(active ? stage.ink : stage.ink2)
                .lineLimit(1)
                .padding(ui::EdgeInsets{4, 9, 4, 9})
                .background(
                    ui::Capsule().fill(active ? accentColor.opacity(0.32) : stage.bg.opacity(0.72)))
                .overlay(ui::Capsule().strokeBorder(
                    active ? accentColor.opacity(0.85) : stage.ink.opacity(0.14), 1))
                .id(std::to_string(i)));
    }

    // Decided before the list is moved into its row: the order in which a call's arguments
    // are evaluated is unspecified.
    const bool hasChips = !chips.empty();
    const ui::Shape card = ui::RoundedRectangle(16);
    return ui::ZStack({.alignment = ui::Alignment::bottomLeading},
                      // The still layers in a canvas of their own: their markup never changes
                      // between ticks, so only the moving shapes are sent.
                      ui::Canvas([frame](ui::CanvasContext& c) {
                          drawDiagramStill(c, frame);
                      }).accessibilityHidden(),
                      ui::Canvas([frame](ui::CanvasContext& c) {
                          drawDiagramMoving(c, frame);
                      }).accessibilityHidden(),
                      ui::If(hasChips, ui::Flow(6, std::move(chips)).padding(10)))
        .frame({.maxWidth = ui::infinity, .maxHeight = ui::infinity})
        .background(card.fill(stage.surface.opacity(0.85)))
        .overlay(card.strokeBorder(accentColor.opacity(0.26), 1))
        .clipShape(card);
}

} // namespace qb
