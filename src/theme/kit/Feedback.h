#pragma once

#include "theme/Palette.h"
#include "ui/View.h"

#include <string>

namespace qb {

// The banner that reports a check: "ok", "warn", or the error look for any other kind. An
// empty text shows nothing and takes no space.
struct FeedbackLine {
    std::string text;
    std::string kind;
    Palette palette;

    ui::Node body(ui::ViewContext& context) const;
};

// A meaning or translation revealed under an item, behind a thin capsule in the margin.
struct Meaning {
    std::string text;
    Palette palette;
    bool visible = false;

    ui::Node body(ui::ViewContext& context) const;
};

// A small note line.
struct Hint {
    std::string text;

    ui::Node body(ui::ViewContext& context) const;
};

// A thin progress bar followed by the count of done and total items.
struct ProgressLine {
    long long done = 0;
    long long total = 0;

    ui::Node body(ui::ViewContext& context) const;
};

} // namespace qb
