#pragma once

#include "core/content/Content.h"

#include <cstddef>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

// Checks that the shipped study content can be used as the screens read it. Every check
// returns its findings as texts that name the place ("german unit 1 exercise 3: ..."), so a
// failing test says what to fix; an empty list means the content passes.
namespace qb::contentcheck {

using Problems = std::vector<std::string>;

// A translation key the code uses or a screen names, with the number of arguments its text
// takes (each written "%s").
struct KeyUse {
    std::string key;
    std::size_t arguments = 0;
};

// The list kept in tests/content/translation_keys.txt: one key per line, optionally followed by
// a tab and the argument count; blank lines and lines starting with "#" are skipped.
std::vector<KeyUse> readKeyList(const std::filesystem::path& file);

// Keys of the list that lack a Czech or an English text, or whose texts do not hold exactly
// as many "%s" as the key takes arguments.
Problems untranslatedKeys(const Content& content, const std::vector<KeyUse>& keys);

// Translation keys that the content itself names (lesson titles, course and school names,
// exercise subtitles ...) without a Czech or an English text.
Problems untranslatedContentKeys(const Content& content);

// Every progress key that completing something in this content marks, in content order.
std::vector<std::string> producedProgressKeys(const Content& content);

// Produced keys missing from "progress" "keys" (such a key is never synced nor counted), and
// legacy entries that migrate to a key the map does not know.
Problems untrackedProgressKeys(const Content& content);

// Exercises that cannot be finished as their kind checks them: an unknown kind, no items, a
// blank that no word of the pool fills right, a hangman word the keyboard cannot spell, an
// assignment item without a group card, a maths answer the checker cannot read, a drawing no
// placement of points answers, a subnet its prefix menu cannot pick ...
Problems unfinishableExercises(const Content& content);

// Lesson lists, lessons, books, German units and course years that a route opens but that
// would show an empty screen, and subject tiles and school types that lead nowhere.
Problems emptyReachableContent(const Content& content);

// How many exercise specs of each "type" the content holds (German units, grammar lessons).
std::map<std::string, std::size_t> exerciseTypeUse(const Content& content);

} // namespace qb::contentcheck
