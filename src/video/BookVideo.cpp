#include "video/InteractiveVideoBuilder.h"
#include "video/PointCleaning.h"
#include "video/SceneAssembly.h"

namespace qb::InteractiveVideoBuilder {

namespace {

constexpr std::size_t kBookSceneLimit = 5;
constexpr std::size_t kNotePointLimit = 5;

} // namespace

InteractiveVideo fromBook(const J& book, const Content& content, UiLang lang) {
    InteractiveVideo video;
    video.id = "book_" + book.str("id");
    video.title = book.str("title");
    video.subtitle = book.str("genre");
    if (video.subtitle.empty())
        video.subtitle = content.tr(book.str("subKey"), lang);
    video.subjectKey = "cz";
    video.subjectLabel = content.tr("Maturitní četba", lang);
    video.visualTheme = VideoVisualTheme::timeline;
    video.targetPage = book.str("page");
    video.isBook = true;

    JList notes = book.arr("notes");
    if (notes.size() > kBookSceneLimit)
        notes.resize(kBookSceneLimit);
    const std::string kickerTail = " · " + content.tr("vid_book_intro_kicker", lang);
    std::vector<VideoScene> scenes;
    double start = 0;
    for (std::size_t i = 0; i < notes.size(); ++i) {
        std::string title = notes[i].str("title");
        if (title.empty())
            title = video.title;
        auto points = cleanPoints(notes[i].strs("lines"), kNotePointLimit);
        auto keywords = extractKeywords(title, points, std::nullopt);
        std::string kicker =
            std::to_string(i + 1) + " / " + std::to_string(notes.size()) + kickerTail;
        scenes.push_back(assembleScene(static_cast<std::int64_t>(i), std::move(kicker),
                                       std::move(title), std::move(points), std::nullopt,
                                       std::move(keywords), start));
        start += scenes.back().durationSec;
    }
    if (scenes.empty()) {
        const std::string& only = video.subtitle.empty() ? video.title : video.subtitle;
        scenes.push_back(assembleScene(
            0, content.tr("vid_book_intro_kicker", lang), video.title, {only}, std::nullopt,
            extractKeywords(video.title, {video.subtitle}, std::nullopt), 0));
    }
    video.scenes =
        attachCheckpoints(std::move(scenes), extractQuizCheckpoints(video.id, book.arr("quiz"), 2));
    return video;
}

} // namespace qb::InteractiveVideoBuilder
