#pragma once

#include "core/content/ColorMode.h"
#include "theme/Accent.h"
#include "theme/PhIcon.h"
#include "ui/View.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace qb {

struct IndexProgress {
    long long done = 0;
    long long total = 0;
};

// The card of one entry of an index page.
struct IndexCard {
    std::string title;
    std::optional<std::string> subtitle;
    std::optional<std::string> badge;
    std::optional<PhIcon> symbol;
    std::optional<IndexProgress> progress; // shown when its total is at least 1

    ui::Node body(ui::ViewContext& context) const;
};

// The scrolling page of index cards. Title and subtitle are for the screen's navigation bar.
struct IndexGrid {
    long long count = 0;
    std::string title;
    std::string subtitle;
    std::function<ui::Node(long long)> cell;

    ui::Node body(ui::ViewContext& context) const;
};

// The large coloured tile of a subject on the practice home.
struct SubjectCover {
    std::string title;
    PhIcon symbol;
    std::string mark; // drawn large as a watermark
    Accent accent;
    long long done = 0;
    long long total = 0;

    ui::Node body(ui::ViewContext& context) const;
};

struct SpectrumBarPart {
    Accent accent;
    long long done = 0;
    long long total = 0;
};

// The progress of several subjects side by side, each a segment as wide as its share.
struct SpectrumBar {
    std::vector<SpectrumBarPart> parts;
    double height = 8;
    ui::Color track;

    ui::Node body(ui::ViewContext& context) const;
};

// The small rounded tile of a subject's icon, or a lock.
struct SubjectIcon {
    std::string icon; // a subject key
    bool open = true;
    double size = 32;
    ColorMode mode = ColorMode::light;

    ui::Node body(ui::ViewContext& context) const;
};

} // namespace qb
