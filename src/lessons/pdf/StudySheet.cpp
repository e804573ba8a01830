#include "lessons/pdf/StudySheet.h"

#include "platform/Graphemes.h"
#include "platform/TextCase.h"
#include "platform/UniText.h"

namespace qb {

std::string StudySheet::fileSlug() const {
    // 1-2: folded, and everything but letters, marks and digits a dash.
    std::u32string scalars = uni::decodeUtf8(foldedCaseAndDiacritics(title));
    for (char32_t& c : scalars) {
        if (!uni::isAlphanumeric(c))
            c = U'-';
    }
    // 3: runs of dashes become one, none at either end.
    std::u32string joined;
    joined.reserve(scalars.size());
    for (char32_t c : scalars) {
        if (c == U'-' && (joined.empty() || joined.back() == U'-'))
            continue;
        joined.push_back(c);
    }
    if (!joined.empty() && joined.back() == U'-')
        joined.pop_back();
    const std::string whole = uni::encodeUtf8(joined);

    // 4: at most 48 characters; then, where marks make a character long, fewer characters so
    // that the file name fits.
    std::string_view slug = firstCharacters(whole, maxSlugCharacters);
    for (size_t count = maxSlugCharacters; slug.size() > maxSlugBytes && count > 0;) {
        slug = firstCharacters(whole, --count);
    }
    if (slug.empty())
        return "quillbrook-tahak";
    return std::string(slug);
}

} // namespace qb
