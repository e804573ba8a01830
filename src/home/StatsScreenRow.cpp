#include "home/StatsScreenRow.h"

#include "core/content/TextTemplate.h"
#include "home/HomeLook.h"
#include "home/SubjectOrder.h"
#include "model/AppModel.h"
#include "model/ModelText.h"
#include "theme/kit/IndexVisuals.h"
#include "theme/kit/KitStyle.h"
#include "theme/kit/ProgressBar.h"
#include "theme/kit/ThemeEnvironment.h"
#include "ui/Layout.h"
#include "ui/Text.h"

namespace qb {

ui::Node StatsScreenRow::body(ui::ViewContext& context) const {
    const Palette& palette = context.env<PaletteKey>();
    AppModel& m = *vm;
    const bool open = isOpenSubject(subject);
    const bool hasBar = open && part.totalEx > 0;
    const std::string name = tr(m, subject.str("key"));
    const std::string detail =
        hasBar ? fillTemplate(tr(m, "stats_ex_fmt"), {part.doneEx, part.totalEx})
               : tr(m, "stats_locked");
    const Accent accent = subjectKeyAccent(m, palette, key);
    return ui::HStack(
               {.spacing = 12}, SubjectIcon{key, open, 36, mode},
               ui::VStack(
                   {.alignment = ui::HorizontalAlignment::leading, .spacing = 8},
                   ui::HStack({.alignment = ui::VerticalAlignment::firstTextBaseline},
                              styledText(name, ui::TextStyle::body,
                                         uiColor(open ? palette.ink : palette.ink3),
                                         ui::FontWeight::semibold)
                                  .lineLimit(1),
                              ui::Spacer(8),
                              styledText(detail, ui::TextStyle::footnote, uiColor(palette.ink2))
                                  .monospacedDigit()),
                   ui::If(hasBar,
                          ProgressBar{.value = hasBar ? static_cast<double>(part.doneEx) /
                                                            static_cast<double>(part.totalEx)
                                                      : 0,
                                      .height = 6,
                                      .fill = uiColor(accent.solid)})))
        .padding(ui::Edges::horizontal, 14)
        .padding(ui::Edges::vertical, 12)
        .accessibilityLabel(name + ", " + detail);
}

} // namespace qb
