#include "ContentGenerator.h"

#include "core/routes/Route.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <vector>

namespace qb::bench {

namespace {

using Json = nlohmann::json;

// The yearly lesson lists and the prefix their lessons' progress keys start with. Networking
// year 1 lives under "net" "lessons".
struct LessonList {
    const char* key;
    const char* progressPrefix;
};

constexpr LessonList kLessonLists[] = {
    {"net", "net."},   {"net2", "net2."}, {"net3", "net3."}, {"net4", "net4."}, {"hw", "hw."},
    {"hw2", "hw2."},   {"hw3", "hw3."},   {"hw4", "hw4."},   {"on", "on."},     {"on2", "on2."},
    {"on3", "on3."},   {"on4", "on4."},   {"en", "en.1."},   {"en2", "en.2."},  {"en3", "en.3."},
    {"en4", "en.4."},  {"de", "de.1."},   {"de2", "de.2."},  {"de3", "de.3."},  {"de4", "de.4."},
    {"lit", "lit."},   {"lit2", "lit2."}, {"lit3", "lit3."}, {"lit4", "lit4."}, {"chem", "chem."},
    {"bio", "bio."},   {"fyz", "fyz."},   {"fyz2", "fyz2."}, {"fyz3", "fyz3."}, {"fyz4", "fyz4."},
    {"tg", "tg."},     {"tg2", "tg2."},   {"tg3", "tg3."},   {"tg4", "tg4."},   {"pg", "pg."},
    {"pg2", "pg2."},   {"pg3", "pg3."},   {"pg4", "pg4."},   {"sw", "sw."},     {"sw2", "sw2."},
    {"sw3", "sw3."},   {"sw4", "sw4."},   {"cs", "cs."},     {"cs2", "cs2."},   {"cs3", "cs3."},
    {"cs4", "cs4."},   {"mat0", "mat0."}, {"mat", "mat."},   {"mat2", "mat2."}, {"mat3", "mat3."},
    {"mat4", "mat4."},
};

std::int64_t integerOf(const Json& record, const char* key) {
    const auto found = record.find(key);
    return found != record.end() && found->is_number() ? found->get<std::int64_t>() : 0;
}

std::string textOf(const Json& record, const char* key) {
    const auto found = record.find(key);
    return found != record.end() && found->is_string() ? found->get<std::string>() : std::string();
}

void appendTo(Json& record, const char* key, const std::string& mark) {
    const auto found = record.find(key);
    if (found != record.end() && found->is_string())
        *found = found->get<std::string>() + mark;
}

// A list of the document, made an empty array when it is anything else.
Json& listAt(Json& parent, const char* key) {
    Json& list = parent[key];
    if (!list.is_array())
        list = Json::array();
    return list;
}

class Copier {
public:
    Copier(Json& document, std::uint32_t seed)
        : m_document(document), m_i18n(objectAt(document, "i18n")),
          m_progressKeys(objectAt(objectAt(document, "progress"), "keys")), m_random(seed) {}

    // Bytes added to the document so far, as its compact text counts them.
    std::size_t added() const { return m_added; }

    void copyLesson(const LessonList& list) {
        Json& lessons = list.key == std::string_view("net")
                            ? listAt(objectAt(m_document, "net"), "lessons")
                            : listAt(m_document, list.key);
        // Networking lesson 1 is the subnetting practice; every other lesson is a quiz.
        const Json* original = pick(lessons, [&](const Json& lesson) {
            return list.key != std::string_view("net") || integerOf(lesson, "id") != 1;
        });
        if (!original)
            return;
        Json lesson = *original;
        const std::int64_t id = nextId(lessons);
        const std::string mark = " · " + std::to_string(id);
        lesson["id"] = id;
        const std::string stem = std::string(list.key) + "_g" + std::to_string(id);
        const std::string exTitle = textOf(lesson, "exTitleKey");
        const std::string title = textOf(lesson, "titleKey");
        renameKey(lesson, "titleKey", stem + "_title", mark);
        renameKey(lesson, "subKey", stem + "_sub", mark);
        if (!exTitle.empty() && exTitle == title)
            lesson["exTitleKey"] = lesson["titleKey"];
        else
            renameKey(lesson, "exTitleKey", stem + "_ex", mark);
        markTexts(lesson, mark);
        track(std::string(list.progressPrefix) + std::to_string(id));
        push(lessons, std::move(lesson));
    }

    void copyGrammarLesson() {
        Json& lessons = listAt(m_document, "mluvnice");
        const Json* original = pick(lessons);
        if (!original)
            return;
        Json lesson = *original;
        const std::int64_t id = nextId(lessons);
        const std::string mark = " · " + std::to_string(id);
        lesson["id"] = id;
        appendTo(lesson, "name", mark);
        appendTo(lesson, "title", mark);
        track("mluv." + std::to_string(id));
        push(lessons, std::move(lesson));
    }

    void copyGermanUnit() {
        Json& units = listAt(m_document, "german");
        const Json* original = pick(units);
        if (!original)
            return;
        Json unit = *original;
        const std::int64_t id = nextId(units);
        unit["id"] = id;
        appendTo(unit, "title", " · " + std::to_string(id));
        if (unit.contains("page"))
            unit["page"] = Route::unitMap(id).page();
        const std::string stem = "g." + std::to_string(id) + ".";
        if (const auto names = unit.find("names"); names != unit.end() && names->is_array())
            for (std::size_t n = 1; n <= names->size(); ++n)
                track(stem + std::to_string(n));
        if (unit.contains("branch")) {
            unit["branch"] = Route::vocab(id).page();
            track(stem + "vocab");
        }
        push(units, std::move(unit));
    }

    void copyBook() {
        Json& books = listAt(m_document, "books");
        const Json* original = pick(books);
        if (!original)
            return;
        Json book = *original;
        // Letters and digits only: every such id reads back from its page id.
        std::string id;
        for (const char ch : textOf(book, "id"))
            if (std::isalnum(static_cast<unsigned char>(ch)))
                id += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        id += "g" + std::to_string(++m_bookCopies);
        book["id"] = id;
        book["page"] = Route::book(id).page();
        appendTo(book, "title", " · " + std::to_string(m_bookCopies));
        for (const char* exercise : {"quiz", "plot"})
            if (const auto list = book.find(exercise);
                list != book.end() && list->is_array() && !list->empty())
                track("book." + id + "." + exercise);
        markQuestions(book, " · " + std::to_string(m_bookCopies));
        push(books, std::move(book));
    }

    void copyCourse() {
        Json& courses = listAt(m_document, "courses");
        const Json* original = pick(courses);
        if (!original)
            return;
        Json course = *original;
        // Lower-case letters and digits, as course codes in page ids must be.
        const std::string code = textOf(course, "code") + "g" + std::to_string(++m_courseCopies);
        course["code"] = code;
        const std::string mark = " · " + std::to_string(m_courseCopies);
        if (auto years = course.find("years"); years != course.end() && years->is_array()) {
            for (Json& year : *years) {
                if (!year.is_object())
                    continue;
                // The copy's own progress keys: the code, then the year after the first.
                year.erase("prefix");
                const std::int64_t number = integerOf(year, "year");
                const std::string prefix = number == 1 ? code : code + std::to_string(number);
                if (auto lessons = year.find("lessons");
                    lessons != year.end() && lessons->is_array())
                    for (Json& lesson : *lessons) {
                        if (!lesson.is_object())
                            continue;
                        markTexts(lesson, mark);
                        track(prefix + "." + std::to_string(integerOf(lesson, "id")));
                    }
            }
        }
        push(courses, std::move(course));
    }

private:
    static Json& objectAt(Json& parent, const char* key) {
        Json& object = parent[key];
        if (!object.is_object())
            object = Json::object();
        return object;
    }

    const Json* pick(const Json& list, const std::function<bool(const Json&)>& usable = {}) {
        std::vector<const Json*> candidates;
        for (const Json& item : list)
            if (item.is_object() && (!usable || usable(item)))
                candidates.push_back(&item);
        if (candidates.empty())
            return nullptr;
        std::uniform_int_distribution<std::size_t> index(0, candidates.size() - 1);
        return candidates[index(m_random)];
    }

    static std::int64_t nextId(const Json& list) {
        std::int64_t last = 0;
        for (const Json& item : list)
            if (item.is_object())
                last = std::max(last, integerOf(item, "id"));
        return last + 1;
    }

    // Gives the record's translation key a new name whose texts are the old key's, marked.
    void renameKey(Json& record, const char* field, const std::string& key,
                   const std::string& mark) {
        const std::string old = textOf(record, field);
        const auto entry = m_i18n.find(old);
        if (old.empty() || entry == m_i18n.end())
            return;
        Json texts = *entry;
        for (const char* language : {"cs", "en"})
            appendTo(texts, language, mark);
        m_added += key.size() + texts.dump().size() + 4;
        m_i18n[key] = std::move(texts);
        record[field] = key;
    }

    static void markQuestions(Json& record, const std::string& mark) {
        for (const char* list : {"quiz", "readQuiz", "listenQuiz", "problems"})
            if (auto items = record.find(list); items != record.end() && items->is_array())
                for (Json& item : *items)
                    if (item.is_object())
                        appendTo(item, "prompt", mark);
    }

    static void markTexts(Json& lesson, const std::string& mark) {
        if (auto slides = lesson.find("slides"); slides != lesson.end() && slides->is_array())
            for (Json& slide : *slides) {
                if (!slide.is_object())
                    continue;
                appendTo(slide, "title", mark);
                if (auto lines = slide.find("lines"); lines != slide.end() && lines->is_array() &&
                                                      !lines->empty() && lines->front().is_string())
                    lines->front() = lines->front().get<std::string>() + mark;
            }
        markQuestions(lesson, mark);
    }

    void track(const std::string& key) {
        m_added += 2 * key.size() + 6;
        m_progressKeys[key] = key;
    }

    void push(Json& list, Json record) {
        m_added += record.dump().size() + 1;
        list.push_back(std::move(record));
    }

    Json& m_document;
    Json& m_i18n;
    Json& m_progressKeys;
    std::mt19937 m_random;
    std::size_t m_added = 0;
    std::int64_t m_bookCopies = 0;
    std::int64_t m_courseCopies = 0;
};

} // namespace

std::string generateContentJson(std::string_view templateJson, std::size_t targetBytes,
                                std::uint32_t seed) {
    Json document = Json::parse(templateJson, nullptr, false);
    if (!document.is_object())
        return {};
    const std::size_t start = document.dump().size();
    Copier copier(document, seed);
    const auto full = [&] { return start + copier.added() >= targetBytes; };
    while (!full()) {
        const std::size_t before = copier.added();
        for (const LessonList& list : kLessonLists) {
            copier.copyLesson(list);
            if (full())
                break;
        }
        for (const auto& copy : {&Copier::copyGrammarLesson, &Copier::copyGermanUnit,
                                 &Copier::copyBook, &Copier::copyCourse}) {
            if (full())
                break;
            (copier.*copy)();
        }
        if (copier.added() == before)
            break; // a template without records to copy grows no further
    }
    return document.dump();
}

std::filesystem::path shippedContentPath() {
    return std::filesystem::path(QB_SHIPPED_CONTENT);
}

std::string generateContentJson(std::size_t targetBytes, std::uint32_t seed) {
    std::ifstream in(shippedContentPath(), std::ios::binary);
    if (!in)
        return {};
    std::stringstream text;
    text << in.rdbuf();
    return generateContentJson(text.str(), targetBytes, seed);
}

} // namespace qb::bench
