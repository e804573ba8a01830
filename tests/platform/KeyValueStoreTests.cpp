#include "platform/MemoryKeyValueStore.h"
#include "platform/SqliteKeyValueStore.h"
#include "platform/TemporaryFolder.h"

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
