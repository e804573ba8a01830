#include "model/SameBuild.h"

#include "platform/TextCase.h"

#include <algorithm>
#include <cstddef>
#include <string>

namespace qb {

namespace {

bool startsCharacter(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
}

std::size_t characterCount(std::string_view text) {
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), startsCharacter));
}

// The bytes of the first `characters` characters.
std::string_view firstCharacters(std::string_view text, std::size_t characters) {
    std::size_t seen = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (startsCharacter(text[i]) && seen++ == characters)
            return text.substr(0, i);
    }
    return text;
}

} // namespace

bool sameBuild(std::optional<std::string_view> a, std::optional<std::string_view> b) {
    if (!a || !b || a->empty() || b->empty())
        return false;
    const std::string foldedA = lowercased(*a);
    const std::string foldedB = lowercased(*b);
    if (foldedA == foldedB)
        return true;
    const std::size_t shorter = std::min(characterCount(*a), characterCount(*b));
    if (shorter <= 6)
        return false;
    return firstCharacters(foldedA, shorter) == firstCharacters(foldedB, shorter);
}

} // namespace qb
