#pragma once

#include "core/content/J.h"
#include "ui/View.h"

#include <functional>
#include <string>

namespace qb {

class AppModel;

// The one place that turns an exercise spec into its view: the spec's "type" picks the kind,
// the spec's title or the fallback names the page, and the kind's state starts from the spec
// the first time the exercise is shown. An unknown type shows a bare "?".
struct DispatchExercise {
    AppModel* vm = nullptr;
    J spec;
    std::string titleFallback;
    std::function<void()> onDone;

    ui::Node body(ui::ViewContext& context) const;
};

} // namespace qb
