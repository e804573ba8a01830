#include "streaks/ChirpwayWeekRibbon.h"

#include "platform/MainQueue.h"
#include "streaks/StreakLook.h"
#include "streaks/StreakRules.h"
#include "streaks/WeekRibbonBars.h"
#include "theme/kit/ThemeEnvironment.h"
#include "ui/Animation.h"
#include "ui/Canvas.h"
#include "ui/Layout.h"
#include "ui/Shape.h"
#include "ui/Window.h"

namespace qb {

using namespace streaklook;

namespace {

struct RibbonSizes {
    double spacing, rowHeight, mark, icon, bar, ring;
};

constexpr RibbonSizes compactSizes{5, 28, 24, 12, 8, 1.5};
constexpr RibbonSizes fullSizes{7, 36, 32, 15, 11, 2};

constexpr auto popDelay = std::chrono::milliseconds(260);

} // namespace

ui::Node ChirpwayWeekRibbon::body(ui::ViewContext& context) const {
    const Palette& palette = context.env<PaletteKey>();
    const Accent& accent = palette.accent;
    const StreakFreezePalette freeze = StreakFreezePalette::forMode(mode);
    const RibbonSizes& size = compact ? compactSizes : fullSizes;
    const ui::State<bool> popped = context.state<bool>(false);

    std::vector<ui::Node> labels;
    std::vector<ui::Node> marks;
    for (const StreakDay& day : days) {
        const std::string& label = dayLabels[static_cast<std::size_t>(day.weekdayIndex) % 7];
        ui::Color labelColor = uiColor(palette.ink3);
        if (day.isToday)
            labelColor = uiColor(accent.text);
        else if (day.frozen)
            labelColor = uiColor(freeze.text);
        labels.push_back(text(label, ui::TextStyle::caption2, labelColor,
                              day.isToday ? ui::FontWeight::bold : ui::FontWeight::regular)
                             .frame(ui::FrameSpec{.maxWidth = ui::infinity}));

        const RibbonMark kind = ribbonMark(day);
        ui::Color fill = uiColor(palette.sunken);
        std::optional<PhIcon> glyph;
        ui::Color glyphColor = uiColor(accent.text);
        switch (kind) {
        case RibbonMark::done:
            fill = uiColor(accent.solid);
            glyph = PhIcon::check;
            glyphColor = uiColor(accent.onSolid);
            break;
        case RibbonMark::frozen:
            fill = uiColor(freeze.solid);
            glyph = PhIcon::snowflake;
            glyphColor = ui::Color::rgb(0xFFFFFF);
            break;
        case RibbonMark::openToday:
            fill = uiColor(accent.soft);
            glyph = PhIcon::flame;
            break;
        case RibbonMark::missed:
            break;
        }
        std::vector<ui::Node> layers;
        layers.push_back(ui::Circle().fill(fill).frame(size.mark, size.mark));
        if (kind == RibbonMark::openToday)
            layers.push_back(ui::Circle()
                                 .strokeBorder(uiColor(accent.solid), size.ring)
                                 .frame(size.mark, size.mark));
        if (glyph)
            layers.push_back(icon(*glyph, size.icon, glyphColor));
        const bool pops = animateTodayPop && day.isToday;
        marks.push_back(ui::ZStack({}, std::move(layers))
                            .scaleEffect(pops && !*popped ? 0.35 : 1)
                            .frame(ui::FrameSpec{.maxWidth = ui::infinity})
                            .id(day.date));
    }

    const std::vector<StreakDay> shown = days;
    const ui::Color accentBar = uiColor(accent.solid, 0.32);
    const ui::Color frozenBar = uiColor(freeze.solid, 0.34);
    const double barWidth = size.bar;
    ui::Node bars = ui::Canvas([shown, accentBar, frozenBar, barWidth](ui::CanvasContext& canvas) {
        const auto n = static_cast<double>(shown.size());
        const ui::Size area = canvas.size();
        for (const RibbonBar& bar : ribbonBars(shown)) {
            ui::Path line;
            const double step = area.width / n;
            line.moveTo({step * (static_cast<double>(bar.from) + 0.5), area.height / 2});
            line.lineTo({step * (static_cast<double>(bar.from) + 1.5), area.height / 2});
            canvas.stroke(line, bar.bothFrozen ? frozenBar : accentBar,
                          ui::StrokeStyle{.width = barWidth,
                                          .cap = ui::LineCap::round,
                                          .join = ui::LineJoin::miter,
                                          .miterLimit = 10});
        }
    });

    ui::Node ribbon =
        ui::VStack({.spacing = size.spacing}, ui::HStack({.spacing = 0}, std::move(labels)),
                   ui::ZStack({}, std::move(bars), ui::HStack({.spacing = 0}, std::move(marks)))
                       .frame(ui::FrameSpec{.height = size.rowHeight, .maxWidth = ui::infinity}));
    ribbon = std::move(ribbon).animation(ui::Animation::spring(0.48, 0.56).evenWithReduceMotion(),
                                         *popped);
    if (animateTodayPop) {
        MainQueue* queue = &context.queue();
        ribbon = std::move(ribbon).onAppear([popped, queue] {
            popped.set(false);
            // Not cancelled: a ribbon gone by then ignores the change.
            queue->schedule(popDelay, [popped] { popped.set(true); });
        });
    }
    return ribbon;
}

} // namespace qb
