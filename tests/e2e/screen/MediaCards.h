#pragma once

#include "ui/Node.h"

#include <functional>
#include <string>

namespace qb::e2e {

// How the test screen draws a card and a button, so the media cards look like the others.
struct CardLook {
    std::function<ui::Node(std::string title, ui::Node content)> card;
    std::function<ui::Node(std::string label, std::function<void()> action)> button;
};

// Speaks a text in Czech, English or German through the page's audio element and shows each
// word as it is heard, how the utterance ended, and pause, resume and stop. With
// `speakOnAppear` it speaks English as soon as it is shown, before any tap.
ui::Node speechCard(CardLook look, bool speakOnAppear);
// Plays a generated tone as a media file: play, pause, seek, rate, volume, its position and
// its end; dropping it takes it off the server.
ui::Node toneCard(CardLook look);

} // namespace qb::e2e
