#include "lessons/slides/LessonVideo.h"

#include "core/content/JsonAccess.h"
#include "core/video/VideoTime.h"
#include "theme/RouteSubject.h"
#include "video/InteractiveVideoBuilder.h"

#include <algorithm>

namespace qb {

namespace {

// A lesson object whose only key is "slides", holding copies of the slides.
J slidesOnlyLesson(const std::vector<J>& slides) {
    nlohmann::json array = nlohmann::json::array();
    for (const J& slide : slides)
        array.push_back(jsonOf(slide));
    return toJ(nlohmann::json{{"slides", std::move(array)}});
}

bool sameRequest(const LessonVideoRequest& a, const LessonVideoRequest& b) {
    const bool sameLesson = a.lesson.has_value() == b.lesson.has_value() &&
                            (!a.lesson || a.lesson->isSameObject(*b.lesson));
    return sameLesson && a.title == b.title && a.subtitle == b.subtitle && a.next == b.next &&
           a.pageKicker == b.pageKicker && std::ranges::equal(a.slides, b.slides, &J::isSameObject);
}

} // namespace

std::string lessonVideoSubjectLabel(const Content& content, UiLang lang,
                                    std::string_view subjectKey,
                                    const std::optional<std::string>& pageKicker) {
    for (const J& subject : content.subjects) {
        if (subject.str("icon") == subjectKey)
            return content.tr(subject.str("key"), lang);
    }
    return pageKicker.value_or(std::string());
}

InteractiveVideo lessonVideo(const Content& content, UiLang lang,
                             const LessonVideoRequest& request) {
    InteractiveVideoBuilder::LessonVideoSource source;
    if (const auto subject = routeSubject(request.next))
        source.subjectKey = std::string(subject->key);
    source.subjectLabel =
        lessonVideoSubjectLabel(content, lang, source.subjectKey, request.pageKicker);
    source.id = "lesson_" + request.next.page();
    source.title = request.title;
    source.subtitle = request.subtitle;
    source.lesson = request.lesson ? *request.lesson : slidesOnlyLesson(request.slides);
    return InteractiveVideoBuilder::fromLesson(source, content, lang);
}

std::string videoChipText(std::string_view tabLabel, const InteractiveVideo& video) {
    return std::string(tabLabel) + " \u00B7 " +
           formatVideoTime(std::max(video.totalDuration(), 1.0));
}

std::shared_ptr<const InteractiveVideo>
LessonVideoCache::video(const std::shared_ptr<const Content>& content, UiLang lang,
                        const LessonVideoRequest& request) {
    if (!m_request || m_content != content || m_lang != lang || !sameRequest(*m_request, request)) {
        m_video = std::make_shared<const InteractiveVideo>(lessonVideo(*content, lang, request));
        m_content = content;
        m_lang = lang;
        m_request = request;
    }
    return m_video;
}

} // namespace qb
