/*
 * Builds what the stage shows for one beat, as a title slate, a point or a tip, along with the
 * speaking bars, the HUD pill and the row of beat markers. Each layout is split by how often it
 * changes: words sit in Memos keyed on their text, while moving pieces are ClockParts that compare
 * a coarse value, such as a width in whole points or the lit code line, so that a tick which
 * leaves that value alone builds nothing. The point and tip layouts share beatStepperRow, whose
 * markers act on the video by seeking the player.
 */
#include "theme/kit/DisplayText.h"
#include "theme/kit/Kicker.h"
#include "theme/kit/KitStyle.h"
#include "theme/kit/PhIconView.h"
#include "theme/kit/ThemeEnvironment.h"
#include "ui/Controls.h"
#include "ui/Layout.h"
#include "ui/Memo.h"
#include "ui/Shape.h"
#include "ui/Text.h"
#include "video/stage/CodeLineTokens.h"
#include "video/views/PlayerClockParts.h"
#include "video/views/PlayerViewParts.h"
#include "video/views/StageColors.h"
#include "video/views/VideoCodeWalkthroughPanel.h"
#include "video/views/VideoDiagramPanel.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace qb {

namespace {

const ui::FrameSpec stageFullWidth{.maxWidth = ui::infinity, .alignment = ui::Alignment::leading};

// NaN has to be caught first, because std::clamp would hand it back unchanged and it would then
// spread into the widths. Otherwise 1.3 becomes 1 and -0.2 becomes 0.
double unitClamp(double v) {
    return std::isnan(v) ? 0 : std::clamp(v, 0.0, 1.0);
}

} // namespace

// Converts the accent's solid colour on each call. Memos that draw with it may use either this
// colour or the whole accent as their key, as both change with it.
ui::Color PlayerViewParts::solid() const {
    return uiColor(accent.solid);
}

// Sets two things for the nodes below: the full accent in the environment, and a tint taken from
// the accent's text colour, not its solid one.
ui::Node accentedNode(ui::Node node, const Accent& accent) {
    return std::move(node).environment<AccentKey>(accent).tint(uiColor(accent.text));
}

// The heights depend on animTime, read once per build, so the bars move only if they are built
// again as the clock runs. stageHud sees to that by wrapping them in a PlayerClockPart.
ui::Node speakingBars(const PlayerViewParts& parts) {
    const double t = parts.player->state().animTime;
    std::vector<ui::Node> bars;
    for (int i = 0; i < 3; ++i) {
        // The sine is brought from -1..1 to 0..1, so a height lies between 4 and 11 points. The
        // 1.4 per bar shifts the bars against each other: at time 0 they are 7.5, 10.9 and 8.7
        // high, after rounding to tenths.
        const double height = 4 + 7 * (std::sin(1.4 * i + 7.5 * t) + 1) / 2;
        bars.push_back(ui::Capsule().fill(parts.solid()).frame(2.5, std::round(height * 10) / 10));
    }
    // The fixed height of 12 is above the tallest bar, 11, so the moving bars never change the
    // height of the row they stand in.
    return ui::HStack({.spacing = 2}, std::move(bars))
        .frame({.height = 12})
        .padding(ui::Edges::leading, 2);
}

// The common look of the caption and speed toggles. It sets neither an accessibility name nor an
// identifier, so callers add what they need to the returned node.
ui::Node stageHudPill(const PlayerViewParts& parts, std::string label, bool active,
                      std::function<void()> action) {
    const auto& stage = stageColors();
    return ui::Button(
               ui::Text(std::move(label))
                   .font(ui::Font::system(ui::TextStyle::caption2).weight(ui::FontWeight::semibold))
                   .foregroundColor(active ? stage.ink : stage.ink2)
                   .lineLimit(1)
                   .fixedSize()
                   .padding(ui::EdgeInsets::symmetric(9, 4))
                   .background(ui::Capsule().fill(active ? parts.solid().opacity(0.26)
                                                         : ui::Color::white.opacity(0.08)))
                   .overlay(ui::Capsule().strokeBorder(
                       active ? parts.solid().opacity(0.6) : ui::Color::white.opacity(0.14), 1)),
               std::move(action))
        .fixedSize();
}

namespace {

// The markers of a scene's points and tip; the active one filled `activeFill` points of its 34.
ui::Node beatStepperMarkers(const std::shared_ptr<VideoPlayer>& player, const VideoScene& scene,
                            std::int64_t activePointIndex, double activeFill, bool showTipLit,
                            ui::Color accent) {
    const auto& stage = stageColors();
    std::vector<ui::Node> markers;
    // Counts points only, so that it can be compared with activePointIndex; a tip or another kind
    // of beat in the list does not advance it.
    std::int64_t i = 0;
    const VideoBeat* tip = nullptr;
    for (const VideoBeat& beat : scene.timelineBeats) {
        // Only the first tip is kept, and its button is added after the loop, so it stands behind
        // all the points wherever it lies in the timeline.
        if (beat.kind == VideoBeatKind::tip && !tip)
            tip = &beat;
        if (beat.kind != VideoBeatKind::point)
            continue;
        // With point 1 active out of three, marker 0 is done, marker 1 is active and 34 points
        // wide, and marker 2 is idle and 14 wide. A lit tip makes every point done and none
        // active.
        const bool active = i == activePointIndex && !showTipLit;
        const bool done = showTipLit || i < activePointIndex;
        const double width = active ? 34 : 14;
        ui::Node marker = ui::Capsule()
                              .fill(done ? accent.opacity(0.55) : stage.ink.opacity(0.16))
                              .frame(width, 6);
        // The active marker keeps its pale capsule as the track, and the filled one lies over it
        // from the leading edge.
        if (active)
            marker = ui::ZStack({.alignment = ui::Alignment::leading}, std::move(marker),
                                ui::Capsule().fill(accent).frame(activeFill, 6));
        // The target is worked out now, as the scene's start plus the beat's offset, and stored in
        // the closure: a start of 12 and an offset of 3.5 seek to 15.52, just past the beat's
        // start and not on the border with the one before. If the scene is retimed, these markers
        // are out of date and must be built again.
        markers.push_back(
            ui::Button(
                std::move(marker).padding(ui::Edges::vertical, 6).contentShape(ui::Rectangle()),
                [player, at = scene.startSec + beat.startInSceneSec] {
                    player->seekTo(at + 0.02, true);
                })
                // Named by the point it goes back to: the marker itself shows no text.
                .accessibilityLabel(beat.text)
                .accessibilityIdentifier("beat-" + beat.id)
                .id(beat.id));
        ++i;
    }
    // A scene without a tip gets no bulb. The closure stores the time and not the pointer, so it
    // does not depend on the beat list afterwards.
    if (tip)
        markers.push_back(
            ui::Button(ui::Node(PhIconView{PhIcon::lightbulb, 12})
                           .foregroundColor(showTipLit ? stage.gold : stage.ink2.opacity(0.45))
                           .padding(4),
                       [player, at = scene.startSec + tip->startInSceneSec] {
                           player->seekTo(at + 0.02, true);
                       })
                .accessibilityLabel(tip->text)
                .accessibilityIdentifier("beat-" + tip->id)
                .id(tip->id));
    // Takes up the remaining width, which keeps the markers together at the leading edge.
    markers.push_back(ui::Spacer(0));
    return ui::HStack({.spacing = 6}, std::move(markers));
}

} // namespace

// Maps progress 0..1 to 0..34 points, the active marker's width, with at least 6, the marker's
// height, so that the smallest fill is a round dot. Progress 0.1 gives 3.4 and so 6, 0.5 gives 17,
// and 1.5 is held at 34.
double beatStepperFill(double beatProgress) {
    return std::round(std::max(unitClamp(beatProgress) * 34, 6.0));
}

// A part of its own, built again when the active fill, in whole points, moves on: the fill
// grows by less than a point a tick. Kept while the fill and the scene stay; the scene is the
// playing video's, which the narration's state retimes.
ui::Node beatStepperRow(const PlayerViewParts& parts, const VideoScene& scene,
                        std::int64_t activePointIndex, bool showTipLit) {
    const std::shared_ptr<VideoPlayer> player = parts.player;
    // The scene is captured by address, not copied, so it must outlive this part. The last closure
    // uses the same beatStepperFill as the builder, so the part is rebuilt exactly when the drawn
    // width would differ.
    return ClockPart<double>{
        player,
        [player, scene = &scene, activePointIndex, showTipLit, accentKey = parts.accent,
         accent = parts.solid()] {
            const double activeFill = beatStepperFill(player->moment().beatProgress);
            // The scene enters the key as an address, which stays equal if its times change in
            // place. The playing video, the narration state and the scene's start stand beside it
            // so that a retimed scene brings new markers, whose seek times would otherwise be the
            // old ones.
            return ui::Node(ui::Memo{
                std::tuple{player.get(), &player->playingVideo(), player->narrationState(), scene,
                           scene->startSec, activePointIndex, activeFill, showTipLit, accentKey},
                [player, scene, activePointIndex, activeFill, showTipLit, accent] {
                    return beatStepperMarkers(player, *scene, activePointIndex, activeFill,
                                              showTipLit, accent);
                }});
        },
        [player] { return beatStepperFill(player->moment().beatProgress); }};
}

// The opening layout of a scene, and the one used for a beat that is neither point nor tip.
// Kicker, title, progress line and keywords stand in front of a dimmed diagram.
ui::Node introTitleSlate(const PlayerViewParts& parts, const VideoScene& scene) {
    const ui::Color accent = parts.solid();
    const std::shared_ptr<VideoPlayer> player = parts.player;

    // The words stay while the scene does: only the progress line moves with the clock.
    const bool hasChips = !scene.keywords.empty();
    ui::Node chips =
        ui::Memo{std::tuple{scene.keywords, accent}, [keywords = scene.keywords, accent] {
                     const auto& stage = stageColors();
                     std::vector<ui::Node> words;
                     // Each chip's id is its position, so a keyword that occurs twice still gives
                     // two distinct nodes.
                     for (std::size_t i = 0; i < keywords.size(); ++i)
                         words.push_back(
                             ui::Text(keywords[i])
                                 .font(ui::Font::system(ui::TextStyle::caption)
                                           .weight(ui::FontWeight::semibold))
                                 .foregroundColor(stage.ink)
                                 .padding(ui::EdgeInsets::symmetric(11, 5))
                                 .background(ui::Capsule().fill(stage.surfaceElevated.opacity(0.9)))
                                 .overlay(ui::Capsule().strokeBorder(accent.opacity(0.42), 1))
                                 .accessibilityIdentifier("keyword")
                                 .id(std::to_string(i)));
                     return ui::Flow(8, std::move(words)).padding(ui::Edges::top, 2);
                 }};
    // The filled part grows by less than a point a tick: the line is a part of its own, built
    // again when its width in whole points moves on, for the width the page last gave it.
    const auto width = std::make_shared<double>(0);
    // The fill is at least 8 percent of the line and at least 28 points, so a beat that has just
    // begun already shows something. On a line of 220 points, progress 0 gives 17.6 and so 28, 0.5
    // gives 110 and 1 gives 220.
    const auto filledWidth = [](double available, double progress) {
        return std::round(std::max(available * std::max(unitClamp(progress), 0.08), 28.0));
    };
    // The width is known only after layout, so it goes round in a loop: the geometry reader stores
    // it in the shared value, and the last closure reads it from there to tell whether the line
    // has changed. Until the first layout it is 0 and the pair is 0 and 28.
    ui::Node progressLine = ClockPart<std::pair<double, double>>{
        player,
        [player, accent, width, filledWidth] {
            const double p = player->moment().beatProgress;
            return ui::GeometryReader([accent, p, width, filledWidth](ui::Size size) {
                       *width = size.width;
                       // Computed from the size just given and not from the stored one, so the
                       // line fits at once after a resize.
                       const double filled = filledWidth(size.width, p);
                       return ui::Memo{
                           std::tuple{accent, filled}, [accent, filled] {
                               const auto& ink = stageColors().ink;
                               return ui::ZStack(
                                   {.alignment = ui::Alignment::leading},
                                   ui::Capsule()
                                       .fill(ink.opacity(0.12))
                                       .frame({.height = 3.5, .maxWidth = ui::infinity}),
                                   ui::Capsule().fill(accent).frame(filled, 3.5));
                           }};
                   })
                .frame({.height = 4, .maxWidth = 220});
        },
        [player, width, filledWidth] {
            // The width is in the pair as well as the fill, because different widths can round to
            // the same fill: at progress 0, lines of 220 and 230 points both give 28.
            return std::pair{*width, filledWidth(*width, player->moment().beatProgress)};
        }};

    ui::Node front =
        ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 14},
                   ui::Memo{std::tuple{scene.kicker, accent},
                            [text = scene.kicker, accent] {
                                return kicker(ui::Text(text)).foregroundColor(accent);
                            }},
                   ui::Memo{std::tuple{scene.title},
                            [title = scene.title] {
                                return display(ui::Text(title), 25, ui::TextStyle::title)
                                    .foregroundColor(stageColors().ink)
                                    .fixedSize(false, true);
                            }},
                   std::move(progressLine), ui::If(hasChips, std::move(chips)))
            .padding(18)
            .frame(stageFullWidth);

    // The diagram comes first and so lies behind the words. It is given no keywords and point 0,
    // as no point is being explained yet.
    return ui::ZStack(
               {.alignment = ui::Alignment::leading},
               ui::Node(VideoDiagramPanel{player, player->video().visualTheme, accent, {}, 0})
                   .opacity(0.32),
               std::move(front))
        .frame({.maxWidth = ui::infinity, .minHeight = 218, .alignment = ui::Alignment::leading});
}

// Layout of one point: code or diagram on top, then the number with the scene's title, the point's
// text and the stepper. pointIndex counts from 0 and must not be negative; stageFocalBody makes
// sure of that.
ui::Node pointSplitStage(const PlayerViewParts& parts, const VideoScene& scene,
                         std::int64_t pointIndex, const std::string& pointText) {
    const ui::Color accent = parts.solid();
    const std::shared_ptr<VideoPlayer> player = parts.player;

    // The code stands still between its lines: it is a part built again when the lit one
    // changes. The diagram's moving layers follow the clock on their own.
    const auto& snippet = scene.codeSnippet;
    const double height = snippet ? 170.0 : 138.0;
    ui::Node visual;
    // A snippet with text takes the place of the diagram.
    if (snippet && !snippet->empty()) {
        const std::size_t lines = snippetLines(*snippet).size();
        // Used both to notice a change and as part of the memo's key, so the two always agree on
        // which line is lit. The line count is taken once, outside, because the snippet stays the
        // same for this part.
        const auto litLine = [player, lines] {
            return activeCodeLine(lines, player->moment().sceneProgress);
        };
        // The closure captures the snippet by copy, although it is a reference here, so the part
        // does not depend on the scene afterwards.
        visual = ClockPart<std::int64_t>{
            player,
            [player, accent, snippet, height, litLine] {
                const double sceneProgress = player->moment().sceneProgress;
                // The exact progress goes to the panel but not into the key; the key holds only
                // the line it lights. Adding the progress would build the panel again at each
                // tick.
                return ui::Node(ui::Memo{
                    std::tuple{*snippet, accent, litLine(), height},
                    [snippet, accent, sceneProgress, height] {
                        return ui::Node(VideoCodeWalkthroughPanel{*snippet, accent, sceneProgress})
                            .frame({.height = height, .maxWidth = ui::infinity});
                    }});
            },
            litLine};
    } else {
        // Unlike on the title slate, the diagram gets the scene's keywords and the current point.
        visual = ui::Node(VideoDiagramPanel{player, player->video().visualTheme, accent,
                                            scene.keywords, pointIndex})
                     .frame({.height = height, .maxWidth = ui::infinity});
    }

    // The point's number and text stay while the point does: only the diagram and the
    // stepper move with the clock.
    const auto pointCount = std::max<std::size_t>(scene.beats.size(), 1);
    // Index 1 of four points reads "2 / 4". The count is held at 1 or more, so a scene without
    // listed points shows "1 / 1" for index 0 and never a total of 0.
    const std::string number = std::to_string(pointIndex + 1) + " / " + std::to_string(pointCount);
    ui::Node header = ui::Memo{
        std::tuple{number, scene.title, parts.accent},
        [number, title = scene.title, onSolid = uiColor(parts.accent.onSolid), accent] {
            return ui::HStack(
                {.spacing = 8},
                ui::Text(number)
                    .font(ui::Font::system(ui::TextStyle::caption2).weight(ui::FontWeight::bold))
                    .monospacedDigit()
                    .foregroundColor(onSolid)
                    .padding(ui::EdgeInsets::symmetric(8, 3))
                    .background(ui::Capsule().fill(accent)),
                ui::Text(title)
                    .font(ui::Font::system(ui::TextStyle::caption).weight(ui::FontWeight::semibold))
                    .foregroundColor(stageColors().ink2)
                    .lineLimit(1));
        }};

    // The accent bar is an overlay on the leading edge, so it takes no width from the text, and
    // its height follows the card's.
    ui::Node pointCard =
        ui::Memo{std::tuple{pointText, accent}, [pointText, accent] {
                     const auto& stage = stageColors();
                     const ui::Shape card = ui::RoundedRectangle(16);
                     return ui::Text(pointText)
                         .font(ui::Font::system(16.5, ui::FontWeight::medium))
                         .lineSpacing(5)
                         .foregroundColor(stage.ink)
                         .fixedSize(false, true)
                         .frame(stageFullWidth)
                         .padding(16)
                         .background(card.fill(stage.surfaceElevated.opacity(0.92)))
                         .overlay(ui::RoundedRectangle(2.5)
                                      .fill(accent)
                                      .frame({.width = 4, .maxHeight = ui::infinity})
                                      .padding(ui::EdgeInsets{12, 4, 12, 0}),
                                  ui::Alignment::leading)
                         .overlay(card.strokeBorder(stage.ink.opacity(0.08), 1));
                 }};

    // The stepper gets the same index as the header and an unlit tip, so the wide marker and the
    // number name the same point.
    return ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 12},
                      std::move(visual),
                      ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 12},
                                 std::move(header), std::move(pointCard), ui::Spacer(4),
                                 beatStepperRow(parts, scene, pointIndex, false)));
}

// Layout of the tip: bulb, kicker and title, then the tip's words and the stepper on a gold-tinted
// card. The stepper is given the number of points as its index, one past the last, with the tip
// lit: with three points that is 3, so all of them show as done and the bulb turns gold.
ui::Node tipSpotlightStage(const PlayerViewParts& parts, const VideoScene& scene,
                           const std::string& tipText) {
    const auto& stage = stageColors();
    const ui::Color accent = parts.solid();
    const ui::Shape card = ui::RoundedRectangle(18);
    return ui::VStack(
               {.alignment = ui::HorizontalAlignment::leading, .spacing = 14},
               // The tip's words stay while the tip does: only the stepper moves with the clock.
               ui::Memo{
                   std::tuple{scene.kicker, scene.title},
                   [text = scene.kicker, title = scene.title] {
                       // Fetched again inside the builder, so the closure needs no reference from
                       // the function around it. The stage colours are constant and therefore not
                       // in the key.
                       const auto& colors = stageColors();
                       return ui::HStack(
                           {.spacing = 10},
                           ui::ZStack(ui::ZStackOptions{},
                                      ui::Circle().fill(colors.gold.opacity(0.22)).frame(36, 36),
                                      ui::Node(PhIconView{PhIcon::lightbulb, 18})
                                          .foregroundColor(colors.gold)),
                           ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 2},
                                      kicker(ui::Text(text)).foregroundColor(colors.gold),
                                      ui::Text(title)
                                          .font(ui::Font::system(ui::TextStyle::footnote)
                                                    .weight(ui::FontWeight::semibold))
                                          .foregroundColor(colors.ink2)
                                          .lineLimit(1)));
                   }},
               ui::Memo{std::tuple{tipText},
                        [tipText] {
                            return display(ui::Text(tipText), 18.5, ui::TextStyle::title3)
                                .lineSpacing(4)
                                .foregroundColor(stageColors().ink)
                                .fixedSize(false, true)
                                .frame(stageFullWidth);
                        }},
               ui::Spacer(4),
               beatStepperRow(parts, scene, static_cast<std::int64_t>(scene.beats.size()), true))
        .padding(16)
        .frame({.maxWidth = ui::infinity, .minHeight = 210, .alignment = ui::Alignment::topLeading})
        .background(card.fill(
            ui::LinearGradient::of({stage.gold.opacity(0.16), accent.opacity(0.1)},
                                   ui::UnitPoint::topLeading, ui::UnitPoint::bottomTrailing)))
        .overlay(card.strokeBorder(stage.gold.opacity(0.45), 1.2));
}

} // namespace qb
