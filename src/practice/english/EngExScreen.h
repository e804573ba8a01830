#pragma once

#include "core/content/J.h"
#include "practice/english/EngExCheck.h"
#include "ui/View.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace qb {

class AppModel;

// The working state of a unit screen, kept while it is shown. The picks of its choice
// questions are the questions' own state (see ChoiceQuestion.h); `answers` holds the rest.
struct EngExState {
    UnitAnswers answers;
    bool showTranscript = true;
    // The listening could not be played the last time it was started.
    bool soundFailed = false;
    bool revealed = false;
    bool showModel = false;
    std::string fbText;
    std::string fbKind;

    friend bool operator==(const EngExState&, const EngExState&) = default;

    // One empty text per gap of the lesson.
    static EngExState start(const std::optional<J>& lesson);
};

// One exercise of an English or German unit: reading, listening (read aloud with a live
// transcript), gaps, writing and a quiz, checked at once. Everything right shows the writing's
// model answer and marks the exercise. Nothing for a missing lesson.
struct EngExScreen {
    using LessonOf = std::function<std::optional<J>(AppModel&, std::int64_t, std::int64_t)>;
    using MarkDone = std::function<void(AppModel&, std::int64_t, std::int64_t)>;

    EngExScreen(AppModel* vm, std::int64_t year, std::int64_t id, std::string voice = "en-GB",
                LessonOf lesson = {}, MarkDone mark = {});

    AppModel* vm;
    std::int64_t year;
    std::int64_t id;
    std::string voice;
    LessonOf lessonOf;
    MarkDone mark;

    ui::Node body(ui::ViewContext& context) const;
};

} // namespace qb
