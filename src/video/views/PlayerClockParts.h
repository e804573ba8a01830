#pragma once

#include "model/Published.h"
#include "ui/Node.h"
#include "ui/View.h"
#include "video/player/VideoPlayer.h"

#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace qb {

// The player view follows the clock in small parts: each clock part (the diagram, the speaking
// bars, the time bar ...) builds itself again after a step of the clock that moved what it
// shows, and the view around them hears of the step too and is built again only when something
// it shows besides those parts changed. The clock steps on the window's quiet queue, so a step
// builds again those parts and nothing else.

// The parts that follow every step give no `shows`; this stands for what they show.
struct EveryClockStep {
    bool operator==(const EveryClockStep&) const = default;
};

// A part built again after a step of the clock, by itself. `content` reads the player when it
// is called: whatever it takes besides the player must not change with the clock.
// With `shows`, a step builds the part again only when what `shows` returns changed since the
// part was last built: it must hold everything of the player that `content` reads and a step
// may change (the time as shown, the spoken part of a caption ...). Without it, every step does.
template <std::equality_comparable Shown>
struct ClockPart {
    std::shared_ptr<VideoPlayer> player;
    std::function<ui::Node()> content;
    std::function<Shown()> shows{};

    struct Watch {
        std::function<Shown()> shows;
        std::optional<Shown> shown;
    };

    ui::Node body(ui::ViewContext& context) const {
        const auto steps = context.state<std::uint64_t>(0);
        // What this build shows, for the steps to compare with.
        const auto watch =
            context.stateWith<std::shared_ptr<Watch>>([] { return std::make_shared<Watch>(); });
        Watch& watched = *watch.get();
        watched.shows = shows;
        watched.shown.reset();
        if (shows)
            watched.shown = shows();
        context.stateWith<ObserverToken>([&] {
            return player->subscribeToClock([steps, weak = std::weak_ptr<Watch>(watch.get())] {
                if (const auto w = weak.lock(); w && w->shows) {
                    Shown now = w->shows();
                    if (w->shown && now == *w->shown)
                        return;
                    w->shown = std::move(now);
                }
                steps.update([](std::uint64_t& n) { ++n; });
            });
        });
        return content();
    }
};

// The parts that follow every step: the diagram's motion, the speaking bars.
using PlayerClockPart = ClockPart<EveryClockStep>;

} // namespace qb
