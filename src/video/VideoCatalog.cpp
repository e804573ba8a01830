#include "platform/TextCase.h"
#include "video/InteractiveVideoBuilder.h"
#include "video/LessonQuiz.h"
#include "video/PointCleaning.h"

#include <algorithm>

namespace qb::InteractiveVideoBuilder {

namespace {

constexpr std::size_t kCatalogSlidePoints = 6;
constexpr std::size_t kCatalogNotePoints = 5;
constexpr std::size_t kCatalogBookNotes = 5;
constexpr double kCodeSceneAllowanceSec = 13;
constexpr double kShortestEstimateSec = 10;

using SubjectChoice = std::optional<std::set<std::string>>;

// Cleaned lines for an estimate: unlike the builder, lines that end up empty still count.
std::vector<std::string> estimatePoints(const std::vector<std::string>& lines, std::size_t limit) {
    std::vector<std::string> points;
    for (std::size_t i = 0; i < lines.size() && i < limit; ++i)
        points.push_back(cleanPoint(lines[i]));
    return points;
}

class CatalogAssembler {
public:
    CatalogAssembler(std::shared_ptr<const Content> content, UiLang lang,
                     const SubjectChoice& subjectKeys)
        : m_content(std::move(content)), m_lang(lang), m_subjectKeys(subjectKeys) {}

    bool includes(const std::string& subjectKey) const {
        return !m_subjectKeys || m_subjectKeys->count(subjectKey) > 0;
    }

    std::string subjectName(const std::string& subjectKey) const {
        for (const auto& subject : m_content->subjects)
            if (subject.str("icon") == subjectKey)
                return m_content->tr(subject.str("key"), m_lang);
        return uppercased(subjectKey);
    }

    // The entries of one lesson list; lesson n opens the page `pagePrefix` + n.
    void addLessonList(const std::string& idPrefix, const std::string& subjectKey,
                       const JList& lessons, const std::string& pagePrefix) {
        if (!includes(subjectKey))
            return;
        const std::string label = subjectName(subjectKey);
        for (const auto& lesson : lessons) {
            const JList slides = lesson.arr("slides");
            if (slides.empty())
                continue;
            const std::string n = std::to_string(lesson.integer("id", 0));
            VideoCatalogItem item;
            item.id = "lesson_" + idPrefix + "_" + n;
            item.title = m_content->tr(lesson.str("titleKey"), m_lang);
            item.subtitle = m_content->tr(lesson.str("subKey"), m_lang);
            item.subjectKey = subjectKey;
            item.subjectLabel = label;
            item.durationSec = lessonEstimate(lesson, slides);
            item.checkpointCount = lessonCheckpointEstimate(item.id, lesson);
            item.isBook = false;
            item.targetPage = pagePrefix + n;
            // The content is held weakly: the catalog is kept with the content, not the other
            // way round.
            item.buildVideo = [source =
                                   LessonVideoSource{item.id, item.title, item.subtitle, subjectKey,
                                                     label, lesson, item.targetPage},
                               content = std::weak_ptr<const Content>(m_content), lang = m_lang] {
                const auto shared = content.lock();
                return shared ? fromLesson(source, *shared, lang) : InteractiveVideo{};
            };
            m_items.push_back(std::move(item));
        }
    }

    void addBooks() {
        if (!includes("cz"))
            return;
        const std::string label = m_content->tr("Maturitní četba", m_lang);
        for (const auto& book : m_content->books) {
            const JList notes = book.arr("notes");
            if (notes.empty())
                continue;
            VideoCatalogItem item;
            item.id = "book_" + book.str("id");
            double total = 0;
            for (std::size_t i = 0; i < notes.size() && i < kCatalogBookNotes; ++i)
                total +=
                    buildTimelineBeats(0, notes[i].str("title"),
                                       estimatePoints(notes[i].strs("lines"), kCatalogNotePoints),
                                       std::nullopt)
                        .durationSec;
            item.durationSec = std::max(kShortestEstimateSec, total);
            item.checkpointCount = static_cast<std::int64_t>(
                extractQuizCheckpoints(item.id, book.arr("quiz"), 2).size());
            item.title = book.str("title");
            item.subtitle = book.str("genre");
            if (item.subtitle.empty())
                item.subtitle = m_content->tr(book.str("subKey"), m_lang);
            item.subjectKey = "cz";
            item.subjectLabel = label;
            item.isBook = true;
            item.targetPage = book.str("page");
            item.buildVideo = [book, content = std::weak_ptr<const Content>(m_content),
                               lang = m_lang] {
                const auto shared = content.lock();
                return shared ? fromBook(book, *shared, lang) : InteractiveVideo{};
            };
            m_items.push_back(std::move(item));
        }
    }

    std::vector<VideoCatalogItem> take() {
        // Lessons before books, otherwise in the order added.
        std::stable_partition(m_items.begin(), m_items.end(),
                              [](const VideoCatalogItem& item) { return !item.isBook; });
        return std::move(m_items);
    }

private:
    static double lessonEstimate(const J& lesson, const JList& slides) {
        double total = 0;
        for (const auto& slide : slides)
            total += buildTimelineBeats(0, slide.str("title"),
                                        estimatePoints(slide.strs("lines"), kCatalogSlidePoints),
                                        slide.strOrNull("tip"))
                         .durationSec;
        if (lesson.strOrNull("code"))
            total += kCodeSceneAllowanceSec;
        return std::max(kShortestEstimateSec, total);
    }

    static std::int64_t lessonCheckpointEstimate(const std::string& id, const J& lesson) {
        const auto quiz = extractQuizCheckpoints(id, lessonQuiz(lesson), 2).size();
        if (quiz > 0)
            return static_cast<std::int64_t>(quiz);
        const auto problems = extractProblemCheckpoints(id, lesson.arr("problems"), 2).size();
        return std::max<std::int64_t>(static_cast<std::int64_t>(problems), 1);
    }

    std::shared_ptr<const Content> m_content;
    UiLang m_lang;
    const SubjectChoice& m_subjectKeys;
    std::vector<VideoCatalogItem> m_items;
};

struct LessonListEntry {
    const char* idPrefix;
    const char* subjectKey;
    const JList& lessons;
    const char* pagePrefix;
};

void addLessonLists(CatalogAssembler& catalog, const Content& c) {
    const LessonListEntry lists[] = {
        {"net", "wifi", c.netLessons, "netex"},
        {"net2", "wifi", c.itLessons("net2"), "net2ex"},
        {"net3", "wifi", c.itLessons("net3"), "net3ex"},
        {"net4", "wifi", c.itLessons("net4"), "net4ex"},
        {"hw", "chip", c.hw, "hwex"},
        {"hw2", "chip", c.itLessons("hw2"), "hw2ex"},
        {"hw3", "chip", c.itLessons("hw3"), "hw3ex"},
        {"hw4", "chip", c.itLessons("hw4"), "hw4ex"},
        {"lit", "cz", c.lit, "litex"},
        {"lit2", "cz", c.lit2, "lit2ex"},
        {"lit3", "cz", c.lit3, "lit3ex"},
        {"lit4", "cz", c.lit4, "lit4ex"},
        {"mat", "function", c.mat, "matex"},
        {"mat2", "function", c.mat2, "mat2ex"},
        {"mat3", "function", c.mat3, "mat3ex"},
        {"mat4", "function", c.mat4, "mat4ex"},
        {"mat0", "function", c.mat0, "mat0ex"},
        {"fyz", "bolt", c.fyz, "fyzex"},
        {"fyz2", "bolt", c.fyz2, "fyz2ex"},
        {"fyz3", "bolt", c.fyz3, "fyz3ex"},
        {"fyz4", "bolt", c.fyz4, "fyz4ex"},
        {"cs", "code", c.cs, "csunit"},
        {"cs2", "code", c.cs2, "cs2unit"},
        {"cs3", "code", c.cs3, "cs3unit"},
        {"cs4", "code", c.cs4, "cs4unit"},
        {"on", "people", c.on, "onex"},
        {"on2", "people", c.on2, "on2ex"},
        {"on3", "people", c.on3, "on3ex"},
        {"on4", "people", c.on4, "on4ex"},
        {"chem", "flask", c.chem, "chemex"},
        {"bio", "flask", c.bio, "bioex"},
        {"en1", "uk", c.en, "en1ex"},
        {"de1", "de", c.de, "de1ex"},
        {"en2", "uk", c.en2, "en2ex"},
        {"de2", "de", c.de2, "de2ex"},
        {"en3", "uk", c.en3, "en3ex"},
        {"de3", "de", c.de3, "de3ex"},
        {"en4", "uk", c.en4, "en4ex"},
        {"de4", "de", c.de4, "de4ex"},
        {"tg", "ruler", c.tg, "tgex"},
        {"tg2", "ruler", c.tg2, "tg2ex"},
        {"tg3", "ruler", c.tg3, "tg3ex"},
        {"tg4", "ruler", c.tg4, "tg4ex"},
        {"pg", "brush", c.pg, "pgex"},
        {"pg2", "brush", c.pg2, "pg2ex"},
        {"pg3", "brush", c.pg3, "pg3ex"},
        {"pg4", "brush", c.pg4, "pg4ex"},
        {"sw", "apps", c.sw, "swex"},
        {"sw2", "apps", c.sw2, "sw2ex"},
        {"sw3", "apps", c.sw3, "sw3ex"},
        {"sw4", "apps", c.sw4, "sw4ex"},
    };
    for (const auto& list : lists)
        catalog.addLessonList(list.idPrefix, list.subjectKey, list.lessons, list.pagePrefix);
}

void addCourses(CatalogAssembler& catalog, const Content& content) {
    for (const auto& course : content.courses) {
        const std::string code = course.str("code");
        for (const auto& year : course.arr("years")) {
            const std::int64_t yearNumber = year.integer("year", 0);
            const std::string number = std::to_string(yearNumber);
            std::string prefix = year.str("prefix");
            if (prefix.empty())
                prefix = yearNumber == 1 ? code : code + number;
            catalog.addLessonList(prefix, course.str("icon"), year.arr("lessons"),
                                  "course_" + code + "_y" + number + "_e");
        }
    }
}

} // namespace

std::vector<VideoCatalogItem> catalog(const std::shared_ptr<const Content>& content, UiLang lang,
                                      const SubjectChoice& subjectKeys) {
    if (!content)
        return {};
    CatalogAssembler assembler(content, lang, subjectKeys);
    addLessonLists(assembler, *content);
    addCourses(assembler, *content);
    assembler.addBooks();
    return assembler.take();
}

} // namespace qb::InteractiveVideoBuilder
