#include "core/content/TextTemplate.h"
#include "core/video/VideoTime.h"
#include "platform/UniText.h"
#include "theme/kit/Buttons.h"
#include "theme/kit/Kicker.h"
#include "theme/kit/KitStyle.h"
#include "theme/kit/PhIconView.h"
#include "ui/Canvas.h"
#include "ui/Controls.h"
#include "ui/Layout.h"
#include "ui/Memo.h"
#include "ui/Shape.h"
#include "ui/Text.h"
#include "video/stage/ScrubberMarks.h"
#include "video/views/PlayerClockParts.h"
#include "video/views/PlayerViewParts.h"
#include "video/views/VideoGlyphs.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <tuple>

namespace qb {

namespace {

double tenthOf(double v) {
    return std::round(v * 10) / 10;
}

// The played part of a time bar `width` wide, in whole points: the bar moves less than a point
// a tick, and a step the eye cannot see is not worth an update.
double playedPoints(double width, double progress) {
    return std::round(width * progress);
}

// What the time bar shows of the clock: its width and the played part in it.
struct ScrubberShown {
    double width = 0;
    double played = 0;
    bool started = false;

    bool operator==(const ScrubberShown&) const = default;
};

// The time bar: track, played part, chapter notches, checkpoint diamonds and the thumb. Only
// the played part and the thumb move with the clock: they are views of their own between the
// still canvases, so a tick sends their new size and place and nothing else. A drag (a click
// is a drag of no length) seeks; playback resumes at the end of the drag only when it ran
// before it. `width` keeps the width the page gave the bar.
ui::Node scrubberBar(const PlayerViewParts& parts, const std::shared_ptr<double>& width) {
    const std::shared_ptr<VideoPlayer> player = parts.player;
    const ScrubberMarks marks = scrubberMarks(
        player->playingVideo(), player->state().currentTimeSec, player->state().checkpointResults);
    const Palette palette = parts.palette;
    const ui::Color accent = parts.solid();
    return ui::GeometryReader([=](ui::Size size) {
               *width = size.width;
               const double played = playedPoints(size.width, marks.progress);
               // Most ticks leave the played part in the same whole point: the bar is kept then.
               return ui::Memo{
                   std::tuple{played, marks.progress > 0, marks.chapters, marks.checkpoints,
                              palette.sunken, palette.paper, palette.success, palette.warning,
                              accent},
                   [marks, palette, accent, played] {
                       const auto middle = [](const ui::CanvasContext& canvas) {
                           return tenthOf(canvas.size().height / 2);
                       };
                       return ui::ZStack(
                           {.alignment = ui::Alignment::leading},
                           // The track and the marks stay while the video and its results do.
                           ui::Memo{
                               std::tuple{palette.sunken},
                               [palette, middle] {
                                   return ui::Canvas([palette, middle](ui::CanvasContext& canvas) {
                                       ui::Path track;
                                       track.moveTo({0, middle(canvas)});
                                       track.lineTo({tenthOf(canvas.size().width), middle(canvas)});
                                       canvas.stroke(track, uiColor(palette.sunken),
                                                     {.width = 6, .cap = ui::LineCap::round});
                                   });
                               }},
                           // The played part: a line with round caps, 6 points wide, from 0 to
                           // `played`. Its round start reaches 3 points before the bar; the offset
                           // is on a view of its own so that a tick changes only the line's width.
                           ui::If(marks.progress > 0,
                                  ui::ZStack(ui::ZStackOptions{},
                                             ui::Capsule().fill(accent).frame(played + 6, 6))
                                      .offset(-3, 0)),
                           ui::Memo{std::tuple{marks.chapters, marks.checkpoints, palette.paper,
                                               palette.success, palette.warning},
                                    [chapters = marks.chapters, checkpoints = marks.checkpoints,
                                     palette, middle] {
                                        return ui::Canvas([chapters, checkpoints, palette,
                                                           middle](ui::CanvasContext& canvas) {
                                            const double w = canvas.size().width;
                                            const double mid = middle(canvas);
                                            for (double at : chapters) {
                                                ui::Path notch;
                                                notch.moveTo({tenthOf(w * at), mid - 4});
                                                notch.lineTo({tenthOf(w * at), mid + 4});
                                                canvas.stroke(notch, uiColor(palette.paper),
                                                              {.width = 2});
                                            }
                                            for (const auto& mark : checkpoints) {
                                                const double x = tenthOf(w * mark.at);
                                                ui::Path diamond;
                                                diamond.moveTo({x, mid - 6});
                                                diamond.lineTo({x + 6, mid});
                                                diamond.lineTo({x, mid + 6});
                                                diamond.lineTo({x - 6, mid});
                                                diamond.closeSubpath();
                                                canvas.fill(diamond,
                                                            uiColor(mark.right ? palette.success
                                                                               : palette.warning));
                                            }
                                        });
                                    }},
                           ui::ZStack(ui::ZStackOptions{},
                                      ui::ZStack(ui::ZStackOptions{},
                                                 ui::Circle().fill(uiColor(palette.paper)),
                                                 ui::Circle().fill(accent).frame(13, 13))
                                          .frame(18, 18))
                               .offset(played - 9, 0));
                   }};
           })
        .frame({.height = 26, .maxWidth = ui::infinity})
        .contentShape(ui::Rectangle())
        .onDrag(
            [player, width](const ui::DragValue& drag) {
                player->scrubChanged(scrubFraction(drag.location.x, *width));
            },
            [player, width](const ui::DragValue& drag) {
                player->scrubEnded(scrubFraction(drag.location.x, *width));
            },
            0)
        .accessibilityIdentifier("video-scrubber");
}

ui::Node iconButton(PhIcon icon, ui::Color color, std::string label, std::function<void()> action) {
    return ui::Button(ui::Node(PhIconView{icon, 17}).foregroundColor(color).padding(8),
                      std::move(action))
        .accessibilityLabel(std::move(label));
}

// "Kontrolní otázka" with each word's first letter capitalised for the language.
std::string capitalisedWords(std::string_view text) {
    std::u32string scalars = uni::decodeUtf8(text);
    bool wordStart = true;
    for (char32_t& c : scalars) {
        if (uni::isWhitespaceOrNewline(c)) {
            wordStart = true;
            continue;
        }
        if (wordStart) {
            const std::u32string upper = uni::toUpper(std::u32string_view(&c, 1));
            if (upper.size() == 1)
                c = upper[0];
        }
        wordStart = false;
    }
    return uni::encodeUtf8(scalars);
}

} // namespace

ui::Node playerControls(const PlayerViewParts& parts) {
    const std::shared_ptr<VideoPlayer> player = parts.player;
    const VideoPlayerState& state = player->state();
    const ui::Color accent = parts.solid();
    const std::int64_t checkpoints = player->checkpointCount();
    const std::int64_t right = player->correctCheckpoints();

    // The time row changes once a second, not once a tick: a part of its own, built again when
    // the time it shows moves on.
    const std::string end = formatVideoTime(player->endTime());
    const auto barWidth = std::make_shared<double>(0);
    ui::Node timeRow = ClockPart<double>{
        player,
        [parts, player, end, right, checkpoints] {
            const std::string now = formatVideoTime(player->state().currentTimeSec);
            return ui::Node(ui::Memo{
                std::tuple{now, end, right, checkpoints, parts.accent, parts.vm->lang()},
                [parts, now, end, right, checkpoints] {
                    const Palette& look = parts.palette;
                    const auto timeFont = [](ui::FontWeight weight) {
                        return ui::Font::system(ui::TextStyle::caption).weight(weight);
                    };
                    return ui::HStack(
                        ui::HStackOptions{},
                        ui::Text(now)
                            .font(timeFont(ui::FontWeight::semibold))
                            .monospacedDigit()
                            .foregroundColor(uiColor(look.ink))
                            .accessibilityIdentifier("video-time"),
                        ui::Spacer(),
                        ui::If(checkpoints > 0,
                               ui::Text(fillTemplate(parts.tr("vid_checkpoint_score_fmt"),
                                                     {right, checkpoints}))
                                   .font(timeFont(ui::FontWeight::semibold))
                                   .foregroundColor(uiColor(
                                       right == checkpoints ? look.success : parts.accent.text))
                                   .accessibilityIdentifier("video-score")),
                        ui::If(checkpoints > 0, ui::Spacer()),
                        ui::Text(end)
                            .font(timeFont(ui::FontWeight::medium))
                            .monospacedDigit()
                            .foregroundColor(uiColor(look.ink3)));
                }});
        },
        // The time as shown follows the whole seconds alone: compared as a number, not written
        // out on every step.
        [player] { return std::round(player->state().currentTimeSec); }};

    // The buttons change with play and pause and the scene, not with the clock.
    ui::Node buttons = ui::Memo{
        std::tuple{player.get(), state.isPlaying, player->canGoToPreviousScene(),
                   player->canGoToNextScene(), parts.accent, parts.vm->lang()},
        [parts, player, accent, playing = state.isPlaying] {
            const Palette& look = parts.palette;
            std::vector<ui::Node> playLabel;
            if (playing)
                playLabel.push_back(PauseGlyph{13});
            else
                playLabel.push_back(PhIconView{PhIcon::play, 14});
            playLabel.push_back(ui::Text(parts.tr(playing ? "vid_pause" : "vid_play"))
                                    .font(ui::Font::system(ui::TextStyle::subheadline)
                                              .weight(ui::FontWeight::semibold)));
            ui::Node playButton =
                pressScaleButton(ui::HStack({.spacing = 7}, std::move(playLabel))
                                     .padding(ui::EdgeInsets::symmetric(16, 9))
                                     .foregroundColor(uiColor(parts.accent.onSolid))
                                     .background(ui::RoundedRectangle(12).fill(accent)),
                                 [player] { player->playButton(); })
                    .accessibilityIdentifier("video-play")
                    // The player's sheet opens with the focus here, so Space pauses.
                    .accessibilityAddTraits(ui::AccessibilityTrait::initialFocus);

            return ui::HStack(
                {.spacing = 8},
                iconButton(PhIcon::caretLeft, uiColor(look.ink), parts.tr("vid_prev_scene"),
                           [player] { player->previousScene(); })
                    .disabled(!player->canGoToPreviousScene())
                    .accessibilityIdentifier("video-previous"),
                std::move(playButton),
                iconButton(PhIcon::caretRight, uiColor(look.ink), parts.tr("vid_next_scene"),
                           [player] { player->nextScene(); })
                    .disabled(!player->canGoToNextScene())
                    .accessibilityIdentifier("video-next"),
                ui::Spacer(4),
                iconButton(PhIcon::arrowCounterClockwise, uiColor(look.ink2),
                           parts.tr("vid_replay"), [player] { player->replay(); })
                    .accessibilityIdentifier("video-replay"));
        }};

    return ui::VStack(
        {.alignment = ui::HorizontalAlignment::leading, .spacing = 10}, std::move(timeRow),
        // Built again when the played part moves on by a whole point, or the page gives the
        // bar another width (the width it shows at is the one it was last given).
        ui::Node(ClockPart<ScrubberShown>{
            player, [parts, barWidth] { return scrubberBar(parts, barWidth); },
            [player, barWidth] {
                const double progress =
                    scrubberProgress(player->playingVideo(), player->state().currentTimeSec);
                return ScrubberShown{*barWidth, playedPoints(*barWidth, progress), progress > 0};
            }}),
        std::move(buttons));
}

ui::Node playerChapters(const PlayerViewParts& parts) {
    const std::shared_ptr<VideoPlayer> player = parts.player;
    const VideoPlayerState& state = player->state();
    const Palette& palette = parts.palette;
    const InteractiveVideo& video = player->playingVideo();
    const std::int64_t current = player->currentPos().index;
    const std::string chip = capitalisedWords(parts.tr("vid_checkpoint_kicker"));

    std::vector<ui::Node> rows;
    rows.push_back(kicker(ui::Text(parts.tr("vid_chapters_title")))
                       .foregroundColor(uiColor(palette.ink3))
                       .padding(ui::EdgeInsets{12, 14, 8, 14}));
    for (std::size_t i = 0; i < video.scenes.size(); ++i) {
        const VideoScene& scene = video.scenes[i];
        const bool isCurrent = static_cast<std::int64_t>(i) == current && !state.completed;
        bool done = false;
        if (scene.checkpoint) {
            const auto result = state.checkpointResults.find(scene.checkpoint->id);
            done = result != state.checkpointResults.end() && result->second;
        }
        std::vector<ui::Node> row;
        row.push_back(
            ui::Text(formatVideoTime(scene.startSec))
                .font(ui::Font::system(ui::TextStyle::caption).weight(ui::FontWeight::semibold))
                .monospacedDigit()
                .foregroundColor(uiColor(isCurrent ? parts.accent.text : palette.ink3))
                .frame({.width = 38, .alignment = ui::Alignment::leading}));
        row.push_back(
            ui::Text(scene.title)
                .font(ui::Font::system(ui::TextStyle::subheadline)
                          .weight(isCurrent ? ui::FontWeight::semibold : ui::FontWeight::regular))
                .foregroundColor(uiColor(palette.ink))
                .lineLimit(1));
        row.push_back(ui::Spacer(6));
        if (scene.checkpoint)
            row.push_back(ui::HStack({.spacing = 4},
                                     PhIconView{done ? PhIcon::check : PhIcon::sparkle, 11},
                                     ui::Text(chip)
                                         .font(ui::Font::system(ui::TextStyle::caption2)
                                                   .weight(ui::FontWeight::semibold))
                                         .lineLimit(1))
                              .padding(ui::EdgeInsets::symmetric(8, 3))
                              .foregroundColor(uiColor(done ? palette.success : palette.warning))
                              .background(ui::Capsule().fill(
                                  uiColor(done ? palette.successSoft : palette.warningSoft))));
        ui::Node label =
            ui::HStack({.spacing = 10}, std::move(row))
                .padding(ui::EdgeInsets::symmetric(14, 10))
                .frame({.maxWidth = ui::infinity, .alignment = ui::Alignment::leading});
        if (isCurrent)
            label = std::move(label).background(uiColor(parts.accent.soft).opacity(0.6));
        std::vector<ui::Node> item;
        item.push_back(ui::If(i > 0, ui::Rectangle()
                                         .fill(uiColor(palette.line))
                                         .frame({.height = 1, .maxWidth = ui::infinity})
                                         .padding(ui::Edges::leading, 52)));
        item.push_back(ui::Button(std::move(label), [player, i] {
                           player->jumpToScene(static_cast<std::int64_t>(i));
                       }).accessibilityIdentifier("chapter-" + std::to_string(i)));
        rows.push_back(ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 0},
                                  std::move(item))
                           .id(std::to_string(i)));
    }
    return ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 0},
                      std::move(rows));
}

} // namespace qb
