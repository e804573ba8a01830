#pragma once

#include "ui/Geometry.h"
#include "ui/Modifiers.h"
#include "ui/TextEdit.h"

#include <cstdint>
#include <optional>
#include <string>

namespace qb::ui {

// Something the learner did on the page, addressed to an event target of the current frame.
struct PageEvent {
    enum class Type : std::uint8_t {
        tap,         // location in the target's box
        drag,        // phase, start and location
        input,       // text of a field, or value (number) of a slider
        edit,        // a change to an editor's text (edit), not its whole text
        focus,       // flag: gained or lost
        submit,      // the return key in a field
        editing,     // flag: a slider drag started or ended
        select,      // index: a segmented option or a page
        key,         // key and modifiers; flag: pressed in a text field
        dismiss,     // a sheet or dialog, by Escape, the scrim or a swipe
        detent,      // index 0 medium, 1 large
        back,        // the browser's back button
        resize,      // a measured element's size (location holds width and height)
        preferences, // flag: the browser prefers reduced motion
        media,       // an audio element's report: key, number (position), duration, command, text
        scroll,      // a scrolling view's offset (number) and visible size (location: w, h)
    };
    enum class Phase : std::uint8_t { began, changed, ended };

    Type type = Type::tap;
    std::uint64_t target = 0;
    std::uint64_t sequence = 0; // the page's running number, echoed back to order edits
    // The last sequence the program had answered when the page sent this event, as far as the
    // page had applied the answers; unknown where nobody said (one press, one action).
    std::optional<std::uint64_t> seen;
    Point location;
    Point start;
    Phase phase = Phase::changed;
    std::string text;
    double number = 0;
    int index = 0;
    bool flag = false;
    std::string key;
    KeyModifiers modifiers = KeyModifiers::none;
    double duration = 0;       // media: seconds, 0 while unknown
    std::uint64_t command = 0; // media: the last command the element took
    TextEdit edit;             // edit: what changed, where
};

} // namespace qb::ui
