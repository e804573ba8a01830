#include "content/ContentChecks.h"
#include "content/LessonLists.h"

#include <fstream>

namespace qb::contentcheck {

namespace {

std::size_t placeholderCount(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t at = text.find("%s"); at != std::string_view::npos;
         at = text.find("%s", at + 2))
        ++count;
    return count;
}

// Problems of one key named by the content: it must have a text in both languages.
void requireTexts(const Content& content, const std::string& place, const std::string& field,
                  const std::string& key, Problems& problems) {
    if (key.empty())
        return;
    auto found = content.i18n.find(key);
    const bool cs = found != content.i18n.end() && found->second.cs.has_value();
    const bool en = found != content.i18n.end() && found->second.en.has_value();
    if (!cs || !en)
        problems.push_back(place + ": " + field + " \"" + key + "\" has no " +
                           (!cs && !en ? "Czech nor English"
                            : !cs      ? "Czech"
                                       : "English") +
                           " text");
}

} // namespace

std::vector<KeyUse> readKeyList(const std::filesystem::path& file) {
    std::vector<KeyUse> keys;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line.front() == '#')
            continue;
        KeyUse use;
        const auto tab = line.find('\t');
        use.key = line.substr(0, tab);
        if (tab != std::string::npos)
            use.arguments = std::stoul(line.substr(tab + 1));
        keys.push_back(std::move(use));
    }
    return keys;
}

Problems untranslatedKeys(const Content& content, const std::vector<KeyUse>& keys) {
    Problems problems;
    for (const KeyUse& use : keys) {
        auto found = content.i18n.find(use.key);
        if (found == content.i18n.end()) {
            problems.push_back("i18n: \"" + use.key + "\" is missing");
            continue;
        }
        const auto check = [&](const std::optional<std::string_view>& text, const char* language) {
            if (!text) {
                problems.push_back("i18n: \"" + use.key + "\" has no " + language + " text");
                return;
            }
            const std::size_t count = placeholderCount(*text);
            if (count != use.arguments)
                problems.push_back("i18n: the " + std::string(language) + " text of \"" + use.key +
                                   "\" holds " + std::to_string(count) + " %s for " +
                                   std::to_string(use.arguments) + " argument(s)");
        };
        check(found->second.cs, "Czech");
        check(found->second.en, "English");
    }
    return problems;
}

Problems untranslatedContentKeys(const Content& c) {
    Problems problems;
    auto need = [&](const std::string& place, const J& record, const char* field) {
        requireTexts(c, place, field, record.str(field), problems);
    };
    auto lessonKeys = [&](const std::string& place, const J& lesson) {
        for (const char* field : {"titleKey", "subKey", "exTitleKey", "quizHeadKey"})
            need(place, lesson, field);
    };
    auto specKeys = [&](const std::string& place, const J& spec) {
        need(place, spec, "sub");
        need(place, spec, "tip");
        // The question and answer sides of a formatted sample answer.
        for (const char* list : {"questions", "rows"})
            for (const J& item : spec.arr(list)) {
                need(place, item, "qCs");
                need(place, item, "aCs");
            }
    };

    for (const J& subject : c.subjects)
        need("subject " + subject.str("icon"), subject, "key");
    for (const J& type : c.schoolTypes) {
        need("school type " + type.str("id"), type, "titleKey");
        need("school type " + type.str("id"), type, "descKey");
    }
    for (const J& course : c.courses) {
        const std::string place = "course " + course.str("code");
        need(place, course, "titleKey");
        need(place, course, "subKey");
        for (const J& year : course.arr("years")) {
            need(place + " year " + year.str("year"), year, "titleKey");
            need(place + " year " + year.str("year"), year, "subKey");
        }
    }
    const AllLessonLists all = lessonLists(c);
    for (const LessonList& list : all.lists)
        for (const J& lesson : *list.lessons)
            lessonKeys(list.name + " lesson " + lesson.str("id"), lesson);
    for (const J& book : c.books) {
        const std::string place = "book " + book.str("id");
        for (const char* field : {"subKey", "quizTitle", "quizSub", "plotTitle", "plotSub"})
            need(place, book, field);
    }
    for (const J& unit : c.german) {
        const std::string place = "german unit " + unit.str("id");
        need(place, unit, "sub");
        const auto count = static_cast<std::int64_t>(unit.strs("names").size());
        for (std::int64_t n = 1; n <= count; ++n)
            if (auto spec = unit.exercise(n))
                specKeys(place + " exercise " + std::to_string(n), *spec);
        if (auto vocab = unit.obj("vocab"))
            specKeys(place + " vocabulary", *vocab);
    }
    for (const J& lesson : c.mluvnice)
        specKeys("mluvnice " + lesson.str("id"), lesson);
    return problems;
}

} // namespace qb::contentcheck
