#include "core/stores/SubjectSum.h"

#include "core/stores/DoneCounts.h"
#include "core/stores/ProgressStore.h"

#include <algorithm>
#include <initializer_list>
#include <string>

namespace qb {

namespace {

struct CountedList {
    const JList& items;
    std::string prefix; // closed: ends with its point
};

void add(ProgressSum& sum, const ProgressStore& progress, DoneCounts* counts,
         std::initializer_list<CountedList> lists) {
    for (const auto& list : lists) {
        sum.totalEx += static_cast<std::int64_t>(list.items.size());
        sum.doneEx += countDone(list.items, list.prefix, progress, counts);
    }
}

bool oneOf(std::string_view target, std::initializer_list<std::string_view> pages) {
    return std::find(pages.begin(), pages.end(), target) != pages.end();
}

// The unlocked German word sets: entry n of a set is done under "g." + set id + "." + n.
void addGermanSets(ProgressSum& sum, const Content& content, const ProgressStore& progress) {
    for (const J& unit : content.german) {
        if (!unit.boolean("unlocked", false))
            continue;
        const auto names = static_cast<std::int64_t>(unit.strs("names").size());
        const std::string stem = "g." + std::to_string(unit.integer("id", 0)) + ".";
        sum.totalEx += names;
        for (std::int64_t n = 1; n <= names; ++n)
            if (progress.done(stem + std::to_string(n)))
                ++sum.doneEx;
    }
}

ProgressSum courseSum(const Content& content, const ProgressStore& progress,
                      std::string_view target, DoneCounts* counts) {
    constexpr std::string_view head = "course_";
    constexpr std::string_view tail = "_years";
    ProgressSum sum;
    std::string code;
    if (target.size() >= head.size() + tail.size())
        code = std::string(target.substr(head.size(), target.size() - head.size() - tail.size()));
    const auto course = content.course(code);
    if (!course)
        return sum;
    for (const J& year : course->arr("years")) {
        std::string prefix = year.str("prefix");
        if (prefix.empty()) {
            const std::int64_t y = year.integer("year", 0);
            prefix = y == 1 ? code : code + std::to_string(y);
        }
        const JList lessons = year.arr("lessons");
        sum.totalEx += static_cast<std::int64_t>(lessons.size());
        sum.doneEx += countDone(lessons, prefix + ".", progress, counts);
    }
    return sum;
}

} // namespace

std::int64_t countDoneClosed(const JList& items, const ProgressStore& progress,
                             std::string_view prefix) {
    return progress.countDone(items, prefix);
}

ProgressSum subjectSum(const Content& c, const ProgressStore& p, const J& subject,
                       DoneCounts* counts) {
    const std::string target = subject.str("target");
    ProgressSum sum;
    if (target == "dehome") {
        addGermanSets(sum, c, p);
        add(sum, p, counts,
            {{c.de, "de.1."}, {c.de2, "de.2."}, {c.de3, "de.3."}, {c.de4, "de.4."}});
    } else if (target == "netyears") {
        add(sum, p, counts,
            {{c.netLessons, "net."},
             {c.itLessons("net2"), "net2."},
             {c.itLessons("net3"), "net3."},
             {c.itLessons("net4"), "net4."}});
    } else if (oneOf(target, {"hwyears", "hwmap"})) {
        add(sum, p, counts,
            {{c.hw, "hw."},
             {c.itLessons("hw2"), "hw2."},
             {c.itLessons("hw3"), "hw3."},
             {c.itLessons("hw4"), "hw4."}});
    } else if (oneOf(target, {"enyears", "en1map", "en2map", "en3map", "en4map"})) {
        add(sum, p, counts,
            {{c.en, "en.1."}, {c.en2, "en.2."}, {c.en3, "en.3."}, {c.en4, "en.4."}});
    } else if (oneOf(target, {"onyears", "onmap", "on2map", "on3map", "on4map"})) {
        add(sum, p, counts, {{c.on, "on."}, {c.on2, "on2."}, {c.on3, "on3."}, {c.on4, "on4."}});
    } else if (target == "scimap") {
        add(sum, p, counts, {{c.chem, "chem."}, {c.bio, "bio."}});
    } else if (oneOf(target, {"matyears", "mat0map", "matmap", "mat2map", "mat3map", "mat4map"})) {
        add(sum, p, counts,
            {{c.mat0, "mat0."},
             {c.mat, "mat."},
             {c.mat2, "mat2."},
             {c.mat3, "mat3."},
             {c.mat4, "mat4."}});
    } else if (oneOf(target, {"csyears", "csmap", "cs2map", "cs3map", "cs4map"})) {
        add(sum, p, counts, {{c.cs, "cs."}, {c.cs2, "cs2."}, {c.cs3, "cs3."}, {c.cs4, "cs4."}});
    } else if (oneOf(target, {"pgyears", "pgmap", "pg2map", "pg3map", "pg4map"})) {
        add(sum, p, counts, {{c.pg, "pg."}, {c.pg2, "pg2."}, {c.pg3, "pg3."}, {c.pg4, "pg4."}});
    } else if (oneOf(target, {"swyears", "swmap", "sw2map", "sw3map", "sw4map"})) {
        add(sum, p, counts, {{c.sw, "sw."}, {c.sw2, "sw2."}, {c.sw3, "sw3."}, {c.sw4, "sw4."}});
    } else if (oneOf(target, {"tgyears", "tgmap", "tg2map", "tg3map", "tg4map"})) {
        add(sum, p, counts, {{c.tg, "tg."}, {c.tg2, "tg2."}, {c.tg3, "tg3."}, {c.tg4, "tg4."}});
    } else if (oneOf(target, {"fyzyears", "fyzmap", "fyz2map", "fyz3map", "fyz4map"})) {
        add(sum, p, counts,
            {{c.fyz, "fyz."}, {c.fyz2, "fyz2."}, {c.fyz3, "fyz3."}, {c.fyz4, "fyz4."}});
    } else if (target == "czechmap") {
        add(sum, p, counts,
            {{c.lit, "lit."},
             {c.lit2, "lit2."},
             {c.lit3, "lit3."},
             {c.lit4, "lit4."},
             {c.mluvnice, "mluv."}});
    } else if (target.starts_with("course_") && target.ends_with("_years")) {
        return courseSum(c, p, target, counts);
    }
    return sum;
}

} // namespace qb
