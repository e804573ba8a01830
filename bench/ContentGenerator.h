#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace qb::bench {

// A synthetic content document of about `targetBytes` bytes (within a few kilobytes), in the
// shape the program reads from content.json: translations in both languages, subjects and
// school types, every subject's yearly lesson lists with slides, quizzes and exercise specs of
// many kinds, networking tasks, German units with word sets, books, multi-year courses, the
// changelog, the progress-key maps and the backend address.
//
// Lesson ids run 1, 2, ... within each list; German units are unlocked except every fifth;
// about one progress key in ten has an alias. The same size and seed give the same text.
std::string generateContentJson(std::size_t targetBytes, std::uint32_t seed = 1);

} // namespace qb::bench
