#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qb {

// One piece of a listening transcript: a dialogue turn or a sentence of prose. Offsets are
// UTF-16 code units of the whole listening text, the unit the speaker reports its cursor in.
struct ListenSegment {
    std::int64_t id = 0;
    std::optional<std::string> speaker;
    std::int64_t speakerIndex = 0;
    std::string text;
    std::size_t startOffset = 0;
    std::size_t endOffset = 0;
    // Where speech starts when the segment is tapped: after a turn's label.
    std::size_t speakOffset = 0;

    friend bool operator==(const ListenSegment&, const ListenSegment&) = default;
};

// Splits a listening text into dialogue turns ("Anna: ..." labels) or, without them, into
// sentences. Never fails; an empty text gives no segment, a text of blanks one segment holding
// it whole. Linear in the length of the text.
std::vector<ListenSegment> parseListenSegments(std::string_view utf8);

} // namespace qb
