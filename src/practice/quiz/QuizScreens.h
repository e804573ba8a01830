#pragma once

#include "core/content/J.h"
#include "ui/View.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace qb {

class AppModel;

// The quiz that ends a lesson: the lesson's questions as a multiple-choice exercise, titled by
// its exercise title; completing it marks the lesson's progress key. Nothing when the content
// has no such lesson. The first networking lesson is practised as subnetting instead.
struct NetQuizScreen {
    AppModel* vm;
    std::int64_t id;
    ui::Node body(ui::ViewContext& context) const;
};
struct HwQuizScreen {
    AppModel* vm;
    std::int64_t id;
    ui::Node body(ui::ViewContext& context) const;
};
struct OnQuizScreen {
    AppModel* vm;
    std::int64_t id;
    ui::Node body(ui::ViewContext& context) const;
};
struct On2QuizScreen {
    AppModel* vm;
    std::int64_t id;
    ui::Node body(ui::ViewContext& context) const;
};
struct On3QuizScreen {
    AppModel* vm;
    std::int64_t id;
    ui::Node body(ui::ViewContext& context) const;
};
struct On4QuizScreen {
    AppModel* vm;
    std::int64_t id;
    ui::Node body(ui::ViewContext& context) const;
};
// Biology for the area "bio", chemistry for any other.
struct SciQuizScreen {
    AppModel* vm;
    std::string area;
    std::int64_t id;
    ui::Node body(ui::ViewContext& context) const;
};
// Years 2 to 4 have lessons of their own; any other year is the first.
struct TgQuizScreen {
    AppModel* vm;
    std::int64_t year;
    std::int64_t id;
    ui::Node body(ui::ViewContext& context) const;
};
struct PgQuizScreen {
    AppModel* vm;
    std::int64_t year;
    std::int64_t id;
    ui::Node body(ui::ViewContext& context) const;
};
struct SwQuizScreen {
    AppModel* vm;
    std::int64_t year;
    std::int64_t id;
    ui::Node body(ui::ViewContext& context) const;
};
struct FyzQuizScreen {
    AppModel* vm;
    std::int64_t year;
    std::int64_t id;
    ui::Node body(ui::ViewContext& context) const;
};
struct LitYearQuizScreen {
    AppModel* vm;
    std::int64_t year;
    std::int64_t id;
    ui::Node body(ui::ViewContext& context) const;
};

// The same quiz for a lesson its caller looked up; completion is the caller's `onDone` alone.
struct ChoiceLessonScreen {
    AppModel* vm;
    std::optional<J> lesson;
    std::function<void()> onDone;
    ui::Node body(ui::ViewContext& context) const;
};

} // namespace qb
