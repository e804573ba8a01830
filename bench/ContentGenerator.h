#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace qb::bench {

// A content document of about `targetBytes` bytes (at least the template's own size) in the
// shape the program ships. It is the shipped content with its records copied, round robin over
// every list the screens read (each subject year's lessons, Czech grammar, German units, books
// and courses), until the document reaches its size. A copy is as usable as its original: it
// gets the next free id of its list, its own page ids, progress keys and translation keys (with
// the original's texts), and its titles, slide texts and question prompts are marked with its
// id so that copies read apart. Answers, options, programs and listening texts stay as they
// are, so every exercise can still be finished. The same template, size and seed give the
// same text.
//
// Empty when the template is not a JSON object.
std::string generateContentJson(std::string_view templateJson, std::size_t targetBytes,
                                std::uint32_t seed = 1);

// The same over the shipped resources/content.json; empty when it cannot be read.
std::string generateContentJson(std::size_t targetBytes, std::uint32_t seed = 1);

std::filesystem::path shippedContentPath();

} // namespace qb::bench
