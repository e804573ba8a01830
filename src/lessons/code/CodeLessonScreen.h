#pragma once

#include "core/content/J.h"
#include "ui/View.h"

#include <functional>

namespace qb {

class AppModel;

// A programming lesson: its slides beside a workspace with the lesson's program in an editor,
// an input field for programs that read input, reset and run, and the output. A run (the
// button, Ctrl+Return or Cmd+Return) ends at once as "unavailable": nothing is compiled,
// executed, written or sent. It counts as done, and every run calls `onSuccess`.
struct CodeLessonScreen {
    AppModel* vm;
    J lesson;
    std::function<void()> onSuccess;

    ui::Node body(ui::ViewContext& context) const;
};

} // namespace qb
