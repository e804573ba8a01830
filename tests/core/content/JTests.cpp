#include "core/content/J.h"
#include "core/content/JsonFixture.h"

#include <gtest/gtest.h>
#include <limits>

namespace qb {
namespace {

using test::object;

// One record holding a value of every kind the accessors meet.
const char* const kRecord = R"({
    "text": "abc", "empty": "", "nullText": "null", "capitalNull": "Null",
    "seven": 7, "minusTwelve": -12, "half": 2.5, "threePointZero": 3.0, "big": 1e20,
    "huge": 1e300, "maxUnsigned": 18446744073709551615, "fourPointNine": 4.9,
    "minusFourPointNine": -4.9, "two": 2, "zero": 0, "zeroFloat": 0.0,
    "yes": true, "no": false, "nothing": null, "list": [1, 2], "object": {"a": 1},
    "t42": "42", "tPlus42": "+42", "tMinus42": "-42", "tMinus": "-", "tPlus": "+",
    "tSpace42": " 42", "t42Space": "42 ", "tDecimal": "4.2", "tTwentyNines": "99999999999999999999",
    "tPlusMinus": "+-5", "tInt64Min": "-9223372036854775808", "tInt64Over": "9223372036854775808",
    "tArabicDigit": "\u0663", "tTrue": "true", "tZero": "0"
})";

struct StrCase {
    const char* key;
    const char* fallback;
    const char* expected;
};

TEST(J, StrReadsTextsAndNumbersAndFallsBackOnAnythingElse) {
    const J record = object(kRecord);
    const StrCase cases[] = {
        {"text", "x", "abc"},
        {"empty", "x", ""}, // an empty text is a text, not a missing one
        {"seven", "", "7"},
        {"minusTwelve", "", "-12"},
        {"half", "", "2.5"},
        {"threePointZero", "", "3"},
        {"big", "", "100000000000000000000"},
        {"maxUnsigned", "", "18446744073709551615"},
        {"yes", "", "1"},
        {"no", "", "0"},
        {"nothing", "x", "x"},
        {"missing", "x", "x"},
        {"list", "", ""},
        {"object", "d", "d"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(record.str(c.key, c.fallback), c.expected) << c.key;
}

TEST(J, StrOrNullKeepsOnlyRealTexts) {
    const J record = object(kRecord);
    EXPECT_EQ(record.strOrNull("text"), "abc");
    EXPECT_EQ(record.strOrNull("capitalNull"), "Null");
    for (const char* key : {"nullText", "empty", "seven", "yes", "nothing", "missing", "list"})
        EXPECT_EQ(record.strOrNull(key), std::nullopt) << key;
}

struct IntCase {
    const char* key;
    std::int64_t expected;
};

TEST(J, IntegerReadsNumbersBooleansAndStrictDecimalText) {
    const J record = object(kRecord);
    constexpr std::int64_t fallback = -777;
    const IntCase cases[] = {
        {"seven", 7},
        {"minusTwelve", -12},
        {"fourPointNine", 4},
        {"minusFourPointNine", -4},
        {"yes", 1},
        {"no", 0},
        {"t42", 42},
        {"tPlus42", 42},
        {"tMinus42", -42},
        {"tZero", 0},
        {"tInt64Min", std::numeric_limits<std::int64_t>::min()},
        {"tMinus", fallback},
        {"tPlus", fallback},
        {"tSpace42", fallback},
        {"t42Space", fallback},
        {"tDecimal", fallback},
        {"tTwentyNines", fallback},
        {"tInt64Over", fallback},
        {"tPlusMinus", fallback},
        {"tArabicDigit", fallback},
        {"empty", fallback},
        {"huge", fallback},
        {"maxUnsigned", fallback},
        {"nothing", fallback},
        {"missing", fallback},
        {"list", fallback},
        {"object", fallback},
    };
    for (const auto& c : cases)
        EXPECT_EQ(record.integer(c.key, fallback), c.expected) << c.key;
}

struct BoolCase {
    const char* key;
    bool fallback;
    bool expected;
};

TEST(J, BooleanReadsBooleansAndNumbersOnly) {
    const J record = object(kRecord);
    const BoolCase cases[] = {
        {"yes", false, true},    {"no", true, false},        {"two", false, true},
        {"zero", true, false},   {"zeroFloat", true, false}, {"half", false, true},
        {"tTrue", false, false}, {"tTrue", true, true},      {"nothing", false, false},
        {"nothing", true, true}, {"missing", true, true},    {"object", false, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(record.boolean(c.key, c.fallback), c.expected)
            << c.key << " with default " << c.fallback;
}

TEST(J, HasTellsNullApartFromFalse) {
    const J record = object(kRecord);
    EXPECT_FALSE(record.has("nothing"));
    EXPECT_FALSE(record.has("missing"));
    EXPECT_TRUE(record.has("no"));
    EXPECT_TRUE(record.has("empty"));
    EXPECT_TRUE(record.has("list"));
}

TEST(J, ListsKeepOrderAndSkipOrMarkUnusableElements) {
    const J record = object(R"({
        "mixed": ["a", "", null, 3],
        "objects": [{"n": 1}, "text", null, {"n": 2}],
        "rows": [["a", 1, null, true, 2.5], "text"],
        "notArray": "a"
    })");

    EXPECT_EQ(record.strs("mixed"), std::vector<std::string>{"a"});
    const std::vector<std::optional<std::string>> entries{"a", "", std::nullopt, std::nullopt};
    EXPECT_EQ(record.strsOrEmpty("mixed"), entries);

    auto objects = record.arr("objects");
    ASSERT_EQ(objects.size(), 2u);
    EXPECT_EQ(objects[0].integer("n"), 1);
    EXPECT_EQ(objects[1].integer("n"), 2);

    const std::vector<std::vector<std::string>> rows{{"a", "1", "", "1", "2.5"}, {}};
    EXPECT_EQ(record.intRows("rows"), rows);

    for (const char* key : {"notArray", "missing"}) {
        EXPECT_TRUE(record.strs(key).empty()) << key;
        EXPECT_TRUE(record.strsOrEmpty(key).empty()) << key;
        EXPECT_TRUE(record.arr(key).empty()) << key;
        EXPECT_TRUE(record.intRows(key).empty()) << key;
    }
}

TEST(J, ObjHandsOutNestedObjectsOnly) {
    const J record = object(R"({"inner": {"name": "x"}, "list": [], "nothing": null})");
    auto inner = record.obj("inner");
    ASSERT_TRUE(inner.has_value());
    EXPECT_EQ(inner->str("name"), "x");
    for (const char* key : {"list", "nothing", "missing"})
        EXPECT_EQ(record.obj(key).has_value(), false) << key;
}

TEST(J, NestedValuesOutliveTheRecordTheyCameFrom) {
    std::vector<J> lessons;
    std::optional<J> settings;
    {
        const J document = object(R"({"lessons": [{"id": 1, "title": "IP"}], "s": {"k": "v"}})");
        lessons = document.arr("lessons");
        settings = document.obj("s");
    }
    ASSERT_EQ(lessons.size(), 1u);
    EXPECT_EQ(lessons[0].str("title"), "IP");
    EXPECT_EQ(settings->str("k"), "v");
}

struct ExerciseCase {
    const char* record;
    bool present;
    const char* title; // of the entry under 3, when present
};

TEST(J, ExerciseIsAbsentOnlyWithoutAnExercisesObject) {
    const ExerciseCase cases[] = {
        {R"({})", false, ""},
        {R"({"exercises": [1, 2, 3]})", false, ""},
        {R"({"exercises": null})", false, ""},
        {R"({"exercises": {"1": {"title": "one"}}})", true, ""},
        {R"({"exercises": {"3": "text"}})", true, ""},
        {R"({"exercises": {"3": {"title": "three"}}})", true, "three"},
    };
    for (const auto& c : cases) {
        auto spec = object(c.record).exercise(3);
        ASSERT_EQ(spec.has_value(), c.present) << c.record;
        if (spec) {
            EXPECT_EQ(spec->str("title"), c.title) << c.record;
            EXPECT_EQ(spec->isEmpty(), std::string_view(c.title).empty()) << c.record;
        }
    }
}

TEST(J, AnswerListTakesAnArrayOrOneText) {
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {R"({"answers": ["a", "", 2, null, "b"]})", {"a", "b"}},
        {R"({"answers": []})", {}},
        {R"({"answers": [null, 1]})", {}},
        {R"({"answers": "a"})", {"a"}},
        {R"({"answers": "null"})", {}},
        {R"({"answers": ""})", {}},
        {R"({"answers": 5})", {}},
        {R"({})", {}},
    };
    for (const auto& [record, expected] : cases)
        EXPECT_EQ(object(record).answerList(), expected) << record;
}

TEST(J, ParseAcceptsObjectsOnly) {
    EXPECT_TRUE(J::parse(R"({"a": 1})").has_value());
    EXPECT_TRUE(J::parse("\xEF\xBB\xBF{}").has_value()); // a byte-order mark is allowed
    for (const char* text : {"", "[]", "[{\"a\": 1}]", "null", "42", "\"text\"", "{\"a\": }",
                             "{\"a\": 1", "{\"a\": 1e999}", "{\"a\": \"\xFF\"}"})
        EXPECT_FALSE(J::parse(text).has_value()) << text;
}

TEST(J, EmptyValueReadsAsDefaults) {
    const J empty;
    EXPECT_TRUE(empty.isEmpty());
    EXPECT_EQ(empty.str("a", "x"), "x");
    EXPECT_EQ(empty.integer("a", 5), 5);
    EXPECT_FALSE(empty.has("a"));
    EXPECT_FALSE(empty.exercise(1).has_value());
    EXPECT_TRUE(empty.answerList().empty());
}

TEST(J, SameObjectMeansTheSamePlaceNotEqualContents) {
    const J document = object(R"({"lessons": [{"id": 1}, {"id": 1}], "inner": {"id": 1}})");
    const auto lessons = document.arr("lessons");
    const auto again = document.arr("lessons");
    EXPECT_TRUE(lessons[0].isSameObject(again[0])) << "reached twice";
    EXPECT_FALSE(lessons[0].isSameObject(lessons[1])) << "equal contents, another place";
    EXPECT_FALSE(lessons[0].isSameObject(*document.obj("inner")));
    const J twin = object(R"({"lessons": [{"id": 1}, {"id": 1}], "inner": {"id": 1}})");
    EXPECT_FALSE(lessons[0].isSameObject(twin.arr("lessons")[0])) << "another document";
    EXPECT_TRUE(J().isSameObject(J()));
    EXPECT_FALSE(J().isSameObject(lessons[0]));
}

} // namespace
} // namespace qb
