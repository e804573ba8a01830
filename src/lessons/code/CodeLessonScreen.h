#pragma once

#include "core/content/J.h"
#include "core/video/InteractiveVideo.h"
#include "ui/View.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace qb {

class AppModel;

// A programming lesson: its slides beside a workspace with the lesson's program in an editor,
// an input field for programs that read input, reset and run, and the output. A run (the
// button, Ctrl+Return or Cmd+Return) ends at once as "unavailable": nothing is compiled,
// executed, written or sent. It counts as done, and every run calls `onSuccess`. A toolbar
// button opens the lesson's narrated video.
struct CodeLessonScreen {
    AppModel* vm;
    J lesson;
    std::function<void()> onSuccess;

    ui::Node body(ui::ViewContext& context) const;
};

// The lesson's narrated video: id "lesson_" and the lesson's "key", its translated title and
// subtitle, under the programming subject.
InteractiveVideo codeLessonVideo(const AppModel& vm, const J& lesson);

// The programming lesson a lesson route shows, whose every finished run marks the progress key
// `progressPrefix` + `id` (the route's id) and increments the model's tick; no view when the
// lesson is missing.
ui::Node codeLessonScreen(AppModel& vm, const std::optional<J>& lesson, std::string progressPrefix,
                          std::int64_t id);

} // namespace qb
