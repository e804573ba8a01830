#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace qb::test {

// Byte strings and what they read as under the program's one rule for ill-formed UTF-8 (each
// maximal subpart is one U+FFFD). Every reader of UTF-8 is checked against this table, so that
// each treats a bad byte as the replacement character in its place.
struct Utf8Case {
    const char* what;
    std::string bytes;
    std::string readsAs;            // well-formed UTF-8
    std::vector<std::size_t> spans; // the bytes each scalar read takes, in order
};

#define QB_FFFD "\xEF\xBF\xBD"

inline const std::vector<Utf8Case>& utf8Cases() {
    static const std::vector<Utf8Case> cases = {
        {"two-, three- and four-byte scalars",
         "\xC5\xBE\xE2\x82\xAC\xF0\x9F\x98\x80",
         "\xC5\xBE\xE2\x82\xAC\xF0\x9F\x98\x80",
         {2, 3, 4}},
        {"a sequence cut short before a letter", "a\xE2\x82z", "a" QB_FFFD "z", {1, 2, 1}},
        {"a sequence cut short by the end", "a\xF0\x9F\x98", "a" QB_FFFD, {1, 3}},
        {"a lead byte followed by another", "\xC3\xC3\xA9", QB_FFFD "\xC3\xA9", {1, 2}},
        {"an overlong two-byte A", "\xC1\x81", QB_FFFD QB_FFFD, {1, 1}},
        {"an overlong three-byte slash", "\xE0\x80\xAF", QB_FFFD QB_FFFD QB_FFFD, {1, 1, 1}},
        {"a lone continuation byte", "a\x80z", "a" QB_FFFD "z", {1, 1, 1}},
        {"an encoded surrogate", "\xED\xA0\x80", QB_FFFD QB_FFFD QB_FFFD, {1, 1, 1}},
        {"a value past U+10FFFF",
         "\xF4\x90\x80\x80",
         QB_FFFD QB_FFFD QB_FFFD QB_FFFD,
         {1, 1, 1, 1}},
        {"a byte UTF-8 never uses", "\xFF", QB_FFFD, {1}},
    };
    return cases;
}

#undef QB_FFFD

} // namespace qb::test
