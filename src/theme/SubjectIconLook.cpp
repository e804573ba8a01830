/*
 * Chooses a subject tile's icon and colours, testing for a closed subject first, then for an
 * unknown one.
 */
#include "theme/SubjectIconLook.h"

#include "theme/Subject.h"

namespace qb {

SubjectIconLook subjectIconLook(std::string_view key, bool open, ColorMode mode,
                                const Palette& palette) {
    if (!open) {
        return {PhIcon::lock, palette.ink3, palette.sunken};
    }
    auto style = subjectStyle(key);
    if (!style) {
        // Unlike on a closed tile, this lock is drawn in the primary ink.
        return {PhIcon::lock, palette.ink, palette.sunken};
    }
    // The accent comes from the subject's own colour, not from palette.accent.
    Accent accent = makeAccent(style->hex, toneFor(mode));
    return {style->symbol, accent.onSolid, accent.solid};
}

} // namespace qb
