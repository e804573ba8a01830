#include "home/SearchIndex.h"

#include "core/answers/AnswerMatching.h"
#include "home/SearchNormalization.h"
#include "home/SubjectOrder.h"
#include "model/AppModel.h"

#include <array>
#include <utility>

namespace qb {

namespace {

// Builds the entries in order; every hay is title, sub, target and keywords joined by blanks.
class IndexBuilder {
public:
    IndexBuilder(const Content& content, UiLang lang) : m_c(content), m_lang(lang) {}

    std::vector<Hit> take() { return std::move(m_hits); }

    std::string tr(std::string_view key) const { return m_c.tr(key, m_lang); }

    void add(std::string title, std::string sub, std::string target, bool locked,
             std::string_view keywords) {
        std::string hay;
        hay.reserve(title.size() + sub.size() + target.size() + keywords.size() + 3);
        hay.append(title).append(" ").append(sub).append(" ").append(target).append(" ");
        hay.append(keywords);
        m_hits.push_back(
            Hit{std::move(title), std::move(sub), std::move(target), locked, std::move(hay)});
    }

    void pages() {
        const std::string sub = tr("search_page");
        add(tr("subjects_title"), sub, "subjects", false, "predmety");
        add(tr("vid_title"), sub, "videos", false, "videa video interaktivni");
        add(tr("stats"), sub, "stats", false, "");
        add(tr("search_home"), sub, "welcome", false, "");
    }

    void subjects(const std::set<std::string>& activeKeys) {
        const std::string sub = tr("search_subject");
        for (const J& subject : subjectsForSearch(m_c.subjects, activeKeys))
            add(tr(subject.str("key")), sub, subject.strOrNull("target").value_or("subjects"),
                !isOpenSubject(subject), "");
    }

    void germanUnits() {
        const std::string sub = tr("search_unit");
        for (const J& unit : m_c.german) {
            const std::string title = unit.str("title");
            const bool unlocked = unit.boolean("unlocked", false);
            add(title, sub, unit.strOrNull("page").value_or("roadmap"), !unlocked, "deutsch");
            if (!unlocked)
                continue;
            const std::string stem = "u" + std::to_string(unit.integer("id", 0) + 1) + "e";
            int n = 0;
            for (std::string& name : unit.strs("names"))
                add(std::move(name), title, stem + std::to_string(++n), false, "");
            if (unit.has("branch"))
                add("Vokabeltraining", title, unit.str("branch"), false, "vokabel");
        }
    }

    void overview(std::string_view word, std::string target, std::string_view keywords) {
        add(tr(word), tr("search_lesson"), std::move(target), false, keywords);
    }

    void yearMap(std::string_view key, std::string target, std::string_view keywords) {
        add(tr(key), tr("search_lesson"), std::move(target), false, keywords);
    }

    // Lesson entries prefix + "unit" + id, each followed by its exercise prefix + "ex" + id.
    void lessons(const JList& list, std::string_view prefix, bool exercises,
                 std::string_view keywords) {
        const std::string lessonSub = tr("search_lesson");
        const std::string exerciseSub = exercises ? tr("search_exercise") : std::string();
        for (const J& lesson : list) {
            const std::string id = std::to_string(lesson.integer("id", 0));
            const std::string title = tr(lesson.str("titleKey"));
            add(title, lessonSub, std::string(prefix) + "unit" + id, false, keywords);
            if (exercises)
                add(title, exerciseSub, std::string(prefix) + "ex" + id, false, "");
        }
    }

    // A subject of four years with an overview, year maps and lessons with exercises.
    struct YearsSubject {
        std::string_view word;
        std::string_view overviewPage;
        std::string_view overviewKeywords;
        std::string_view stem; // "lit": maps litmap, lit2map ...; lessons litunit, lit2unit ...
        std::array<const JList*, 4> years;
        std::array<std::string_view, 4> lessonKeywords;
    };

    static std::string yearStem(std::string_view stem, int year) {
        return year == 1 ? std::string(stem) : std::string(stem) + std::to_string(year);
    }

    void fourYears(const YearsSubject& s) {
        overview(s.word, std::string(s.overviewPage), s.overviewKeywords);
        for (int y = 1; y <= 4; ++y)
            yearMap(std::string(s.stem) + "_year" + std::to_string(y), yearStem(s.stem, y) + "map",
                    "rocnik");
        for (int y = 1; y <= 4; ++y)
            lessons(*s.years[y - 1], yearStem(s.stem, y), true, s.lessonKeywords[y - 1]);
    }

    void content() {
        const Content& c = m_c;
        lessons(c.netLessons, "net", true, "site");
        for (int y = 2; y <= 4; ++y) {
            const std::string stem = "net" + std::to_string(y);
            yearMap("net_year" + std::to_string(y), stem + "map", "rocnik site");
            lessons(c.itLessons(stem), stem, false, "site");
        }
        yearMap("hw_year1", "hwmap", "rocnik");
        lessons(c.hw, "hw", true, "hardware");
        for (int y = 2; y <= 4; ++y) {
            const std::string stem = "hw" + std::to_string(y);
            yearMap("hw_year" + std::to_string(y), stem + "map", "rocnik hardware");
            lessons(c.itLessons(stem), stem, false, "hardware");
        }
        for (int y = 1; y <= 4; ++y)
            yearMap("on_year" + std::to_string(y), yearStem("on", y) + "map", "rocnik");
        const std::array<const JList*, 4> en{&c.en, &c.en2, &c.en3, &c.en4};
        const std::array<const JList*, 4> de{&c.de, &c.de2, &c.de3, &c.de4};
        for (int y = 1; y <= 4; ++y) {
            const std::string n = std::to_string(y);
            yearMap("en_year" + n, "en" + n + "map", "anglictina english rocnik");
            lessons(*en[y - 1], "en" + n, false, "anglictina english");
            yearMap("de_year" + n, "de" + n + "map", "nemcina deutsch rocnik");
            lessons(*de[y - 1], "de" + n, false, "nemcina deutsch");
        }
        const std::array<const JList*, 4> on{&c.on, &c.on2, &c.on3, &c.on4};
        for (int y = 1; y <= 4; ++y)
            lessons(*on[y - 1], yearStem("on", y), true, "obcanka");
        fourYears({"Literatura",
                   "lityears",
                   "literatura",
                   "lit",
                   {&c.lit, &c.lit2, &c.lit3, &c.lit4},
                   {"literatura", "literatura", "literatura", "literatura"}});
        overview("Matematika", "matyears", "matematika");
        yearMap("mat0_year", "mat0map", "zakladka");
        for (int y = 1; y <= 4; ++y)
            yearMap("mat_year" + std::to_string(y), yearStem("mat", y) + "map", "rocnik");
        lessons(c.mat0, "mat0", true, "matematika");
        const std::array<const JList*, 4> mat{&c.mat, &c.mat2, &c.mat3, &c.mat4};
        for (int y = 1; y <= 4; ++y)
            lessons(*mat[y - 1], yearStem("mat", y), true, "matematika");
        fourYears({"Fyzika",
                   "fyzyears",
                   "fyzika",
                   "fyz",
                   {&c.fyz, &c.fyz2, &c.fyz3, &c.fyz4},
                   {"fyzika", "fyzika", "fyzika", "fyzika"}});
        fourYears({"Programové vybavení",
                   "swyears",
                   "office windows excel mysql",
                   "sw",
                   {&c.sw, &c.sw2, &c.sw3, &c.sw4},
                   {"windows", "word excel", "access mysql", "wordpress"}});
        fourYears({"Prezentační grafika",
                   "pgyears",
                   "photoshop premiere illustrator",
                   "pg",
                   {&c.pg, &c.pg2, &c.pg3, &c.pg4},
                   {"photoshop", "photoshop", "premiere", "illustrator"}});
        fourYears({"Technická grafika",
                   "tgyears",
                   "autocad grafika",
                   "tg",
                   {&c.tg, &c.tg2, &c.tg3, &c.tg4},
                   {"autocad", "autocad", "autocad", "autocad"}});
        overview("Programování", "csyears", "csharp c#");
        for (int y = 1; y <= 4; ++y)
            yearMap("cs_year" + std::to_string(y), yearStem("cs", y) + "map", "rocnik");
        const std::array<const JList*, 4> cs{&c.cs, &c.cs2, &c.cs3, &c.cs4};
        for (int y = 1; y <= 4; ++y)
            lessons(*cs[y - 1], yearStem("cs", y), false, "csharp");
        overview("Chemie", "chemmap", "chemie");
        overview("Biologie", "biomap", "biologie");
        lessons(c.chem, "chem", true, "chemie");
        lessons(c.bio, "bio", true, "biologie");
        overview("Mluvnice", "mluvnice", "");
        books();
        courses();
    }

    void books() {
        const std::string sub = tr("search_book");
        add(tr("Maturitní četba"), sub, "readinglist", false, "");
        for (const J& book : m_c.books)
            add(book.str("title"), sub, book.str("page"), false, "");
    }

    void courses() {
        const std::string yearSub = tr("search_lesson");
        for (const J& course : m_c.courses) {
            const std::string code = course.str("code");
            const std::string courseTitle = tr(course.str("titleKey"));
            const std::string lessonKeywords = code + " " + courseTitle;
            for (const J& year : course.arr("years")) {
                const std::string page =
                    "course_" + code + "_y" + std::to_string(year.integer("year", 0));
                add(courseTitle + " \u00B7 " + tr(year.str("titleKey")), yearSub, page, false,
                    code + " rocnik");
                for (const J& lesson : year.arr("lessons"))
                    add(tr(lesson.str("titleKey")), courseTitle,
                        page + "_u" + std::to_string(lesson.integer("id", 0)), false,
                        lessonKeywords);
            }
        }
    }

private:
    const Content& m_c;
    UiLang m_lang;
    std::vector<Hit> m_hits;
};

} // namespace

std::vector<Hit> buildSearch(const Content& content, UiLang lang,
                             const std::set<std::string>& activeKeys) {
    IndexBuilder builder(content, lang);
    builder.pages();
    builder.subjects(activeKeys);
    builder.germanUnits();
    builder.content();
    return builder.take();
}

std::vector<Hit> buildSearch(const AppModel& vm) {
    return buildSearch(vm.content(), vm.lang(), vm.activeSubjectKeys());
}

SearchIndex::SearchIndex(std::shared_ptr<const Content> content, UiLang lang,
                         std::set<std::string> activeKeys)
    : m_content(std::move(content)), m_lang(lang), m_activeKeys(std::move(activeKeys)),
      m_hits(m_content ? buildSearch(*m_content, m_lang, m_activeKeys) : std::vector<Hit>()) {
    m_normalHays.reserve(m_hits.size());
    for (const Hit& hit : m_hits)
        m_normalHays.push_back(normalizeForSearch(hit.hay));
}

std::vector<std::size_t> SearchIndex::filter(std::string_view query) const {
    const std::string q = normalizeForSearch(query);
    std::vector<std::size_t> shown;
    shown.reserve(m_hits.size());
    for (std::size_t i = 0; i < m_hits.size(); ++i)
        if (q.empty() || m_normalHays[i].find(q) != std::string::npos)
            shown.push_back(i);
    return shown;
}

std::vector<Hit> filterHits(const std::vector<Hit>& hits, std::string_view query) {
    const std::string q = normalizeAnswer(query);
    std::vector<Hit> shown;
    for (const Hit& hit : hits)
        if (q.empty() || normalizeAnswer(hit.hay).find(q) != std::string::npos)
            shown.push_back(hit);
    return shown;
}

} // namespace qb
