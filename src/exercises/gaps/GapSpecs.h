#pragma once

#include "core/content/J.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qb {

// One blank drawn as a chip with optional text around it.
struct GapLine {
    std::size_t index = 0; // the blank's number among the exercise's picks
    std::string prefix;
    std::string answer;
    std::string suffix;
    std::optional<std::string> meaning;

    friend bool operator==(const GapLine&, const GapLine&) = default;
};

// A piece of a sentence that flows around its blanks: a run of text, or a blank.
struct GapPart {
    bool blank = false;
    std::string text; // the text of a run, the expected answer of a blank
    std::size_t index = 0;

    static GapPart run(std::string text) { return {false, std::move(text), 0}; }
    static GapPart gap(std::size_t index, std::string answer) {
        return {true, std::move(answer), index};
    }
    friend bool operator==(const GapPart&, const GapPart&) = default;
};

// A numbered sentence of runs and blanks.
struct GapSentence {
    std::optional<std::string> num;
    std::vector<GapPart> parts;
    std::optional<std::string> meaning; // shown beside the sentence from the start
    std::optional<std::string> rowMean; // shown under it once revealed

    friend bool operator==(const GapSentence&, const GapSentence&) = default;
};

// The parts of one sentence: the text of each run that is present and not empty, each
// followed by the blank of the answer at its position. Answers beyond the runs get no blank
// but still take a number, so `next` moves past every answer.
std::vector<GapPart> gapParts(const std::vector<std::optional<std::string>>& segs,
                              const std::vector<std::string>& answers, std::size_t& next);

// A group of lines under an optional title; `index` of each line is its place in the flat list.
struct GapSection {
    std::optional<std::string> title;
    std::vector<GapLine> lines;

    friend bool operator==(const GapSection&, const GapSection&) = default;
};

// Groups lines by their header: a present header (empty included) starts a section, an absent
// one joins the last section, or a first untitled one.
std::vector<GapSection> sectioned(const std::vector<GapLine>& lines,
                                  const std::vector<std::optional<std::string>>& headers);

// The shapes the eight gap-fill types take.
enum class ComboShape { rows, verbSections, ordne, fill };

// A gap-fill spec of the types "number", "count", "seq", "verb", "verbclue",
// "verb_sections", "ordne" and "fill", laid out as lines, sections or sentences.
struct ComboLayout {
    ComboShape shape = ComboShape::rows;
    std::vector<std::string> pool;
    std::vector<std::string> fwPool, ansPool; // "ordne": the pools of its two blanks
    std::size_t blanks = 0;
    bool revealMean = false; // judged and translated from the start
    bool showGerman = false; // "fill": row meanings from the start
    std::optional<std::string> sample;
    std::vector<GapLine> lines;         // rows: one each; "ordne": two per row
    std::vector<GapSection> sections;   // "verb_sections"
    std::vector<GapSentence> sentences; // "fill"
    std::vector<std::string> expected;  // the answer of every blank, empty where none is drawn

    static ComboLayout read(const J& spec);
};

// A dialogue gap-fill ("dialog"): one section per dialogue, titled by its name.
struct DialogLayout {
    std::vector<std::string> pool;
    std::vector<GapSection> sections;
    std::vector<std::string> expected;

    static DialogLayout read(const J& spec);
};

// Numbered gap blocks ("ex2"): a Czech sentence over numbered sentences with blanks.
struct Ex2Block {
    std::string czech;
    std::vector<GapSentence> rows;

    friend bool operator==(const Ex2Block&, const Ex2Block&) = default;
};

struct Ex2Layout {
    std::vector<std::string> pool;
    std::vector<Ex2Block> blocks;
    std::size_t blanks = 0;
    std::vector<std::string> expected;

    static Ex2Layout read(const J& spec);
};

// The prefix of a "count" row: the emoji `count` times (none for a negative count, at most a
// hundred), joined by blanks, then a blank, the noun and a blank.
std::string countPrefix(const std::string& emoji, std::int64_t count, const std::string& noun);

} // namespace qb
