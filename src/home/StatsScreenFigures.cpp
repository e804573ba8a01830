#include "home/StatsScreenFigures.h"

#include "core/content/TextTemplate.h"
#include "home/HomeLook.h"
#include "home/SubjectOrder.h"
#include "model/AppModel.h"
#include "model/ModelText.h"
#include "theme/kit/Buttons.h"
#include "theme/kit/DisplayText.h"
#include "theme/kit/IndexVisuals.h"
#include "theme/kit/Kicker.h"
#include "theme/kit/KitStyle.h"
#include "theme/kit/ThemeEnvironment.h"
#include "ui/Layout.h"
#include "ui/Text.h"

#include <utility>

namespace qb {

namespace {

ui::Node metric(const Palette& palette, std::string label, std::string value) {
    const std::string spoken = value + ", " + label;
    return ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 4},
                      display(ui::Text(std::move(value)), 22, ui::TextStyle::title)
                          .monospacedDigit()
                          .foregroundColor(uiColor(palette.ink))
                          .lineLimit(1)
                          .minimumScaleFactor(0.6),
                      kicker(ui::Text(std::move(label))).foregroundColor(uiColor(palette.ink3)))
        .frame(ui::FrameSpec{.maxWidth = ui::infinity, .alignment = ui::Alignment::leading})
        .accessibilityLabel(spoken);
}

} // namespace

ui::Node StatsScreenFigures::body(ui::ViewContext& context) const {
    const Palette& palette = context.env<PaletteKey>();
    AppModel& m = *vm;
    std::vector<SpectrumBarPart> parts;
    parts.reserve(shares.size());
    for (const StatsScreenShare& share : shares)
        parts.push_back({subjectKeyAccent(m, palette, share.key), share.done, share.total});

    return GlassCard{ui::VStack(
        {.alignment = ui::HorizontalAlignment::leading, .spacing = 16},
        ui::HStack(
            {.alignment = ui::VerticalAlignment::top, .spacing = 12},
            metric(palette, tr(m, "stats_pct_label"),
                   fillTemplate(tr(m, "stats_pct_fmt"), {percentDone(sum.doneEx, sum.totalEx)})),
            metric(palette, tr(m, "stats_ex_label"),
                   fillTemplate(tr(m, "stats_ex_fmt"), {sum.doneEx, sum.totalEx})),
            metric(palette, tr(m, "stats_units_label"),
                   fillTemplate(tr(m, "stats_units_fmt"), {sum.doneUnits, sum.openUnits}))),
        SpectrumBar{std::move(parts), 10, uiColor(palette.sunken)})};
}

} // namespace qb
