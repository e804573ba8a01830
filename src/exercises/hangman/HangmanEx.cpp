#include "exercises/hangman/HangmanEx.h"

#include "core/content/TextTemplate.h"
#include "theme/kit/Buttons.h"
#include "theme/kit/DisplayText.h"
#include "theme/kit/ExercisePage.h"
#include "theme/kit/Feedback.h"
#include "theme/kit/FlowLayout.h"
#include "theme/kit/Kicker.h"
#include "theme/kit/KitStyle.h"
#include "theme/kit/QuestionWidgets.h"
#include "theme/kit/ThemeEnvironment.h"
#include "ui/Canvas.h"
#include "ui/Layout.h"
#include "ui/Shape.h"
#include "ui/Text.h"

namespace qb {

namespace {

using HangmanSpecRef = std::shared_ptr<const HangmanSpec>;

ui::Node hangmanCanvas(int misses, ui::Color ink) {
    return ui::Canvas([misses, ink](ui::CanvasContext& canvas) {
        const ui::Size size = canvas.size();
        for (const HangmanStroke& stroke : hangmanFigure(size.width, size.height, misses)) {
            ui::Path path;
            if (stroke.kind == HangmanStroke::Kind::circle) {
                const auto [corner, side] =
                    std::pair(stroke.runs.front().front(), stroke.runs.front().back());
                path.addEllipse({corner.first, corner.second, side.first, side.second});
            } else {
                for (const auto& run : stroke.runs) {
                    path.moveTo({run.front().first, run.front().second});
                    for (std::size_t p = 1; p < run.size(); ++p)
                        path.lineTo({run[p].first, run[p].second});
                }
            }
            canvas.stroke(
                path, ink,
                ui::StrokeStyle{.width = stroke.width,
                                .cap = stroke.roundCaps ? ui::LineCap::round : ui::LineCap::butt,
                                .join = ui::LineJoin::miter});
        }
    });
}

ui::Node hangmanWordRow(const std::vector<HangmanCell>& cells, const Palette& palette,
                        const Accent& accent) {
    std::vector<ui::Node> row;
    row.reserve(cells.size());
    for (std::size_t i = 0; i < cells.size(); ++i)
        row.push_back(
            display(ui::Text(cells[i].revealed ? cells[i].text : " "), 24, ui::TextStyle::title)
                .frame(26, 36)
                .overlay(ui::Capsule()
                             .fill(uiColor(cells[i].revealed ? accent.solid : palette.ink3))
                             .frame(ui::FrameSpec{.height = 3}),
                         ui::Alignment::bottom)
                .id(std::to_string(i)));
    return ui::HStack({.spacing = 8}, std::move(row))
        .padding(ui::Edges::vertical, 8)
        .frame(ui::FrameSpec{.maxWidth = ui::infinity});
}

ui::Node hangmanCard(const ExerciseInputs& in, const HangmanSpec& spec, const HangmanModel& model,
                     const Accent& accent) {
    const Palette palette = in.palette();
    const long long number = static_cast<long long>(model.word()) + 1;
    const long long count = static_cast<long long>(spec.words.size());
    std::vector<ui::Node> rows;
    rows.push_back(ui::HStack(
        {},
        kicker(ui::Text(fillTemplate(in.tr("hm_progress"), {number, count})))
            .foregroundColor(uiColor(palette.ink3)),
        ui::Spacer(),
        ui::Text(std::to_string(model.misses()) + " / " + std::to_string(HangmanModel::missLimit))
            .font(ui::Font::system(ui::TextStyle::subheadline).monospacedDigit())
            .foregroundColor(uiColor(model.misses() >= 4 ? palette.error : palette.ink3))));
    if (model.word() < spec.tips.size())
        rows.push_back(
            ui::Text(in.tr("hm_hint") + ": " + in.tr(spec.tips[model.word()]))
                .font(ui::Font::system(ui::TextStyle::body).weight(ui::FontWeight::semibold)));
    rows.push_back(hangmanCanvas(model.misses(), uiColor(palette.ink))
                       .frame(300, 160)
                       .frame(ui::FrameSpec{.maxWidth = ui::infinity}));
    rows.push_back(hangmanWordRow(model.cells(spec), palette, accent));
    return ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 12},
                      std::move(rows));
}

ui::Node hangmanContent(const ExerciseInputs& in, const HangmanSpecRef& spec,
                        const ui::State<HangmanModel>& state, const Accent& accent) {
    const HangmanModel& model = *state;
    std::vector<ui::Node> keys;
    keys.reserve(spec->letters.size());
    for (std::size_t k = 0; k < spec->letters.size(); ++k)
        keys.push_back(
            styledButton(
                ui::Text(spec->letters[k])
                    .font(ui::Font::system(ui::TextStyle::body).weight(ui::FontWeight::semibold))
                    .frame(ui::FrameSpec{.minWidth = 22}),
                [state, spec, k, tr = in.translator(), onDone = in.onDone] {
                    state.update([&](HangmanModel& m) { m.tap(*spec, k, tr, onDone); });
                },
                ChipStyle{.compact = true})
                .disabled(!model.keyEnabled(*spec, k))
                .id(std::to_string(k)));
    std::vector<ui::Node> content;
    content.push_back(QuestionCard{
        .content = [in, spec, state, accent] { return hangmanCard(in, *spec, *state, accent); }});
    content.push_back(FlowLayout{8}(std::move(keys)));
    content.push_back(FeedbackLine{model.feedback().text, model.feedback().kind, in.palette()});
    if (model.canRetry())
        content.push_back(PillButton{
            in.tr("hm_retry"), [state] { state.update([](HangmanModel& m) { m.retry(); }); }});
    return ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 12},
                      std::move(content));
}

} // namespace

ui::Node HangmanEx::body(ui::ViewContext& context) const {
    ui::State<HangmanModel> state = context.state(initial);
    auto spec = std::make_shared<const HangmanSpec>(HangmanSpec::read(in.spec));
    const Accent accent = context.env<AccentKey>();
    return ExercisePage{.title = in.title,
                        .sub = in.sub,
                        .header = true,
                        .content = [in = in, spec, state, accent] {
                            return hangmanContent(in, spec, state, accent);
                        }};
}

} // namespace qb
