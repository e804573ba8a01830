/*
 * Puts together the video stage: a column with the HUD on top and under it a checkpoint card, the
 * completed card, or the current beat's layout with its paused hint and caption bar. playerStage
 * takes one moment from the player and passes it to the HUD and, as scene and beat, to
 * stageFocalBody. The speaking bars and the caption follow the clock as parts of their own that
 * read the player again. What stays still is wrapped in a Memo, whose key has to cover whatever
 * its builder's output depends on. The buttons change nothing here; they call the shared player.
 */
#include "core/content/TextTemplate.h"
#include "theme/Subject.h"
#include "theme/kit/KitStyle.h"
#include "theme/kit/PhIconView.h"
#include "ui/Animation.h"
#include "ui/Controls.h"
#include "ui/Layout.h"
#include "ui/Memo.h"
#include "ui/Shape.h"
#include "ui/Text.h"
#include "video/views/PlayerClockParts.h"
#include "video/views/PlayerViewParts.h"
#include "video/views/StageColors.h"
#include "video/views/VideoGlyphs.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace qb {

namespace {

// A toggle's name for assistive technology: the word it shows first (a name holds the visible
// text, so one can call it by what one sees), then the state that word stands for.
std::string spokenName(const std::string& shown, const std::string& state) {
    return shown + " – " + state;
}

// The HUD: subject, scene number, the speaking bars while the voice speaks, and the sound,
// caption and speed toggles. Only the bars move with the clock: the other parts are kept while
// what they show stays, so a tick builds the bars alone.
ui::Node stageHud(const PlayerViewParts& parts, const VideoMoment& moment) {
    // The button closures below copy this pointer, so the player stays alive as long as a node
    // that can still call it.
    const std::shared_ptr<VideoPlayer> player = parts.player;
    const VideoPlayerState& state = player->state();
    // Only the scene count comes from the playing video; the badge reads its subject from
    // player->video().
    const InteractiveVideo& video = player->playingVideo();
    const UiLang lang = parts.vm->lang();

    // The key holds the whole accent while the builder draws with parts.solid(), which is derived
    // from it, so a changed accent always builds the badge again.
    ui::Node badge = ui::Memo{
        std::tuple{player->video().subjectKey, player->video().subjectLabel, parts.accent},
        [subjectKey = player->video().subjectKey, label = player->video().subjectLabel,
         accent = parts.solid()] {
            // A subject without a style of its own still gets a badge: the bookmark icon stands in
            // and the label is shown as usual.
            const auto style = subjectStyle(subjectKey);
            return ui::HStack({.spacing = 5},
                              ui::Node(PhIconView{style ? style->symbol : PhIcon::bookBookmark, 13})
                                  .foregroundColor(accent)
                                  .fixedSize(),
                              ui::Text(label)
                                  .font(ui::Font::system(ui::TextStyle::caption)
                                            .weight(ui::FontWeight::semibold))
                                  .foregroundColor(stageColors().ink)
                                  .lineLimit(1))
                .padding(ui::EdgeInsets::symmetric(10, 5))
                .background(ui::Capsule().fill(accent.opacity(0.22)));
        }};

    // The position counts from 0 and the text from 1: index 0 in a video of five scenes fills in 1
    // and 5.
    const std::string sceneText =
        fillTemplate(parts.tr("vid_scene_fmt"),
                     {moment.position.index + 1, static_cast<std::int64_t>(video.scenes.size())});
    // The finished text is the whole key. A new scene, another scene count or another language
    // each change the text, so none of them needs its own entry.
    ui::Node sceneNumber = ui::Memo{
        std::tuple{sceneText}, [sceneText] {
            return ui::Text(sceneText)
                .font(ui::Font::system(ui::TextStyle::caption).weight(ui::FontWeight::medium))
                .foregroundColor(stageColors().ink2)
                .lineLimit(1)
                .fixedSize();
        }};

    const bool sound = state.soundEnabled;
    // Muting wins over the narration: with the sound off this is false even when the narration is
    // ready, so the label reads "Mute" and the green dot is left out. Sound on without ready
    // narration gives "Audio", and both together give "Studio".
    const bool studio = sound && player->narrationState() == StudioAudioState::ready;
    // The key names the player because the button's action holds it: another player needs another
    // button. The language is there for the translated state in the accessibility label, since the
    // visible word is not translated. The builder copies parts, whose model is a plain pointer, so
    // the model must be alive whenever this is built.
    ui::Node soundButton = ui::Memo{
        std::tuple{player.get(), sound, studio, parts.accent, lang},
        [parts, player, sound, studio] {
            const auto& stage = stageColors();
            const ui::Color accent = parts.solid();
            std::vector<ui::Node> soundLabel;
            soundLabel.push_back(SpeakerGlyph{!sound, 12});
            if (studio)
                soundLabel.push_back(ui::Circle().fill(stage.emerald).frame(5, 5));
            // Fixed labels: the same words in every interface language.
            const std::string soundText = studio ? "Studio" : sound ? "Audio" : "Mute";
            soundLabel.push_back(
                ui::Text(soundText)
                    .font(
                        ui::Font::system(ui::TextStyle::caption2).weight(ui::FontWeight::semibold))
                    .lineLimit(1)
                    .fixedSize());
            return ui::Button(
                       ui::HStack({.spacing = 4}, std::move(soundLabel))
                           .padding(ui::EdgeInsets::symmetric(9, 4))
                           .foregroundColor(sound ? stage.ink : stage.ink2)
                           .background(ui::Capsule().fill(sound ? accent.opacity(0.26)
                                                                : ui::Color::white.opacity(0.08)))
                           .overlay(ui::Capsule().strokeBorder(
                               sound ? accent.opacity(0.6) : ui::Color::white.opacity(0.14), 1)),
                       [player] { player->toggleSound(); })
                .fixedSize()
                .accessibilityLabel(
                    spokenName(soundText, parts.tr(sound ? "vid_sound_on" : "vid_sound_off")))
                .accessibilityIdentifier("video-sound");
        }};

    const bool captions = state.captionsEnabled;
    // The pill sets no accessibility name itself, so it is added here, and the language is in the
    // key because that name holds a translated state.
    ui::Node captionsButton = ui::Memo{
        std::tuple{player.get(), captions, parts.accent, lang}, [parts, player, captions] {
            return stageHudPill(parts, "CC", captions, [player] { player->toggleCaptions(); })
                .accessibilityLabel(
                    spokenName("CC", parts.tr(captions ? "vid_cc_on" : "vid_cc_off")))
                .accessibilityIdentifier("video-captions");
        }};
    const std::string speedLabel = player->speedLabel();
    // The pill lights up for whatever speed is not exactly 1.0, slower as well as faster.
    const bool changedSpeed = player->speed() != 1.0;
    // The label is part of the key next to the flag: going from one changed speed to another
    // leaves the flag true, and only the text tells the two apart.
    ui::Node speedButton = ui::Memo{
        std::tuple{player.get(), speedLabel, changedSpeed, parts.accent},
        [parts, player, speedLabel, changedSpeed] {
            return stageHudPill(parts, speedLabel, changedSpeed, [player] { player->cycleSpeed(); })
                .accessibilityIdentifier("video-speed");
        }};

    // On a narrow stage only the subject's name gives way (cut with an ellipsis): the scene
    // number and the pills keep their whole size.
    return ui::HStack(
        {.spacing = 6}, std::move(badge), std::move(sceneNumber),
        ui::If(player->isVoiceActive(),
               ui::Node(PlayerClockPart{player, [parts] { return speakingBars(parts); }})),
        ui::Spacer(4), std::move(soundButton), std::move(captionsButton), std::move(speedButton));
}

// The beat's layout: title slate, point or tip, keyed on the beat so a new beat cross-fades.
ui::Node stageFocalBody(const PlayerViewParts& parts, const VideoScene& scene,
                        const VideoBeat* beat) {
    ui::Node content;
    // A missing beat, or one that is neither point nor tip, falls through to the title slate in
    // the last branch.
    if (beat && beat->kind == VideoBeatKind::point) {
        // Guards the lookup below: a negative index becomes 0, so the cast to an unsigned index
        // cannot turn it into a huge one.
        const std::int64_t pointIndex = std::max<std::int64_t>(beat->pointIndex, 0);
        // The scene's own list of point texts comes first, and the beat's text is used when the
        // index lies past its end. In a scene with three points, index 2 reads the list and index
        // 3 falls back to the beat.
        const std::string& pointText = pointIndex < static_cast<std::int64_t>(scene.beats.size())
                                           ? scene.beats[static_cast<std::size_t>(pointIndex)]
                                           : beat->text;
        content = pointSplitStage(parts, scene, pointIndex, pointText);
    } else if (beat && beat->kind == VideoBeatKind::tip) {
        // The scene's tip is preferred; the beat's text serves when the scene has none.
        content = tipSpotlightStage(parts, scene, scene.tip ? *scene.tip : beat->text);
    } else {
        content = introTitleSlate(parts, scene);
    }
    // The scene index keeps beats of different scenes apart even if their ids are equal. Scene 2
    // without a beat gives "2_intro".
    const std::string identity = std::to_string(scene.index) + "_" + (beat ? beat->id : "intro");
    // The stack stays while the child's id changes with the beat, so the old layout can fade out
    // in the same place where the new one fades in. The beat's id is also the value that starts
    // the animation.
    return ui::ZStack({.alignment = ui::Alignment::topLeading},
                      std::move(content)
                          .transition(ui::Transition::fade())
                          .accessibilityIdentifier("stage-" + identity)
                          .id(identity))
        .animation(ui::Animation::easeOut(0.24).evenWithReduceMotion(),
                   beat ? beat->id : std::string());
}

// The Play button with the tap hint beside it. It does not look at the playing state itself:
// playerStage decides through ui::If whether it is shown.
ui::Node pausedHint(const PlayerViewParts& parts) {
    const auto& stage = stageColors();
    const std::shared_ptr<VideoPlayer> player = parts.player;
    return ui::HStack({.spacing = 8},
                      ui::Button(ui::HStack({.spacing = 6}, PhIconView{PhIcon::play, 13},
                                            ui::Text(parts.tr("vid_play"))
                                                .font(ui::Font::system(ui::TextStyle::caption)
                                                          .weight(ui::FontWeight::semibold)))
                                     .padding(ui::EdgeInsets::symmetric(14, 7))
                                     .foregroundColor(uiColor(parts.accent.onSolid))
                                     .background(ui::Capsule().fill(parts.solid())),
                                 [player] { player->play(); })
                          .accessibilityIdentifier("video-start"),
                      ui::Text(parts.tr("vid_tap_hint"))
                          .font(ui::Font::system(ui::TextStyle::caption2))
                          .foregroundColor(stage.ink2.opacity(0.75)));
}

// What the caption bar shows of the clock. The caption is known by where its words lie in the
// playing video, which stays as it is while the bar is shown: a video retimed or replaced
// builds the whole player view again, and the bar with it.
struct CaptionShown {
    // Compared as an address only; the characters are never read through it. Together with the
    // length it identifies the caption without copying its text.
    const char* words = nullptr;
    std::size_t length = 0;
    // A byte offset into the caption, or npos when the whole caption is bright.
    std::size_t split = 0;
    bool speaking = false;

    bool operator==(const CaptionShown&) const = default;
};

// Called to find out whether the bar needs building again, so it stays cheap: no string is copied.
// The address in the result stays meaningful only because the caption's words belong to the
// playing video and not to the local moment.
CaptionShown captionShown(const VideoPlayer& player) {
    const VideoMoment moment = player.moment();
    return {moment.caption.data(), moment.caption.size(), captionSplit(moment),
            player.isVoiceActive()};
}

// The caption with its spoken part bright: a part of its own, built again once a spoken word,
// not once a tick.
ui::Node karaokeCaptionBar(const PlayerViewParts& parts) {
    const std::shared_ptr<VideoPlayer> player = parts.player;
    // The first closure builds the bar, the last one gives the value whose change calls for a new
    // build. Both read the player afresh, since a moment captured here would freeze the caption.
    return ClockPart<CaptionShown>{
        player,
        [player, accentKey = parts.accent, accent = parts.solid()] {
            const VideoMoment moment = player->moment();
            // An owned copy, because the memo's key and builder outlive the local moment.
            const std::string caption(moment.caption);
            const std::size_t split = captionSplit(moment);
            const bool speaking = player->isVoiceActive();
            // Keyed on the caption's text, not its address as above, so a rebuild that finds the
            // same words, split and speaking state keeps the bar it has.
            return ui::Node(ui::Memo{
                std::tuple{caption, split, speaking, accentKey},
                [caption, split, speaking, accent] {
                    const auto& stage = stageColors();
                    std::vector<ui::TextRun> runs;
                    // With the split at 5, "Hello world" becomes a bright "Hello" and a dimmed "
                    // world". With npos there is nothing left to dim and one run holds it all.
                    if (split != std::string::npos) {
                        runs.push_back({.text = caption.substr(0, split), .color = stage.ink});
                        runs.push_back(
                            {.text = caption.substr(split), .color = stage.ink2.opacity(0.58)});
                    } else {
                        runs.push_back({.text = caption, .color = stage.ink});
                    }
                    // The dot takes the accent while the voice is active and is a faint grey
                    // otherwise, independent of how far the caption has been spoken.
                    return ui::HStack({.spacing = 8},
                                      ui::Circle()
                                          .fill(speaking ? accent : stage.ink2.opacity(0.4))
                                          .frame(6, 6),
                                      ui::StyledText(std::move(runs))
                                          .lineLimit(2)
                                          .frame({.maxWidth = ui::infinity,
                                                  .alignment = ui::Alignment::leading})
                                          .accessibilityIdentifier("video-caption"))
                        // The font is the bar's, so the caption, sent again with each spoken
                        // word, is only its words and colours.
                        .font(ui::Font::system(ui::TextStyle::footnote))
                        .padding(ui::EdgeInsets::symmetric(12, 8))
                        .background(ui::RoundedRectangle(12).fill(ui::Color::black.opacity(0.52)));
                }});
        },
        [player] { return captionShown(*player); }};
}

} // namespace

// Progress is judged in units but the cut is made in bytes, as substr needs. With 10 units, 4 of
// them spoken and spokenBytes 5 in a caption of 12 bytes, the result is 5. A caption length of 0,
// or all units spoken, gives npos. The min keeps the offset within the caption, so substr cannot
// throw.
std::size_t captionSplit(const VideoMoment& moment) {
    return moment.captionLength > 0 && moment.spokenUnits < moment.captionLength
               ? std::min(moment.spokenBytes, moment.caption.size())
               : std::string::npos;
}

ui::Node playerStage(const PlayerViewParts& parts) {
    const ui::Color accent = parts.solid();
    const std::shared_ptr<VideoPlayer> player = parts.player;
    const VideoPlayerState& state = player->state();
    // Read once, so the HUD's scene number and the layout below it describe the same instant.
    const VideoMoment moment = player->moment();

    std::vector<ui::Node> column;
    column.push_back(stageHud(parts, moment));
    const auto cardTransition = ui::Transition::scaledAndFaded(0.98);
    // The order decides: an open checkpoint covers a completed video, and either card replaces the
    // beat's layout, hint and caption. With no card and no scene the stage holds the HUD alone.
    if (state.activeCheckpoint) {
        // The checkpoint's id is part of the node's id, so a following checkpoint counts as a new
        // card and does not take over the state of the last one.
        column.push_back(checkpointCard(parts, *state.activeCheckpoint)
                             .transition(cardTransition)
                             .id("checkpoint-" + state.activeCheckpoint->id));
    } else if (state.completed) {
        column.push_back(completedCard(parts).transition(cardTransition).id("completed"));
    } else if (moment.scene) {
        // The id is the same for every beat: this frame stays in place, and the change from beat
        // to beat is left to the cross-fade inside stageFocalBody.
        column.push_back(stageFocalBody(parts, *moment.scene, moment.activeBeat)
                             .frame({.maxWidth = ui::infinity,
                                     .minHeight = 225,
                                     .alignment = ui::Alignment::topLeading})
                             .fixedSize(false, true)
                             .id("focal"));
        column.push_back(ui::If(!state.isPlaying, pausedHint(parts)));
        // The bar is left out altogether for an empty caption, so no empty strip takes up room in
        // the column.
        column.push_back(
            ui::If(state.captionsEnabled && !moment.caption.empty(), karaokeCaptionBar(parts)));
    }

    // The stage is as tall as its content (at least 350 points); its grounds are backgrounds,
    // so they never make it take more height than that.
    const ui::Shape frame = ui::RoundedRectangle(22);
    // The animation's value is one of three words, so this animation starts when the kind of
    // content changes and not at each beat.
    return ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 14},
                      std::move(column))
        .animation(ui::Animation::easeOut(0.24), std::string(state.activeCheckpoint ? "checkpoint"
                                                             : state.completed      ? "completed"
                                                                                    : "stage"))
        .padding(16)
        .frame({.maxWidth = ui::infinity, .minHeight = 350, .alignment = ui::Alignment::topLeading})
        .background(ui::Memo{std::tuple{accent},
                             [accent] {
                                 // The opaque ground comes first and the faint accent glow is
                                 // drawn over it. Only the accent can change the result, so it is
                                 // the whole key.
                                 return ui::ZStack(ui::ZStackOptions{},
                                                   ui::Rectangle().fill(stageColors().bg),
                                                   ui::Rectangle().fill(ui::RadialGradient::of(
                                                       {accent.opacity(0.18), ui::Color::clear},
                                                       {0.85, 0.12}, 10, 420)));
                             }})
        .clipShape(frame)
        .overlay(frame.strokeBorder(accent.opacity(0.35), 1))
        .contentShape(frame)
        .fixedSize(false, true)
        .onTapGesture([player] { player->stageTap(); })
        .accessibilityIdentifier("video-stage");
}

} // namespace qb
