#pragma once

#include "model/Published.h"
#include "ui/Node.h"
#include "ui/View.h"
#include "video/player/VideoPlayer.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace qb {

// The player view follows the clock in small parts: each `PlayerClockPart` (the diagram, the
// speaking bars, the time bar ...) builds itself again after every step of the clock, and the
// view around them hears of the step too and is built again only when something it shows
// besides those parts changed. The clock steps on the queue of one of the parts, one that is
// shown for as long as the player is, so a step builds that part again and not the view around.

// A part built again after every step of the clock, by itself. `content` reads the player
// when it is called: whatever it takes besides the player must not change with the clock.
// With `runsClock`, the clock steps on this part's queue; the window keeps a view's queue for
// as long as it lives, which is longer than the player the view around keeps.
struct PlayerClockPart {
    std::shared_ptr<VideoPlayer> player;
    std::function<ui::Node()> content;
    bool runsClock = false;

    ui::Node body(ui::ViewContext& context) const {
        if (runsClock)
            player->setClockQueue(&context.localQueue());
        const auto steps = context.state<std::uint64_t>(0);
        context.stateWith<ObserverToken>([&] {
            return player->subscribeToClock(
                [steps] { steps.update([](std::uint64_t& n) { ++n; }); });
        });
        return content();
    }
};

} // namespace qb
