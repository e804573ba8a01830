#include "ui/Audio.h"

#include "platform/audio/AudioPlayer.h"

namespace qb::ui {

Node Audio(AudioElementState state, std::function<void(const MediaEvent&)> onEvent) {
    return Node(NodeKind::audio, {}, {},
                makeFrameShared<const AudioData>(std::move(state), std::move(onEvent)));
}

Node Audio(const std::shared_ptr<AudioPlayer>& player) {
    if (!player)
        return Audio(AudioElementState{}, {});
    return Audio(player->element(),
                 [weak = std::weak_ptr<AudioPlayer>(player)](const MediaEvent& event) {
                     if (auto alive = weak.lock())
                         alive->receive(event);
                 });
}

} // namespace qb::ui
