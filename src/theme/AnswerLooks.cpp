/*
 * Chooses icons, colours and borders for answer widgets and result banners from their state. The
 * functions keep no state and take their colours from the palette and accent passed in.
 */
#include "theme/AnswerLooks.h"

namespace qb {

OptionChipLook optionChipLook(bool selected, Mark mark, const Palette& palette,
                              const Accent& accent) {
    // An unset mark equals neither true nor false, so an unchecked option passes both tests and
    // reaches the selection case.
    if (mark == true) {
        return {PhIcon::checkCircle, palette.success, {palette.successSoft, palette.success, 1.5}};
    }
    if (mark == false) {
        return {PhIcon::xCircle, palette.error, {palette.errorSoft, palette.error, 1.5}};
    }
    if (selected) {
        return {PhIcon::radioButton, accent.solid, {accent.soft, accent.solid, 1.5}};
    }
    // The idle look has a border of 1 where the others have 1.5.
    return {PhIcon::circle, palette.ink3, {palette.paper, palette.line, 1}};
}

AnswerLook wordFieldLook(bool focused, Mark mark, const Palette& palette, const Accent& accent) {
    if (mark == true) {
        return {palette.successSoft, palette.success, 1.5};
    }
    if (mark == false) {
        return {palette.errorSoft, palette.error, 1.5};
    }
    // Focus matters only while unchecked. It changes the edge but keeps the idle paper fill.
    if (focused) {
        return {palette.paper, accent.solid, 1.5};
    }
    return {palette.paper, palette.line, 1};
}

std::optional<MarkIcon> markIcon(Mark mark, const Palette& palette) {
    if (!mark) {
        return std::nullopt;
    }
    // The mark is known to be set here, so reading it is valid.
    return *mark ? MarkIcon{PhIcon::checkCircle, palette.success}
                 : MarkIcon{PhIcon::xCircle, palette.error};
}

Border questionCardBorder(Mark mark, const Palette& palette) {
    if (!mark) {
        return {palette.line, 1};
    }
    return *mark ? Border{palette.success, 1.5} : Border{palette.error, 1.5};
}

FeedbackLook feedbackLook(std::string_view kind, const Palette& palette) {
    if (kind == "ok") {
        return {PhIcon::checkCircle, palette.success, palette.successSoft};
    }
    if (kind == "warn") {
        return {PhIcon::warning, palette.warning, palette.warningSoft};
    }
    return {PhIcon::xCircle, palette.error, palette.errorSoft};
}

} // namespace qb
