#include "core/stores/QuillAiContext.h"
#include "core/stores/QuillAiMessage.h"
#include "core/stores/QuillAiStore.h"
#include "platform/LocalCalendar.h"
#include "platform/ManualClock.h"
#include "platform/MemoryKeyValueStore.h"
#include "platform/ScopedTimeZone.h"

#include <gtest/gtest.h>

using namespace std::chrono;

namespace {

class QuillAiStoreTest : public ::testing::Test {
protected:
    qb::ScopedTimeZone zone{qb::ScopedTimeZone::prague};
    std::shared_ptr<qb::MemoryKeyValueStore> defaults = std::make_shared<qb::MemoryKeyValueStore>();
    // 12:00 local on 2024-05-15.
    std::shared_ptr<qb::ManualClock> clock =
        std::make_shared<qb::ManualClock>(sys_days(2024y / May / 15) + hours(10));
    qb::QuillAiStore store{defaults, clock, std::make_shared<qb::LocalCalendar>()};
};

} // namespace

TEST_F(QuillAiStoreTest, ANewDayStartsANewCount) {
    struct Case {
        std::optional<std::string> storedDay;
        std::optional<std::int64_t> storedCount;
        std::int64_t used;
    };
    const std::vector<Case> cases = {
        {"2024-05-14", 25, 0},           // yesterday's full count is forgotten
        {"2024-05-15", 7, 7},            // today's stays
        {std::nullopt, std::nullopt, 0}, // never used
        {std::nullopt, 12, 0},
        {"2024-05-15", std::nullopt, 0},
        {"15.05.2024", 3, 0},
    };
    for (const auto& test : cases) {
        defaults->remove(qb::QuillAiStore::dateKey);
        defaults->remove(qb::QuillAiStore::usedKey);
        if (test.storedDay)
            defaults->setText(qb::QuillAiStore::dateKey, *test.storedDay);
        if (test.storedCount)
            defaults->setInt(qb::QuillAiStore::usedKey, *test.storedCount);
        store.ensureToday();
        EXPECT_EQ(defaults->getText(qb::QuillAiStore::dateKey), "2024-05-15");
        EXPECT_EQ(defaults->intValue(qb::QuillAiStore::usedKey),
                  test.storedDay == "2024-05-15" ? test.storedCount
                                                 : std::optional<std::int64_t>(0));
        EXPECT_EQ(store.usedToday(), test.used);
    }
}

TEST_F(QuillAiStoreTest, TheCountBelongsToTheLocalDayItWasSavedOn) {
    store.setUsedToday(24);
    EXPECT_EQ(store.usedToday(), 24);
    clock->set(sys_days(2024y / May / 15) + hours(21) + minutes(59)); // 23:59 local
    EXPECT_EQ(store.usedToday(), 24);
    clock->advance(minutes(1)); // local midnight
    EXPECT_EQ(store.usedToday(), 0);
    EXPECT_EQ(defaults->getText(qb::QuillAiStore::dateKey), "2024-05-16");
}

TEST(QuillAiRecords, CompareEveryField) {
    qb::QuillAiContext context{"wifi", "Sítě", "IPv4", "Co je maska?", "a", "b", "slide one"};
    auto other = context;
    EXPECT_EQ(context, other);
    other.slideContext = "slide two";
    EXPECT_NE(context, other);
    other.slideContext.reset();
    EXPECT_NE(context, other);

    qb::QuillAiMessage message{"m_1", false, "**Maska** je ...", "lesson", true};
    auto copy = message;
    EXPECT_EQ(message, copy);
    copy.isLiveAi = false;
    EXPECT_NE(message, copy);
}
