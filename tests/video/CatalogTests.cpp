#include "platform/WorkQueue.h"
#include "video/InteractiveVideoBuilder.h"
#include "video/VideoCatalogStore.h"
#include "video/VideoContentFixture.h"

#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <memory>
#include <thread>

namespace qb {
namespace {

namespace builder = InteractiveVideoBuilder;
using Texts = std::vector<std::string>;
using Keys = std::set<std::string>;

// One short slide estimates 2.45 s (a one-word title, no lines).
constexpr const char* catalogContent = R"(
    "subjects": [{"icon": "cz", "key": "subj_cz"}, {"icon": "code", "key": "subj_code"}],
    "net": {"lessons": [
        {"titleKey": "t_net", "slides": [{"title": "Adresa"}]},
        {"id": 2, "slides": []},
        {"id": 3, "code": "int x;", "slides": [{"title": "Adresa"}],
         "quiz": [{"prompt": "v této lekci"}],
         "problems": [{"prompt": "Kolik?", "answer": "4"}, {"prompt": "A?", "answer": "x"},
                      {"prompt": "B?", "answer": "y"}]}
    ]},
    "net2": [{"id": 7, "slides": [{"title": "a", "lines": ["1. b", "   ", "c", "d", "e", "f",
                                                            "g", "h"], "tip": " t "}],
              "quiz": [{"prompt": "Q1", "options": ["a", "b"], "correct": 0},
                       {"prompt": "Q2", "options": ["a", "b"], "correct": 1},
                       {"prompt": "Q3", "options": ["a", "b"], "correct": 1}]}],
    "cs3": [{"id": 2, "slides": [{"title": "x"}]}],
    "de4": [{"id": 3, "slides": [{"title": "x"}]}],
    "en": [{"id": 1, "slides": [{"title": "x"}]}],
    "lit": [{"id": 4, "slides": [{"title": "x"}]}],
    "courses": [{"code": "abc", "icon": "cz", "years": [
        {"year": 1, "lessons": [{"id": 1, "slides": [{"title": "x"}]}]},
        {"year": 2, "lessons": [{"id": 5, "slides": [{"title": "x"}]}]},
        {"year": 3, "prefix": "abc_iii", "lessons": [{"id": 6, "slides": [{"title": "x"}]}]}]}],
    "books": [
        {"id": "kytice", "title": "Kytice", "subKey": "book_sub", "page": "cetba_kytice",
         "notes": [{"title": "a"}, {"title": "b"}, {"title": "c"}, {"title": "d"},
                   {"title": "e"}, {"title": "f"}, {"title": "g"}, {"title": "h"}]},
        {"id": "prazdna", "title": "Bez poznámek", "notes": []},
        {"id": "bezstranky", "title": "Bez stránky", "genre": "novela", "notes": [{"title": "a"}],
         "quiz": [{"prompt": "Q", "options": ["a", "b"], "correct": 0}]}
    ]
)";

constexpr const char* catalogTexts = R"(
    "subj_cz": {"cs": "Čeština", "en": "Czech"},
    "t_net": {"cs": "Adresace", "en": "Addressing"},
    "book_sub": {"cs": "Balady", "en": "Ballads"}
)";

std::shared_ptr<const Content> fixtureContent() {
    static const auto content = test::contentWith(catalogContent, catalogTexts);
    return content;
}

const VideoCatalogItem& itemWithId(const std::vector<VideoCatalogItem>& items,
                                   const std::string& id) {
    for (const auto& item : items)
        if (item.id == id)
            return item;
    ADD_FAILURE() << "no catalog entry " << id;
    static const VideoCatalogItem none;
    return none;
}

TEST(VideoCatalog, ListsLessonsListByListThenCoursesThenBooks) {
    const auto items = builder::catalog(fixtureContent(), UiLang::cs, std::nullopt);
    Texts ids;
    Texts pages;
    for (const auto& item : items) {
        ids.push_back(item.id);
        pages.push_back(item.targetPage.value_or("<none>"));
    }
    EXPECT_EQ(ids, (Texts{"lesson_net_0", "lesson_net_3", "lesson_net2_7", "lesson_lit_4",
                          "lesson_cs3_2", "lesson_en1_1", "lesson_de4_3", "lesson_abc_1",
                          "lesson_abc2_5", "lesson_abc_iii_6", "book_kytice", "book_bezstranky"}));
    EXPECT_EQ(pages, (Texts{"netex0", "netex3", "net2ex7", "litex4", "cs3unit2", "en1ex1", "de4ex3",
                            "course_abc_y1_e1", "course_abc_y2_e5", "course_abc_y3_e6",
                            "cetba_kytice", ""}));
}

TEST(VideoCatalog, EstimatesLengthAndCheckpoints) {
    const auto items = builder::catalog(fixtureContent(), UiLang::cs, std::nullopt);
    struct Case {
        const char* id;
        double duration;
        std::int64_t checkpoints;
    };
    const Case cases[] = {
        // A very short slide is raised to 10 s; nothing to ask still counts one recall.
        {"lesson_net_0", 10, 1},
        // Code adds 13 s; the quiz yields nothing, so the problems count.
        {"lesson_net_3", 2.45 + 13, 2},
        // The first six lines, the blank one among them, and the tip untrimmed.
        {"lesson_net2_7", 2.45 + 6 * 3.8 + 3.8, 2},
        {"book_kytice", 5 * 2.45, 0},
        {"book_bezstranky", 10, 1},
    };
    for (const auto& c : cases) {
        const auto& item = itemWithId(items, c.id);
        EXPECT_NEAR(item.durationSec, c.duration, 1e-9) << c.id;
        EXPECT_EQ(item.checkpointCount, c.checkpoints) << c.id;
    }
}

TEST(VideoCatalog, CardsCarryTitlesAndSubjects) {
    const auto items = builder::catalog(fixtureContent(), UiLang::cs, std::nullopt);
    const auto& lesson = itemWithId(items, "lesson_net_0");
    EXPECT_EQ(lesson.title, "Adresace");
    EXPECT_EQ(lesson.subtitle, ""); // no subtitle key
    EXPECT_EQ(lesson.subjectKey, "wifi");
    EXPECT_EQ(lesson.subjectLabel, "WIFI"); // no such subject: the key in capitals
    EXPECT_FALSE(lesson.isBook);
    const auto& book = itemWithId(items, "book_kytice");
    EXPECT_EQ(book.subtitle, "Balady");
    EXPECT_EQ(book.subjectLabel, "Maturitní četba");
    EXPECT_TRUE(book.isBook);
    EXPECT_EQ(itemWithId(items, "book_bezstranky").subtitle, "novela");
    EXPECT_EQ(itemWithId(items, "lesson_lit_4").subjectLabel, "Čeština");
}

TEST(VideoCatalog, FollowsTheChosenSubjects) {
    const auto count = [](const std::optional<Keys>& keys) {
        return builder::catalog(fixtureContent(), UiLang::cs, keys).size();
    };
    EXPECT_EQ(count(Keys{}), 0u);
    Texts czIds;
    for (const auto& item : builder::catalog(fixtureContent(), UiLang::cs, Keys{"cz"}))
        czIds.push_back(item.id);
    EXPECT_EQ(czIds, (Texts{"lesson_lit_4", "lesson_abc_1", "lesson_abc2_5", "lesson_abc_iii_6",
                            "book_kytice", "book_bezstranky"}));
    EXPECT_EQ(count(Keys{"code", "de"}), 2u);
}

TEST(VideoCatalog, OpeningAnEntryBuildsItsVideoAnewEachTime) {
    const auto items = builder::catalog(fixtureContent(), UiLang::cs, std::nullopt);
    const auto& lesson = itemWithId(items, "lesson_net_3");
    const auto first = lesson.buildVideo();
    EXPECT_EQ(first, lesson.buildVideo());
    EXPECT_EQ(first.id, "lesson_net_3");
    EXPECT_EQ(first.targetPage, "netex3");
    EXPECT_EQ(first.subjectLabel, "WIFI");
    EXPECT_EQ(first.scenes.size(), 2u); // the slide and the code
    const auto book = itemWithId(items, "book_kytice").buildVideo();
    EXPECT_TRUE(book.isBook);
    EXPECT_EQ(book.scenes.size(), 5u);
}

TEST(VideoCatalogStore, KeepsOneCatalogPerContentAndLanguageWithEverySubject) {
    const auto content = fixtureContent();
    const auto first = VideoCatalogStore::get(content, UiLang::cs);
    EXPECT_TRUE(VideoCatalogStore::isReady(content, UiLang::cs));
    EXPECT_EQ(VideoCatalogStore::get(content, UiLang::cs), first);
    EXPECT_EQ(first->items().size(), builder::catalog(content, UiLang::cs, std::nullopt).size());
    const auto english = VideoCatalogStore::get(content, UiLang::en);
    EXPECT_NE(english, first);
    EXPECT_EQ(itemWithId(english->items(), "lesson_net_0").title, "Addressing");
    const auto other = test::contentWith(catalogContent, catalogTexts);
    EXPECT_FALSE(VideoCatalogStore::isReady(other, UiLang::en));
    EXPECT_NE(VideoCatalogStore::get(other, UiLang::en), english);
}

// Made on a worker, the catalog is the one a reader gets; a reader that comes while it is
// being made waits for it; a worker that drops the work leaves the reader to make it.
TEST(VideoCatalogStore, IsMadeOnAWorkerAndWaitedForOrMadeWhenTheWorkIsDropped) {
    const auto content = test::contentWith(catalogContent, catalogTexts);
    {
        WorkQueue worker("catalog-test", 1);
        VideoCatalogStore::prepare(content, UiLang::cs, worker);
        const auto made = VideoCatalogStore::get(content, UiLang::cs);
        EXPECT_TRUE(VideoCatalogStore::isReady(content, UiLang::cs));
        EXPECT_EQ(made->items().size(), builder::catalog(content, UiLang::cs, std::nullopt).size());
        // Asked again, nothing is made again.
        VideoCatalogStore::prepare(content, UiLang::cs, worker);
        EXPECT_EQ(VideoCatalogStore::get(content, UiLang::cs), made);
    }
    const auto later = test::contentWith(catalogContent, catalogTexts);
    {
        // The worker is busy until the queue goes, which drops the catalog's work unstarted.
        auto busy = std::make_unique<WorkQueue>("catalog-test", 1);
        busy->post([](std::stop_token stop) {
            while (!stop.stop_requested())
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        });
        VideoCatalogStore::prepare(later, UiLang::cs, *busy);
        EXPECT_FALSE(VideoCatalogStore::isReady(later, UiLang::cs));
        busy.reset();
    }
    EXPECT_FALSE(VideoCatalogStore::isReady(later, UiLang::cs));
    EXPECT_EQ(VideoCatalogStore::get(later, UiLang::cs)->items().size(),
              builder::catalog(later, UiLang::cs, std::nullopt).size());

    // A reader does not wait for a worker busy with other work: it makes the catalog, and the
    // worker, when its turn comes, keeps the one made.
    const auto meanwhile = test::contentWith(catalogContent, catalogTexts);
    WorkQueue busy("catalog-test", 1);
    std::atomic<bool> release = false;
    busy.post([&release](std::stop_token stop) {
        while (!release && !stop.stop_requested())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    });
    VideoCatalogStore::prepare(meanwhile, UiLang::cs, busy);
    const auto madeHere = VideoCatalogStore::get(meanwhile, UiLang::cs);
    EXPECT_EQ(madeHere->items().size(),
              builder::catalog(meanwhile, UiLang::cs, std::nullopt).size());
    release = true;
    std::atomic<bool> drained = false;
    busy.post([&drained](std::stop_token) { drained = true; });
    while (!drained)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(VideoCatalogStore::get(meanwhile, UiLang::cs), madeHere);
}

} // namespace
} // namespace qb
