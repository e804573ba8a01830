#include "content/ContentChecks.h"
#include "content/LessonLists.h"

#include <set>

namespace qb::contentcheck {

std::vector<std::string> producedProgressKeys(const Content& c) {
    std::vector<std::string> keys;
    // Lessons: the list's prefix and the lesson's integer id, as the lesson's exercise (or the
    // programming lesson itself) marks it.
    const AllLessonLists all = lessonLists(c);
    for (const LessonList& list : all.lists)
        for (const J& lesson : *list.lessons)
            keys.push_back(list.progressPrefix + std::to_string(lesson.integer("id")));
    for (const J& lesson : c.mluvnice)
        keys.push_back("mluv." + std::to_string(lesson.integer("id")));
    // German word sets: one key per exercise name, and the vocabulary trainer of a unit that
    // offers one.
    for (const J& unit : c.german) {
        const std::string stem = "g." + std::to_string(unit.integer("id")) + ".";
        const std::size_t names = unit.strs("names").size();
        for (std::size_t n = 1; n <= names; ++n)
            keys.push_back(stem + std::to_string(n));
        if (unit.has("branch"))
            keys.push_back(stem + "vocab");
    }
    // Books: the quiz and the plot exercise, when the book has them.
    for (const J& book : c.books) {
        const std::string stem = "book." + book.str("id");
        if (!book.arr("quiz").empty())
            keys.push_back(stem + ".quiz");
        if (!book.arr("plot").empty())
            keys.push_back(stem + ".plot");
    }
    return keys;
}

Problems untrackedProgressKeys(const Content& c) {
    Problems problems;
    std::set<std::string, std::less<>> known;
    for (const auto& [from, to] : c.progressKeys)
        if (!to.empty())
            known.emplace(to);
    for (const std::string& key : producedProgressKeys(c)) {
        auto found = c.progressKeys.find(key);
        if (found == c.progressKeys.end())
            problems.push_back("progress keys: \"" + key + "\" is missing");
        else if (found->second.empty())
            problems.push_back("progress keys: \"" + key + "\" maps to an empty key");
    }
    for (const auto& [legacy, target] : c.progressLegacy)
        if (!known.contains(target))
            problems.push_back("progress legacy: \"" + std::string(legacy) + "\" migrates to \"" +
                               std::string(target) + "\", which no progress key is stored under");
    return problems;
}

} // namespace qb::contentcheck
