/*
 * Draws a code snippet as an editor window whose highlighted row depends on the scene's progress.
 * The snippet is split into lines, one of them is picked as active, and each shown line becomes a
 * row of number, coloured text and spacer. Colours come from the token runs of a line, with each
 * token kind mapped to a fixed or stage colour. Nothing is kept between builds: the same snippet,
 * accent and progress give the same window.
 */
#include "video/views/VideoCodeWalkthroughPanel.h"

#include "ui/Layout.h"
#include "ui/Shape.h"
#include "video/stage/CodeLineTokens.h"
#include "video/views/StageColors.h"

#include <cstdio>

namespace qb {

namespace {

// There is no default case, so a compiler that checks switches can point out a newly added kind;
// until it gets a case, it falls through to the dimmer ink2, as `other` does.
ui::Color codeTokenColor(CodeTokenKind kind) {
    switch (kind) {
    case CodeTokenKind::comment:
        return ui::Color::srgb(0.56, 0.65, 0.56);
    case CodeTokenKind::string:
        return ui::Color::srgb(0.95, 0.78, 0.48);
    case CodeTokenKind::keyword:
        return ui::Color::srgb(0.55, 0.78, 0.99);
    case CodeTokenKind::typeName:
        return ui::Color::srgb(0.54, 0.91, 0.71);
    case CodeTokenKind::number:
        return ui::Color::srgb(0.85, 0.68, 0.98);
    case CodeTokenKind::word:
        return stageColors().ink;
    case CodeTokenKind::other:
        break;
    }
    return stageColors().ink2;
}

// Pads to at least two digits: 7 gives "07", 12 stays "12" and 100 would give "100". The buffer
// holds the 20 digits of the largest 64-bit value and the terminator.
std::string twoDigitLineNumber(std::size_t number) {
    char buffer[24];
    std::snprintf(buffer, sizeof buffer, "%02zu", number);
    return buffer;
}

} // namespace

std::vector<ui::TextRun> coloredLine(std::string_view line) {
    std::vector<ui::TextRun> runs;
    for (CodeRun& run : codeLineRuns(line))
        runs.push_back({.text = std::move(run.text), .color = codeTokenColor(run.kind)});
    return runs;
}

ui::Node VideoCodeWalkthroughPanel::body(ui::ViewContext&) const {
    const auto& stage = stageColors();
    const std::vector<std::string_view> lines = snippetLines(snippet);
    // Worked out from the count of all lines, not just the shown ones, so an active line past the
    // shown rows lights none of them.
    const std::int64_t active = activeCodeLine(lines.size(), sceneProgress);

    const auto dot = [](ui::Color color) {
        return ui::Circle().fill(color.opacity(0.65)).frame(7, 7);
    };
    ui::Node titleBar =
        ui::HStack(
            {.spacing = 6}, dot(stage.coral), dot(stage.gold), dot(stage.emerald),
            ui::Text("Program.cs")
                .font(ui::Font::system(11, ui::FontWeight::semibold, ui::FontDesign::monospaced))
                .foregroundColor(stage.ink2)
                .padding(ui::Edges::leading, 4),
            ui::Spacer())
            .padding(ui::EdgeInsets::symmetric(12, 8))
            .background(ui::Color::white.opacity(0.04));

    std::vector<ui::Node> rows;
    for (std::size_t i = 0; i < lines.size() && i < shownCodeLines; ++i) {
        // The index is cast to the signed type of `active`, so a negative value could not match a
        // row by wrapping round.
        const bool lit = static_cast<std::int64_t>(i) == active;
        ui::Node row =
            ui::HStack(
                {.alignment = ui::VerticalAlignment::firstTextBaseline, .spacing = 8},
                ui::Text(twoDigitLineNumber(i + 1))
                    .font(ui::Font::system(10, ui::FontWeight::medium, ui::FontDesign::monospaced))
                    .foregroundColor(lit ? accentColor : stage.ink2.opacity(0.45))
                    .frame({.width = 18, .alignment = ui::Alignment::trailing}),
                ui::StyledText(coloredLine(lines[i].empty() ? " " : lines[i]))
                    .font(ui::Font::system(11, ui::FontWeight::regular, ui::FontDesign::monospaced))
                    .lineLimit(1),
                ui::Spacer(0))
                .padding(ui::EdgeInsets::symmetric(8, 2.5))
                .background(ui::RoundedRectangle(6).fill(lit ? accentColor.opacity(0.2)
                                                             : ui::Color::clear));
        // Added after the row's padding and background, so the bar sits on the row's outer leading
        // edge and takes no width from the number or the code.
        if (lit)
            row = std::move(row).overlay(ui::RoundedRectangle(2)
                                             .fill(accentColor)
                                             .frame({.width = 2.5, .maxHeight = ui::infinity}),
                                         ui::Alignment::leading);
        // The position is the id, which keeps repeated or blank lines distinct.
        rows.push_back(std::move(row).id(std::to_string(i)));
    }

    // One shape serves as fill, border and clip, so their corners agree; the clip also rounds off
    // the title bar's square background.
    const ui::Shape window = ui::RoundedRectangle(16);
    return ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 0},
                      std::move(titleBar),
                      ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 2},
                                 std::move(rows))
                          .padding(8))
        .frame({.maxWidth = ui::infinity,
                .maxHeight = ui::infinity,
                .alignment = ui::Alignment::topLeading})
        .background(window.fill(ui::Color::srgb(0.055, 0.051, 0.047)))
        .overlay(window.strokeBorder(accentColor.opacity(0.32), 1))
        .clipShape(window);
}

} // namespace qb
