#include "core/content/TextTemplate.h"
#include "core/content/Trim.h"
#include "video/InteractiveVideoBuilder.h"
#include "video/LessonQuiz.h"
#include "video/PointCleaning.h"
#include "video/SceneAssembly.h"

namespace qb::InteractiveVideoBuilder {

namespace {

constexpr std::size_t kLessonPointLimit = 6;
constexpr std::size_t kSnippetLineLimit = 12;

// The first lines of the code, blank lines included.
std::string codeSnippet(std::string_view code) {
    std::string snippet;
    std::size_t lines = 0;
    std::size_t at = 0;
    while (lines < kSnippetLineLimit) {
        const std::size_t end = code.find('\n', at);
        if (lines > 0)
            snippet += '\n';
        snippet += code.substr(at, end == std::string_view::npos ? end : end - at);
        ++lines;
        if (end == std::string_view::npos)
            break;
        at = end + 1;
    }
    return snippet;
}

std::vector<VideoCheckpoint> lessonCheckpoints(const LessonVideoSource& source,
                                               const Content& content, UiLang lang) {
    auto checkpoints = extractQuizCheckpoints(source.id, lessonQuiz(source.lesson), 2);
    if (checkpoints.empty())
        checkpoints = extractProblemCheckpoints(source.id, source.lesson.arr("problems"), 2);
    if (checkpoints.empty()) {
        if (auto recall = recallCheckpoint(source.id, source.title, source.lesson.arr("slides"),
                                           content, lang))
            checkpoints.push_back(std::move(*recall));
    }
    return checkpoints;
}

} // namespace

InteractiveVideo fromLesson(const LessonVideoSource& source, const Content& content, UiLang lang) {
    const JList slides = source.lesson.arr("slides");
    std::vector<VideoScene> scenes;
    double start = 0;
    for (std::size_t i = 0; i < slides.size(); ++i) {
        const J& slide = slides[i];
        auto points = cleanPoints(slide.strs("lines"), kLessonPointLimit);
        std::string title = slide.str("title");
        if (title.empty())
            title = source.title;
        std::optional<std::string> tip;
        if (auto raw = slide.strOrNull("tip"); raw && !trimWhitespace(*raw).empty())
            tip = std::string(trimWhitespace(*raw));
        std::string kicker = slide.str("kicker");
        if (kicker.empty())
            kicker = fillTemplate(
                content.tr("vid_scene_fmt", lang),
                {static_cast<std::int64_t>(i + 1), static_cast<std::int64_t>(slides.size())});
        auto keywords = extractKeywords(title, points, tip);
        scenes.push_back(assembleScene(static_cast<std::int64_t>(i), std::move(kicker),
                                       std::move(title), std::move(points), std::move(tip),
                                       std::move(keywords), start));
        start += scenes.back().durationSec;
    }

    if (auto code = source.lesson.strOrNull("code"); code && !trimWhitespace(*code).empty()) {
        auto scene = assembleScene(
            static_cast<std::int64_t>(scenes.size()), content.tr("vid_code_scene_kicker", lang),
            content.tr("vid_code_scene_title", lang),
            {content.tr("vid_code_scene_line1", lang), content.tr("vid_code_scene_line2", lang)},
            content.tr("vid_code_scene_tip", lang), {}, start);
        scene.codeSnippet = codeSnippet(trimWhitespace(*code));
        scenes.push_back(std::move(scene));
    }

    if (scenes.empty()) {
        const std::string& only = source.subtitle.empty() ? source.title : source.subtitle;
        scenes.push_back(
            assembleScene(0, source.subjectLabel, source.title, {only}, std::nullopt,
                          extractKeywords(source.title, {source.subtitle}, std::nullopt), 0));
    }

    InteractiveVideo video;
    video.id = source.id;
    video.title = source.title;
    video.subtitle = source.subtitle;
    video.subjectKey = source.subjectKey;
    video.subjectLabel = source.subjectLabel;
    video.visualTheme = VideoVisualTheme::forSubject(source.subjectKey);
    video.scenes = attachCheckpoints(std::move(scenes), lessonCheckpoints(source, content, lang));
    video.targetPage = source.targetPage;
    video.isBook = false;
    return video;
}

} // namespace qb::InteractiveVideoBuilder
