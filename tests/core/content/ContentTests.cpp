#include "core/content/Content.h"
#include "core/content/ContentLoading.h"
#include "core/content/JsonFixture.h"

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>

namespace qb {
namespace {

using test::object;
namespace fs = std::filesystem;

// Every list field, so a test can check that all of them are empty.
std::vector<const JList*> allLists(const Content& c) {
    return {&c.subjects, &c.schoolTypes, &c.courses,  &c.german, &c.netLessons, &c.netTasks,
            &c.hw,       &c.net2,        &c.net3,     &c.net4,   &c.hw2,        &c.hw3,
            &c.hw4,      &c.on,          &c.on2,      &c.on3,    &c.on4,        &c.en,
            &c.en2,      &c.en3,         &c.en4,      &c.de,     &c.de2,        &c.de3,
            &c.de4,      &c.lit,         &c.lit2,     &c.lit3,   &c.lit4,       &c.chem,
            &c.bio,      &c.fyz,         &c.fyz2,     &c.fyz3,   &c.fyz4,       &c.tg,
            &c.tg2,      &c.tg3,         &c.tg4,      &c.pg,     &c.pg2,        &c.pg3,
            &c.pg4,      &c.sw,          &c.sw2,      &c.sw3,    &c.sw4,        &c.cs,
            &c.cs2,      &c.cs3,         &c.cs4,      &c.mat0,   &c.mat,        &c.mat2,
            &c.mat3,     &c.mat4,        &c.mluvnice, &c.books,  &c.changelog};
}

void expectEmpty(const Content& content, const std::string& what) {
    EXPECT_EQ(content.tr("feedback_ok", UiLang::cs), "feedback_ok") << what;
    for (const JList* list : allLists(content))
        EXPECT_TRUE(list->empty()) << what;
    EXPECT_TRUE(content.raw.isEmpty()) << what;
    EXPECT_TRUE(content.net.isEmpty()) << what;
    EXPECT_TRUE(content.netAnswers.empty()) << what;
    EXPECT_TRUE(content.i18n.empty()) << what;
    EXPECT_TRUE(content.progressKeys.empty()) << what;
    EXPECT_TRUE(content.progressLegacy.empty()) << what;
    EXPECT_EQ(content.supabaseUrl, "") << what;
    EXPECT_EQ(content.supabaseAnonKey, "") << what;
}

class ContentFile : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = fs::path(::testing::TempDir()) /
                ("content-" +
                 std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    std::string write(const std::string& name, const std::string& bytes) {
        auto path = m_dir / name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path.string();
    }

    fs::path m_dir;
};

TEST_F(ContentFile, UnusableFilesGiveEmptyContent) {
    const std::pair<const char*, std::string> files[] = {
        {"empty", ""},
        {"array", R"([{"i18n": {"feedback_ok": {"cs": "Správně"}}}])"},
        {"malformed", R"({"i18n": {"feedback_ok": )"},
        {"number", "42"},
        {"null", "null"},
        {"binary", std::string("\x00\xFF\xFE{", 4)},
    };
    for (const auto& [name, bytes] : files)
        expectEmpty(*Content::load(write(name, bytes)), name);
    expectEmpty(*Content::load((m_dir / "missing.json").string()), "missing file");
    expectEmpty(*Content::load(m_dir.string()), "a folder");
}

TEST_F(ContentFile, LoadReadsContentJsonFromTheResourceFolder) {
    write("content.json", R"({"i18n": {"feedback_ok": {"cs": "Správně", "en": "Correct"}}})");
    const char* previous = std::getenv("QUILLBROOK_RESOURCES");
    std::string saved = previous ? previous : "";
    setenv("QUILLBROOK_RESOURCES", m_dir.c_str(), 1);
    auto content = Content::load();
    if (previous)
        setenv("QUILLBROOK_RESOURCES", saved.c_str(), 1);
    else
        unsetenv("QUILLBROOK_RESOURCES");
    EXPECT_EQ(content->tr("feedback_ok", UiLang::cs), "Správně");
    EXPECT_EQ(content->tr("feedback_ok", UiLang::en), "Correct");
}

TEST_F(ContentFile, ABackgroundLoadGivesWhatALoadGivesToEveryoneWhoWaits) {
    auto const path = write("content.json", R"({"i18n": {"feedback_ok": {"cs": "Správně"}}})");
    std::atomic<int> told{0};
    ContentLoading loading = loadContentInBackground(path, [&told] { ++told; });
    ContentLoading const sameLoad = loading;
    auto const content = loading.get();
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(content->tr("feedback_ok", UiLang::cs), "Správně");
    // Loaded once: a second holder gets the same immutable content, and whoever asked to be
    // told heard of it once, before the wait ended.
    EXPECT_EQ(sameLoad.get(), content);
    EXPECT_EQ(told.load(), 1);
}

TEST_F(ContentFile, ABackgroundLoadOfAnUnusableFileGivesEmptyContent) {
    auto const malformed = loadContentInBackground(write("malformed", R"({"i18n": )"));
    auto const missing = loadContentInBackground((m_dir / "missing.json").string());
    expectEmpty(*malformed.get(), "malformed");
    expectEmpty(*missing.get(), "missing file");
}

TEST(Content, EmptyObjectGivesEmptyContent) {
    expectEmpty(Content(J()), "empty object");
}

// A large table is read on a second thread while the rest of the content is read: the same
// entries read alone and among thousands of others give the same texts.
TEST(Content, TranslationsFallBackToTheKeyPerLanguage) {
    for (const int filler : {0, 5000}) {
        std::string fillerEntries;
        for (int i = 0; i < filler; ++i)
            fillerEntries +=
                "\"filler" + std::to_string(i) + "\": {\"cs\": \"v" + std::to_string(i) + "\"},";
        const Content content(
            object(R"({"subjects": [{"id": "cs"}], "i18n": {)" + fillerEntries + R"(
        "both": {"cs": "Ahoj", "en": "Hello"},
        "onlyCs": {"cs": "Jen česky"},
        "enEmpty": {"cs": "a", "en": ""},
        "enNullText": {"cs": "a", "en": "null"},
        "enNumber": {"cs": "a", "en": 5},
        "enNull": {"cs": "a", "en": null},
        "notObject": "Hello",
        "template": {"en": "%s of %s"},
        "twice": {"cs": "první"},
        "twice": {"cs": "druhý"},
        "csTwice": {"cs": "první", "en": "first", "cs": "druhý"},
        "csTextThenNumber": {"cs": "text", "cs": 5, "en": "kept"}
    }})"));
        struct Case {
            const char* key;
            const char* cs;
            const char* en;
        };
        const Case cases[] = {
            {"both", "Ahoj", "Hello"},
            {"onlyCs", "Jen česky", "onlyCs"},
            {"enEmpty", "a", "enEmpty"},
            {"enNullText", "a", "enNullText"},
            {"enNumber", "a", "enNumber"},
            {"enNull", "a", "enNull"},
            {"notObject", "notObject", "notObject"},
            {"template", "template", "%s of %s"},
            {"twice", "druhý", "twice"},
            // A language given twice in one entry counts by its last value.
            {"csTwice", "druhý", "first"},
            {"csTextThenNumber", "csTextThenNumber", "kept"},
            {"unknown", "unknown", "unknown"},
        };
        for (const auto& c : cases) {
            EXPECT_EQ(content.tr(c.key, UiLang::cs), c.cs) << c.key;
            EXPECT_EQ(content.tr(c.key, UiLang::en), c.en) << c.key;
        }
        EXPECT_EQ(content.tr(std::nullopt, UiLang::cs), "");
        EXPECT_EQ(content.tr("", UiLang::en), "");
        // An entry without either text is still an entry.
        EXPECT_TRUE(content.i18n.contains("notObject"));
        // The rest of the content is read beside the table.
        EXPECT_EQ(content.subjects.size(), 1u) << filler;
        EXPECT_EQ(content.i18n.size(), static_cast<std::size_t>(filler) + 11) << filler;
        if (filler > 0) {
            EXPECT_EQ(content.tr("filler" + std::to_string(filler - 1), UiLang::cs),
                      "v" + std::to_string(filler - 1));
        }
    }
}

TEST(Content, ListsKeepOnlyObjectsInDocumentOrder) {
    const Content content(object(R"({
        "hw": [{"id": 1}, 2, {"id": 3}],
        "subjects": "not a list",
        "books": [{"id": "b"}, null],
        "mat0": [{"id": 0}],
        "changelog": [{"v": "1.6"}]
    })"));
    ASSERT_EQ(content.hw.size(), 2u);
    EXPECT_EQ(content.hw[0].integer("id"), 1);
    EXPECT_EQ(content.hw[1].integer("id"), 3);
    EXPECT_TRUE(content.subjects.empty());
    EXPECT_EQ(content.books.size(), 1u);
    EXPECT_EQ(content.mat0.size(), 1u);
    EXPECT_EQ(content.changelog.size(), 1u);
    EXPECT_EQ(content.raw.arr("hw").size(), 2u);
}

TEST(Content, NetworkingReadsLessonsTasksAndAnswersLinedUp) {
    const Content content(object(R"({"net": {
        "lessons": [{"id": 1}],
        "tasks": [{"q": "a"}, {"q": "b"}],
        "answers": [[{"a": 1}, {"a": 2}, "text"], 5]
    }})"));
    EXPECT_EQ(content.net.arr("lessons").size(), 1u);
    EXPECT_EQ(content.netLessons.size(), 1u);
    EXPECT_EQ(content.netTasks.size(), 2u);
    ASSERT_EQ(content.netAnswers.size(), 2u);
    ASSERT_EQ(content.netAnswers[0].size(), 2u);
    EXPECT_EQ(content.netAnswers[0][1].integer("a"), 2);
    EXPECT_TRUE(content.netAnswers[1].empty());

    for (const char* document : {R"({})", R"({"net": [1]})", R"({"net": {"answers": "x"}})"}) {
        const Content other(object(document));
        EXPECT_TRUE(other.netLessons.empty()) << document;
        EXPECT_TRUE(other.netTasks.empty()) << document;
        EXPECT_TRUE(other.netAnswers.empty()) << document;
    }
}

TEST(Content, ProgressMapsAreTakenWholeOrNotAtAll) {
    struct Case {
        const char* document;
        std::size_t keys;
        std::size_t legacy;
    };
    const Case cases[] = {
        {R"({"progress": {"keys": {"a": "x", "b": "y"}, "legacy": {"old": "new"}}})", 2, 1},
        {R"({"progress": {"keys": {"a": "x", "b": 1}, "legacy": {"old": "new"}}})", 0, 1},
        {R"({"progress": {"keys": {"a": null}}})", 0, 0},
        {R"({"progress": {"keys": ["a"], "legacy": "x"}})", 0, 0},
        {R"({"progress": [1]})", 0, 0},
        {R"({})", 0, 0},
    };
    for (const auto& c : cases) {
        const Content content(object(c.document));
        EXPECT_EQ(content.progressKeys.size(), c.keys) << c.document;
        EXPECT_EQ(content.progressLegacy.size(), c.legacy) << c.document;
    }
    const Content content(object(cases[0].document));
    EXPECT_EQ(content.progressKeys.find(std::string_view("b"))->second, "y");
    EXPECT_EQ(content.progressLegacy.find(std::string_view("old"))->second, "new");
}

TEST(Content, BackendAddressIsTrimmedAndMustBeText) {
    const Content content(object(
        R"({"supabase": {"url": " \t https://example.supabase.co\n  ", "anonKey": 12345}})"));
    EXPECT_EQ(content.supabaseUrl, "https://example.supabase.co");
    EXPECT_EQ(content.supabaseAnonKey, "");

    const Content other(object(R"({"supabase": {"url": "\u00A0u\u2028", "anonKey": " k "}})"));
    EXPECT_EQ(other.supabaseUrl, "u");
    EXPECT_EQ(other.supabaseAnonKey, "k");

    const Content notObject(object(R"({"supabase": "https://example.supabase.co"})"));
    EXPECT_EQ(notObject.supabaseUrl, "");
}

TEST(Content, RecordsOutliveTheContentTheyCameFrom) {
    std::vector<J> lessons;
    {
        auto content = std::make_shared<const Content>(object(R"({"hw": [{"title": "CPU"}]})"));
        lessons = content->hw;
    }
    ASSERT_EQ(lessons.size(), 1u);
    EXPECT_EQ(lessons[0].str("title"), "CPU");
}

TEST(Content, TablesStayReadableInACopyThatOutlivesTheOriginal) {
    std::optional<Content> copy;
    {
        const Content original(object(R"({
            "i18n": {"feedback_ok": {"cs": "Správně", "en": "Correct"}},
            "progress": {"keys": {"net.1": "net_intro"}, "legacy": {"old": "new"}}
        })"));
        copy.emplace(original);
    }
    EXPECT_EQ(copy->tr("feedback_ok", UiLang::en), "Correct");
    EXPECT_EQ(copy->progressKeys.find(std::string_view("net.1"))->second, "net_intro");
    EXPECT_EQ(copy->progressLegacy.find(std::string_view("old"))->second, "new");
}

} // namespace
} // namespace qb
