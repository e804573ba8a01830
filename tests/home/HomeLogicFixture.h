#pragma once

#include "core/content/Content.h"
#include "core/stores/ProgressStore.h"
#include "platform/MemoryKeyValueStore.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace qb::test {

// Content made from a JSON text, and a progress store over saved state in memory.
class HomeLogicFixture : public ::testing::Test {
protected:
    std::shared_ptr<MemoryKeyValueStore> defaults = std::make_shared<MemoryKeyValueStore>();
    std::shared_ptr<const Content> content;
    std::unique_ptr<ProgressStore> progress;

    void load(const std::string& json) {
        auto object = J::parse(json);
        ASSERT_TRUE(object) << json;
        content = std::make_shared<const Content>(*object);
        progress = std::make_unique<ProgressStore>(defaults, content);
    }

    void mark(std::initializer_list<std::string_view> keys) {
        for (auto key : keys)
            progress->mark(key);
    }

    static J subject(const std::string& json) { return J::parse(json).value_or(J()); }
};

} // namespace qb::test
