#include "theme/CharacterCount.h"

#include <memory>
#include <unicode/ubrk.h>
#include <unicode/utext.h>

namespace qb {

std::size_t characterCount(std::string_view utf8) {
    if (utf8.empty()) {
        return 0;
    }
    UErrorCode status = U_ZERO_ERROR;
    UText* text = utext_openUTF8(nullptr, utf8.data(), static_cast<int64_t>(utf8.size()), &status);
    std::unique_ptr<UText, decltype(&utext_close)> textGuard(text, utext_close);
    UBreakIterator* breaks = ubrk_open(UBRK_CHARACTER, "", nullptr, 0, &status);
    std::unique_ptr<UBreakIterator, decltype(&ubrk_close)> breaksGuard(breaks, ubrk_close);
    if (U_FAILURE(status)) {
        return utf8.size();
    }
    ubrk_setUText(breaks, text, &status);
    if (U_FAILURE(status)) {
        return utf8.size();
    }
    std::size_t count = 0;
    while (ubrk_next(breaks) != UBRK_DONE) {
        ++count;
    }
    return count;
}

} // namespace qb
