#include "exercises/explain/SmartExplainCard.h"

#include "core/content/TextTemplate.h"
#include "model/AppModel.h"
#include "theme/kit/KitStyle.h"
#include "theme/kit/PhIconView.h"
#include "theme/kit/ThemeEnvironment.h"
#include "ui/Layout.h"
#include "ui/Text.h"

namespace qb {

namespace {

ui::Node explainWrapping(ui::Node text) {
    return std::move(text).fixedSize(false, true);
}

ui::Font explainSubheadline(ui::FontWeight weight = ui::FontWeight::regular) {
    return ui::Font::system(ui::TextStyle::subheadline).weight(weight);
}

} // namespace

ui::Node SmartExplainCard::body(ui::ViewContext& context) const {
    const SmartExplanation& e = explanation;
    const bool hasExplicit = e.explicitExpl && !e.explicitExpl->empty();
    const bool hasTip = e.tip && !e.tip->empty();
    if (!hasExplicit && !hasTip && e.points.empty()) {
        return ui::Empty();
    }
    const Palette& palette = context.env<PaletteKey>();
    const Accent& accent = context.env<AccentKey>();
    const Content& content = vm->content();
    const UiLang lang = vm->lang();

    std::vector<ui::Node> rows;
    rows.push_back(
        ui::HStack(
            {.spacing = 8}, PhIconView{PhIcon::lightbulb, 17},
            ui::Text(content.tr("explain_title", lang))
                .font(ui::Font::system(ui::TextStyle::caption).weight(ui::FontWeight::semibold))
                .tracking(1.2)
                .textCase(ui::TextCase::uppercase))
            .foregroundColor(uiColor(accent.text)));
    if (e.sourceTitle && !e.sourceTitle->empty()) {
        rows.push_back(explainWrapping(
            ui::Text(fillTemplate(content.tr("explain_from_slide", lang), {*e.sourceTitle}))
                .font(ui::Font::system(ui::TextStyle::caption).weight(ui::FontWeight::semibold))
                .foregroundColor(uiColor(palette.ink2))));
    }
    if (hasExplicit) {
        rows.push_back(explainWrapping(ui::Text(*e.explicitExpl)
                                           .font(explainSubheadline())
                                           .foregroundColor(uiColor(palette.ink))));
    }
    // A tip that only repeats the explanation is shown once.
    if (hasTip && e.tip != e.explicitExpl) {
        rows.push_back(explainWrapping(ui::Text(*e.tip)
                                           .font(explainSubheadline(ui::FontWeight::medium))
                                           .foregroundColor(uiColor(accent.text))));
    }
    std::vector<ui::Node> points;
    for (const std::string& point : e.points) {
        points.push_back(ui::HStack(
            {.alignment = ui::VerticalAlignment::firstTextBaseline, .spacing = 8},
            ui::Text("•").foregroundColor(uiColor(accent.text)),
            explainWrapping(
                ui::Text(point).font(explainSubheadline()).foregroundColor(uiColor(palette.ink)))));
    }
    rows.push_back(ui::Group(std::move(points)));

    return ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 8},
                      std::move(rows))
        .padding(14)
        .frame(ui::FrameSpec{.maxWidth = ui::infinity, .alignment = ui::Alignment::leading})
        .background(ui::RoundedRectangle(14).fill(uiColor(accent.soft)))
        .padding(ui::Edges::top, 6);
}

} // namespace qb
