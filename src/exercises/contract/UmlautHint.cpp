#include "exercises/contract/UmlautHint.h"

#include "platform/UniText.h"

#include <array>

namespace qb {

namespace {

constexpr std::array<std::u32string_view, 7> kUmlautLetters{U"ä", U"ö", U"ü", U"Ä",
                                                            U"Ö", U"Ü", U"ß"};

} // namespace

bool containsUmlaut(std::string_view text) {
    // Plain ASCII holds none of them, composed or not.
    bool ascii = true;
    for (char c : text)
        if (static_cast<unsigned char>(c) >= 0x80) {
            ascii = false;
            break;
        }
    if (ascii)
        return false;
    const UniText characters = UniText::fromUtf8(text);
    for (std::u32string_view letter : kUmlautLetters)
        if (characters.contains(letter))
            return true;
    return false;
}

} // namespace qb
