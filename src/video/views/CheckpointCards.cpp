#include "core/content/TextTemplate.h"
#include "theme/kit/Badge.h"
#include "theme/kit/Buttons.h"
#include "theme/kit/DisplayText.h"
#include "theme/kit/FlowLayout.h"
#include "theme/kit/Kicker.h"
#include "theme/kit/KitStyle.h"
#include "theme/kit/PhIconView.h"
#include "ui/Animation.h"
#include "ui/Controls.h"
#include "ui/Layout.h"
#include "ui/Shape.h"
#include "ui/Text.h"
#include "video/views/PlayerViewParts.h"
#include "video/views/StageColors.h"

namespace qb {

namespace {

const ui::FrameSpec cardWidth{.maxWidth = ui::infinity, .alignment = ui::Alignment::leading};

// The look both cards and the end card share: a dark card outlined in the given colour.
ui::Node stageCard(ui::Node content, double padding, ui::Color outline) {
    const ui::Shape shape = ui::RoundedRectangle(18);
    return std::move(content)
        .padding(padding)
        .frame(cardWidth)
        .background(shape.fill(stageColors().surface.opacity(0.96)))
        .overlay(shape.strokeBorder(outline, 1.5));
}

ui::Node kickerRow(const PlayerViewParts& parts) {
    return ui::HStack({.spacing = 6}, PhIconView{PhIcon::sparkle, 15},
                      kicker(ui::Text(parts.tr("vid_checkpoint_kicker"))))
        .foregroundColor(parts.solid());
}

ui::Node promptText(const VideoCheckpoint& checkpoint) {
    return ui::Text(checkpoint.prompt)
        .font(ui::Font::system(ui::TextStyle::body).weight(ui::FontWeight::semibold))
        .foregroundColor(stageColors().ink)
        .fixedSize(false, true);
}

ui::Node skipButton(const PlayerViewParts& parts) {
    const std::shared_ptr<VideoPlayer> player = parts.player;
    return ui::Button(
               ui::Text(parts.tr("vid_checkpoint_skip"))
                   .font(ui::Font::system(ui::TextStyle::footnote).weight(ui::FontWeight::semibold))
                   .foregroundColor(stageColors().ink2),
               [player] { player->resumeAfterCheckpoint(); })
        // Whole beside a wide button on a narrow card: the button beside it gives way.
        .fixedSize()
        .accessibilityIdentifier("checkpoint-skip");
}

ui::Node solidAccentButton(const PlayerViewParts& parts, PhIcon icon, std::string title,
                           std::function<void()> action) {
    return accentedNode(
        styledButton(ui::HStack({.spacing = 6}, PhIconView{icon, 14}, ui::Text(std::move(title))),
                     std::move(action), SolidButtonStyle{}),
        parts.accent);
}

// "A" to "D" for the first four options, then the option's number.
std::string optionLetter(std::size_t i) {
    return i < 4 ? std::string(1, static_cast<char>('A' + i)) : std::to_string(i + 1);
}

ui::Node mcqCheckpointCard(const PlayerViewParts& parts, const VideoCheckpoint& checkpoint) {
    const auto& stage = stageColors();
    const std::shared_ptr<VideoPlayer> player = parts.player;
    const VideoPlayerState& state = player->state();
    const auto found = state.checkpointSelections.find(checkpoint.id);
    const bool answered = found != state.checkpointSelections.end();
    const std::int64_t picked = answered ? found->second : -1;
    const bool right = answered && picked == checkpoint.correctIndex;

    std::vector<ui::Node> options;
    for (std::size_t i = 0; i < checkpoint.options.size(); ++i) {
        const auto index = static_cast<std::int64_t>(i);
        const bool correctMark = answered && index == checkpoint.correctIndex;
        const bool wrongMark = answered && index == picked && index != checkpoint.correctIndex;
        ui::Node badgeContent =
            correctMark || wrongMark
                ? ui::Node(PhIconView{correctMark ? PhIcon::check : PhIcon::x, 12})
                      .foregroundColor(stage.bg)
                : ui::Text(optionLetter(i))
                      .font(ui::Font::system(ui::TextStyle::caption2).weight(ui::FontWeight::bold))
                      .foregroundColor(stage.ink);
        const ui::Color circle = correctMark ? stage.emerald
                                 : wrongMark ? stage.coral
                                             : stage.ink.opacity(0.12);
        const ui::Color fill = correctMark ? stage.emerald.opacity(0.22)
                               : wrongMark ? stage.coral.opacity(0.22)
                                           : stage.bg.opacity(0.78);
        const ui::Color outline = correctMark ? stage.emerald
                                  : wrongMark ? stage.coral
                                              : stage.ink.opacity(0.14);
        const ui::Shape row = ui::RoundedRectangle(12);
        options.push_back(
            ui::Button(ui::HStack({.spacing = 10},
                                  ui::ZStack(ui::ZStackOptions{}, ui::Circle().fill(circle),
                                             std::move(badgeContent))
                                      .frame(24, 24),
                                  ui::Text(checkpoint.options[i])
                                      .font(ui::Font::system(ui::TextStyle::subheadline))
                                      .foregroundColor(stage.ink)
                                      .multilineTextAlignment(ui::HorizontalAlignment::leading)
                                      .fixedSize(false, true),
                                  ui::Spacer(0))
                           .padding(ui::EdgeInsets{10, 12, 10, 12})
                           .frame(cardWidth)
                           .background(row.fill(fill))
                           .overlay(row.strokeBorder(outline, correctMark || wrongMark ? 1.5 : 1)),
                       [player, index] { player->pickOption(index); })
                .accessibilityIdentifier("checkpoint-option-" + std::to_string(i))
                .id(std::to_string(i)));
    }

    std::vector<ui::Node> rows;
    rows.push_back(kickerRow(parts));
    rows.push_back(promptText(checkpoint));
    rows.push_back(ui::VStack({.spacing = 7}, std::move(options)));
    if (answered) {
        rows.push_back(
            ui::Text(parts.tr(right ? "vid_checkpoint_ok" : "vid_checkpoint_wrong"))
                .font(ui::Font::system(ui::TextStyle::footnote).weight(ui::FontWeight::semibold))
                .foregroundColor(right ? stage.emerald : stage.coral));
        rows.push_back(ui::If(!checkpoint.explanation.empty(),
                              ui::Text(checkpoint.explanation)
                                  .font(ui::Font::system(ui::TextStyle::footnote))
                                  .foregroundColor(stage.ink2)
                                  .fixedSize(false, true)));
        rows.push_back(ui::HStack(
            ui::HStackOptions{}, ui::Spacer(),
            solidAccentButton(parts, PhIcon::play, parts.tr("vid_checkpoint_continue"), [player] {
                player->resumeAfterCheckpoint();
            }).accessibilityIdentifier("checkpoint-continue")));
    } else {
        rows.push_back(ui::HStack(ui::HStackOptions{}, skipButton(parts), ui::Spacer()));
    }
    return stageCard(
        ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 10}, std::move(rows)),
        16,
        !answered ? parts.solid()
        : right   ? stage.emerald
                  : stage.coral);
}

ui::Node recallCheckpointCard(const PlayerViewParts& parts, const VideoCheckpoint& checkpoint) {
    const auto& stage = stageColors();
    const std::shared_ptr<VideoPlayer> player = parts.player;
    const bool revealed = player->state().recallRevealed.contains(checkpoint.id);
    const std::string hint = parts.tr("vid_recall_hint");

    std::vector<ui::Node> rows;
    rows.push_back(kickerRow(parts));
    rows.push_back(promptText(checkpoint));
    if (!revealed) {
        rows.push_back(ui::Text(hint)
                           .font(ui::Font::system(ui::TextStyle::footnote))
                           .foregroundColor(stage.ink2)
                           .fixedSize(false, true));
        rows.push_back(
            ui::HStack(ui::HStackOptions{}, skipButton(parts), ui::Spacer(),
                       solidAccentButton(parts, PhIcon::lightbulb, parts.tr("vid_recall_reveal"),
                                         [player] { player->revealRecallAnswer(); })
                           .accessibilityIdentifier("checkpoint-reveal"))
                .padding(ui::Edges::top, 4));
    } else {
        const ui::Shape box = ui::RoundedRectangle(14);
        const bool showExplanation =
            !checkpoint.explanation.empty() && checkpoint.explanation != hint;
        rows.push_back(
            ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 6},
                       ui::Text(checkpoint.revealAnswer)
                           .font(ui::Font::system(ui::TextStyle::subheadline)
                                     .weight(ui::FontWeight::semibold))
                           .foregroundColor(stage.ink)
                           .fixedSize(false, true),
                       ui::If(showExplanation, ui::Text(checkpoint.explanation)
                                                   .font(ui::Font::system(ui::TextStyle::footnote))
                                                   .foregroundColor(stage.ink2)
                                                   .fixedSize(false, true)))
                .padding(14)
                .frame(cardWidth)
                .background(box.fill(stage.emerald.opacity(0.16)))
                .overlay(box.strokeBorder(stage.emerald.opacity(0.55), 1.2))
                .transition(
                    ui::Transition::fade().combined(ui::Transition::move(ui::Edges::bottom)))
                .accessibilityIdentifier("checkpoint-answer"));
        const auto assess = [&](bool knew) {
            const ui::Shape shape = ui::RoundedRectangle(12);
            ui::Node label =
                ui::HStack({.spacing = 6},
                           PhIconView{knew ? PhIcon::check : PhIcon::arrowCounterClockwise, 14},
                           ui::Text(parts.tr(knew ? "vid_recall_knew" : "vid_recall_review"))
                               .font(ui::Font::system(ui::TextStyle::subheadline)
                                         .weight(ui::FontWeight::semibold)))
                    .foregroundColor(knew ? stage.bg : stage.ink)
                    .padding(ui::EdgeInsets::symmetric(knew ? 16 : 14, 10))
                    .background(shape.fill(knew ? stage.emerald : stage.bg.opacity(0.8)));
            if (!knew)
                label = std::move(label).overlay(shape.strokeBorder(stage.ink.opacity(0.22), 1));
            return pressScaleButton(std::move(label),
                                    [player, knew] { player->answerRecall(knew); })
                .accessibilityIdentifier(knew ? "checkpoint-knew" : "checkpoint-review");
        };
        rows.push_back(FlowLayout{10}({assess(true), assess(false)}));
    }
    return ui::Node(
               stageCard(ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 12},
                                    std::move(rows)),
                         18, revealed ? stage.emerald.opacity(0.7) : parts.solid()))
        .animation(ui::Animation::easeOut(0.28), revealed);
}

} // namespace

ui::Node checkpointCard(const PlayerViewParts& parts, const VideoCheckpoint& checkpoint) {
    return checkpoint.isMultipleChoice() ? mcqCheckpointCard(parts, checkpoint)
                                         : recallCheckpointCard(parts, checkpoint);
}

ui::Node completedCard(const PlayerViewParts& parts) {
    const auto& stage = stageColors();
    const std::shared_ptr<VideoPlayer> player = parts.player;
    const std::int64_t checkpoints = player->checkpointCount();

    std::vector<ui::Node> buttons;
    std::optional<std::pair<std::string, std::function<void()>>> primary;
    if (parts.onGoToExercise)
        primary.emplace(parts.tr("vid_done_cta_exercise"), *parts.onGoToExercise);
    else if (parts.onClose)
        primary.emplace(parts.tr("vid_done_cta_close"), *parts.onClose);
    if (primary)
        buttons.push_back(accentedNode(styledButton(ui::Text(primary->first), primary->second,
                                                    SolidButtonStyle{}),
                                       parts.accent)
                              .accessibilityIdentifier("video-done-primary"));
    buttons.push_back(
        styledButton(
            ui::Text(parts.tr("vid_replay")), [player] { player->replay(); }, ChipStyle{})
            .accessibilityIdentifier("video-done-replay"));

    ui::Node content = ui::VStack(
        {.alignment = ui::HorizontalAlignment::leading, .spacing = 12},
        ui::HStack(
            {.spacing = 12},
            accentedNode(Badge{.symbol = PhIcon::sealCheck, .size = 42, .filled = true},
                         parts.accent),
            ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 2},
                       kicker(ui::Text(parts.tr("vid_done_kicker"))).foregroundColor(stage.emerald),
                       display(ui::Text(parts.tr("vid_done_title")), 20, ui::TextStyle::title2)
                           .foregroundColor(stage.ink))),
        ui::Text(parts.tr("vid_done_sub"))
            .font(ui::Font::system(ui::TextStyle::subheadline))
            .foregroundColor(stage.ink2)
            .fixedSize(false, true),
        ui::If(checkpoints > 0,
               ui::Text(fillTemplate(parts.tr("vid_checkpoint_score_fmt"),
                                     {player->correctCheckpoints(), checkpoints}))
                   .font(ui::Font::system(ui::TextStyle::footnote).weight(ui::FontWeight::semibold))
                   .foregroundColor(stage.emerald)
                   .accessibilityIdentifier("video-done-score")),
        FlowLayout{10}(std::move(buttons)));
    return stageCard(std::move(content), 20, stage.emerald.opacity(0.6));
}

} // namespace qb
