/*
 * Tests the store of wrongly answered questions, saved as one JSON list under a single key.
 * record() merges by subject and normalised prompt, the resolve calls and clear() remove items,
 * and each change is saved at once unless a Batch is open, which defers it to one save at the end.
 * Loading is forgiving: elements that cannot be read are carried along into later saves, and a
 * list that cannot be read at all is set aside under a second key. The fixture keeps the key-value
 * store and a manual clock outside the MistakeStore, so a test can reopen the list, plant damaged
 * data and control the times.
 */
#include "core/stores/MistakeStore.h"
#include "platform/ManualClock.h"
#include "platform/MemoryKeyValueStore.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace std::chrono;
using nlohmann::json;
using qb::MistakeItem;
using qb::MistakeStore;

namespace {

// 08:00 UTC on that day is 1715760000 seconds after the epoch, the number expected in the saved
// text further down.
const qb::Clock::TimePoint start = sys_days(2024y / May / 15) + hours(8);

class MistakeStoreTest : public ::testing::Test {
protected:
    std::shared_ptr<qb::MemoryKeyValueStore> defaults = std::make_shared<qb::MemoryKeyValueStore>();
    std::shared_ptr<qb::ManualClock> clock = std::make_shared<qb::ManualClock>(start);

    // Gives a new store over the same saved data and clock, so a second call stands for restarting
    // the app.
    MistakeStore open() { return MistakeStore(defaults, clock); }

    // Parses the raw saved bytes without going through MistakeStore. Text that is not JSON makes
    // parse throw, which fails the test.
    json saved() const {
        auto data = defaults->getData(MistakeStore::storageKey);
        return json::parse(data.begin(), data.end());
    }
    // Replaces the saved list behind the store's back. Tests call it before open(), so the new
    // store finds the planted data.
    void putSaved(const json& document) {
        auto text = document.dump();
        defaults->setData(MistakeStore::storageKey, qb::Bytes(text.begin(), text.end()));
    }
    // Makes a complete saved element with its ten fields. The id is joined from the prompt as
    // given, so callers pass prompts that are already trimmed and in lower case, as the store's
    // own ids are.
    static json element(const std::string& subject, const std::string& prompt, int count = 1) {
        return {{"id", subject + "|" + prompt},
                {"subjectKey", subject},
                {"topic", "t"},
                {"prompt", prompt},
                {"options", {"a", "b"}},
                {"correct", 1},
                {"answer", ""},
                {"expl", "because"},
                {"wrongCount", count},
                {"lastWrong", 1700000000.5}};
    }
};

std::vector<std::string> prompts(const std::vector<MistakeItem>& items) {
    std::vector<std::string> result;
    for (const auto& item : items)
        result.push_back(item.prompt);
    return result;
}

} // namespace

TEST_F(MistakeStoreTest, RecordingTheSamePromptAgainMergesIntoOneItem) {
    auto store = open();
    // For the id, the prompt is trimmed and lower-cased, Czech letters included, so this call and
    // the next both become "cz|kdo napsal máj?".
    store.record("cz", "Literatura", "  KDO NAPSAL MÁJ?\n", {"Mácha", "Neruda"}, 0, "",
                 "Romantismus");
    clock->advance(seconds(30));
    store.record("cz", "", "kdo napsal máj?", {}, -1, "", "");

    auto items = store.items();
    ASSERT_EQ(items.size(), 1u);
    const auto& item = items[0];
    EXPECT_EQ(item.id, "cz|kdo napsal máj?");
    EXPECT_EQ(item.prompt, "kdo napsal máj?") << "the later call's trimmed prompt";
    EXPECT_EQ(item.wrongCount, 2);
    EXPECT_EQ(item.topic, "Literatura");
    EXPECT_EQ(item.options, (std::vector<std::string>{"Mácha", "Neruda"}));
    EXPECT_EQ(item.correct, 0);
    EXPECT_EQ(item.expl, "Romantismus");
    // Times are kept as seconds since the epoch in a double, and a merge moves the time to the
    // later call.
    EXPECT_DOUBLE_EQ(item.lastWrong, duration<double>(start.time_since_epoch()).count() + 30);

    store.record("lit", "", "Kdo napsal Máj?", {}, -1, "", "");
    EXPECT_EQ(store.items().size(), 2u) << "another subject key is another item";
    // Counts items, not wrong answers: cz shows 1 although its only item was wrong twice.
    EXPECT_EQ(store.subjectCounts(), (std::map<std::string, std::int64_t>{{"cz", 1}, {"lit", 1}}));
}

TEST_F(MistakeStoreTest, EmptyNewValuesKeepTheStoredOnes) {
    struct Call {
        std::string topic;
        std::vector<std::string> options;
        std::int64_t correct;
        std::string answer;
        std::string expl;
    };
    struct Case {
        Call first;
        Call second;
        Call expected; // the merged fields
    };
    // Each case records the same question twice and lists the fields the merged item must show.
    // Empty values leave the stored ones alone, and the correct index travels with the options: in
    // the third case an index of 3 without options stays -1.
    const std::vector<Case> cases = {
        // A typed recording after a multiple-choice one keeps the options and the index.
        {{"T", {"a", "b"}, 1, "", "E"},
         {"", {}, -1, "typed", ""},
         {"T", {"a", "b"}, 1, "typed", "E"}},
        // Options replace what a typed recording left.
        {{"", {}, -1, "x", ""}, {"", {"c", "d"}, 0, "", "new"}, {"", {"c", "d"}, 0, "x", "new"}},
        // The given index is ignored without options.
        {{"", {}, -1, "", ""}, {"", {}, 3, "", ""}, {"", {}, -1, "", ""}},
        {{"T", {"a"}, 0, "ans", "E"}, {"U", {"b"}, 0, "ans2", "F"}, {"U", {"b"}, 0, "ans2", "F"}},
    };
    for (const auto& test : cases) {
        // The cases share one subject and prompt, so without fresh storage each would merge into
        // the item left by the previous one.
        defaults = std::make_shared<qb::MemoryKeyValueStore>();
        auto store = open();
        store.record("s", test.first.topic, "q", test.first.options, test.first.correct,
                     test.first.answer, test.first.expl);
        store.record("s", test.second.topic, "q", test.second.options, test.second.correct,
                     test.second.answer, test.second.expl);
        auto item = store.items().at(0);
        EXPECT_EQ(item.topic, test.expected.topic);
        EXPECT_EQ(item.options, test.expected.options);
        EXPECT_EQ(item.correct, test.expected.correct);
        EXPECT_EQ(item.answer, test.expected.answer);
        EXPECT_EQ(item.expl, test.expected.expl);
    }
}

TEST_F(MistakeStoreTest, ABlankPromptRecordsAndSavesNothing) {
    auto store = open();
    // The last entry is a no-break space, which counts as blank too.
    for (const char* blank : {"", "   ", "\n\t", "\xc2\xa0"})
        store.record("s", "t", blank, {"a"}, 0, "", "");
    EXPECT_TRUE(store.items().empty());
    // Not even an empty list is written.
    EXPECT_FALSE(defaults->has(MistakeStore::storageKey));
}

TEST_F(MistakeStoreTest, ItemsListMostOftenWrongFirstThenTheOldest) {
    auto store = open();
    store.record("s", "", "one", {}, -1, "", "");
    clock->advance(seconds(1));
    store.record("s", "", "t1", {}, -1, "", "");
    clock->advance(seconds(1));
    store.record("s", "", "t2", {}, -1, "", "");
    store.record("s", "", "t2", {}, -1, "", "");
    store.record("s", "", "t2", {}, -1, "", "");
    clock->advance(seconds(1));
    store.record("s", "", "t1", {}, -1, "", "");
    clock->advance(seconds(1));
    store.record("s", "", "t1", {}, -1, "", ""); // t1: 3 times, last later than t2
    store.record("other", "", "z", {}, -1, "", "");

    // t1 and t2 were both wrong three times, but t2 was last wrong at second 2 and t1 at second 4,
    // so t2 goes first. The same rule puts "one" before "z", each wrong once.
    EXPECT_EQ(prompts(store.items("s")), (std::vector<std::string>{"t2", "t1", "one"}));
    EXPECT_EQ(prompts(store.items()), (std::vector<std::string>{"t2", "t1", "one", "z"}));
    EXPECT_TRUE(store.items("nothing").empty());
}

TEST_F(MistakeStoreTest, AFullStoreDropsTheFewestWrongThenTheOldest) {
    auto fill = [&](int count, int wrongCount) {
        json document = json::array();
        for (int i = 0; i < count; ++i) {
            auto item = element("s", "q" + std::to_string(i), wrongCount);
            // The times rise with the index, so among equal counts q0 is the oldest and the last
            // item the newest.
            item["lastWrong"] = 1000.0 + i;
            document.push_back(item);
        }
        return document;
    };

    putSaved(fill(200, 2));
    auto full = open();
    // This makes 201 items, one over the limit. The new one was wrong once and the others twice,
    // so it is dropped straight away.
    full.record("s", "", "new one", {}, -1, "", "");
    EXPECT_EQ(full.items().size(), 200u);
    EXPECT_EQ(full.items("s").back().prompt, "q199") << "the new item itself was the victim";
    EXPECT_EQ(saved().size(), 200u);

    auto document = fill(200, 2);
    // Four items end up with a count of 1: q10 at time 1100, q50 at 1050, q120 at 999 and the new
    // one at the clock's far later time. Only one has to go, and q120 is the oldest.
    document[50]["wrongCount"] = 1;
    document[10]["wrongCount"] = 1;
    document[10]["lastWrong"] = 1100.0; // newer than q50's 1050
    document[120]["wrongCount"] = 1;
    document[120]["lastWrong"] = 999.0; // the oldest of the ones
    putSaved(document);
    auto store = open();
    store.record("s", "", "fresh", {}, -1, "", "");
    auto ids = store.items();
    EXPECT_EQ(ids.size(), 200u);
    auto has = [&](const std::string& prompt) {
        return std::any_of(ids.begin(), ids.end(), [&](auto& i) { return i.prompt == prompt; });
    };
    EXPECT_FALSE(has("q120"));
    EXPECT_TRUE(has("q50"));
    EXPECT_TRUE(has("q10"));
    EXPECT_TRUE(has("fresh"));
}

TEST_F(MistakeStoreTest, ResolvingRemovesByIdOrByPromptInAnyCase) {
    auto store = open();
    store.record("wifi", "", "Co je MASKA?", {}, -1, "", "");
    store.record("wifi", "", "Co je brána?", {}, -1, "", "");
    auto before = defaults->getData(MistakeStore::storageKey);

    // An unknown id and a known prompt under another subject both remove nothing and return false.
    EXPECT_FALSE(store.resolve("wifi|unknown"));
    EXPECT_FALSE(store.resolveByPrompt("chip", "co je maska?"));
    EXPECT_EQ(defaults->getData(MistakeStore::storageKey), before)
        << "nothing removed, nothing written";

    // The prompt is trimmed and lower-cased before the lookup, as it was when recorded, while
    // resolve() is handed the id in its stored form.
    EXPECT_TRUE(store.resolveByPrompt("wifi", "  co je maska?  "));
    EXPECT_TRUE(store.resolve("wifi|co je brána?"));
    EXPECT_TRUE(store.items().empty());
    // Removing the last item saves an empty list; the key itself stays.
    EXPECT_EQ(saved(), json::array());
}

TEST_F(MistakeStoreTest, ClearEmptiesOnlyAStoreThatHoldsSomething) {
    auto store = open();
    // There was nothing to clear, so no empty list is saved either.
    store.clear();
    EXPECT_FALSE(defaults->has(MistakeStore::storageKey));
    store.record("s", "", "q", {}, -1, "", "");
    store.clear();
    EXPECT_TRUE(store.items().empty());
    EXPECT_EQ(saved(), json::array());
}

TEST_F(MistakeStoreTest, SavedItemsHaveAllTenFieldsAndLoadBack) {
    auto store = open();
    store.record("function", "Zlomky", "1/2 + 1/3 = ?", {}, -1, "5/6", "Společný jmenovatel");
    store.record("wifi", "", "Port HTTP?", {"80", "443"}, 0, "", "");

    auto document = saved();
    ASSERT_TRUE(document.is_array());
    ASSERT_EQ(document.size(), 2u);
    for (const auto& object : document) {
        EXPECT_EQ(object.size(), 10u);
        // The number types matter because loading is strict about them: a fractional index or a
        // count given as text makes an element unreadable.
        EXPECT_TRUE(object["lastWrong"].is_number_float());
        EXPECT_TRUE(object["correct"].is_number_integer());
        EXPECT_TRUE(object["wrongCount"].is_number_integer());
    }
    auto text = defaults->getData(MistakeStore::storageKey);
    // A whole number of seconds is still written with ".0", so it reads back as a float.
    EXPECT_NE(std::string(text.begin(), text.end()).find("\"lastWrong\":1715760000.0"),
              std::string::npos);

    auto reopened = open();
    EXPECT_EQ(reopened.items(), store.items());
}

TEST_F(MistakeStoreTest, AnUnreadableElementCostsNeitherTheOthersNorItself) {
    auto missingExpl = element("s", "broken");
    missingExpl.erase("expl");
    // Seven elements that must be skipped, each for its own reason: a missing field, a bare text,
    // a null, a number among the options, a fractional index, a count as text and a time as text.
    std::vector<json> bad = {missingExpl, json("text"), json(nullptr), element("s", "b")};
    bad[3]["options"] = {"a", 1};
    auto wrongCorrect = element("s", "c");
    wrongCorrect["correct"] = 1.5;
    auto textCount = element("s", "d");
    textCount["wrongCount"] = "2";
    auto textTime = element("s", "e");
    textTime["lastWrong"] = "yesterday";
    bad.insert(bad.end(), {wrongCorrect, textCount, textTime});

    json document = json::array({element("s", "first", 1), element("s", "dup", 1)});
    // The damaged elements stand between good ones, so loading has to carry on past them.
    for (const auto& badElement : bad)
        document.push_back(badElement);
    auto later = element("s", "dup", 5);
    document.push_back(later); // a later element replaces an earlier one with the same id
    putSaved(document);

    auto store = open();
    // The damaged elements do not show up among the items.
    EXPECT_EQ(prompts(store.items()), (std::vector<std::string>{"dup", "first"}));
    EXPECT_EQ(store.items()[0].wrongCount, 5);

    store.record("s", "", "new", {}, -1, "", "");
    auto rewritten = saved();
    // The three readable items are first, dup and new; with the seven damaged elements the saved
    // list has ten entries.
    EXPECT_EQ(rewritten.size(), 3u + bad.size());
    for (const auto& badElement : bad)
        EXPECT_NE(std::find(rewritten.begin(), rewritten.end(), badElement), rewritten.end())
            << badElement.dump();
    // The damaged elements written back still do no harm at the next load.
    EXPECT_EQ(open().items().size(), 3u);
}

TEST_F(MistakeStoreTest, AListThatCannotBeReadAtAllIsKeptAsideBeforeTheFirstSave) {
    // Three ways to be unreadable: bytes that are not JSON, valid JSON that is not a list, and a
    // value stored as text instead of data, even though its text would parse as an empty list.
    const std::vector<qb::StoredValue> unreadable = {
        qb::Bytes{'n', 'o', 't', ' ', 'j', 's', 'o', 'n'},
        qb::Bytes{'{', '}'},
        qb::StoredValue{std::string("[]")},
    };
    for (const auto& value : unreadable) {
        defaults = std::make_shared<qb::MemoryKeyValueStore>();
        defaults->setValue(MistakeStore::storageKey, value);
        auto store = open();
        EXPECT_TRUE(store.items().empty());
        EXPECT_FALSE(defaults->has(MistakeStore::unreadableKey)) << "nothing moves until a save";

        store.record("s", "", "q", {}, -1, "", "");
        // The value is set aside unchanged, type included, and the main key then holds a new list
        // with just the recorded item.
        EXPECT_EQ(defaults->value(MistakeStore::unreadableKey), value);
        EXPECT_EQ(saved().size(), 1u);
        store.record("s", "", "q2", {}, -1, "", "");
        // The second save must not put the good list over the value set aside.
        EXPECT_EQ(defaults->value(MistakeStore::unreadableKey), value);
    }

    // An earlier list kept aside is not replaced by a later one.
    defaults->setData(MistakeStore::storageKey, {'x'});
    auto store = open();
    store.record("s", "", "q", {}, -1, "", "");
    EXPECT_EQ(defaults->value(MistakeStore::unreadableKey), unreadable.back());
}

TEST(MistakeItemHash, CoversEveryField) {
    MistakeItem item{"s|q", "s", "t", "q", {"a"}, 0, "", "e", 1, 2.5};
    MistakeItem other = item;
    qb::MistakeItemHash hash;
    EXPECT_EQ(hash(item), hash(other));
    other.lastWrong = 3.5;
    EXPECT_NE(hash(item), hash(other));
    // Starts again from an equal copy, so the options are the only difference this time.
    other = item;
    other.options = {"b"};
    EXPECT_NE(hash(item), hash(other));
}

TEST_F(MistakeStoreTest, ABatchSavesTheListOnceWhenItEnds) {
    auto store = open();
    store.record("cz", "t", "kept before", {"a", "b"}, 1, "", "");
    // The revision serves as a write counter: it must stand still while a batch is open and rise
    // by exactly one when the outer one ends.
    const std::uint64_t before = defaults->revision();
    {
        // The batch lasts as long as this object, so it needs a name: an unnamed temporary would
        // end on the same line and each record would be saved separately.
        const MistakeStore::Batch outer = store.batch();
        for (int i = 0; i < 30; ++i)
            store.record("cz", "t", "question " + std::to_string(i), {"a", "b"}, 1, "", "");
        {
            const MistakeStore::Batch inner = store.batch();
            EXPECT_TRUE(store.resolveByPrompt("cz", "kept before"));
        }
        // Nothing is written while a batch is open, an inner one ending included.
        EXPECT_EQ(defaults->revision(), before);
        // The saved list still holds only the item recorded before the batch.
        EXPECT_EQ(saved().size(), 1u);
    }
    EXPECT_EQ(defaults->revision(), before + 1);
    // One item before the batch, 30 recorded and one resolved leave 30.
    EXPECT_EQ(saved().size(), 30u);
    // What was saved reads back as what the store holds.
    EXPECT_EQ(prompts(open().items()), prompts(store.items()));
}

TEST_F(MistakeStoreTest, ABatchWithoutAChangeWritesNothing) {
    auto store = open();
    store.record("cz", "t", "question", {"a", "b"}, 1, "", "");
    const std::uint64_t before = defaults->revision();
    {
        const MistakeStore::Batch batch = store.batch();
        // A failed resolve is not a change, so the end of the batch has nothing to save.
        EXPECT_FALSE(store.resolveByPrompt("cz", "not there"));
    }
    EXPECT_EQ(defaults->revision(), before);
}

// Each save writes the kept text of the items that did not change since the last: after every
// kind of change the saved list must still read back as exactly what the store holds, with
// no item's old text left behind.
TEST_F(MistakeStoreTest, EverySaveReadsBackAsTheStoreAfterAnyChange) {
    auto store = open();
    for (int i = 0; i < 3; ++i)
        store.record("s", "t", "q" + std::to_string(i), {"a", "b"}, 0, "", "first");
    // The changes run in this order on one store, each starting from what the previous one left,
    // so reordering them would break the later expectations.
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"a merge",
         [&] {
             store.record("s", "new topic", "q1", {"x", "y", "z"}, 2, "", "then");
         }},
        {"a resolve", [&] { EXPECT_TRUE(store.resolveByPrompt("s", "q0")); }},
        {"a batch",
         [&] {
             const MistakeStore::Batch batch = store.batch();
             store.record("s", "", "q2", {}, -1, "", "");
             store.record("s", "", "q3", {}, -1, "", "");
         }},
        {"a resolve and the same question again in one batch",
         [&] {
             // The item goes and comes back under the same id before any save, so text kept for
             // the old q2 must not be written for the new one.
             const MistakeStore::Batch batch = store.batch();
             EXPECT_TRUE(store.resolveByPrompt("s", "q2"));
             store.record("s", "", "q2", {"p", "q"}, 1, "", "back again");
         }},
        {"a clear and a new item",
         [&] {
             // Uses the id of an item that had options, to show that nothing of it survives the
             // clear.
             store.clear();
             store.record("s", "", "q1", {}, -1, "typed", "");
         }},
    };
    for (const auto& [name, change] : changes) {
        change();
        // A newly opened store knows only the saved bytes, so any difference comes from what was
        // written.
        EXPECT_EQ(open().items(), store.items()) << "after " << name;
    }
    // Within this test the name hides the fixture's saved().
    const auto saved = store.items();
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].answer, "typed");
    EXPECT_TRUE(saved[0].options.empty()) << "the cleared item's options are not brought back";
}

// The saved list is written field by field without building a JSON document; its bytes must be
// the library's dump of the same items, so that lists saved before and after read the same.
TEST_F(MistakeStoreTest, SavedBytesAreTheJsonLibrarysDumpOfTheItems) {
    // The zero byte is added as a separate char because building the string from a literal would
    // stop at it. The later rows are invalid UTF-8 of different kinds, which the writer has to
    // replace just as the library does.
    const std::vector<std::pair<const char*, std::string>> texts = {
        {"plain", "Port HTTP?"},
        {"quotes and backslashes", "\"C:\\temp\" \\n"},
        {"every escaped control", std::string("a\b\f\n\r\tb") + '\0' + "\x01\x1f\x7f"},
        {"Czech and an emoji", "Příliš žluťoučký kůň 🐎"},
        {"a cut multi-byte scalar", "ko\xc5"},
        {"a stray continuation byte", "a\x80z"},
        {"an overlong slash", "\xc0\xaf"},
        {"an encoded surrogate", "\xed\xa0\x80x"},
        {"past U+10FFFF", "\xf4\x90\x80\x80"},
        {"a bad byte beside an escape", "\"\xff\n"},
    };
    auto store = open();
    {
        // The batch turns the eleven records into one save.
        const MistakeStore::Batch batch = store.batch();
        for (const auto& [name, text] : texts)
            store.record(name, text, text + " prompt", {text, "b"}, 1, text, text);
        // Gives the last item a time with a fraction, 1715760001.234, so the number format is
        // compared for more than whole seconds.
        clock->advance(milliseconds(1234));
        store.record("typed", "", "no options", {}, -1, "", "");
    }
    json expected = json::array();
    std::vector<MistakeItem> byId = store.items();
    // The saved list is ordered by id, while items() orders by count and time, so the items are
    // sorted again before comparing.
    std::sort(byId.begin(), byId.end(),
              [](const MistakeItem& a, const MistakeItem& b) { return a.id < b.id; });
    // The library's objects keep their keys sorted by name, so the written fields must run from
    // answer to wrongCount, not in the order listed here.
    for (const MistakeItem& item : byId)
        expected.push_back(json{{"id", item.id},
                                {"subjectKey", item.subjectKey},
                                {"topic", item.topic},
                                {"prompt", item.prompt},
                                {"options", item.options},
                                {"correct", item.correct},
                                {"answer", item.answer},
                                {"expl", item.expl},
                                {"wrongCount", item.wrongCount},
                                {"lastWrong", item.lastWrong}});
    const auto data = defaults->getData(MistakeStore::storageKey);
    // These arguments mean no indentation, non-ASCII letters written as they are, and invalid
    // UTF-8 replaced by U+FFFD where the default would throw.
    EXPECT_EQ(std::string(data.begin(), data.end()),
              expected.dump(-1, ' ', false, json::error_handler_t::replace));
    // Confirms that no two texts merged into one item: ten texts and the typed question make
    // eleven.
    ASSERT_EQ(byId.size(), texts.size() + 1);
}
