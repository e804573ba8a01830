/*
 * Exercises the progress store over an in-memory key-value store, checking both what its getters
 * answer and which raw entries it leaves behind. The fixture holds the key-value store, and a test
 * writes to it directly or through the progress store, so both kinds of entry meet in one place. A
 * done flag is a boolean under "done." plus a key that marking and asking first pass through the
 * content's alias map. The completed keys join the set flags the map leads to with a saved list of
 * keys kept from the cloud. Several tests are tables; where the rows share one store, their order
 * can matter, and elsewhere `defaults` is replaced before each row opens its own.
 */
#include "core/content/JsonFixture.h"
#include "core/stores/ProgressStore.h"
#include "platform/MemoryKeyValueStore.h"

#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

using namespace std::string_literals;
using qb::ProgressStore;
using Keys = std::set<std::string>;

namespace {

// GoogleTest builds a new fixture object for each test, so a test starts with no saved entries and
// cannot see those of another.
class ProgressStoreTest : public ::testing::Test {
protected:
    // Shared with the stores that open() returns, which is how a test sees their writes. A test
    // that replaces it has to do so before calling open().
    std::shared_ptr<qb::MemoryKeyValueStore> defaults = std::make_shared<qb::MemoryKeyValueStore>();

    // Opening writes as well as reads: the constructor migrates legacy flags and records that it
    // has done so. Calling it twice in one test puts two stores with different content over the
    // same entries, like a later start with newer content.
    ProgressStore open(std::string_view contentJson = "{}") {
        return ProgressStore(defaults,
                             std::make_shared<const qb::Content>(qb::test::object(contentJson)));
    }
};

// Maps the key a caller uses to the key that is saved: "k" is saved as "done.s". "known" maps to
// itself, which makes it a key the content knows without renaming it.
constexpr std::string_view aliasContent = R"({"progress": {"keys": {
    "k": "s", "net.3": "net_intro", "blank": "", "known": "known"
}}})";

} // namespace

TEST_F(ProgressStoreTest, MarkingGoesThroughTheAliasMapAndAlwaysCallsTheHook) {
    auto store = open(aliasContent);
    int hooked = 0;
    // Marking has to work with no hook set. This mark is not in the count below, where the two
    // marks of "k" alone give 2.
    store.mark("before hook");
    store.setOnMark([&] { ++hooked; });

    store.mark("k");
    EXPECT_TRUE(defaults->getBool("done.s"));
    EXPECT_FALSE(defaults->has("done.k"));
    // Both questions end at "done.s": "k" is led there by the map, and "s", which the map does not
    // list, stands for itself.
    EXPECT_TRUE(store.done("k"));
    EXPECT_TRUE(store.done("s"));
    store.mark("k");
    EXPECT_EQ(hooked, 2) << "a key already done still calls the hook";

    store.mark("local only");
    EXPECT_TRUE(store.done("local only"));
    EXPECT_TRUE(store.done("before hook"));
    // An empty alias is used as it is and not treated as a missing one, so the flag lands under
    // the bare prefix.
    store.mark("blank");
    EXPECT_TRUE(defaults->getBool("done."));
    // Four flags are set by now, for "before hook", "s", "local only" and the empty key. The map
    // leads to "s" and to the empty key, and the empty one is left out.
    EXPECT_EQ(store.completedIds(), (Keys{"s"})) << "only known keys and kept cloud keys";
}

// The bulk count has to match asking done() lesson by lesson, including for aliases, repeated ids,
// missing ids and entries that are not true booleans.
TEST_F(ProgressStoreTest, ACountReadsEachLessonsFlagAsDoneDoes) {
    const std::string contentJson = R"({
        "progress": {"keys": {"hw.2": "hw_two", "hw.3": "", "hw.7": "hw.1"}},
        "hw": [{"id": 1}, {"id": 2}, {"id": 3}, {"id": 4}, {"id": 5}, {"id": 6}, {"id": 7},
               {"id": 1}, {"name": "without id"}],
        "courses": [{"code": "it", "years": [{"lessons": [{"id": 1}, {"id": 2}, {"id": 3}]}]}]
    })";
    auto store = open(contentJson);
    const auto content = std::make_shared<const qb::Content>(qb::test::object(contentJson));
    store.mark("hw.1");                     // also lesson 7, whose key leads to lesson 1's flag
    store.mark("hw.2");                     // saved under its alias
    store.mark("hw.3");                     // an empty alias: saved as "done."
    defaults->setText("done.hw.4", "true"); // not a flag
    defaults->setBool("done.hw.5", false);
    defaults->setBool("done.hw.0", true); // the lesson without an id
    defaults->setBool("done.it.2", true);

    struct Case {
        const char* name;
        qb::JList lessons;
        std::string_view prefix;
        std::int64_t expected;
    };
    // The 6 for homework comes from ids 1, 2, 3, 7, the second 1 and the lesson without an id.
    // Lessons 4, 5 and 6 have a text, a false flag and no entry. Under "it." the same list finds
    // the flag for 2 alone.
    const std::vector<Case> cases = {
        {"homework", content->hw, "hw.", 6},
        {"homework under another prefix", content->hw, "it.", 1},
        {"a course year", content->courses[0].arr("years")[0].arr("lessons"), "it.", 1},
        {"a course year as homework", content->courses[0].arr("years")[0].arr("lessons"), "hw.", 3},
        {"no lessons", qb::JList{}, "hw.", 0},
    };
    for (const Case& c : cases) {
        // Counting one by one first proves the expected number itself, so a failure in the second
        // check points at countDone. A missing id falls back to 0 and gives the key "hw.0".
        std::int64_t single = 0;
        for (const qb::J& lesson : c.lessons)
            single +=
                store.done(std::string(c.prefix) + std::to_string(lesson.integer("id", 0))) ? 1 : 0;
        EXPECT_EQ(single, c.expected) << c.name;
        EXPECT_EQ(store.countDone(c.lessons, c.prefix), c.expected) << c.name;
    }
}

// With no flag saved the counts skip reading flags; whatever is saved after one was taken must
// show in the next, through the store or beside it.
TEST_F(ProgressStoreTest, CountsFollowTheFlagsSavedAfterACountFoundNone) {
    // Only "hw.2" is in the map, so its stored key "hw_two" can raise the completed count. A flag
    // for lesson 3 raises the lesson count and leaves the completed one alone.
    const std::string contentJson = R"({
        "progress": {"keys": {"hw.2": "hw_two"}},
        "hw": [{"id": 1}, {"id": 2}, {"id": 3}]
    })";
    auto store = open(contentJson);
    const auto content = std::make_shared<const qb::Content>(qb::test::object(contentJson));
    // `done` is the expected count over the homework list and `completed` the expected number of
    // completed keys, both taken after `write` has run.
    struct Step {
        const char* name;
        std::function<void()> write;
        std::int64_t done;
        std::size_t completed;
    };
    // Rows build on each other, so they cannot be reordered. Marking "hw.2" gives 1 and 1, the
    // direct flag for lesson 3 gives 2 and 1, and removing the three entries brings both back to
    // 0. The unreadable entry at the end counts as not done.
    const std::vector<Step> steps = {
        {"nothing saved", [] {}, 0, 0},
        {"another key under the flags' prefix", [&] { defaults->setBool("done.hw.1", false); }, 0,
         0},
        {"a lesson marked", [&] { store.mark("hw.2"); }, 1, 1},
        {"a flag saved beside the store", [&] { defaults->setBool("done.hw.3", true); }, 2, 1},
        {"the flags removed",
         [&] {
             for (const char* key : {"done.hw.1", "done.hw_two", "done.hw.3"})
                 defaults->remove(key);
         },
         0, 0},
        {"a flag that cannot be read", [&] { defaults->putUnreadable("done.hw.1"); }, 0, 0},
    };
    for (const Step& step : steps) {
        step.write();
        EXPECT_EQ(store.countDone(content->hw, "hw."), step.done) << step.name;
        EXPECT_EQ(store.completedCount(), step.completed) << step.name;
        EXPECT_EQ(store.anyCompleted(), step.completed > 0) << step.name;
    }
}

// The content is empty, so no alias changes these keys and the saved names show exactly how the
// numbers were joined. Negative numbers and zero are accepted and keep their form, as in
// "de.2.-5".
TEST_F(ProgressStoreTest, PrefixedMarksBuildTheirKeysFromDecimalNumbers) {
    auto store = open();
    int hooked = 0;
    store.setOnMark([&] { ++hooked; });
    store.markGerman(4, 2);
    store.markEn(3, 17);
    store.markDe(2, -5);
    store.markGerman(-1, 0);
    for (const char* key : {"done.g.4.2", "done.en.3.17", "done.de.2.-5", "done.g.-1.0"})
        EXPECT_TRUE(defaults->getBool(key)) << key;
    // Each of the three prefixed ways of marking reaches the hook, just as mark() does.
    EXPECT_EQ(hooked, 4);
    EXPECT_TRUE(store.germanDone(4, 2));
    EXPECT_FALSE(store.germanDone(4, 3));
}

TEST_F(ProgressStoreTest, MergingCloudKeysSetsFlagsAndKeepsUnknownKeysForTheNextSync) {
    auto store = open(aliasContent);
    // Trimming turns the first key into "known", and the empty one is dropped. Both remaining keys
    // get flags, but only "elsewhere" goes on the kept list, because the content knows the other.
    // The result is true because flags were newly set.
    EXPECT_TRUE(store.mergeCompletedIds({"  known \n", "elsewhere", ""}));
    EXPECT_TRUE(defaults->getBool("done.known"));
    EXPECT_TRUE(defaults->getBool("done.elsewhere"));
    EXPECT_EQ(defaults->getText(ProgressStore::syncExtraKey), "elsewhere");
    EXPECT_EQ(store.completedIds(), (Keys{"known", "elsewhere"}));

    // Keys that are done already change nothing, but the list is written all the same.
    defaults->remove(ProgressStore::syncExtraKey);
    // The return value speaks of flags alone, so it is false here although the list is rewritten.
    // Reading it with textValue tells an entry saved as empty text from one that is absent.
    EXPECT_FALSE(store.mergeCompletedIds({"known"}));
    EXPECT_EQ(defaults->textValue(ProgressStore::syncExtraKey), "");

    // The cloud's keys are not passed through the alias map.
    EXPECT_TRUE(store.mergeCompletedIds({"k", "b", "a"}));
    // A cloud key is taken as a stored key already, so "k" gets its own flag and "s" stays unset.
    EXPECT_TRUE(defaults->getBool("done.k"));
    EXPECT_FALSE(defaults->getBool("done.s"));
    // The list is sorted, one key to a line. "k" is on it although the map lists it, because a key
    // counts as known when the map leads to it, not from it.
    EXPECT_EQ(defaults->getText(ProgressStore::syncExtraKey), "a\nb\nk");

    // New content that knows a kept key drops it from the list; its flag stays.
    auto newer = open(R"({"progress": {"keys": {"x": "a"}}})");
    // Even an empty merge filters the kept list again. "a" leaves it because "x" now leads there,
    // and it is still reported below through its flag.
    EXPECT_FALSE(newer.mergeCompletedIds({}));
    EXPECT_EQ(defaults->getText(ProgressStore::syncExtraKey), "b\nk");
    EXPECT_TRUE(defaults->getBool("done.a"));
    EXPECT_EQ(newer.completedIds(), (Keys{"a", "b", "k"}));
}

TEST_F(ProgressStoreTest, CloudKeysWithControlCharactersInsideAreIgnored) {
    auto store = open();
    // The first seven keys are dropped whole, while the whitespace around "edges" is merely
    // trimmed. The kept list is split at line breaks, so a key such as "net\n3" would come back as
    // two. The s suffix keeps the text after the embedded null, which a plain literal would lose
    // when made into a string.
    Keys remote = {"net\n3",
                   "a\rb",
                   "tab\tinside",
                   "nul\0x"s,
                   "del\x7f",
                   "next\xc2\x85line",
                   "sep\xe2\x80\xa8line",
                   "\tedges\n",
                   "fine"};
    EXPECT_TRUE(store.mergeCompletedIds(remote));
    EXPECT_EQ(defaults->getText(ProgressStore::syncExtraKey), "edges\nfine");
    EXPECT_EQ(store.completedIds(), (Keys{"edges", "fine"}));
    // Only the trimmed keys' flags exist.
    for (const auto& key : remote)
        EXPECT_EQ(defaults->has("done." + key), key == "fine") << key;
    EXPECT_TRUE(defaults->getBool("done.edges"));
    // Letters outside ASCII are not control characters.
    EXPECT_TRUE(store.mergeCompletedIds({"lit.Máj", "\xe2\x80\xa9"}));
    EXPECT_TRUE(defaults->getBool("done.lit.Máj"));
    EXPECT_FALSE(defaults->has("done.\xe2\x80\xa9"));
}

TEST_F(ProgressStoreTest, LegacyFlagsAreMigratedOncePerInstallation) {
    constexpr std::string_view content = R"({"progress": {
        "keys": {"new1": "aliased"},
        "legacy": {"old1": "new1", "old2": "new2", "old3": "new3"}}})";
    defaults->setBool("old1", true);
    defaults->setBool("old2", false);
    defaults->setText("old3", "true");
    // The returned store is dropped at once, since the migration happens during construction. Of
    // the three old entries only "old1" is a boolean true; a false one and a text "true" are not
    // carried over.
    open(content);
    EXPECT_TRUE(defaults->getBool("done.new1")) << "the new key is used unchanged";
    EXPECT_FALSE(defaults->has("done.aliased"));
    EXPECT_FALSE(defaults->has("done.new2"));
    EXPECT_FALSE(defaults->has("done.new3"));
    EXPECT_TRUE(defaults->getBool(ProgressStore::migratedKey));

    // This flag would now qualify, so its absence under the new key shows that the saved migration
    // marker stopped a second run.
    defaults->setBool("old2", true);
    open(content);
    EXPECT_FALSE(defaults->has("done.new2")) << "a second start migrates nothing";

    // A separate key-value store is needed because `defaults` already carries the marker.
    auto fresh = std::make_shared<qb::MemoryKeyValueStore>();
    ProgressStore empty(fresh, std::make_shared<const qb::Content>(qb::J()));
    EXPECT_TRUE(fresh->getBool(ProgressStore::migratedKey)) << "set even with nothing to migrate";
}

TEST_F(ProgressStoreTest, SettingsReadWithTheirFallbacks) {
    auto store = open();
    struct Case {
        std::string_view key;
        std::optional<qb::StoredValue> stored;
        qb::ColorMode mode;
        qb::UiLang lang;
        std::string schoolType;
    };
    using V = qb::StoredValue;
    // Mode and language must match exactly, so "DARK" and " dark" fall back to light. The school
    // type is trimmed instead: " gym\n" reads as "gym", and blank text as "all". A value that is
    // not text falls back too.
    const std::vector<Case> cases = {
        {"", std::nullopt, qb::ColorMode::light, qb::UiLang::cs, "all"},
        {"mode", V{std::string("dark")}, qb::ColorMode::dark, qb::UiLang::cs, "all"},
        {"mode", V{std::string("DARK")}, qb::ColorMode::light, qb::UiLang::cs, "all"},
        {"mode", V{std::string(" dark")}, qb::ColorMode::light, qb::UiLang::cs, "all"},
        {"mode", V{true}, qb::ColorMode::light, qb::UiLang::cs, "all"},
        {"lang", V{std::string("en")}, qb::ColorMode::light, qb::UiLang::en, "all"},
        {"lang", V{std::string("EN")}, qb::ColorMode::light, qb::UiLang::cs, "all"},
        {"school_type", V{std::string("   ")}, qb::ColorMode::light, qb::UiLang::cs, "all"},
        {"school_type", V{std::string(" gym\n")}, qb::ColorMode::light, qb::UiLang::cs, "gym"},
        {"school_type", V{std::int64_t{3}}, qb::ColorMode::light, qb::UiLang::cs, "all"},
    };
    for (const auto& test : cases) {
        // The rows share one store, so the previous row's setting has to go first; otherwise the
        // two settings a row leaves out would not show their fallbacks.
        for (auto key : {"mode", "lang", "school_type"})
            defaults->remove(key);
        if (test.stored)
            defaults->setValue(test.key, *test.stored);
        EXPECT_EQ(store.mode(), test.mode) << test.key;
        EXPECT_EQ(store.lang(), test.lang) << test.key;
        EXPECT_EQ(store.schoolType(), test.schoolType) << test.key;
    }

    store.setMode(qb::ColorMode::dark);
    store.setLang(qb::UiLang::en);
    EXPECT_EQ(defaults->getText("mode"), "dark");
    EXPECT_EQ(defaults->getText("lang"), "en");
    // Going back to a fallback value saves it explicitly instead of removing the entry.
    store.setMode(qb::ColorMode::light);
    store.setLang(qb::UiLang::cs);
    EXPECT_EQ(defaults->getText("mode"), "light");
    EXPECT_EQ(defaults->getText("lang"), "cs");
    // Blank text is replaced by "all" before saving, so the saved entry is not empty.
    store.setSchoolType("  ");
    EXPECT_EQ(defaults->getText("school_type"), "all");
    store.setSchoolType(" it ");
    EXPECT_EQ(defaults->getText("school_type"), "it");
}

TEST_F(ProgressStoreTest, CustomSubjectsAreTrimmedSortedAndCommaSeparated) {
    auto store = open();
    EXPECT_EQ(store.customSubjects(), Keys{});
    // Trimming comes before sorting, which puts " cz" between "bolt" and "wifi". Blank names are
    // dropped.
    store.setCustomSubjects({"wifi", " cz", "", "  ", "bolt"});
    EXPECT_EQ(defaults->getText(ProgressStore::customSubjectsKey), "bolt,cz,wifi");
    // Reading trims and drops empty parts as well, so a list not written by the store still gives
    // a plain set.
    defaults->setText(ProgressStore::customSubjectsKey, "a, b,,c");
    EXPECT_EQ(store.customSubjects(), (Keys{"a", "b", "c"}));
    store.setCustomSubjects({});
    EXPECT_EQ(defaults->textValue(ProgressStore::customSubjectsKey), "");
    EXPECT_EQ(store.customSubjects(), Keys{});
}

// The picker saves both on every tap; a value the store holds already is not written again,
// and every other one is, whatever was there before.
TEST_F(ProgressStoreTest, SchoolChoicesAreWrittenOnlyWhenTheyChange) {
    auto store = open();
    // `writes` tells whether the step may move the revision. The other two are the saved texts
    // expected afterwards, with nullopt for an absent entry.
    struct Step {
        const char* name;
        std::function<void()> act;
        bool writes;
        std::optional<std::string> type;
        std::optional<std::string> subjects;
    };
    // Each row starts from what the one before it saved. An empty choice over no entry is a write,
    // because absent differs from empty text; repeating it is not. The comparison uses the cleaned
    // form: " cz", "wifi" and "" give "cz,wifi" again, so nothing is written.
    const std::vector<Step> steps = {
        {"a first type", [&] { store.setSchoolType("it"); }, true, "it", std::nullopt},
        {"the same type", [&] { store.setSchoolType("it"); }, false, "it", std::nullopt},
        {"the same type untrimmed", [&] { store.setSchoolType(" it\n"); }, false, "it",
         std::nullopt},
        {"no subjects over none saved", [&] { store.setCustomSubjects({}); }, true, "it", ""},
        {"no subjects again", [&] { store.setCustomSubjects({}); }, false, "it", ""},
        {"a set",
         [&] {
             store.setCustomSubjects({"wifi", "cz"});
         },
         true, "it", "cz,wifi"},
        {"the same set untrimmed",
         [&] {
             store.setCustomSubjects({" cz", "wifi", ""});
         },
         false, "it", "cz,wifi"},
        {"another type", [&] { store.setSchoolType("custom"); }, true, "custom", "cz,wifi"},
    };
    for (const Step& step : steps) {
        const std::uint64_t before = defaults->revision();
        step.act();
        EXPECT_EQ(defaults->revision() != before, step.writes) << step.name;
        EXPECT_EQ(defaults->textValue(ProgressStore::schoolTypeKey), step.type) << step.name;
        EXPECT_EQ(defaults->textValue(ProgressStore::customSubjectsKey), step.subjects)
            << step.name;
    }
    // A value of another kind reads as none, so the same text replaces it.
    defaults->setInt(ProgressStore::schoolTypeKey, 3);
    // Taken after the integer is saved, so that write cannot be mistaken for the store's own.
    const std::uint64_t before = defaults->revision();
    store.setSchoolType("custom");
    EXPECT_NE(defaults->revision(), before);
    EXPECT_EQ(defaults->textValue(ProgressStore::schoolTypeKey), "custom");
}

TEST_F(ProgressStoreTest, WatchedVideosAreKeptOnceEachWithoutTouchingProgress) {
    auto store = open();
    bool hooked = false;
    store.setOnMark([&] { hooked = true; });
    // An id that is blank after trimming creates no entry at all.
    store.markVideoWatched("   ");
    EXPECT_FALSE(defaults->has(ProgressStore::watchedVideosKey));
    store.markVideoWatched(" net-7 ");
    store.markVideoWatched("book-1");
    store.markVideoWatched("net-7");
    EXPECT_EQ(defaults->getText(ProgressStore::watchedVideosKey), "book-1\nnet-7");
    EXPECT_EQ(store.watchedVideoIds(), (Keys{"book-1", "net-7"}));
    EXPECT_TRUE(store.isVideoWatched("net-7"));
    // Marking trims the id but asking does not, so a caller has to ask with the trimmed form.
    EXPECT_FALSE(store.isVideoWatched(" net-7 "));
    EXPECT_FALSE(store.isVideoWatched("other"));
    EXPECT_FALSE(hooked);
    EXPECT_TRUE(store.completedIds().empty());
}

TEST_F(ProgressStoreTest, CompletedCountAndAnyAgreeWithTheCompletedKeys) {
    // "k" and "k2" lead to one stored key; "blank" to none.
    constexpr std::string_view content = R"({"progress": {"keys": {
        "k": "s", "k2": "s", "known": "known", "blank": ""
    }}})";
    struct Case {
        std::vector<std::string> doneFlags; // stored keys whose flag is set
        std::string keptFromCloud;          // the kept cloud keys' saved list
        Keys completed;
    };
    // The expected set is a union. With "known" flagged and "known\nelsewhere" kept, the result
    // has two keys, not three. Blank lines in the kept list give no key.
    const std::vector<Case> cases = {
        {{}, "", {}},
        {{"s"}, "", {"s"}}, // two map keys, one stored key: counted once
        {{"s", "known"}, "", {"s", "known"}},
        {{"unknown", ""}, "", {}}, // flags no map leads to
        {{}, "elsewhere", {"elsewhere"}},
        {{"known"}, "known\nelsewhere", {"known", "elsewhere"}}, // kept and done: once
        {{}, "known", {"known"}},                                // kept, flag not set
        {{}, " \n ", {}},
    };
    for (const auto& test : cases) {
        defaults = std::make_shared<qb::MemoryKeyValueStore>();
        auto store = open(content);
        // Flags are set directly under their stored keys, past the alias map, so rows can hold
        // flags that no map entry leads to.
        for (const auto& key : test.doneFlags)
            defaults->setBool("done." + key, true);
        defaults->setText(ProgressStore::syncExtraKey, test.keptFromCloud);
        const std::string label =
            ::testing::PrintToString(test.doneFlags) + " kept \"" + test.keptFromCloud + "\"";
        EXPECT_EQ(store.completedIds(), test.completed) << label;
        EXPECT_EQ(store.completedCount(), test.completed.size()) << label;
        EXPECT_EQ(store.anyCompleted(), !test.completed.empty()) << label;
    }
}

TEST_F(ProgressStoreTest, TutorialShowsOnlyForANewLearner) {
    struct Case {
        bool tutorialSeen;
        bool schoolConfigured;
        const char* doneKey;
        const char* keptFromCloud;
        bool shows;
    };
    // One reason is enough to hide the tutorial: it was seen, the school is configured, or some
    // key is completed. Null pointers mean the row saves nothing of that kind.
    const std::vector<Case> cases = {
        {false, false, nullptr, nullptr, true},      {true, false, nullptr, nullptr, false},
        {false, true, nullptr, nullptr, false},      {false, false, "known", nullptr, false},
        {false, false, "unknown", nullptr, true},    // a flag no sync would report does not count
        {false, false, nullptr, "elsewhere", false}, // a key kept from the cloud counts
    };
    for (const auto& test : cases) {
        defaults = std::make_shared<qb::MemoryKeyValueStore>();
        auto store = open(aliasContent);
        if (test.tutorialSeen)
            defaults->setBool(ProgressStore::tutorialSeenKey, true);
        if (test.schoolConfigured)
            defaults->setBool(ProgressStore::schoolConfiguredKey, true);
        if (test.doneKey)
            store.mark(test.doneKey);
        if (test.keptFromCloud)
            defaults->setText(ProgressStore::syncExtraKey, test.keptFromCloud);
        EXPECT_EQ(store.shouldAutoShowTutorial(), test.shows)
            << (test.doneKey ? test.doneKey : "") << (test.keptFromCloud ? test.keptFromCloud : "");
    }
}
