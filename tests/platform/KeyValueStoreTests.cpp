#include "platform/MemoryKeyValueStore.h"
#include "platform/SqliteKeyValueStore.h"
#include "platform/TemporaryFolder.h"
#include "platform/WatchedKeyValueStore.h"

#include <functional>
#include <gtest/gtest.h>

using namespace std::string_literals;

namespace {

// Both stores keep the same promises; the SQLite one is checked on a real file.
class MemoryStoreMaker {
public:
    std::unique_ptr<qb::KeyValueStore> make() {
        return std::make_unique<qb::MemoryKeyValueStore>();
    }
};

class SqliteStoreMaker {
public:
    std::unique_ptr<qb::KeyValueStore> make() {
        auto opened = qb::SqliteKeyValueStore::open(m_folder.path() / "defaults.sqlite3");
        EXPECT_TRUE(opened.store) << opened.error;
        return std::move(opened.store);
    }

private:
    qb::TemporaryFolder m_folder;
};

template <typename Maker>
class KeyValueStoreContract : public ::testing::Test {
protected:
    Maker maker;
};

using Makers = ::testing::Types<MemoryStoreMaker, SqliteStoreMaker>;
TYPED_TEST_SUITE(KeyValueStoreContract, Makers);

const std::vector<std::pair<std::string, qb::StoredValue>>& sampleValues() {
    static const std::vector<std::pair<std::string, qb::StoredValue>> values = {
        {"true", true},
        {"false", false},
        {"zero", std::int64_t{0}},
        {"largest", std::numeric_limits<std::int64_t>::max()},
        {"smallest", std::numeric_limits<std::int64_t>::min()},
        {"empty text", ""s},
        {"czech text", "Příliš žluťoučký kůň"s},
        {"text with nul", "a\0b"s},
        {"ill-formed utf-8", "\xff\xfe"s},
        {"empty list", std::vector<std::string>{}},
        {"list", std::vector<std::string>{"a", "", "b\0c"s, "ř"}},
        {"empty data", qb::Bytes{}},
        {"data", qb::Bytes{0, 1, 255, 0}},
    };
    return values;
}

} // namespace

TYPED_TEST(KeyValueStoreContract, EveryKindReadsBackAsWritten) {
    auto store = this->maker.make();
    for (const auto& [key, value] : sampleValues())
        ASSERT_TRUE(store->setValue(key, value)) << key;
    for (const auto& [key, value] : sampleValues()) {
        EXPECT_TRUE(store->has(key)) << key;
        EXPECT_EQ(store->value(key), value) << key;
    }
    EXPECT_EQ(store->getInt("largest"), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(store->getText("text with nul"), "a\0b"s);
    EXPECT_EQ(store->getTextList("list"), (std::vector<std::string>{"a", "", "b\0c"s, "ř"}));
    EXPECT_EQ(store->getData("data"), (qb::Bytes{0, 1, 255, 0}));
}

TYPED_TEST(KeyValueStoreContract, EveryKindWrittenTogetherReadsBackAsWritten) {
    auto store = this->maker.make();
    store->setText("empty text", "written before");
    const std::uint64_t before = store->revision();
    ASSERT_TRUE(store->setValues(sampleValues()));
    EXPECT_NE(store->revision(), before);
    for (const auto& [key, value] : sampleValues())
        EXPECT_EQ(store->value(key), value) << key;
}

TYPED_TEST(KeyValueStoreContract, AbsentOrWrongKindReadsAsTheCallersDefault) {
    auto store = this->maker.make();
    EXPECT_FALSE(store->has("missing"));
    EXPECT_EQ(store->value("missing"), std::nullopt);
    EXPECT_TRUE(store->getBool("missing", true));
    EXPECT_EQ(store->getInt("missing", 7), 7);
    EXPECT_EQ(store->getText("missing", "x"), "x");

    store->setText("flag", "true");
    store->setBool("number", true);
    store->setInt("text", 5);
    store->setText("list", "a\nb");
    store->setText("data", "bytes");
    EXPECT_TRUE(store->has("flag"));
    EXPECT_FALSE(store->getBool("flag", false));
    EXPECT_EQ(store->boolValue("flag"), std::nullopt);
    EXPECT_EQ(store->getInt("number", -1), -1);
    EXPECT_EQ(store->getText("text", "default"), "default");
    EXPECT_EQ(store->getTextList("list", {"d"}), (std::vector<std::string>{"d"}));
    EXPECT_EQ(store->getData("data", {9}), (qb::Bytes{9}));
}

TYPED_TEST(KeyValueStoreContract, WritingAnotherKindReplacesTheValueAndRemoveForgetsIt) {
    auto store = this->maker.make();
    store->setInt("k", 3);
    store->setText("k", "three");
    EXPECT_EQ(store->intValue("k"), std::nullopt);
    EXPECT_EQ(store->getText("k"), "three");

    EXPECT_TRUE(store->remove("k"));
    EXPECT_FALSE(store->has("k"));
    EXPECT_EQ(store->getText("k", "gone"), "gone");
    EXPECT_TRUE(store->remove("never there"));
}

TYPED_TEST(KeyValueStoreContract, AnyTextIsAKeyOfItsOwn) {
    auto store = this->maker.make();
    const std::vector<std::string> keys = {
        "",
        "a",
        "a\0"s,
        "a\0b"s,
        "A",
        "done.net.1",
        "done.net.1 ",
        "'; DROP TABLE defaults; --",
        "\" OR 1=1 --",
        "%",
        "_",
        "\xff",
        "ř",
        "r\xcc\x8c",
        std::string(10000, 'k'),
    };
    for (size_t i = 0; i < keys.size(); ++i)
        ASSERT_TRUE(store->setInt(keys[i], static_cast<std::int64_t>(i))) << i;
    for (size_t i = 0; i < keys.size(); ++i)
        EXPECT_EQ(store->intValue(keys[i]), static_cast<std::int64_t>(i)) << i;
    store->remove("a");
    EXPECT_FALSE(store->has("a"));
    EXPECT_EQ(store->intValue("a\0"s), 2);
    EXPECT_EQ(store->intValue("'; DROP TABLE defaults; --"), 7);
}

TYPED_TEST(KeyValueStoreContract, TheRevisionMovesWithEveryChangeAndOnlyThen) {
    auto store = this->maker.make();
    std::uint64_t seen = store->revision();
    // Each step writes or only reads; a write that succeeded must move the revision, and a
    // read must leave it, so that a value kept against the revision is never stale.
    const std::vector<std::pair<std::string, std::function<void()>>> steps = {
        {"write", [&] { store->setBool("done.net.1", true); }},
        {"same value again", [&] { store->setBool("done.net.1", true); }},
        {"other kind", [&] { store->setText("done.net.1", "yes"); }},
        {"remove", [&] { store->remove("done.net.1"); }},
        {"remove absent", [&] { store->remove("never there"); }},
    };
    for (const auto& [name, write] : steps) {
        write();
        const std::uint64_t now = store->revision();
        EXPECT_NE(now, seen) << name;
        seen = now;
        (void)store->value("done.net.1");
        (void)store->has("done.net.1");
        (void)store->getTextList("list");
        EXPECT_EQ(store->revision(), seen) << name << ", then reads";
    }
}

TYPED_TEST(KeyValueStoreContract, FlagsReadTogetherMatchTheirSingleReads) {
    std::shared_ptr<qb::KeyValueStore> store = this->maker.make();
    store->setBool("done.true", true);
    store->setBool("done.false", false);
    store->setText("done.text", "true");
    store->setInt("done.number", 1);
    store->setTextList("done.list", {"true"});
    store->setBool("done.rewritten", true);
    store->setText("done.rewritten", "no longer a flag");
    store->setBool("done.removed", true);
    store->remove("done.removed");
    ASSERT_TRUE(store->setValues({{"done.together", true}, {"done.together off", false}}));
    store->setBool("", true);
    const qb::WatchedKeyValueStore watched(store);

    struct Case {
        std::string_view key;
        std::optional<bool> expected;
    };
    const std::vector<Case> cases = {
        {"done.true", true},
        {"done.false", false},
        {"done.missing", {}},
        {"done.text", {}},
        {"done.number", {}},
        {"done.list", {}},
        {"done.rewritten", {}},
        {"done.removed", {}},
        {"done.together", true},
        {"done.together off", false},
        {"", true},
        {"done.true", true},
        {"done.tru", {}},
        {"done.true ", {}},
    };
    std::vector<std::string_view> keys;
    for (const Case& c : cases)
        keys.push_back(c.key);
    const std::vector<const qb::KeyValueStore*> readers = {store.get(), &watched};
    for (const qb::KeyValueStore* reader : readers) {
        const std::vector<std::optional<bool>> flags = reader->boolValues(keys);
        ASSERT_EQ(flags.size(), cases.size());
        for (std::size_t i = 0; i < cases.size(); ++i) {
            EXPECT_EQ(flags[i], cases[i].expected) << "'" << cases[i].key << "'";
            EXPECT_EQ(flags[i], reader->boolValue(cases[i].key)) << "'" << cases[i].key << "'";
        }
        EXPECT_TRUE(reader->boolValues({}).empty());
    }
}

TEST(WatchedKeyValueStore, ReportsTheRevisionOfTheStoreItWrapsAndForwardsFailures) {
    auto inner = std::make_shared<qb::MemoryKeyValueStore>();
    qb::WatchedKeyValueStore watched(inner);
    int failures = 0;
    watched.setFailureHandler([&failures] { ++failures; });

    const std::uint64_t start = watched.revision();
    watched.setInt("through the wrapper", 1);
    EXPECT_NE(watched.revision(), start);
    EXPECT_EQ(watched.revision(), inner->revision());
    // A write that bypasses the wrapper is seen through it too.
    const std::uint64_t before = watched.revision();
    inner->setInt("beside the wrapper", 2);
    EXPECT_NE(watched.revision(), before);
    EXPECT_EQ(watched.revision(), inner->revision());

    inner->refuseWrites(true);
    const std::uint64_t refused = watched.revision();
    EXPECT_FALSE(watched.setInt("through the wrapper", 3));
    EXPECT_EQ(watched.revision(), refused);
    EXPECT_EQ(failures, 1);
    EXPECT_FALSE(watched.setValues({{"one", std::int64_t{4}}, {"two", std::int64_t{5}}}));
    EXPECT_EQ(failures, 2);
}
