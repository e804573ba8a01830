#pragma once

#include "core/content/Content.h"
#include "core/content/J.h"
#include "core/content/UiLang.h"
#include "core/video/InteractiveVideo.h"
#include "video/VideoCatalogItem.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

// Makes narrated videos out of lessons and books, and lists the videos the content offers.
// Every function is pure: the same input always gives the same video, scene for scene and id
// for id, and no input makes one fail (missing or mistyped keys read as empty, and an empty
// lesson or book still gets one scene).
namespace qb::InteractiveVideoBuilder {

// A scene's narration beats, timed from their word counts, and the scene's length.
struct TimedBeats {
    std::vector<VideoBeat> beats;
    double durationSec = 0;
};

// An intro beat for a non-empty title, a point beat per line (empty lines too) and a tip
// beat for a non-empty tip, end to end from 0; a scene with none of them gets one silent
// intro beat of 5 s.
TimedBeats buildTimelineBeats(std::int64_t sceneIndex, std::string_view title,
                              const std::vector<std::string>& beats,
                              const std::optional<std::string>& tip);

// Up to four keyword chips for a scene: labels before a colon or dash, then acronyms,
// prefixes, years and measured quantities, then (while fewer than three) title words.
std::vector<std::string> extractKeywords(std::string_view title,
                                         const std::vector<std::string>& beats,
                                         const std::optional<std::string>& tip);

// Multiple-choice checkpoints from quiz items, in quiz order; ids end "_cp_" and the item's
// position. Items that point back at "this lesson", or lack two options and a right one,
// are skipped.
std::vector<VideoCheckpoint> extractQuizCheckpoints(std::string_view idPrefix, const JList& quiz,
                                                    std::int64_t maxCount);

// Checkpoints from numeric problems: a whole-number answer becomes multiple choice among
// generated neighbours (in an order fixed by the id), any other answer a recall question;
// ids end "_prob_" and the problem's position.
std::vector<VideoCheckpoint>
extractProblemCheckpoints(std::string_view idPrefix, const JList& problems, std::int64_t maxCount);

// One recall question about a slide's tip, else about a long line of the first slide.
std::optional<VideoCheckpoint> recallCheckpoint(std::string_view idPrefix,
                                                std::string_view topicTitle, const JList& slides,
                                                const Content& content, UiLang lang);

// Hangs up to two checkpoints on the scenes: one goes to the last scene, two to a scene near
// the middle and the last (to scene 0 alone when there is one scene).
std::vector<VideoScene> attachCheckpoints(std::vector<VideoScene> scenes,
                                          const std::vector<VideoCheckpoint>& checkpoints);

// What a screen knows about the lesson it turns into a video.
struct LessonVideoSource {
    std::string id{};
    std::string title{};
    std::string subtitle{};
    std::string subjectKey{};
    std::string subjectLabel{};
    J lesson{};
    std::optional<std::string> targetPage{};
};

// One scene per slide (at most 6 points each), one more for the lesson's code (its first 12
// lines), checkpoints from the quiz, else the problems, else one recall question.
InteractiveVideo fromLesson(const LessonVideoSource& source, const Content& content, UiLang lang);

// One scene per note (the first 5 notes, 5 points each) and checkpoints from the book's quiz.
InteractiveVideo fromBook(const J& book, const Content& content, UiLang lang);

// Every video the content offers for the given subjects (all when absent): lesson videos list
// by list in a fixed order, then course lessons, then books (when "cz" is chosen). Lengths and
// checkpoint counts are estimates; `buildVideo` makes the real video.
std::vector<VideoCatalogItem> catalog(const std::shared_ptr<const Content>& content, UiLang lang,
                                      const std::optional<std::set<std::string>>& subjectKeys);

} // namespace qb::InteractiveVideoBuilder
