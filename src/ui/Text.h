#pragma once

#include "ui/Node.h"

#include <optional>
#include <string>
#include <vector>

namespace qb::ui {

// A piece of a text with its own look; unset fields follow the text around it.
struct TextRun {
    std::string text{};
    std::optional<Color> color{};
    std::optional<FontWeight> weight{};
    std::optional<Font> font{};
    bool italic = false;
    bool underline = false;
    std::optional<Color> background{};
    friend bool operator==(const TextRun&, const TextRun&) = default;
};

class TextData final : public NodeData {
public:
    explicit TextData(std::vector<TextRun> r) : runs(std::move(r)) {}
    std::vector<TextRun> runs;
};

// Text shown verbatim: the page never reads it as markup.
Node Text(std::string text);
// One text made of runs, wrapping as one paragraph.
Node StyledText(std::vector<TextRun> runs);

// The text of a node: its own text, or its runs joined.
std::string plainText(const Node& node);

} // namespace qb::ui
