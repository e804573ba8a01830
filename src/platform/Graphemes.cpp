#include "platform/Graphemes.h"

#include <memory>
#include <unicode/brkiter.h>
#include <unicode/utext.h>

namespace qb {

std::string_view firstCharacters(std::string_view utf8, std::size_t count) {
    if (count == 0)
        return utf8.substr(0, 0);
    // Break positions come back as offsets into the UTF-8 text itself.
    UErrorCode status = U_ZERO_ERROR;
    UText* text = utext_openUTF8(nullptr, utf8.data(), static_cast<int64_t>(utf8.size()), &status);
    std::unique_ptr<icu::BreakIterator> breaks(
        icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    if (U_FAILURE(status) || !breaks) {
        utext_close(text);
        return utf8;
    }
    breaks->setText(text, status);
    std::size_t end = utf8.size();
    std::size_t seen = 0;
    for (int32_t at = breaks->next(); at != icu::BreakIterator::DONE; at = breaks->next()) {
        if (++seen == count) {
            end = static_cast<std::size_t>(at);
            break;
        }
    }
    breaks.reset();
    utext_close(text);
    return utf8.substr(0, end);
}

} // namespace qb
