#include "video/views/InteractiveVideoPlayerView.h"

#include "theme/kit/Surface.h"
#include "theme/kit/ThemeEnvironment.h"
#include "ui/Audio.h"
#include "ui/Layout.h"
#include "ui/Memo.h"
#include "ui/View.h"
#include "video/VideoPlayerFactory.h"
#include "video/views/PlayerClockParts.h"
#include "video/views/PlayerViewParts.h"

#include <cstdint>
#include <memory>
#include <string>
#include <tuple>

namespace qb {

VideoPlayerMakerKey::Value VideoPlayerMakerKey::defaultValue() {
    return [](AppModel& model, ui::ViewContext& context,
              std::shared_ptr<const InteractiveVideo> video, bool autoPlay) {
        // The player's own tasks change only the player, which this view alone reads: each
        // builds the player view again and nothing around it.
        return makeVideoPlayer(model, context.localQueue(),
                               VideoNarrationServices::system(context.queue(), context.media()),
                               std::move(video), autoPlay);
    };
}

namespace {

// What a step of the clock may change of the player view besides its clock parts (the time,
// the caption's spoken part and the beat stepper's fill are parts of their own). The view is
// built again after a step only when this changed; any other change of the player comes from
// an event or a task of the view's own queue, which build it again anyway.
struct PlayerFace {
    const InteractiveVideo* video = nullptr;
    double end = 0;
    StudioAudioState narration = StudioAudioState::idle;
    bool playing = false;
    bool voice = false;
    bool sound = false;
    bool captions = false;
    int speed = 0;
    std::string checkpoint;
    bool completed = false;
    std::int64_t scene = -1;
    const VideoBeat* beat = nullptr;
    bool captioned = false;

    bool operator==(const PlayerFace&) const = default;
};

PlayerFace playerFace(const VideoPlayer& player) {
    const VideoPlayerState& state = player.state();
    const VideoMoment moment = player.moment();
    return {.video = &player.playingVideo(),
            .end = player.endTime(),
            .narration = player.narrationState(),
            .playing = state.isPlaying,
            .voice = player.isVoiceActive(),
            .sound = state.soundEnabled,
            .captions = state.captionsEnabled,
            .speed = state.speedIdx,
            .checkpoint = state.activeCheckpoint ? state.activeCheckpoint->id : std::string(),
            .completed = state.completed,
            .scene = moment.position.index,
            .beat = moment.activeBeat,
            .captioned = !moment.caption.empty()};
}

} // namespace

ui::Node InteractiveVideoPlayerView::body(ui::ViewContext& context) const {
    if (!vm || !video)
        return ui::Node();
    const auto make = context.env<VideoPlayerMakerKey>();
    AppModel& model = *vm;
    const auto given = video;
    const bool play = autoPlay;
    const auto slot = context.stateWith<std::shared_ptr<VideoPlayer>>(
        [&] { return make(model, context, given, play); });
    const std::shared_ptr<VideoPlayer> player = slot.get();
    if (!player)
        return ui::Node();
    // The host may hand the same player another video (the lesson tab keeps its view).
    player->setVideo(video);
    // The clock's steps reach the page through the state of the parts that show them and of
    // this view's face (below): each step builds again only those whose part of the page moved.
    player->setClockQueue(&context.quietQueue());

    // The face this build shows, kept beside a counter that a step of the clock moves when it
    // changes the face.
    const auto shown = context.stateWith<std::shared_ptr<PlayerFace>>(
        [] { return std::make_shared<PlayerFace>(); });
    const auto faceChanges = context.state<std::uint64_t>(0);
    *shown.get() = playerFace(*player);
    const std::weak_ptr<VideoPlayer> watched = player;
    context.stateWith<ObserverToken>([&] {
        return player->subscribeToClock([watched, face = shown.get(), faceChanges] {
            const auto p = watched.lock();
            if (!p)
                return;
            PlayerFace now = playerFace(*p);
            if (now == *face)
                return;
            *face = std::move(now);
            faceChanges.update([](std::uint64_t& n) { ++n; });
        });
    });

    const PlayerViewParts parts{
        player, vm, player->subjAccent(), context.env<PaletteKey>(), onGoToExercise, onClose};
    std::vector<ui::Node> column;
    column.push_back(playerStage(parts));
    column.push_back(
        Surface{18, ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 10},
                               playerControls(parts))
                        .padding(14)});
    // The chapter list changes with the scene, not with the clock.
    const VideoPlayerState& state = player->state();
    column.push_back(
        ui::Memo{std::tuple{player.get(), video, &player->playingVideo(), player->narrationState(),
                            player->endTime(), player->currentPos().index, state.completed,
                            state.checkpointResults, parts.accent, vm->lang()},
                 [parts] {
                     return ui::Node(Surface{18, playerChapters(parts)});
                 }});
    // Both sound paths stay on the page for as long as the player is shown, each in its own
    // place, so neither restarts while the other plays.
    std::vector<ui::Node> sound;
    if (auto speech = player->speechAudio())
        sound.push_back(ui::Audio(speech).id("speech"));
    if (auto recording = player->recordingAudio())
        sound.push_back(ui::Audio(recording).id("recording"));
    column.push_back(ui::Group(std::move(sound)).id("sound"));

    const std::weak_ptr<VideoPlayer> weak = player;
    return ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 12},
                      std::move(column))
        .onAppear([weak] {
            if (auto p = weak.lock())
                p->appear();
        })
        .onDisappear([weak] {
            if (auto p = weak.lock())
                p->disappear();
        });
}

} // namespace qb
