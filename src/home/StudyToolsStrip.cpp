#include "home/StudyToolsStrip.h"

#include "core/content/TextTemplate.h"
#include "core/stores/MistakeStore.h"
#include "home/HomeLook.h"
#include "model/AppModel.h"
#include "theme/kit/Badge.h"
#include "theme/kit/Buttons.h"
#include "theme/kit/DisplayText.h"
#include "theme/kit/KitStyle.h"
#include "theme/kit/PhIconView.h"
#include "theme/kit/SectionTitle.h"
#include "theme/kit/Surface.h"
#include "theme/kit/ThemeEnvironment.h"
#include "ui/Layout.h"
#include "ui/Shape.h"
#include "ui/Text.h"

namespace qb {

namespace {

ui::Node studyTile(const Palette& palette, PhIcon icon, std::string title, std::string subtitle,
                   bool filled) {
    ui::Node content =
        ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 10},
                   ui::HStack({}, Badge{.symbol = icon, .size = 36, .filled = filled},
                              ui::Spacer(0),
                              ui::Node(PhIconView{PhIcon::caretRight, 15})
                                  .foregroundColor(uiColor(palette.ink3))),
                   ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 3},
                              display(ui::Text(std::move(title)), 17, ui::TextStyle::headline)
                                  .foregroundColor(uiColor(palette.ink))
                                  .lineLimit(2)
                                  .minimumScaleFactor(0.85)
                                  .fixedSize(false, true),
                              styledText(std::move(subtitle), ui::TextStyle::caption,
                                         uiColor(palette.ink2))
                                  .lineLimit(2)
                                  .fixedSize(false, true))
                       .multilineTextAlignment(ui::HorizontalAlignment::leading))
            .padding(14)
            .frame(ui::FrameSpec{.maxWidth = ui::infinity,
                                 .maxHeight = ui::infinity,
                                 .alignment = ui::Alignment::topLeading});
    return softSurface(std::move(content), 20).contentShape(ui::RoundedRectangle(20));
}

} // namespace

ui::Node StudyToolsStrip::body(ui::ViewContext& context) const {
    const Palette& palette = context.env<PaletteKey>();
    AppModel* m = vm;
    (void)m->tick(); // a recorded or resolved mistake raises it
    const std::size_t count = m->mistakes().size();
    const auto push = [m](Route route) {
        return [m, route] {
            auto path = m->practicePath();
            path.push_back(route);
            m->practicePath.set(std::move(path));
        };
    };
    ui::Node videos = pressScaleButton(
        studyTile(palette, PhIcon::play, tr(*m, "vid_title"), tr(*m, "vid_sub"), true),
        push(Route::videos()));
    ui::Node exam = pressScaleButton(
        studyTile(palette, PhIcon::graduationCap, tr(*m, "exam_title"), tr(*m, "exam_sub"), true),
        push(Route::exam()));
    const std::string mistakesSub = count == 0
                                        ? tr(*m, "mistakes_sub_empty")
                                        : fillTemplate(tr(*m, "mistakes_sub_count"), {count});
    ui::Node mistakes = pressScaleButton(
        studyTile(palette, PhIcon::target, tr(*m, "mistakes_title"), mistakesSub, count > 0),
        push(Route::mistakes()));
    return ui::VStack(
        {.alignment = ui::HorizontalAlignment::leading, .spacing = 10},
        SectionTitle{tr(*m, "study_tools")},
        ui::VStack({.spacing = 12}, std::move(videos),
                   ui::Grid({ui::GridItem::flexible(10), ui::GridItem::flexible(10)},
                            {.spacing = 12}, {std::move(exam), std::move(mistakes)})));
}

} // namespace qb
