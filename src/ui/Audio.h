#pragma once

#include "platform/audio/AudioElementState.h"
#include "platform/audio/MediaEvent.h"
#include "ui/Node.h"

#include <functional>
#include <memory>

namespace qb {
class AudioPlayer;
}

namespace qb::ui {

class AudioData final : public NodeData {
public:
    AudioData(AudioElementState s, std::function<void(const MediaEvent&)> e)
        : state(std::move(s)), onEvent(std::move(e)) {}
    AudioElementState state;
    std::function<void(const MediaEvent&)> onEvent;
};

// The page's audio element, unseen: it plays the media at `state.source` as the state asks and
// reports what happens (loaded, playing, paused, position while it plays, ended, error) to
// `onEvent`, even while a sheet covers it. Its identity must stay put while it plays: a new
// element starts over.
Node Audio(AudioElementState state, std::function<void(const MediaEvent&)> onEvent);
// The element a player drives; reports go to the player while it lives.
Node Audio(const std::shared_ptr<AudioPlayer>& player);

} // namespace qb::ui
