// Feeds arbitrary bytes to the content reader: whatever parses as an object is built into a
// Content, and every record in it is read through every accessor, lookup and translation.
#include "core/content/Content.h"
#include "core/content/JsonAccess.h"
#include "core/content/TextTemplate.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

using qb::J;

// Reads `record` every way there is, under each of its own keys and a few fixed ones, and
// descends into nested objects up to `depth` levels.
void readAll(const J& record, int depth) {
    std::vector<std::string> keys{"id", "answers", "exercises", "missing", ""};
    for (const auto& item : qb::jsonOf(record).items())
        keys.push_back(item.key());
    for (const auto& key : keys) {
        (void)record.str(key, "x");
        (void)record.strs(key);
        (void)record.has(key);
        (void)record.strOrNull(key);
        (void)record.boolean(key, true);
        (void)record.integer(key, -1);
        (void)record.strsOrEmpty(key);
        (void)record.intRows(key);
        if (depth > 0) {
            if (auto inner = record.obj(key))
                readAll(*inner, depth - 1);
            for (const auto& element : record.arr(key))
                readAll(element, depth - 1);
        }
    }
    for (std::int64_t n : {0, 1, 2, -1})
        if (auto spec = record.exercise(n); spec && depth > 0)
            readAll(*spec, depth - 1);
    (void)record.answerList();
}

void lookUp(const qb::Content& content, const J& record) {
    std::int64_t id = record.integer("id", 0);
    std::string text = record.str("id", "");
    (void)content.schoolType(text);
    (void)content.book(text);
    (void)content.course(record.str("code", ""));
    (void)content.courseLesson(record.str("code", ""), record.integer("year", 0), id);
    (void)content.germanUnit(id);
    (void)content.netLesson(id);
    (void)content.itLesson("net3", id);
    (void)content.enLesson(id, id);
    (void)content.deLesson(id, id);
    (void)content.mluv(id);
    (void)content.mat0Lesson(id);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    auto object = J::parse(text);
    const qb::Content content(object.value_or(J()));
    readAll(content.raw, 3);
    for (const auto* list : {&content.subjects, &content.courses, &content.books, &content.german,
                             &content.netLessons, &content.hw})
        for (const auto& record : *list)
            lookUp(content, record);
    for (const auto& tasks : content.netAnswers)
        for (const auto& answer : tasks)
            readAll(answer, 1);
    for (const auto& [key, translation] : content.i18n) {
        // Translated texts come from the document, so they are filled like any template.
        (void)qb::fillTemplate(content.tr(key, qb::UiLang::cs), {1, "a"});
        (void)qb::fillTemplate(content.tr(key, qb::UiLang::en), {});
    }
    (void)content.tr(std::string_view(text).substr(0, 16), qb::UiLang::en);
    return 0;
}
