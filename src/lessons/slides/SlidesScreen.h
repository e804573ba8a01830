#pragma once

#include "core/content/J.h"
#include "core/routes/Route.h"
#include "ui/View.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace qb {

class AppModel;
struct InteractiveVideo;

// A slide lesson: its slides as pages, turned by swiping or by the back and next buttons in
// the bottom bar, with a mark per slide; the last slide's button leaves for the lesson's
// exercise (`next`). The toolbar exports the slides as a PDF cheat sheet; a failed export
// shows a line above the tabs. Reading the slides marks nothing. `lesson` is the whole lesson
// object, absent for course slides.
struct SlidesScreen {
    AppModel* vm;
    std::string title;
    std::string subtitle;
    std::vector<J> slides;
    std::optional<J> lesson = {};
    Route next;

    ui::Node body(ui::ViewContext& context) const;

private:
    // The chip of the video tab: the video's length and its watched mark.
    ui::Node videoChip(ui::ViewContext& context, const InteractiveVideo& video, bool selected,
                       std::function<void()> open) const;
};

// The slide lesson a lesson route shows: the lesson's translated "titleKey" and "subKey", its
// slides and the lesson itself, leaving for `next`; no view when the lesson is missing.
ui::Node slideLessonScreen(AppModel& vm, const std::optional<J>& lesson, Route next);

} // namespace qb
