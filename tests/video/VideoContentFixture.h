/*
 * Gives the video tests small Content and J values made from JSON text. contentWith wraps the
 * given members together with a fixed translation table, while the other two helpers parse a lone
 * object or a list of objects. Bad JSON is reported as a test failure and the helpers then carry
 * on with an empty object.
 */
#pragma once

#include "core/content/Content.h"
#include "core/content/J.h"

#include <gtest/gtest.h>
#include <memory>
#include <string_view>

namespace qb::test {

// The interface texts the video builder translates, in both languages.
inline constexpr std::string_view videoTexts = R"(
    "vid_scene_fmt": {"cs": "Část %s z %s", "en": "Part %d of %d"},
    "vid_concept_prompt": {"cs": "Co víš o tématu %s?", "en": "What do you know about %s?"},
    "vid_recall_hint": {"cs": "Řekni to nahlas.", "en": "Say it out loud."},
    "vid_book_intro_kicker": {"cs": "Četba", "en": "Set book"},
    "vid_code_scene_kicker": {"cs": "Kód", "en": "Code"},
    "vid_code_scene_title": {"cs": "Projdi si program", "en": "Walk through the program"},
    "vid_code_scene_line1": {"cs": "Čti shora dolů.", "en": "Read top to bottom."},
    "vid_code_scene_line2": {"cs": "Sleduj proměnné.", "en": "Follow the variables."},
    "vid_code_scene_tip": {"cs": "Spusť si ho sám.", "en": "Run it yourself."},
    "Maturitní četba": {"cs": "Maturitní četba", "en": "Set books"}
)";

// Content made of a JSON object's members plus the video texts as its translation table.
inline std::shared_ptr<const Content> contentWith(std::string_view members,
                                                  std::string_view moreTexts = {}) {
    // The pieces are joined as plain text, so both arguments must be JSON members without outer
    // braces. A comma is added just for a piece that is not empty, because JSON allows no trailing
    // comma.
    std::string text = "{\"i18n\": {" + std::string(videoTexts);
    if (!moreTexts.empty())
        text += ", " + std::string(moreTexts);
    text += "}";
    if (!members.empty())
        text += ", " + std::string(members);
    text += "}";
    auto parsed = J::parse(text);
    // EXPECT is used because an ASSERT returns without a value and so cannot stand in a function
    // that returns one.
    EXPECT_TRUE(parsed.has_value()) << "not a JSON object: " << text;
    return std::make_shared<const Content>(parsed.value_or(J()));
}

inline J jsonObject(std::string_view text) {
    auto parsed = J::parse(text);
    EXPECT_TRUE(parsed.has_value()) << "not a JSON object: " << text;
    return parsed.value_or(J());
}

// The parser takes an object at the top level, so the array is wrapped under a key and read back
// from there.
inline JList jsonObjects(std::string_view arrayText) {
    return jsonObject("{\"items\": " + std::string(arrayText) + "}").arr("items");
}

} // namespace qb::test
