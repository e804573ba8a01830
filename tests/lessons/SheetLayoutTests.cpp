#include "FakePdfCanvas.h"
#include "lessons/pdf/StudySheetLayout.h"

#include <gtest/gtest.h>

namespace qb {
namespace {

using lessons_test::FakePdfCanvas;
using Op = FakePdfCanvas::Op;

StudySheet sheetWith(std::vector<StudySheetSection> sections) {
    StudySheet sheet;
    sheet.title = "T";
    sheet.footer = "Footer";
    sheet.sections = std::move(sections);
    return sheet;
}

// y after the header of `sheetWith` (kicker, title, no subtitle) and the gap before sections.
constexpr double firstSectionY = 44 + 10 + 4 + 10 + 4 + 14;

TEST(SheetLayout, HeaderKickerTitleSubtitleAndRule) {
    struct Case {
        const char* name;
        std::string subject;
        std::string subtitle;
        bool georgia;
        std::string kicker;
        double ruleY;
        std::string titleFamily;
    } const cases[] = {
        {"no subject, no subtitle", "", "", false, "QUILLBROOK", 44 + 14 + 14, ""},
        {"subject upper-cased, subtitle", "Maturitní četba", "Sub", true,
         "QUILLBROOK \u00B7 MATURITNÍ ČETBA", 44 + 14 + 14 + 20, "Georgia"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StudySheet sheet = sheetWith({});
        sheet.subjectName = c.subject;
        sheet.subtitle = c.subtitle;
        FakePdfCanvas canvas;
        canvas.georgia = c.georgia;
        EXPECT_EQ(drawStudySheet(sheet, canvas), 1);
        const auto texts = canvas.texts();
        ASSERT_GE(texts.size(), 2u);
        EXPECT_EQ(texts[0]->text, c.kicker);
        EXPECT_EQ(texts[0]->style.font, (PdfFont{"", 9.5, true, false}));
        EXPECT_EQ(texts[0]->style.color, sheetLayout::kicker);
        EXPECT_EQ(texts[1]->text, "T");
        EXPECT_EQ(texts[1]->style.font, (PdfFont{c.titleFamily, 22, true, false}));
        // Drawn 2 points taller than measured, at the top margin.
        EXPECT_EQ(texts[1]->rect.y, 58);
        EXPECT_EQ(texts[1]->rect.height, 12);
        // The header rule: the only line above the footer rule.
        const auto rule = std::find_if(canvas.ops.begin(), canvas.ops.end(),
                                       [](const Op& op) { return op.kind == Op::Kind::line; });
        ASSERT_NE(rule, canvas.ops.end());
        EXPECT_EQ(rule->rect.y, c.ruleY);
        EXPECT_EQ(rule->rect.x, 44);
        EXPECT_EQ(rule->rect.width, 507);
        EXPECT_EQ(rule->color, sheetLayout::rule);
    }
}

TEST(SheetLayout, EveryPageEndsWithFooterAndNumber) {
    // Three pages: each filler moves whole to the next page.
    StudySheet sheet = sheetWith({{"", "", std::nullopt, {"a", "b", "c"}}});
    FakePdfCanvas canvas;
    canvas.heights = {{"\u2022  a", 600}, {"\u2022  b", 600}, {"\u2022  c", 600}};
    ASSERT_EQ(drawStudySheet(sheet, canvas), 3);
    EXPECT_EQ(canvas.pages, 3);
    for (int page = 1; page <= 3; ++page) {
        SCOPED_TRACE(page);
        std::vector<const Op*> footerRules;
        const Op* footer = nullptr;
        const Op* number = nullptr;
        for (const Op& op : canvas.ops) {
            if (op.page != page)
                continue;
            if (op.kind == Op::Kind::line && op.rect.y == 806)
                footerRules.push_back(&op);
            if (op.kind == Op::Kind::text && op.text == "Footer")
                footer = &op;
            if (op.kind == Op::Kind::text && op.text == std::to_string(page))
                number = &op;
        }
        ASSERT_EQ(footerRules.size(), 1u);
        EXPECT_EQ(footerRules[0]->rect.x, 44);
        EXPECT_EQ(footerRules[0]->rect.width, 507);
        ASSERT_TRUE(footer);
        EXPECT_EQ(footer->rect.x, 44);
        EXPECT_EQ(footer->rect.y, 812);
        EXPECT_EQ(footer->rect.width, 467);
        EXPECT_EQ(footer->rect.height, 18);
        EXPECT_EQ(footer->style.color, sheetLayout::muted);
        ASSERT_TRUE(number);
        // Its right edge at the right margin.
        EXPECT_EQ(number->rect.x + number->rect.width - 2, 551);
        EXPECT_EQ(number->rect.y, 812);
        EXPECT_EQ(
            canvas.firstText("\u2022  " + std::string(1, static_cast<char>('a' + page - 1)))->page,
            page);
    }
    EXPECT_EQ(canvas.firstText("\u2022  c")->rect.y, 44);
}

TEST(SheetLayout, HeadingNeverStartsInTheLast36Points) {
    struct Case {
        double filler;
        int headingPage;
        double headingY;
    } const cases[] = {
        // The section ends at y = 750: 750 + 36 = 786 still fits.
        {750 - firstSectionY - 4 - 10, 1, 750},
        {751 - firstSectionY - 4 - 10, 2, 44},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.filler);
        StudySheet sheet = sheetWith({{"", "", std::nullopt, {"fill"}}, {"kicker", "H", "", {}}});
        FakePdfCanvas canvas;
        canvas.heights = {{"\u2022  fill", c.filler}};
        drawStudySheet(sheet, canvas);
        const Op* heading = canvas.firstText("H");
        ASSERT_TRUE(heading);
        EXPECT_EQ(heading->page, c.headingPage);
        EXPECT_EQ(heading->rect.y, c.headingY);
        // The title wins over the kicker; an empty tip draws no box.
        EXPECT_FALSE(canvas.firstText("kicker"));
        EXPECT_TRUE(std::none_of(canvas.ops.begin(), canvas.ops.end(),
                                 [](const Op& op) { return op.kind == Op::Kind::box; }));
    }
}

TEST(SheetLayout, SectionsHeadingTipAndBullets) {
    StudySheet sheet = sheetWith({
        {"Kicker only", "", "Tip", {"one"}},
        {"", "", std::nullopt, {"", "two"}},
    });
    FakePdfCanvas canvas;
    canvas.heights = {{"Tip", 20}};
    drawStudySheet(sheet, canvas);
    double y = firstSectionY;
    const Op* heading = canvas.firstText("Kicker only");
    ASSERT_TRUE(heading);
    EXPECT_EQ(heading->rect.y, y);
    EXPECT_EQ(heading->style.font.size, 14);
    y += 10 + 5;
    // The tip box: 14 taller than the tip, filled, the tip inset 10 and 7.
    const auto box = std::find_if(canvas.ops.begin(), canvas.ops.end(),
                                  [](const Op& op) { return op.kind == Op::Kind::box; });
    ASSERT_NE(box, canvas.ops.end());
    EXPECT_EQ(box->rect.x, 44);
    EXPECT_EQ(box->rect.y, y);
    EXPECT_EQ(box->rect.width, 507);
    EXPECT_EQ(box->rect.height, 34);
    EXPECT_EQ(box->radius, 6);
    EXPECT_EQ(box->color, sheetLayout::tipFill);
    const Op* tip = canvas.firstText("Tip");
    EXPECT_EQ(tip->rect.x, 54);
    EXPECT_EQ(tip->rect.y, y + 7);
    EXPECT_EQ(tip->rect.width, 487);
    EXPECT_EQ(tip->rect.height, 22);
    EXPECT_TRUE(tip->style.font.italic);
    y += 20 + 14 + 8;
    const Op* one = canvas.firstText("\u2022  one");
    EXPECT_EQ(one->rect.x, 48);
    EXPECT_EQ(one->rect.y, y);
    EXPECT_EQ(one->rect.width, 503);
    EXPECT_EQ(one->style.lineSpacing, 2.5);
    y += 10 + 4 + 10;
    // A section without heading or tip still places its lines (an empty one shows its
    // bullet) after the 10 points that end the one before.
    const Op* empty = canvas.firstText("\u2022  ");
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->rect.y, y);
    EXPECT_EQ(canvas.firstText("\u2022  two")->rect.y, y + 14);
}

TEST(SheetLayout, OnlyABlockTallerThanAPageIsSplitAtLines) {
    std::string tall = "x";
    for (int i = 1; i < 100; ++i)
        tall += "\nx";
    StudySheet sheet = sheetWith({{"", "", std::nullopt, {"short", tall, "after"}}});
    FakePdfCanvas canvas;
    canvas.heights = {{"\u2022  short", 700}};
    EXPECT_EQ(drawStudySheet(sheet, canvas), 4);
    // A block that fits an empty page moves whole.
    EXPECT_EQ(canvas.firstText("\u2022  short")->page, 2);
    EXPECT_EQ(canvas.firstText("\u2022  short")->rect.y, 44);
    // 100 lines of 10 with 2.5 between: 1247.5 points.
    std::vector<const Op*> parts;
    for (const Op* op : canvas.texts())
        if (op->text == "\u2022  " + tall)
            parts.push_back(op);
    ASSERT_EQ(parts.size(), 2u);
    // Lines 0 to 58 (bottom 735) fill page 3 from its top; line 59 starts the next page.
    EXPECT_EQ(parts[0]->page, 3);
    EXPECT_EQ(parts[0]->rect.y, 44);
    EXPECT_EQ(parts[0]->skip, 0);
    EXPECT_EQ(parts[0]->rect.height, 735);
    EXPECT_EQ(parts[1]->page, 4);
    EXPECT_EQ(parts[1]->rect.y, 44);
    EXPECT_EQ(parts[1]->skip, 737.5);
    EXPECT_EQ(parts[1]->rect.height, 510);
    EXPECT_EQ(canvas.firstText("\u2022  after")->rect.y, 44 + 510 + 4);
    EXPECT_EQ(canvas.firstText("\u2022  after")->page, 4);
}

} // namespace
} // namespace qb
