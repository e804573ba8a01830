#include "exercises/gaps/DialogEx.h"

#include "exercises/gaps/ComboLine.h"
#include "exercises/gaps/ComboRows.h"
#include "exercises/gaps/GapSpecs.h"
#include "model/AppModel.h"
#include "theme/kit/Feedback.h"
#include "theme/kit/QuestionWidgets.h"
#include "ui/Layout.h"

namespace qb {

namespace {

ui::Node dialogSection(AppModel* vm, const GapSection& section, const WordPool& pool,
                       const ui::State<GapModel>& state, bool revealed) {
    std::vector<ui::Node> lines;
    lines.reserve(section.lines.size());
    for (const GapLine& line : section.lines)
        lines.push_back(ui::Node(ComboLine::forLine(vm, pool, state, line, revealed))
                            .id(std::to_string(line.index)));
    return ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 12},
                      std::move(lines));
}

} // namespace

ui::Node DialogEx::body(ui::ViewContext&) const {
    auto layout = std::make_shared<const DialogLayout>(DialogLayout::read(in.spec));
    auto pool = std::make_shared<const std::vector<std::string>>(layout->pool);
    AppModel* vm = in.vm;
    return ComboRows{
        .in = in,
        .blanks = layout->expected.size(),
        .expected = layout->expected,
        .content = [vm, layout, pool](const ui::State<GapModel>& state, bool revealed) {
            std::vector<ui::Node> cards;
            for (std::size_t s = 0; s < layout->sections.size(); ++s)
                cards.push_back(ui::Node(QuestionCard{.prompt = layout->sections[s].title,
                                                      .content =
                                                          [vm, layout, s, pool, state, revealed] {
                                                              return dialogSection(
                                                                  vm, layout->sections[s], pool,
                                                                  state, revealed);
                                                          }})
                                    .id(std::to_string(s)));
            return ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 12},
                              std::move(cards));
        }};
}

} // namespace qb
