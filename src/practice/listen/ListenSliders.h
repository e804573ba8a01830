#pragma once

#include "practice/listen/ListenControls.h"
#include "ui/Animation.h"
#include "ui/View.h"

#include <functional>
#include <optional>
#include <string>

namespace qb {

// A thin slider of a value from 0 to 1 that reports the position where the finger lifts (and,
// optionally, live positions while dragging): a tap on the track is a seek. The keyboard steps
// it by a twentieth (arrow keys) or moves it to either end (Home, End), each a commit.
struct SmoothTrackSlider {
    double value = 0;
    double trackHeight = 5;
    double thumbSize = 12;
    bool showThumbAlways = false;
    std::optional<ui::Animation> animateExternal = {};
    std::function<void(std::optional<double>)> onDrag;
    std::function<void(double)> onCommit;
    std::string name = {};

    ui::Node body(ui::ViewContext& context) const;
};

// A mute button, a volume slider and the level in percent.
struct ListenVolumeControl {
    float volume = 1;
    std::function<void(float)> onCommit;
    ListenControlNames names;

    ui::Node body(ui::ViewContext& context) const;
};

} // namespace qb
