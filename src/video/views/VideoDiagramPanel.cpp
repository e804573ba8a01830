#include "video/views/VideoDiagramPanel.h"

#include "ui/Canvas.h"
#include "ui/Layout.h"
#include "ui/Memo.h"
#include "ui/Shape.h"
#include "ui/Text.h"
#include "video/stage/DiagramMath.h"
#include "video/views/DiagramDrawing.h"
#include "video/views/PlayerClockParts.h"
#include "video/views/StageColors.h"

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

namespace qb {

namespace {

// One of the wave theme's waves: its strip, drawn once, slid along in a window as wide as the
// wave's span, so a tick moves it without sending its shape again.
ui::Node slidingWave(const WaveStrip& strip) {
    return ui::ZStack({.alignment = ui::Alignment::topLeading},
                      ui::Canvas([strip](ui::CanvasContext& c) { drawWaveStrip(c, strip); })
                          .frame(strip.stripWidth, strip.height)
                          .offset(-strip.shift, 0))
        .frame({.width = strip.windowWidth,
                .height = strip.height,
                .alignment = ui::Alignment::topLeading})
        .clipped()
        .offset(strip.windowLeft, -strip.bottomInset);
}

// A bar of the bar chart; its place is on a view of its own, so a tick changes only its height.
ui::Node chartBar(const ChartBar& bar) {
    return ui::ZStack(ui::ZStackOptions{},
                      ui::ZStack(ui::ZStackOptions{}, ui::RoundedRectangle(5).fill(bar.color))
                          .frame(bar.width, bar.height))
        .offset(bar.left, -bar.bottomInset);
}

// The views between the layer below and the moving one: the waves of the wave theme, the bars
// of the bar chart.
ui::Node diagramViews(const DiagramFrame& frame) {
    return ui::GeometryReader([frame](ui::Size size) {
        std::vector<ui::Node> views;
        if (frame.theme == VideoVisualTheme::wave) {
            for (const WaveStrip& strip : waveStrips(frame, size))
                views.push_back(slidingWave(strip));
        } else if (frame.theme == VideoVisualTheme::dataChart) {
            for (const ChartBar& bar : chartBars(frame, size))
                views.push_back(chartBar(bar));
        }
        return ui::ZStack({.alignment = ui::Alignment::bottomLeading}, std::move(views))
            .frame({.maxWidth = ui::infinity,
                    .maxHeight = ui::infinity,
                    .alignment = ui::Alignment::bottomLeading});
    });
}

} // namespace

ui::Node VideoDiagramPanel::body(ui::ViewContext&) const {
    const auto& stage = stageColors();
    const std::int64_t lit = activeKeywordIndex(keywords.size(), activeBeatIndex);
    // The diagram as the player's clock stands when a layer is built.
    const auto frameNow = [player = player, theme = theme, accent = accentColor,
                           hasKeywords = !keywords.empty(), lit, count = keywords.size()] {
        return DiagramFrame{
            theme, accent, player->state().animTime, player->moment().sceneProgress, hasKeywords,
            lit,   count,  player->isVoiceActive()};
    };
    const DiagramFrame frame = frameNow();

    // The diagram's layers, back to front (a canvas is hidden from assistive technology). The
    // layers that do not follow the clock are kept, not drawn again, while what they draw stays:
    // their keys hold every field of the frame they read.
    const auto still = std::tuple{theme, accentColor, frame.hasKeywords, lit, keywords.size()};
    std::vector<ui::Node> layers;
    layers.push_back(ui::Memo{still, [frame] {
                                  return ui::Canvas([frame](ui::CanvasContext& c) {
                                      drawDiagramBelow(c, frame);
                                  });
                              }});
    layers.push_back(
        ui::If(theme == VideoVisualTheme::wave || theme == VideoVisualTheme::dataChart,
               ui::Node(PlayerClockPart{player, [frameNow] { return diagramViews(frameNow()); }})));
    for (std::size_t i = 0; i < diagramMovingLayers(theme); ++i) {
        const std::string id = "moving-" + std::to_string(i);
        if (theme == VideoVisualTheme::code) {
            // A block of the code theme changes only when it is lit or put out.
            const auto blockLit = [player = player, i] {
                return codeBlockLit(player->state().animTime) == static_cast<int>(i);
            };
            layers.push_back(
                ui::Node(ClockPart<bool>{player,
                                         [frameNow, still, blockLit, i] {
                                             const DiagramFrame now = frameNow();
                                             return ui::Node(
                                                 ui::Memo{std::tuple{still, blockLit()}, [now, i] {
                                                              return ui::Canvas(
                                                                  [now, i](ui::CanvasContext& c) {
                                                                      drawDiagramMoving(c, now, i);
                                                                  });
                                                          }});
                                         },
                                         blockLit})
                    .id(id));
        } else {
            layers.push_back(
                ui::Node(PlayerClockPart{player,
                                         [frameNow, i] {
                                             return ui::Canvas(
                                                 [now = frameNow(), i](ui::CanvasContext& c) {
                                                     drawDiagramMoving(c, now, i);
                                                 });
                                         }})
                    .id(id));
        }
    }
    // Above the moving layer: built again when a step of the progress it shows is reached.
    layers.push_back(ui::Node(ClockPart<std::uint64_t>{
                                  player,
                                  [frameNow, still] {
                                      const DiagramFrame now = frameNow();
                                      return ui::Node(ui::Memo{
                                          std::tuple{still, diagramAboveProgress(now)}, [now] {
                                              return ui::Canvas([now](ui::CanvasContext& c) {
                                                  drawDiagramAbove(c, now);
                                              });
                                          }});
                                  },
                                  [frameNow] { return diagramAboveProgress(frameNow()); }})
                         .id("above"));
    // The chips stay while the lit one does: only the drawings move with the clock.
    layers.push_back(
        ui::Node(
            ui::Memo{
                std::tuple{keywords, lit, accentColor},
                [keywords = keywords, lit, accentColor = accentColor] {
                    const auto& colors = stageColors();
                    std::vector<ui::Node> chips;
                    for (std::size_t i = 0; i < keywords.size(); ++i) {
                        const bool active = static_cast<std::int64_t>(i) == lit;
                        chips.push_back(
                            ui::Text(keywords[i])
                                .font(ui::Font::system(ui::TextStyle::caption2)
                                          .weight(active ? ui::FontWeight::bold
                                                         : ui::FontWeight::medium))
                                .foregroundColor(active ? colors.ink : colors.ink2)
                                .lineLimit(1)
                                .padding(ui::EdgeInsets{4, 9, 4, 9})
                                .background(ui::Capsule().fill(active ? accentColor.opacity(0.32)
                                                                      : colors.bg.opacity(0.72)))
                                .overlay(ui::Capsule().strokeBorder(
                                    active ? accentColor.opacity(0.85) : colors.ink.opacity(0.14),
                                    1))
                                .accessibilityIdentifier(active ? "keyword-lit" : "keyword")
                                .id(std::to_string(i)));
                    }
                    const bool hasChips = !chips.empty();
                    return ui::If(hasChips, ui::Flow(6, std::move(chips)).padding(10));
                }})
            .id("chips"));
    const ui::Shape card = ui::RoundedRectangle(16);
    return ui::ZStack({.alignment = ui::Alignment::bottomLeading}, std::move(layers))
        .frame({.maxWidth = ui::infinity, .maxHeight = ui::infinity})
        .background(card.fill(stage.surface.opacity(0.85)))
        .overlay(card.strokeBorder(accentColor.opacity(0.26), 1))
        .clipShape(card);
}

} // namespace qb
