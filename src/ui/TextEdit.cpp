#include "ui/TextEdit.h"

#include <algorithm>

namespace qb::ui {

namespace {

// The byte length of the UTF-8 sequence that starts with `lead`, and the UTF-16 units of its
// character: two for a character beyond the basic plane. A byte that starts no sequence counts
// as one byte of one unit, as the page would show it replaced.
std::size_t sequenceLength(unsigned char lead) {
    if (lead < 0x80)
        return 1;
    if ((lead & 0xE0) == 0xC0)
        return 2;
    if ((lead & 0xF0) == 0xE0)
        return 3;
    if ((lead & 0xF8) == 0xF0)
        return 4;
    return 1;
}

} // namespace

std::optional<std::string> applyTextEdit(std::string_view text, const TextEdit& edit) {
    if (edit.removed > edit.baseLength || edit.at > edit.baseLength - edit.removed)
        return std::nullopt;
    const std::size_t end = edit.at + edit.removed;
    std::size_t units = 0;
    std::optional<std::size_t> fromByte;
    std::optional<std::size_t> toByte;
    for (std::size_t byte = 0; byte <= text.size();) {
        if (units == edit.at && !fromByte)
            fromByte = byte;
        if (units == end && !toByte)
            toByte = byte;
        if (byte == text.size())
            break;
        const std::size_t length =
            std::min(sequenceLength(static_cast<unsigned char>(text[byte])), text.size() - byte);
        units += length == 4 ? 2 : 1;
        byte += length;
    }
    // Another text than the page's, or a place inside a character: not this text's edit.
    if (units != edit.baseLength || !fromByte || !toByte)
        return std::nullopt;
    std::string out;
    out.reserve(text.size() - (*toByte - *fromByte) + edit.inserted.size());
    out.append(text.substr(0, *fromByte));
    out.append(edit.inserted);
    out.append(text.substr(*toByte));
    return out;
}

} // namespace qb::ui
