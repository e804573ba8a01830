#pragma once

#include "theme/Palette.h"
#include "theme/PhIcon.h"

#include <optional>
#include <string_view>

namespace qb {

// A check result: absent while unchecked, true when right, false when wrong. A set mark
// decides the look over selection and focus.
using Mark = std::optional<bool>;

// Fill and inside border of an answer widget in one state.
struct AnswerLook {
    Rgb fill;
    Rgb border;
    double borderWidth = 1;

    friend bool operator==(const AnswerLook&, const AnswerLook&) = default;
};

struct OptionChipLook {
    PhIcon icon;
    Rgb iconColor; // the state's edge colour
    AnswerLook box;

    friend bool operator==(const OptionChipLook&, const OptionChipLook&) = default;
};

OptionChipLook optionChipLook(bool selected, Mark mark, const Palette& palette,
                              const Accent& accent);

AnswerLook wordFieldLook(bool focused, Mark mark, const Palette& palette, const Accent& accent);

// The mark icon a regular word field shows after its text.
struct MarkIcon {
    PhIcon icon;
    Rgb color;

    friend bool operator==(const MarkIcon&, const MarkIcon&) = default;
};

std::optional<MarkIcon> markIcon(Mark mark, const Palette& palette);

// The border of a question card (its fill is always `surface`).
struct Border {
    Rgb color;
    double width = 1;

    friend bool operator==(const Border&, const Border&) = default;
};

Border questionCardBorder(Mark mark, const Palette& palette);

// The banner of a check result: "ok", "warn", or the error look for any other kind.
struct FeedbackLook {
    PhIcon icon;
    Rgb foreground;
    Rgb fill;

    friend bool operator==(const FeedbackLook&, const FeedbackLook&) = default;
};

FeedbackLook feedbackLook(std::string_view kind, const Palette& palette);

} // namespace qb
