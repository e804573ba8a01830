#include "core/routes/RouteFromPage.h"
#include "home/HomeLogicFixture.h"
#include "home/SearchIndex.h"

#include <algorithm>
#include <map>

namespace qb::test {
namespace {

constexpr const char* searchContent = R"({
  "i18n": {
    "stats": {"cs": "Statistika", "en": "Statistics"},
    "search_page": {"cs": "Stránka", "en": "Page"},
    "search_lesson": {"cs": "Lekce", "en": "Lesson"},
    "search_exercise": {"cs": "Cvičení", "en": "Exercise"},
    "net_3": {"cs": "Průměr kabelu", "en": "Cable width"},
    "net_7": {"cs": "Směrování", "en": "Routing"},
    "net_year2": {"cs": "2. ročník", "en": "Year 2"},
    "subj_b": {"cs": "Bé", "en": "Bee"},
    "course_it": {"cs": "Informatika", "en": "Computing"},
    "it_y2": {"cs": "Druhý", "en": "Second"},
    "it_l5": {"cs": "Sítě <b>a</b> &amp;", "en": "Networks"}
  },
  "subjects": [
    {"icon": "a", "key": "subj_a", "open": true, "target": "netyears"},
    {"icon": "b", "key": "subj_b", "open": true, "target": ""},
    {"icon": "c", "key": "subj_c"},
    {"icon": "d", "key": "subj_d", "open": 1, "target": "hwyears"}
  ],
  "german": [
    {"id": 0, "title": "Locked", "unlocked": false, "names": ["x", "y"], "branch": "u1vocab"},
    {"id": 2, "title": "Open", "unlocked": true, "page": "u3", "names": ["first", "", "third"],
     "branch": {"odd": true}},
    {"id": 4, "title": "Open too", "unlocked": 1}
  ],
  "net": {"lessons": [{"id": 3, "titleKey": "net_3"}, {"id": 7, "titleKey": "net_7"}]},
  "net2": [{"id": 1, "titleKey": "net_21"}],
  "hw": [{"id": 2, "titleKey": "hw_2"}],
  "books": [{"id": "b1", "title": "R.U.R.", "page": "cetba_rur"}, {"id": "b2", "title": "No page"}],
  "courses": [{"code": "it", "titleKey": "course_it", "years": [
    {"year": 2, "titleKey": "it_y2", "lessons": [{"id": 5, "titleKey": "it_l5"}]},
    {"titleKey": "it_y0"}
  ]}, {"titleKey": "course_none"}]
})";

class SearchIndexTest : public HomeLogicFixture {
protected:
    void SetUp() override { load(searchContent); }

    std::vector<Hit> build(UiLang lang = UiLang::cs,
                           std::set<std::string> active = {"a", "b", "c", "d"}) {
        return buildSearch(*content, lang, active);
    }

    static std::vector<std::string> targets(const std::vector<Hit>& hits) {
        std::vector<std::string> out;
        for (const Hit& h : hits)
            out.push_back(h.target);
        return out;
    }

    static const Hit* find(const std::vector<Hit>& hits, std::string_view target) {
        auto it = std::find_if(hits.begin(), hits.end(),
                               [&](const Hit& h) { return h.target == target; });
        return it == hits.end() ? nullptr : &*it;
    }
};

TEST_F(SearchIndexTest, EmptyContentKeepsOnlyTheFixedPages) {
    load("{}");
    const auto hits = build();
    const auto all = targets(hits);
    ASSERT_GE(all.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(all.begin(), all.begin() + 4),
              (std::vector<std::string>{"subjects", "videos", "stats", "welcome"}));
    EXPECT_EQ(hits[0].hay, "subjects_title search_page subjects predmety");
    EXPECT_EQ(hits[2].hay, "stats search_page stats ");
    // The year maps, overviews and the reading list stand without content; nothing else does.
    for (const Hit& hit : hits) {
        EXPECT_FALSE(hit.locked) << hit.target;
        EXPECT_EQ(hit.target.find("unit"), std::string::npos) << hit.target;
        EXPECT_FALSE(hit.target.starts_with("course_")) << hit.target;
    }
    EXPECT_EQ(all.back(), "readinglist");
}

TEST_F(SearchIndexTest, HeadHoldsPagesSubjectsAndGermanUnitsInOrder) {
    const auto hits = build(UiLang::cs, {"b", "d"});
    const auto all = targets(hits);
    ASSERT_GE(all.size(), 17u);
    const std::vector<std::string> head(all.begin(), all.begin() + 17);
    EXPECT_EQ(head, (std::vector<std::string>{
                        "subjects", "videos", "stats", "welcome",
                        // Active B and D first; B's empty target opens the subject list.
                        "subjects", "hwyears", "netyears", "subjects",
                        // The locked unit alone; the open one's two named sets, its vocabulary
                        // entry (an odd branch targets nothing), a unit without names or page.
                        "roadmap", "u3", "u3e1", "u3e2", "", "roadmap", "netunit3", "netex3",
                        "netunit7"}));
    EXPECT_EQ(hits[2].hay, "Statistika Stránka stats ");
    EXPECT_EQ(hits[4].title, "Bé");
    EXPECT_FALSE(hits[4].locked);
    EXPECT_TRUE(hits[7].locked); // c has no "open"
    EXPECT_TRUE(hits[8].locked);
    EXPECT_EQ(hits[8].hay, "Locked search_unit roadmap deutsch");
    EXPECT_EQ(hits[11].title, "third");
    EXPECT_EQ(hits[11].sub, "Open");
    EXPECT_EQ(hits[12].title, "Vokabeltraining");
    EXPECT_EQ(hits[12].hay, "Vokabeltraining Open  vokabel");
    EXPECT_EQ(hits[14].hay, "Průměr kabelu Lekce netunit3 site");
    EXPECT_EQ(hits[15].hay, "Průměr kabelu Cvičení netex3 ");
}

TEST_F(SearchIndexTest, ContentEntriesFollowTheirTemplates) {
    const auto hits = build();
    struct Case {
        std::string target;
        std::string hay;
    };
    const Case cases[] = {
        {"net2map", "2. ročník Lekce net2map rocnik site"},
        {"net2unit1", "net_21 Lekce net2unit1 site"},
        {"hwmap", "hw_year1 Lekce hwmap rocnik"},
        {"hwunit2", "hw_2 Lekce hwunit2 hardware"},
        {"hwex2", "hw_2 Cvičení hwex2 "},
        {"hw3map", "hw_year3 Lekce hw3map rocnik hardware"},
        {"on3map", "on_year3 Lekce on3map rocnik"},
        {"en1map", "en_year1 Lekce en1map anglictina english rocnik"},
        {"de4map", "de_year4 Lekce de4map nemcina deutsch rocnik"},
        {"lityears", "Literatura Lekce lityears literatura"},
        {"mat0map", "mat0_year Lekce mat0map zakladka"},
        {"swyears", "Programové vybavení Lekce swyears office windows excel mysql"},
        {"csyears", "Programování Lekce csyears csharp c#"},
        {"mluvnice", "Mluvnice Lekce mluvnice "},
        {"readinglist", "Maturitní četba search_book readinglist "},
        {"cetba_rur", "R.U.R. search_book cetba_rur "},
        {"course_it_y2", "Informatika · Druhý Lekce course_it_y2 it rocnik"},
        {"course_it_y2_u5", "Sítě <b>a</b> &amp; Informatika course_it_y2_u5 it Informatika"},
        {"course_it_y0", "Informatika · it_y0 Lekce course_it_y0 it rocnik"},
    };
    for (const auto& c : cases) {
        const Hit* hit = find(hits, c.target);
        ASSERT_NE(hit, nullptr) << c.target;
        EXPECT_EQ(hit->hay, c.hay) << c.target;
        EXPECT_FALSE(hit->locked) << c.target;
    }
    // No year-1 networking map; the year-1 maps of the others carry no number but English.
    EXPECT_EQ(find(hits, "netmap"), nullptr);
    EXPECT_EQ(find(hits, "en1unit1"), nullptr);
    // A book without a page keeps its entry with an empty target; a course without years adds
    // nothing.
    EXPECT_NE(std::find_if(hits.begin(), hits.end(),
                           [](const Hit& h) { return h.title == "No page" && h.target.empty(); }),
              hits.end());
    EXPECT_EQ(hits.back().target, "course_it_y0");
}

TEST_F(SearchIndexTest, FilterMatchesNormalisedWordsInOrder) {
    load(R"({"i18n": {"search_lesson": {"cs": "Lekce"}},
             "net2": [{"id": 1}], "net3": [], "net4": [], "hw": [{"id": 1}, {"id": 2}]})");
    const auto hits = build();
    struct Case {
        std::string query;
        std::vector<std::string> targets;
    };
    const Case cases[] = {
        {"rocnik site", {"net2map", "net3map", "net4map"}},
        {"rocnik    site", {"net2map", "net3map", "net4map"}},
        {"ROČNÍK, site!", {"net2map", "net3map", "net4map"}},
        {"site rocnik", {}},
        {"hwex", {"hwex1", "hwex2"}},
        {"PROGRAMOVE", {"swyears"}},
        {"programové", {"swyears"}},
        {"nothing like this", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(targets(filterHits(hits, c.query)), c.targets) << c.query;
    // Blanks and punctuation alone list everything, in index order.
    EXPECT_EQ(filterHits(hits, "  ?!. "), hits);
    EXPECT_EQ(filterHits(hits, ""), hits);
    // "c#" is looked for as "c".
    EXPECT_EQ(filterHits(hits, "c#"), filterHits(hits, "c"));
}

TEST_F(SearchIndexTest, KeptIndexFiltersLikeAFreshOne) {
    const std::vector<std::string> queries = {
        "", "průměr", "prumer", "u3e", "rocnik", "bee", "b", "   ", std::string(10000, 'x')};
    for (UiLang lang : {UiLang::cs, UiLang::en}) {
        for (const std::set<std::string>& active :
             {std::set<std::string>{"a", "b", "c", "d"}, std::set<std::string>{"c"}}) {
            const SearchIndex index(content, lang, active);
            EXPECT_TRUE(index.isFor(content, lang, active));
            EXPECT_FALSE(
                index.isFor(content, lang == UiLang::cs ? UiLang::en : UiLang::cs, active));
            EXPECT_FALSE(index.isFor(content, lang, {"a"}));
            const auto fresh = build(lang, active);
            EXPECT_EQ(index.hits(), fresh);
            for (const auto& q : queries) {
                std::vector<Hit> kept;
                for (std::size_t i : index.filter(q))
                    kept.push_back(index.hits()[i]);
                EXPECT_EQ(kept, filterHits(fresh, q)) << q.substr(0, 20);
            }
        }
    }
}

} // namespace
} // namespace qb::test

namespace qb::test {
namespace {

class ShippedSearchIndexTest : public HomeLogicFixture {
protected:
    void SetUp() override {
        content = Content::load(std::string(QB_TEST_SOURCE_DIR) + "/resources/content.json");
        progress = std::make_unique<ProgressStore>(defaults, content);
    }
};

TEST_F(ShippedSearchIndexTest, EveryEntryOpensAPageAndSharedIdsAreKept) {
    std::set<std::string> all;
    for (const J& subject : content->subjects)
        all.insert(subject.str("icon"));
    const auto hits = buildSearch(*content, UiLang::cs, all);
    ASSERT_GT(hits.size(), 100u);
    std::map<std::string, int> ids;
    std::vector<std::string> unroutable;
    for (const Hit& hit : hits) {
        ++ids[hit.id()];
        if (!hit.locked && !routeFromPage(hit.target))
            unroutable.push_back(hit.target);
    }
    EXPECT_EQ(unroutable, std::vector<std::string>{});
    // A subject tile and its overview share target and title in Czech; both stay listed.
    EXPECT_EQ(ids["matyears|Matematika"], 2);
    EXPECT_EQ(ids["swyears|Programové vybavení"], 2);
}

} // namespace
} // namespace qb::test
