#include "exercises/gaps/Ex2Ex.h"

#include "exercises/gaps/ComboRows.h"
#include "exercises/gaps/GapPartView.h"
#include "exercises/gaps/GapSpecs.h"
#include "model/AppModel.h"
#include "theme/kit/Feedback.h"
#include "theme/kit/FlowLayout.h"
#include "theme/kit/QuestionWidgets.h"
#include "ui/Layout.h"
#include "ui/Text.h"

namespace qb {

namespace {

ui::Node ex2Row(AppModel* vm, const GapSentence& row, const WordPool& pool,
                const ui::State<GapModel>& state, bool revealed) {
    std::vector<ui::Node> flow;
    if (row.num)
        flow.push_back(ui::Text(*row.num)
                           .fontWeight(ui::FontWeight::semibold)
                           .padding(ui::Edges::trailing, 4));
    for (std::size_t p = 0; p < row.parts.size(); ++p)
        flow.push_back(gapPartView(vm, row.parts[p], pool, state, revealed).id(std::to_string(p)));
    return FlowLayout{6}(std::move(flow));
}

} // namespace

ui::Node Ex2Ex::body(ui::ViewContext&) const {
    auto layout = std::make_shared<const Ex2Layout>(Ex2Layout::read(in.spec));
    auto pool = std::make_shared<const std::vector<std::string>>(layout->pool);
    AppModel* vm = in.vm;
    return ComboRows{
        .in = in,
        .blanks = layout->blanks,
        .expected = layout->expected,
        .content = [vm, layout, pool](const ui::State<GapModel>& state, bool revealed) {
            std::vector<ui::Node> cards;
            for (std::size_t b = 0; b < layout->blocks.size(); ++b)
                cards.push_back(
                    ui::Node(QuestionCard{.content = [vm, layout, b, pool, state, revealed] {
                        const Ex2Block& block = layout->blocks[b];
                        std::vector<ui::Node> rows;
                        rows.push_back(Meaning{.text = block.czech,
                                               .palette = themePalette(vm->mode()),
                                               .visible = true});
                        for (std::size_t r = 0; r < block.rows.size(); ++r)
                            rows.push_back(ex2Row(vm, block.rows[r], pool, state, revealed)
                                               .id(std::to_string(r)));
                        return ui::VStack(
                            {.alignment = ui::HorizontalAlignment::leading, .spacing = 12},
                            std::move(rows));
                    }}).id(std::to_string(b)));
            return ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 12},
                              std::move(cards));
        }};
}

} // namespace qb
