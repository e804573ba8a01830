#pragma once

#include "core/content/J.h"
#include "exercises/contract/Feedback.h"
#include "theme/Palette.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace qb {

class AppModel;

// What every exercise view is made with: the model, the page title and subtitle the
// dispatcher settled, the spec, and the completion report to its creator.
struct ExerciseInputs {
    AppModel* vm = nullptr;
    std::string title;
    std::optional<std::string> sub;
    J spec;
    std::function<void()> onDone;

    // A key in the interface language of this moment.
    std::string tr(std::string_view key) const;
    // Translates in the language current when it is called, so a check stores its feedback in
    // the language of that check.
    Translate translator() const;
    // The page palette of the model's colour mode.
    Palette palette() const;
};

} // namespace qb
