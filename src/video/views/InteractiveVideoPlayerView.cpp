#include "video/views/InteractiveVideoPlayerView.h"

#include "theme/kit/Surface.h"
#include "theme/kit/ThemeEnvironment.h"
#include "ui/Audio.h"
#include "ui/Layout.h"
#include "ui/Memo.h"
#include "ui/View.h"
#include "video/VideoPlayerFactory.h"
#include "video/views/PlayerViewParts.h"

#include <tuple>

namespace qb {

VideoPlayerMakerKey::Value VideoPlayerMakerKey::defaultValue() {
    return [](AppModel& model, ui::ViewContext& context,
              std::shared_ptr<const InteractiveVideo> video, bool autoPlay) {
        // The clock's steps change only the player, which this view alone reads: each rebuilds
        // the player and nothing around it.
        return makeVideoPlayer(model, context.localQueue(),
                               VideoNarrationServices::system(context.queue(), context.media()),
                               std::move(video), autoPlay);
    };
}

ui::Node InteractiveVideoPlayerView::body(ui::ViewContext& context) const {
    if (!vm || !video)
        return ui::Node();
    const auto make = context.env<VideoPlayerMakerKey>();
    AppModel& model = *vm;
    const auto shown = video;
    const bool play = autoPlay;
    const auto slot = context.stateWith<std::shared_ptr<VideoPlayer>>(
        [&] { return make(model, context, shown, play); });
    const std::shared_ptr<VideoPlayer> player = slot.get();
    if (!player)
        return ui::Node();
    // The host may hand the same player another video (the lesson tab keeps its view).
    player->setVideo(video);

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
