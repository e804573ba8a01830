// How parsed documents are read beyond the accessors' own rules: repeated keys, numbers too
// large for 64 bits, nesting limits, the nlohmann copies handed to code that reads JSON
// directly, and how long what a document hands out stays valid.
#include "core/content/Content.h"
#include "core/content/JsonAccess.h"
#include "core/content/JsonFixture.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <thread>

namespace qb {
namespace {

using test::object;

TEST(JsonDocument, TheLastOfRepeatedKeysCounts) {
    const J record = object(R"({
        "title": "first", "title": "last",
        "gone": 1, "gone": null,
        "back": null, "back": 2,
        "inner": {"n": 1}, "inner": {"n": 2},
        "exercises": {"3": {"t": "a"}, "3": {"t": "b"}}
    })");
    EXPECT_EQ(record.str("title"), "last");
    EXPECT_FALSE(record.has("gone"));
    EXPECT_EQ(record.integer("back", -1), 2);
    EXPECT_EQ(record.obj("inner")->integer("n"), 2);
    EXPECT_EQ(record.exercise(3)->str("t"), "b");
    EXPECT_EQ(jsonOf(record)["title"], "last");
}

TEST(JsonDocument, ContentTablesKeepTheLastOfRepeatedKeys) {
    const Content content(object(R"({
        "i18n": {"k": {"cs": "první"}, "k": {"cs": "poslední"}},
        "progress": {
            "keys": {"a": 1, "a": "x", "b": "y"},
            "legacy": {"old": "new", "old": 5}
        },
        "supabase": {"url": "https://a", "url": "https://b"}
    })"));
    EXPECT_EQ(content.tr("k", UiLang::cs), "poslední");
    // A value that is not a text spoils the map only when no later text replaces it.
    ASSERT_EQ(content.progressKeys.size(), 2u);
    EXPECT_EQ(content.progressKeys.find(std::string_view("a"))->second, "x");
    EXPECT_TRUE(content.progressLegacy.empty());
    EXPECT_EQ(content.supabaseUrl, "https://b");
}

TEST(JsonDocument, IntegersBeyondSixtyFourBitsReadAsFloatingPointNumbers) {
    const J record =
        object(R"({"big": 99999999999999999999, "low": -9223372036854775809, "n": [1, "a"]})");
    EXPECT_EQ(record.str("big"), "100000000000000000000");
    EXPECT_EQ(record.integer("big", -7), -7);
    EXPECT_EQ(record.integer("low", -7), std::numeric_limits<std::int64_t>::min());
    EXPECT_TRUE(record.boolean("big"));
    // The rest of such a document reads as usual.
    EXPECT_EQ(record.strsOrEmpty("n").size(), 2u);
    // Still not a document: a number out of range with a fault elsewhere.
    EXPECT_FALSE(J::parse(R"({"big": 99999999999999999999, "a": })").has_value());
}

TEST(JsonDocument, NestingIsReadUpToTheParsersLimitAndRefusedBeyond) {
    auto nested = [](int depth) {
        return "{\"a\": " + std::string(depth, '[') + std::string(depth, ']') + "}";
    };
    EXPECT_TRUE(J::parse(nested(1000)).has_value());
    // A document this deep is refused as a whole rather than read with unbounded recursion.
    EXPECT_FALSE(J::parse(nested(100000)).has_value());
}

TEST(JsonDocument, CopiesKeepOneAddressPerValue) {
    const J document = object(R"({"lessons": [{"id": 1, "t": [1, 2]}, {"id": 2}], "n": null})");
    const auto first = document.arr("lessons");
    const auto again = document.arr("lessons");
    EXPECT_EQ(&jsonOf(first[0]), &jsonOf(again[0]));
    EXPECT_NE(&jsonOf(first[0]), &jsonOf(first[1]));
    EXPECT_EQ(jsonOf(first[0]), nlohmann::json::parse(R"({"id": 1, "t": [1, 2]})"));
    EXPECT_EQ(jsonAt(first[0], "t"), jsonAt(again[0], "t"));

    ASSERT_NE(jsonAt(document, "n"), nullptr);
    EXPECT_TRUE(jsonAt(document, "n")->is_null());
    EXPECT_EQ(jsonAt(document, "missing"), nullptr);

    // A copy handed out leads back to the value it was made from.
    const J back = nestedJ(document, jsonOf(first[1]));
    EXPECT_EQ(&jsonOf(back), &jsonOf(first[1]));
    EXPECT_EQ(back.integer("id"), 2);
}

TEST(JsonDocument, CopiesAreMadeOnceWhenAskedFromManyThreads) {
    const J document = object(R"({"lesson": {"slides": [{"title": "a"}]}})");
    const J lesson = *document.obj("lesson");
    std::vector<const nlohmann::json*> seen(8);
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < seen.size(); ++i)
        threads.emplace_back([&, i] { seen[i] = &jsonOf(lesson); });
    for (auto& thread : threads)
        thread.join();
    for (const auto* copy : seen)
        EXPECT_EQ(copy, seen[0]);
    EXPECT_EQ((*seen[0])["slides"][0]["title"], "a");
}

TEST(JsonDocument, ValuesBuiltInTheProgramReadLikeParsedOnes) {
    nlohmann::json value = {{"type", "choice"},
                            {"n", 7},
                            {"big", 18446744073709551615u},
                            {"items", {{{"q", "a"}}, 1}},
                            {"bad", std::string("a\xFF")}};
    const J built = toJ(value);
    EXPECT_EQ(built.str("type"), "choice");
    EXPECT_EQ(built.integer("n"), 7);
    EXPECT_EQ(built.str("big"), "18446744073709551615");
    EXPECT_EQ(built.arr("items").size(), 1u);
    // Text that is not UTF-8 cannot be stored; it reads with the bad byte replaced.
    EXPECT_EQ(built.str("bad"), "a\uFFFD");
    // The value itself is what the program gets back.
    EXPECT_EQ(jsonOf(built), value);

    for (const auto& notObject : {nlohmann::json::array(), nlohmann::json(3), nlohmann::json()})
        EXPECT_TRUE(toJ(notObject).isEmpty()) << notObject;
}

TEST(JsonDocument, AValueThatCannotBeReadBackSaysWhy) {
    // Deeper than the parser follows: the program's value cannot become a document.
    nlohmann::json deep = nlohmann::json::object();
    for (int i = 0; i < 1100; ++i)
        deep = nlohmann::json{{"inner", std::move(deep)}};
    testing::internal::CaptureStderr();
    EXPECT_TRUE(toJ(deep).isEmpty());
    std::string const said = testing::internal::GetCapturedStderr();
    EXPECT_NE(
        said.find(
            "quillbrook: a JSON object could not be read back (The JSON document was too deep"),
        std::string::npos)
        << said;
}

TEST(JsonDocument, LoadedRecordsStayReadableAfterTheContentAndItsFileAreGone) {
    const auto path = std::filesystem::path(::testing::TempDir()) / "json-document-lifetime.json";
    // A byte-order mark, escapes to unescape, and a size that ends near the read buffer's end.
    std::ofstream(path, std::ios::binary)
        << "\xEF\xBB\xBF"
        << R"({"hw": [{"title": "CPU \"i7\"\n", "n": 5}], "i18n": {"k": {"en": "K"}}})";
    std::vector<J> lessons;
    J raw;
    {
        auto content = Content::load(path.string());
        std::filesystem::remove(path);
        EXPECT_EQ(content->tr("k", UiLang::en), "K");
        Content copy = *content;
        content.reset();
        const Content moved = std::move(copy);
        ASSERT_EQ(moved.hw.size(), 1u);
        EXPECT_EQ(moved.hw[0].str("title"), "CPU \"i7\"\n");
        lessons = moved.hw;
        raw = moved.raw;
    }
    ASSERT_EQ(lessons.size(), 1u);
    EXPECT_EQ(lessons[0].str("title"), "CPU \"i7\"\n");
    EXPECT_EQ(lessons[0].integer("n"), 5);
    EXPECT_EQ(raw.arr("hw").size(), 1u);
}

// A document of megabytes has its memory readied on a second thread while it is parsed.
TEST(JsonDocument, ALargeDocumentReadsLikeASmallOne) {
    std::string text = R"({"items": [)";
    const int count = 40000;
    for (int i = 0; i < count; ++i)
        text += (i ? "," : "") + std::string(R"({"id": )") + std::to_string(i) +
                R"(, "title": "lekce )" + std::to_string(i) + R"( s dlouhým názvem"})";
    text += R"(], "end": "konec"})";
    ASSERT_GT(text.size(), std::size_t{2} << 20);
    auto parsed = J::parse(text);
    ASSERT_TRUE(parsed);
    const JList items = parsed->arr("items");
    ASSERT_EQ(items.size(), static_cast<std::size_t>(count));
    EXPECT_EQ(items.front().str("title"), "lekce 0 s dlouhým názvem");
    EXPECT_EQ(items.back().integer("id"), count - 1);
    EXPECT_EQ(parsed->str("end"), "konec");
    // Cut short, it is no document; its readied memory goes with it.
    EXPECT_FALSE(J::parse(std::string_view(text).substr(0, text.size() - 2)));
}

} // namespace
} // namespace qb
