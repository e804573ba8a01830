#include "core/stores/ProgressSummary.h"

#include "core/content/Content.h"
#include "core/stores/DoneCounts.h"
#include "core/stores/ProgressStore.h"

#include <initializer_list>
#include <string_view>
#include <utility>

namespace qb {

namespace {

class Summary {
public:
    Summary(const ProgressStore& progress, const std::optional<std::set<std::string>>& keys,
            DoneCounts* counts)
        : m_progress(progress), m_keys(keys), m_counts(counts) {}

    bool counts(const std::string& subjectKey) const {
        return !m_keys || m_keys->contains(subjectKey);
    }

    // Every lesson is one exercise and one unit, done under stem + "." + id.
    void list(const JList& lessons, std::string_view stem) {
        const auto count = static_cast<std::int64_t>(lessons.size());
        const std::int64_t done = countDone(lessons, std::string(stem) + ".", m_progress, m_counts);
        m_sum.totalEx += count;
        m_sum.openUnits += count;
        m_sum.doneEx += done;
        m_sum.doneUnits += done;
    }

    // The yearly German and English lessons: stem + "." + year + "." + id.
    void year(const JList& lessons, std::string_view stem, std::int64_t number) {
        list(lessons, std::string(stem) + "." + std::to_string(number));
    }

    // An unlocked unit is one unit; each of its word sets one exercise, "g." + id + "." + n.
    void germanUnits(const JList& units) {
        for (const auto& unit : units) {
            if (!unit.boolean("unlocked", false))
                continue;
            auto id = unit.integer("id", 0);
            auto names = static_cast<std::int64_t>(unit.strs("names").size());
            m_sum.totalEx += names;
            ++m_sum.openUnits;
            std::int64_t doneSets = 0;
            auto stem = "g." + std::to_string(id);
            for (std::int64_t n = 1; n <= names; ++n)
                if (done(stem, n))
                    ++doneSets;
            m_sum.doneEx += doneSets;
            if (names > 0 && doneSets == names)
                ++m_sum.doneUnits;
        }
    }

    // The grammar list is one unit, open even when empty; each lesson one exercise.
    void grammar(const JList& lessons) {
        m_sum.totalEx += static_cast<std::int64_t>(lessons.size());
        ++m_sum.openUnits;
        const std::int64_t doneLessons = countDone(lessons, "mluv.", m_progress, m_counts);
        m_sum.doneEx += doneLessons;
        if (!lessons.empty() && doneLessons == static_cast<std::int64_t>(lessons.size()))
            ++m_sum.doneUnits;
    }

    void courses(const JList& courses) {
        for (const auto& course : courses) {
            if (!counts(course.str("icon")))
                continue;
            auto code = course.str("code");
            for (const auto& courseYear : course.arr("years")) {
                auto stem = courseYear.str("prefix");
                if (stem.empty()) {
                    auto number = courseYear.integer("year", 0);
                    stem = number == 1 ? code : code + std::to_string(number);
                }
                list(courseYear.arr("lessons"), stem);
            }
        }
    }

    ProgressSum result() const { return m_sum; }

private:
    bool done(std::string_view stem, std::int64_t id) {
        m_key.assign(stem);
        m_key += '.';
        m_key += std::to_string(id);
        return m_progress.done(m_key);
    }

    const ProgressStore& m_progress;
    const std::optional<std::set<std::string>>& m_keys;
    DoneCounts* m_counts;
    ProgressSum m_sum;
    std::string m_key; // reused for every key built
};

} // namespace

ProgressSum summarize(const Content& content, const ProgressStore& progress,
                      const std::optional<std::set<std::string>>& subjectKeys, DoneCounts* counts) {
    Summary summary(progress, subjectKeys, counts);
    using Lists = std::initializer_list<std::pair<const JList*, std::string_view>>;
    auto lists = [&summary](Lists entries) {
        for (const auto& [lessons, stem] : entries)
            summary.list(*lessons, stem);
    };

    if (summary.counts("de")) {
        summary.germanUnits(content.german);
        summary.year(content.de, "de", 1);
        summary.year(content.de2, "de", 2);
        summary.year(content.de3, "de", 3);
        summary.year(content.de4, "de", 4);
    }
    if (summary.counts("wifi"))
        lists({{&content.netLessons, "net"},
               {&content.itLessons("net2"), "net2"},
               {&content.itLessons("net3"), "net3"},
               {&content.itLessons("net4"), "net4"}});
    if (summary.counts("chip"))
        lists({{&content.hw, "hw"},
               {&content.itLessons("hw2"), "hw2"},
               {&content.itLessons("hw3"), "hw3"},
               {&content.itLessons("hw4"), "hw4"}});
    if (summary.counts("people"))
        lists({{&content.on, "on"},
               {&content.on2, "on2"},
               {&content.on3, "on3"},
               {&content.on4, "on4"}});
    if (summary.counts("uk")) {
        summary.year(content.en, "en", 1);
        summary.year(content.en2, "en", 2);
        summary.year(content.en3, "en", 3);
        summary.year(content.en4, "en", 4);
    }
    if (summary.counts("cz")) {
        lists({{&content.lit, "lit"},
               {&content.lit2, "lit2"},
               {&content.lit3, "lit3"},
               {&content.lit4, "lit4"}});
        summary.grammar(content.mluvnice);
    }
    if (summary.counts("flask"))
        lists({{&content.chem, "chem"}, {&content.bio, "bio"}});
    if (summary.counts("bolt"))
        lists({{&content.fyz, "fyz"},
               {&content.fyz2, "fyz2"},
               {&content.fyz3, "fyz3"},
               {&content.fyz4, "fyz4"}});
    if (summary.counts("ruler"))
        lists({{&content.tg, "tg"},
               {&content.tg2, "tg2"},
               {&content.tg3, "tg3"},
               {&content.tg4, "tg4"}});
    if (summary.counts("brush"))
        lists({{&content.pg, "pg"},
               {&content.pg2, "pg2"},
               {&content.pg3, "pg3"},
               {&content.pg4, "pg4"}});
    if (summary.counts("apps"))
        lists({{&content.sw, "sw"},
               {&content.sw2, "sw2"},
               {&content.sw3, "sw3"},
               {&content.sw4, "sw4"}});
    if (summary.counts("code"))
        lists({{&content.cs, "cs"},
               {&content.cs2, "cs2"},
               {&content.cs3, "cs3"},
               {&content.cs4, "cs4"}});
    if (summary.counts("function"))
        lists({{&content.mat0, "mat0"},
               {&content.mat, "mat"},
               {&content.mat2, "mat2"},
               {&content.mat3, "mat3"},
               {&content.mat4, "mat4"}});
    summary.courses(content.courses);
    return summary.result();
}

} // namespace qb
