#include "ReviewFixture.h"
#include "review/ExamFaces.h"
#include "review/ExamReviewCards.h"
#include "review/MockExam.h"
#include "theme/Palette.h"
#include "ui/render/HtmlRenderer.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qb::test {
namespace {

// The results face of one marked exam, as the exam screen shows it once the exam is submitted.
struct MarkedExamResults {
    AppModel* vm;
    std::shared_ptr<const MockExam> exam;

    ui::Node body(ui::ViewContext& context) const {
        const MockExam* marked = exam.get();
        ExamHandles handles{context.stateWith<ExamScreenState>([marked] {
                                ExamScreenState state;
                                state.exam = *marked;
                                return state;
                            }),
                            context.stateWith<std::shared_ptr<ExamTools>>(
                                [] { return std::make_shared<ExamTools>(); })};
        return ExamFaces{*vm, context.env<PaletteKey>(), context.env<AccentKey>(), std::nullopt,
                         handles}
            .build();
    }
};

std::string promptOf(int i) {
    return "Příklad " + std::to_string(100 + i) + ": co platí?";
}

// The results page's scroll view while some review cards are still to be built.
ui::TestNode lazyPage(ui::TestHost& host) {
    for (const ui::TestNode& node : host.findAll(ui::Query{}))
        if (node.kind() == ui::NodeKind::scroll && node.modifier<ui::modifier::OnScroll>())
            return node;
    return {};
}

// The prompts of the review cards on the page, in page order.
std::vector<std::string> cardPrompts(ui::TestHost& host) {
    std::vector<std::string> prompts;
    for (const ui::TestNode& text : host.findAll(ui::byTextContaining("Příklad ")))
        prompts.push_back(text.text());
    return prompts;
}

class ExamResults : public ReviewFixture {
protected:
    // An exam of `count` choice questions over `topics` topics, marked with question i
    // answered right when `right(i)`, the others left blank.
    std::shared_ptr<const MockExam> markedExam(int count, int topics,
                                               const std::function<bool(int)>& right) {
        std::vector<StudyQuestion> questions;
        for (int i = 0; i < count; ++i) {
            StudyQuestion q;
            q.subjectKey = "subj_wifi";
            q.topic = "Téma " + std::to_string(i % topics);
            q.prompt = promptOf(i);
            q.id = q.subjectKey + "|" + q.topic + "|" + q.prompt;
            q.options = {"ano " + std::to_string(i), "ne " + std::to_string(i)};
            q.correct = 0;
            q.expl = "Protože " + std::to_string(i) + ".";
            questions.push_back(std::move(q));
        }
        std::optional<MockExam> exam = MockExam::start(std::move(questions));
        EXPECT_TRUE(exam);
        for (int i = 0; i < count; ++i)
            if (right(i))
                exam->choiceAnswers[static_cast<std::size_t>(i)] = 0;
        exam->submit(*model);
        return std::make_shared<const MockExam>(std::move(*exam));
    }
};

// The review cards near the view come with the results, the rest as the page is scrolled
// down; scrolled to the end, the page holds every wrong answer's card once, in exam order, and
// is the page a window that builds every view whole shows.
TEST_F(ExamResults, ScrolledToTheEndThePageHoldsEveryCard) {
    struct Case {
        const char* name;
        int questions;
        int topics;
        std::function<bool(int)> right;
    };
    const std::vector<Case> cases{
        {"every answer right", 3, 2, [](int) { return true; }},
        {"one answer wrong", 3, 2, [](int i) { return i != 1; }},
        {"many wrong, some right between them", 30, 2, [](int i) { return i % 5 == 4; }},
        {"every answer of a long exam wrong", 60, 3, [](int) { return false; }},
        // The topics fill more than the first screens: the first cards come all the same.
        {"a topic per question", 30, 30, [](int) { return false; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::shared_ptr<const MockExam> exam = markedExam(c.questions, c.topics, c.right);
        std::vector<std::string> wrong;
        for (int i = 0; i < c.questions; ++i)
            if (!c.right(i))
                wrong.push_back(promptOf(i));

        // A window of its own per case: the results keep their state while they show.
        ui::TestHost lazy;
        ui::TestHost whole{ui::Window::Options{.renderHtml = true, .reuseViews = false}};
        for (ui::TestHost* h : {&lazy, &whole})
            h->show([this, exam] { return ui::Node(MarkedExamResults{model.get(), exam}); });

        // The first cards in exam order; more only for a long list.
        const std::vector<std::string> first = cardPrompts(lazy);
        ASSERT_LE(first.size(), wrong.size());
        EXPECT_EQ(first, std::vector<std::string>(wrong.begin(), wrong.begin() + first.size()));
        EXPECT_EQ(first.size() < wrong.size(), c.questions > 10);
        EXPECT_EQ(first.empty(), wrong.empty());
        EXPECT_EQ(lazyPage(lazy).exists(), first.size() < wrong.size());
        EXPECT_EQ(lazy.contains(ui::byText("Chybné odpovědi")), !wrong.empty());

        // Scrolled towards the end of the cards built, more come; scrolled back up, they stay.
        if (lazyPage(lazy)) {
            ASSERT_TRUE(lazyPage(lazy).scroll(2400, 700));
            const std::size_t down = cardPrompts(lazy).size();
            EXPECT_GT(down, first.size());
            ASSERT_TRUE(lazyPage(lazy));
            ASSERT_TRUE(lazyPage(lazy).scroll(0, 700));
            EXPECT_EQ(cardPrompts(lazy).size(), down);
        }

        // A person scrolls down a screen at a time; the other window jumps to the end.
        for (double offset = 0; lazyPage(lazy); offset += 600) {
            ASSERT_LT(offset, 1e6) << "the cards never all came";
            const std::size_t before = cardPrompts(lazy).size();
            ASSERT_TRUE(lazyPage(lazy).scroll(offset, 700));
            lazy.update();
            // Cards once built stay.
            ASSERT_GE(cardPrompts(lazy).size(), before);
        }
        if (lazyPage(whole)) {
            ASSERT_TRUE(lazyPage(whole).scroll(1e7, 700));
            whole.update();
        }
        EXPECT_FALSE(lazyPage(whole).exists());
        EXPECT_EQ(cardPrompts(lazy), wrong);
        EXPECT_EQ(lazy.findAll(ui::byTextContaining("Tvoje odpověď: ")).size(), wrong.size());
        EXPECT_EQ(lazy.html(), whole.html());
        EXPECT_EQ(lazy.html(), ui::HtmlRenderer(lazy.frame()).render()->html());
    }
}

// Wherever the page is scrolled, however tall it is and whatever lies above the cards, the
// cards built reach half a screen below the visible part (each card being taller than it is
// taken to be), the first come however far down they begin, and never more than the list
// holds.
TEST(ReviewCardsNear, ReachPastTheVisiblePartAndNoFurtherThanTheList) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double offset;
        double viewport;
        std::size_t count;
        double above;
    };
    const std::vector<Case> cases{
        {0, 0, 0, 100},        {0, 0, 1, 100},      {0, 0, 30, 100},     {0, 844, 30, 100},
        {0, 300, 30, 100},     {599, 700, 30, 100}, {600, 700, 30, 100}, {5000, 700, 30, 100},
        {5000, 700, 300, 100}, {0, 1000, 30, 1120}, {0, 1000, 30, 5000}, {4000, 1000, 30, 5000},
        {-50, 700, 30, 100},   {nan, 700, 30, 100}, {inf, 700, 30, 100}, {0, nan, 30, 100},
        {0, -1, 30, 100},      {0, inf, 30, 100},   {0, 700, 30, -40},   {0, 700, 30, nan},
    };
    constexpr double shortestCard = 200;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "offset " << c.offset << ", viewport " << c.viewport
                                        << ", " << c.count << " cards below " << c.above);
        const std::size_t near = reviewCardsNear(c.offset, c.viewport, c.count, c.above);
        EXPECT_LE(near, c.count);
        EXPECT_GE(near, std::min<std::size_t>(c.count, 1));
        const double top = std::isfinite(c.offset) ? std::max(c.offset, 0.0) : 0.0;
        const double view = std::isfinite(c.viewport) && c.viewport > 0 ? c.viewport : 1000;
        const double start = std::isfinite(c.above) ? std::max(c.above, 0.0) : 0.0;
        if (near < c.count) {
            EXPECT_GE(start + static_cast<double>(near) * shortestCard, top + 1.5 * view);
        }
    }
    // Scrolling further down never builds fewer.
    std::size_t last = 0;
    for (double offset = 0; offset < 20000; offset += 37) {
        const std::size_t near = reviewCardsNear(offset, 700, 80, 600);
        EXPECT_GE(near, last) << offset;
        last = near;
    }
}

} // namespace
} // namespace qb::test
