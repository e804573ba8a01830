#include "exercises/gaps/ComboEx.h"

#include "exercises/gaps/ComboLine.h"
#include "exercises/gaps/ComboRows.h"
#include "exercises/gaps/GapPartView.h"
#include "exercises/gaps/GapSpecs.h"
#include "model/AppModel.h"
#include "model/ModelText.h"
#include "theme/kit/Feedback.h"
#include "theme/kit/FlowLayout.h"
#include "theme/kit/KitStyle.h"
#include "theme/kit/QuestionWidgets.h"
#include "theme/kit/ThemeEnvironment.h"
#include "ui/Layout.h"
#include "ui/Text.h"

namespace qb {

namespace {

using ComboLayoutRef = std::shared_ptr<const ComboLayout>;

ui::Node comboLines(AppModel* vm, const std::vector<GapLine>& lines, const WordPool& pool,
                    const ui::State<GapModel>& state, bool revealed) {
    std::vector<ui::Node> views;
    views.reserve(lines.size());
    for (const GapLine& line : lines)
        views.push_back(ui::Node(ComboLine::forLine(vm, pool, state, line, revealed))
                            .id(std::to_string(line.index)));
    return ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 12},
                      std::move(views));
}

ui::Node comboRowsContent(AppModel* vm, const ComboLayoutRef& layout, const WordPool& pool,
                          const ui::State<GapModel>& state, bool revealed) {
    std::vector<ui::Node> content;
    if (layout->sample)
        content.push_back(Hint{*layout->sample});
    const bool judged = revealed || layout->revealMean;
    content.push_back(QuestionCard{.content = [vm, layout, pool, state, judged] {
        return comboLines(vm, layout->lines, pool, state, judged);
    }});
    return ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 12},
                      std::move(content));
}

ui::Node comboSectionsContent(AppModel* vm, const ComboLayoutRef& layout, const WordPool& pool,
                              const ui::State<GapModel>& state, bool revealed) {
    const bool judged = revealed || layout->revealMean;
    std::vector<ui::Node> cards;
    for (std::size_t s = 0; s < layout->sections.size(); ++s)
        cards.push_back(ui::Node(QuestionCard{.prompt = layout->sections[s].title,
                                              .content =
                                                  [vm, layout, s, pool, state, judged] {
                                                      return comboLines(vm,
                                                                        layout->sections[s].lines,
                                                                        pool, state, judged);
                                                  }})
                            .id(std::to_string(s)));
    return ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 12},
                      std::move(cards));
}

ui::Node comboOrdneContent(AppModel* vm, const ComboLayoutRef& layout,
                           const ui::State<GapModel>& state, bool revealed) {
    auto fwPool = std::make_shared<const std::vector<std::string>>(layout->fwPool);
    auto ansPool = std::make_shared<const std::vector<std::string>>(layout->ansPool);
    std::vector<ui::Node> cards;
    for (std::size_t i = 0; 2 * i + 1 < layout->lines.size(); ++i)
        cards.push_back(QuestionCard{
            .number = static_cast<long long>(i + 1),
            .content = [vm, layout, i, fwPool, ansPool, state, revealed] {
                const GapLine& fw = layout->lines[2 * i];
                const GapLine& ans = layout->lines[2 * i + 1];
                return ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 12},
                                  ComboLine::forLine(vm, fwPool, state, fw, revealed),
                                  ComboLine::forLine(vm, ansPool, state, ans, revealed));
            }});
    return ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 12},
                      std::move(cards));
}

ui::Node comboSentence(AppModel* vm, const GapSentence& sentence, const Accent& accent,
                       const ComboLayout& layout, const WordPool& pool,
                       const ui::State<GapModel>& state, bool revealed) {
    std::vector<ui::Node> flow;
    if (sentence.num)
        flow.push_back(ui::Text(*sentence.num)
                           .fontWeight(ui::FontWeight::semibold)
                           .foregroundColor(uiColor(accent.text)));
    for (std::size_t p = 0; p < sentence.parts.size(); ++p)
        flow.push_back(
            gapPartView(vm, sentence.parts[p], pool, state, revealed).id(std::to_string(p)));
    if (sentence.meaning)
        flow.push_back(ui::Text(tr(*vm, *sentence.meaning))
                           .font(ui::Font::system(ui::TextStyle::caption))
                           .foregroundColor(ui::Color::secondary));
    const bool showsMean = sentence.rowMean && (revealed || layout.revealMean || layout.showGerman);
    return ui::VStack(
        {.alignment = ui::HorizontalAlignment::leading, .spacing = 8},
        FlowLayout{6}(std::move(flow)),
        ui::If(showsMean, Meaning{.text = showsMean ? tr(*vm, *sentence.rowMean) : std::string(),
                                  .palette = themePalette(vm->mode()),
                                  .visible = true}));
}

ui::Node comboFillContent(AppModel* vm, const ComboLayoutRef& layout, const Accent& accent,
                          const WordPool& pool, const ui::State<GapModel>& state, bool revealed) {
    std::vector<ui::Node> content;
    if (layout->sample)
        content.push_back(Hint{*layout->sample});
    content.push_back(QuestionCard{.content = [vm, layout, accent, pool, state, revealed] {
        std::vector<ui::Node> rows;
        rows.reserve(layout->sentences.size());
        for (std::size_t i = 0; i < layout->sentences.size(); ++i)
            rows.push_back(
                comboSentence(vm, layout->sentences[i], accent, *layout, pool, state, revealed)
                    .id(std::to_string(i)));
        return ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 12},
                          std::move(rows));
    }});
    return ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 12},
                      std::move(content));
}

} // namespace

ui::Node ComboEx::body(ui::ViewContext& context) const {
    auto layout = std::make_shared<const ComboLayout>(ComboLayout::read(in.spec));
    auto pool = std::make_shared<const std::vector<std::string>>(layout->pool);
    const Accent accent = context.env<AccentKey>();
    AppModel* vm = in.vm;
    return ComboRows{
        .in = in,
        .blanks = layout->blanks,
        .revealMean = layout->revealMean,
        .expected = layout->expected,
        .content = [vm, layout, pool, accent](const ui::State<GapModel>& state, bool revealed) {
            switch (layout->shape) {
            case ComboShape::verbSections:
                return comboSectionsContent(vm, layout, pool, state, revealed);
            case ComboShape::ordne:
                return comboOrdneContent(vm, layout, state, revealed);
            case ComboShape::fill:
                return comboFillContent(vm, layout, accent, pool, state, revealed);
            case ComboShape::rows:
                break;
            }
            return comboRowsContent(vm, layout, pool, state, revealed);
        }};
}

} // namespace qb
