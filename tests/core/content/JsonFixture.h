#pragma once

#include "core/content/J.h"

#include <gtest/gtest.h>
#include <string_view>

namespace qb::test {

// The object a JSON text in a test holds; fails the test when the text is not one.
inline J object(std::string_view text) {
    auto parsed = J::parse(text);
    EXPECT_TRUE(parsed.has_value()) << "not a JSON object: " << text;
    return parsed.value_or(J());
}

} // namespace qb::test
