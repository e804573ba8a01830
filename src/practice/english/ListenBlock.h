#pragma once

#include "practice/english/EngExScreen.h"
#include "practice/listen/ListenSegment.h"
#include "theme/Palette.h"
#include "ui/State.h"
#include "ui/View.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace qb {

class AppModel;
class EnSpeaker;
class PlayerSpeakerEngine;
class SpeechSynthesizer;

// A listening text as the block speaks and shows it: UTF-8 for speech and display, UTF-16 for
// the positions the speaker and the slider work in, and its transcript segments.
struct ListenText {
    std::string text;
    std::u16string units;
    std::vector<ListenSegment> segments;

    static std::shared_ptr<const ListenText> of(std::string text);
};

// The speaker of one unit screen, what it speaks with, and the listening text it was last
// given, split once rather than on every build of the screen.
struct ListenSession {
    std::shared_ptr<SpeechSynthesizer> synthesizer;
    PlayerSpeakerEngine* engine = nullptr;
    std::unique_ptr<EnSpeaker> speaker;
    std::shared_ptr<const ListenText> listening;

    // The split of `text`: the one made before while the text is the same.
    std::shared_ptr<const ListenText> listen(const std::string& text);
};

using SessionRef = std::shared_ptr<ListenSession>;

// A speaker in `voice` whose synthesizer is made from the environment's only when it first
// speaks; every change it publishes bumps `redraw`. When its sound fails, `state` says so and
// the listening no longer counts as played unless some of it was heard.
SessionRef listenSession(ui::ViewContext& context, const std::string& voice,
                         ui::State<std::int64_t> redraw, ui::State<EngExState> state);

// A view on a rounded card of `fill` outlined in `line`.
ui::Node bordered(ui::Node view, Rgb fill, Rgb line, double radius);

// Marks the unit's listening as played, once, and takes down the line of a failed sound: every
// action that calls it starts speech anew.
void markPlayed(const ui::State<EngExState>& state);

// What the listening block of a unit screen is drawn from.
struct ListenLook {
    AppModel* vm = nullptr;
    ui::State<EngExState> state;
    SessionRef session;
    Palette palette;
    Accent accent;
    bool reduceMotion = false;
};

// The listening card: the page's audio element, the heading with the transcript switch, the
// player controls and the transcript with the turn being heard highlighted. While the speaker
// moves from word to word only the controls and the turns whose highlight changes are built
// again; `pinned` puts the transcript in a scroll area of its own.
ui::Node listenBlock(const ListenLook& look, const std::shared_ptr<const ListenText>& listening,
                     bool pinned);

} // namespace qb
