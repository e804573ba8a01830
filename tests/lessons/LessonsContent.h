#pragma once

#include "core/content/Content.h"
#include "core/stores/ProgressStore.h"
#include "platform/MemoryKeyValueStore.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <string_view>

namespace qb::lessons_test {

// Content parsed from a JSON text and a progress store over saved state in memory.
struct ContentAndProgress {
    explicit ContentAndProgress(std::string_view json)
        : shared(std::make_shared<const Content>(J::parse(json).value_or(J()))), content(*shared),
          progress(defaults, shared) {
        EXPECT_TRUE(J::parse(json).has_value()) << "fixture JSON does not parse";
    }

    // Sets a progress key's done flag as a finished exercise would (through the alias map).
    void markDone(std::string_view key) { progress.mark(key); }
    void markWatched(std::string_view videoId) { progress.markVideoWatched(videoId); }

    std::shared_ptr<const Content> shared;
    const Content& content;
    std::shared_ptr<MemoryKeyValueStore> defaults = std::make_shared<MemoryKeyValueStore>();
    ProgressStore progress;
};

} // namespace qb::lessons_test
