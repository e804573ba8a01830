// Splits the input at the first newline into an expected text and a learner's answer.
// Checks must never crash, and a readable plain value must accept itself.
#include "core/answers/MParse.h"
#include "core/answers/MathAnswer.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view all(reinterpret_cast<const char*>(data), size);
    const size_t cut = all.find('\n');
    const std::string_view expected = all.substr(0, cut);
    const std::string_view input = cut == std::string_view::npos ? all : all.substr(cut + 1);

    (void)qb::mathAnswerOk(expected, input);
    (void)qb::mSplit(input);
    (void)qb::mFold(input);

    // A value that reads is right as its own answer (a text that reads as a value never
    // starts with a kind prefix, which would be a word).
    const auto value = qb::mParseTerm(input);
    if (value && (!qb::mClose(*value, *value) || !qb::mathAnswerOk(input, input))) {
        __builtin_trap();
    }
    return 0;
}
