#pragma once

#include "core/content/Content.h"
#include "core/content/J.h"
#include "core/content/UiLang.h"
#include "core/routes/Route.h"
#include "core/video/InteractiveVideo.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qb {

// What a slide lesson knows about itself when it turns into a narrated video.
struct LessonVideoRequest {
    std::string title;
    std::string subtitle;
    std::vector<J> slides;
    std::optional<J> lesson; // absent for course slides: the video is made from `slides`
    Route next;
    std::optional<std::string> pageKicker;
};

// The subject label of a lesson video: the translated name of the first content subject whose
// "icon" is `subjectKey`, else the page kicker, else empty.
std::string lessonVideoSubjectLabel(const Content& content, UiLang lang,
                                    std::string_view subjectKey,
                                    const std::optional<std::string>& pageKicker);

// The lesson's video: id "lesson_" and the page id of `next`, under the subject of `next`.
// A lesson without its object is built from an object holding only its slides, so equal slides
// give equal videos.
InteractiveVideo lessonVideo(const Content& content, UiLang lang,
                             const LessonVideoRequest& request);

// The video chip's text: the tab label, " · " and the video's length (at least one second).
std::string videoChipText(std::string_view tabLabel, const InteractiveVideo& video);

// Keeps the last lesson video, so a screen redrawn many times a second builds it only when
// the lesson, its texts, the language, `next` or the content change.
class LessonVideoCache {
public:
    std::shared_ptr<const InteractiveVideo> video(const std::shared_ptr<const Content>& content,
                                                  UiLang lang, const LessonVideoRequest& request);

private:
    std::shared_ptr<const Content> m_content;
    UiLang m_lang{};
    std::optional<LessonVideoRequest> m_request;
    std::shared_ptr<const InteractiveVideo> m_video;
};

} // namespace qb
